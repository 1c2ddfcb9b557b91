"""The viewer's paste and copy against hostile programs on the same X
server: an owner that answers late, never or with a type that is no text,
long texts that come in pieces, control bytes in a text, another client
destroying the viewer's selection window or naming the viewer's windows in
its requests, many readers of a long copy at once, floods of selection
events while the viewer idles, pastes or owns the CLIPBOARD, and a field too
long for one property; floods of input and window events at the viewer's
windows while the time plays, and readers of a long copy too slow to end."""

import hashlib
import os
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_driver as x  # noqa: E402
from viewer_e2e_test import BACK_BUTTON, EXPR_FIELD, NEUTRAL, TITLE  # noqa: E402

VIEWER = os.environ.get("VIEWER", "")
FLOOD = os.environ.get("SELECTION_FLOOD", "")
# The peers need python3-xlib, which the system's interpreter has.
PEER_PYTHON = os.environ.get("PEER_PYTHON", sys.executable)
PEERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "selection_peers.py")

# A paste waits half a second for its answer; a freeze of the window under a
# flood stays far below the flood's own length with this much to spare.
FREEZE_BOUND = 2.5
FLOOD_SECONDS = 4
# Texts use t, so the Back button (a probe of the window) stays enabled.

# Pastes asked for in a row while the owner does not answer.
PRESSES = 20
# Longer than a paste waits: a paste that goes on after its frame is over.
SETTLE = 0.8
# An owner that answers an hour late.
SILENT = ["--delay", "3600000"]


def report(what, value):
    sys.stderr.write("  measured: %s %s\n" % (what, value))


# A flood must leave the picture changing in every slice of this many
# seconds while it lasts (it stood still for seconds when GLUT's loop read
# the whole flood before it drew), and may not make the viewer take more
# memory than this many kB. A sanitizer build keeps what is freed in
# quarantine (256 MB), so there a flood tries the memory's safety and the
# memory bound is the normal build's.
FRAME_SLICE = 0.5
FLOOD_MEMORY_KB = 50 * 1024
SANITIZED = os.environ.get("TV_SANITIZED") == "1"
# Events a second at the windows: far more than any input, and fewer than
# the viewer can read (and drop) on a busy machine. Xlib reads until nothing
# is left before it returns, so a flood faster than the reading holds the
# loop there however the passes are bounded: a sanitizer build reads several
# times slower.
FLOOD_RATE = 100000 if SANITIZED else 1000000


def status_kb(pid, field):
    with open("/proc/%d/status" % pid) as f:
        return next(int(l.split()[1]) for l in f if l.startswith(field + ":"))


class ViewerAndPeers(unittest.TestCase):
    """The viewer with x+t committed, and the peers' steps."""

    def setUp(self):
        self.app = x.Program([VIEWER])
        self.assertTrue(self.app.wait_output(b"Enter GUI Loop \n"), self.app.err)
        self.win, self.panel = x.viewer_and_panel(TITLE)
        self.commit(b"x+t", "ctrl+a", typed="x+t")

    def tearDown(self):
        self.app.kill()
        x.wait_window_gone(TITLE)

    def owner(self, selection, text, *options):
        """A peer owning selection; its requestor lines are read by requestor()."""
        peer = subprocess.Popen([PEER_PYTHON, PEERS, "owner", selection, text] + list(options),
                                stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (peer.kill(), peer.wait(), peer.stdout.close()))
        self.assertEqual(peer.stdout.readline(), "owner\n")
        return peer

    def requestor(self, peer):
        """The window the viewer's first request to peer came from."""
        line = peer.stdout.readline()
        self.assertTrue(line.startswith("request "), line)
        return int(line.split()[1], 16)

    def peer_says(self, peer, word):
        """Reads peer's lines up to the first that starts with word."""
        while True:
            line = peer.stdout.readline()
            self.assertTrue(line, "%s ended before it said %r" % (peer.args, word))
            if line.startswith(word + " "):
                return line

    def handled(self):
        x.handled(self.panel)

    def pasted(self, peer):
        """Returns once the viewer has read peer's answer and handled it."""
        self.peer_says(peer, "taken")
        self.handled()

    def commit(self, expected, *keys, typed=""):
        """Clicks the Expression field, presses keys, types typed and
        presses Return; the text committed must be expected. Returns the
        seconds it took."""
        start = len(self.app.output())
        begin = time.monotonic()
        x.click(self.panel, *EXPR_FIELD)
        x.key(*keys)
        if typed:
            x.type_text(typed)
        x.key("Return")
        self.assertTrue(self.app.wait_output(expected + b"\nSetExp->\n", start=start),
                        self.app.output()[start:])
        return time.monotonic() - begin

    def paste(self, expected):
        return self.commit(expected, "ctrl+a", "ctrl+v")

    def field_text(self, owner):
        """The text in the field being edited, through a copy to xsel, read
        once owner (the CLIPBOARD's owner till then) has lost it and ended;
        the edit is dropped after."""
        x.key("ctrl+a", "ctrl+c")
        x.wait_until(lambda: owner.poll() is not None, what="the viewer to take the CLIPBOARD")
        text = x.run("timeout", "20", "xsel", "--clipboard", "--output")
        x.key("Escape")
        return text

    def xsel_owner(self, text):
        """xsel owning the CLIPBOARD with text until it loses it. Asked for
        nothing until then: xsel ends on an X error when a reader of a long
        text goes before xsel is done with the reader's window."""
        owner_of = lambda: x.run(PEER_PYTHON, PEERS, "owner-of", "CLIPBOARD").strip()
        before = owner_of()
        owner = subprocess.Popen(["xsel", "--clipboard", "--input", "--nodetach"],
                                 stdin=subprocess.PIPE)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        self.addCleanup(lambda: (owner.kill(), owner.wait()))
        for _ in range(100):
            if owner_of() not in (before, "0x0"):
                return owner
            time.sleep(0.1)
        self.fail("xsel did not take the CLIPBOARD")

    def copy_long_text(self, pastes=2):
        """Makes the viewer the CLIPBOARD's owner with a text that goes out
        in pieces (40 KiB a paste), and returns it."""
        part = "x+" * 20480
        peer = self.owner("CLIPBOARD", part)
        x.click(self.panel, *EXPR_FIELD)
        x.key("ctrl+a")
        for _ in range(pastes):
            x.key("ctrl+v")
            self.pasted(peer)
        x.key("ctrl+a", "ctrl+c", "Escape")
        x.wait_until(lambda: peer.poll() is not None, what="the viewer to take the CLIPBOARD")
        return part * pastes


class Selections(ViewerAndPeers):
    def test_a_silent_owner_never_holds_up_the_window(self):
        clicks = lambda: [x.click(self.panel, *EXPR_FIELD, 2) for _ in range(PRESSES)]
        for selection, press in [("CLIPBOARD", lambda: x.key(*["ctrl+v"] * PRESSES)),
                                 ("PRIMARY", clicks)]:
            with self.subTest(selection=selection):
                silent = self.owner(selection, "x*t", *SILENT)
                start = len(self.app.output())
                x.click(self.panel, *EXPR_FIELD)
                x.key("ctrl+a")
                press()
                x.key("Return")
                begin = time.monotonic()
                # Nothing came to paste; the Return after the presses is
                # taken at once.
                self.assertTrue(self.app.wait_output(b"x+t\nSetExp->\n", start=start, timeout=60),
                                self.app.output()[start:])
                frozen = time.monotonic() - begin
                silent.kill()
                silent.wait()
                requests = silent.stdout.read().count("request")
                report("%d pastes from a silent %s owner: frozen, s; requests" %
                       (PRESSES, selection), "%.2f %d" % (frozen, requests))
                self.assertLess(frozen, FREEZE_BOUND)

    def test_a_slow_answer_goes_in_where_the_caret_is_then(self):
        # Keys typed while the paste waits go in first, as the window takes
        # them meanwhile.
        peer = self.owner("CLIPBOARD", "x", "--delay", "300")
        start = len(self.app.output())
        x.click(self.panel, *EXPR_FIELD)
        x.key("ctrl+a", "ctrl+v")
        x.type_text("t*")
        self.pasted(peer)
        x.key("Return")
        self.assertTrue(self.app.wait_output(b"t*x\nSetExp->\n", start=start),
                        self.app.output()[start:])
        # An answer after the wait is over is not pasted, the field still open.
        late = self.owner("CLIPBOARD", "x*t", "--delay", "700")
        start = len(self.app.output())
        x.click(self.panel, *EXPR_FIELD)
        x.key("ctrl+a", "ctrl+v")
        self.peer_says(late, "answered")
        self.handled()
        x.key("Return")
        self.assertTrue(self.app.wait_output(b"t*x\nSetExp->\n", start=start),
                        self.app.output()[start:])

    def test_long_texts_come_whole_in_pieces(self):
        # Every printable character, so that a piece lost, doubled or out of
        # order shows.
        text = "".join(chr(0x21 + i % 94) for i in range(20000))
        owner = self.xsel_owner(text)
        x.click(self.panel, *EXPR_FIELD)
        x.key("ctrl+a", "ctrl+v")
        # xsel says nothing: the field shows the text once it has it all.
        before = x.screenshot(self.panel)
        x.wait_until(lambda: x.screenshot(self.panel).differs(before, 0, 0, before.width, 28),
                     what="the pasted text")
        pasted = self.field_text(owner)
        self.assertEqual(len(pasted), len(text))
        self.assertEqual(pasted, text)
        # Small pieces from a slower owner.
        peer = self.owner("CLIPBOARD", text, "--incr", "1000")
        x.click(self.panel, *EXPR_FIELD)
        x.key("ctrl+a", "ctrl+v")
        self.pasted(peer)
        self.assertEqual(self.field_text(peer), text)

    def test_texts_in_pieces_are_bounded(self):
        # Longer than a paste takes, said so or not, or no piece after the
        # first step: nothing is pasted, and the next paste works.
        long_text, text = "x-" * 36000 + "t", "x-" * 10000 + "t"
        for owner in [(long_text, "--incr", "4000"), (long_text, "--incr", "4000", "--size", "1"),
                      (text, "--incr", "4000", "--stall")]:
            with self.subTest(options=owner[1:]):
                self.owner("CLIPBOARD", *owner)
                start = len(self.app.output())
                x.click(self.panel, *EXPR_FIELD)
                x.key("ctrl+a", "ctrl+v")
                time.sleep(SETTLE)
                x.key("Return")
                self.assertTrue(self.app.wait_output(b"x+t\nSetExp->\n", start=start),
                                self.app.output()[start:])
                self.owner("CLIPBOARD", "x-t")
                self.paste(b"x-t")
                self.commit(b"x+t", "ctrl+a", typed="x+t")

    def test_control_bytes_in_a_pasted_text_are_left_out(self):
        text = "x\\x00*\\x01\\x1f\\x7f\\tt\\n"
        for selection in ["CLIPBOARD", "PRIMARY"]:
            with self.subTest(selection=selection):
                peer = self.owner(selection, text, "--escaped")
                start = len(self.app.output())
                x.click(self.panel, *EXPR_FIELD)
                if selection == "CLIPBOARD":
                    x.key("ctrl+a", "ctrl+v")
                else:
                    x.key("ctrl+a", "BackSpace")
                    x.click(self.panel, *EXPR_FIELD, 2)
                self.pasted(peer)
                x.key("Return")
                self.assertTrue(self.app.wait_output(b"x*t\nSetExp->\n", start=start),
                                self.app.output()[start:])
                self.commit(b"x+t", "ctrl+a", typed="x+t")

    def test_every_reader_of_a_long_copy_gets_it_or_a_refusal(self):
        text = self.copy_long_text()
        digest = hashlib.sha256(text.encode()).hexdigest()
        lines = x.run("timeout", "60", PEER_PYTHON, PEERS, "readers", "16", digest).split("\n")[:-1]
        report("16 readers at once", " ".join(sorted(set("%d %s" % (lines.count(l), l)
                                                        for l in lines))))
        self.assertEqual(len(lines), 16)
        self.assertEqual([l for l in lines if l not in ("whole", "refused")], [])
        self.assertIn("whole", lines)
        # Their transfers over, the refused ones may ask again.
        self.assertEqual(x.run("timeout", "60", PEER_PYTHON, PEERS, "readers", "1", digest),
                         "whole\n")

    def test_requests_naming_the_viewers_windows_are_refused(self):
        self.copy_long_text()
        title = x.run("xdotool", "getwindowname", str(self.win))
        # Another program's request, answered, would write the text into the
        # window's title.
        x.run(PEER_PYTHON, PEERS, "request", str(self.win), "WM_NAME")
        self.handled()
        self.assertEqual(x.run("xdotool", "getwindowname", str(self.win)), title)
        # Answering one that names the selection window would have to watch
        # that window for its transfer in pieces, while its destruction must
        # still be seen.
        window = x.run(PEER_PYTHON, PEERS, "request", "owner", "PEER_PROBE").strip()
        self.handled()
        x.run(PEER_PYTHON, PEERS, "destroy", window)
        self.handled()
        peer = self.owner("CLIPBOARD", "x*t")
        self.paste(b"x*t")
        self.commit(b"x-t", "ctrl+a", typed="x-t")
        x.click(self.panel, *EXPR_FIELD)
        self.assertEqual(self.field_text(peer), "x-t")

    def test_a_late_answer_is_not_taken_by_the_next_paste(self):
        late = self.owner("CLIPBOARD", "x-t", "--delay", "700")
        report("paste from a late owner, s", "%.2f" % self.paste(b"x+t"))
        self.peer_says(late, "answered")
        self.handled()
        self.owner("CLIPBOARD", "x*t")
        late.wait(5)  # it lost the selection
        for _ in range(3):
            report("paste after a late answer, s", "%.2f" % self.paste(b"x*t"))

    def test_only_text_types_are_pasted(self):
        for answer_type, expected in [("image/png", b"x+t"), ("INTEGER", b"x+t"),
                                      ("STRING", b"x*t"), ("TEXT", b"x*t")]:
            with self.subTest(answer_type=answer_type):
                self.owner("CLIPBOARD", "x*t", "--type", answer_type)
                self.paste(expected)
                self.commit(b"x+t", "ctrl+a", typed="x+t")

    def test_a_destroyed_selection_window_is_made_again(self):
        peer = self.owner("CLIPBOARD", "x-t")
        self.paste(b"x-t")
        subprocess.run([PEER_PYTHON, PEERS, "destroy", hex(self.requestor(peer))], check=True)
        self.handled()
        peer = self.owner("CLIPBOARD", "x*t")
        self.paste(b"x*t")
        self.commit(b"x*t", "ctrl+a", "ctrl+c")
        x.wait_until(lambda: peer.poll() is not None, what="the viewer to take the CLIPBOARD")
        self.assertEqual(x.run("timeout", "10", "xsel", "--clipboard", "--output"), "x*t")

    def test_a_long_field_is_copied_whole(self):
        # Two pastes of 40 KiB make a field longer than one property takes.
        text = self.copy_long_text()
        copied = x.run("timeout", "20", "xsel", "--clipboard", "--output")
        self.assertEqual(len(copied), len(text))
        self.assertEqual(copied, text)

    def freeze_during(self, flood_args, action=None):
        """The longest a Back click waits for its line while flood_args
        floods the viewer; action runs a second into the flood."""
        flood = subprocess.Popen([FLOOD] + flood_args, stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (flood.poll() is None and flood.kill(), flood.wait(),
                                 flood.stdout.close()))
        worst = 0.0
        time.sleep(1.0)
        if action:
            action()
        while flood.poll() is None:
            start = len(self.app.output())
            begin = time.monotonic()
            x.click(self.panel, *BACK_BUTTON)
            self.assertTrue(self.app.wait_output(b"Back Button \n", start=start, timeout=60))
            worst = max(worst, time.monotonic() - begin)
            x.pointer_to(self.panel, *NEUTRAL)
            time.sleep(0.2)
        report("events sent", flood.stdout.read().strip())
        with open("/proc/%d/status" % self.app.proc.pid) as f:
            report("peak resident", [l.split(":")[1].strip() for l in f if l.startswith("VmHWM")])
        return worst

    def test_floods_freeze_the_window_at_most_briefly(self):
        peer = self.owner("CLIPBOARD", "x-t")
        self.paste(b"x-t")
        window = hex(self.requestor(peer))

        times = []
        worst = self.freeze_during(["notify", window, str(FLOOD_SECONDS)],
                                   lambda: times.append(self.paste(b"x-t")))
        report("notify flood at the selection window: paste, worst click, s",
               "%.2f %.2f" % (times[0], worst))
        self.assertLess(times[0], FREEZE_BOUND)
        self.assertLess(worst, FREEZE_BOUND)
        # What the flood left unread must not stand between the next paste
        # and its answer, a second after the flood.
        self.owner("CLIPBOARD", "x/t")
        time.sleep(1.0)
        after = self.paste(b"x/t")
        report("paste a second after the notify flood, s", "%.2f" % after)

        self.commit(b"x*t", "ctrl+a", typed="x*t")
        self.commit(b"x*t", "ctrl+a", "ctrl+c")
        worst = self.freeze_during(["notify", window, str(FLOOD_SECONDS)])
        report("notify flood while owning: worst click, s", "%.2f" % worst)
        self.assertLess(worst, FREEZE_BOUND)
        worst = self.freeze_during(["request", str(FLOOD_SECONDS)])
        report("request flood while owning: worst click, s", "%.2f" % worst)
        self.assertLess(worst, FREEZE_BOUND)
        # The flood's backlog must not stand in the way of a paste a second
        # after it.
        self.owner("CLIPBOARD", "x-t")
        time.sleep(1.0)
        after = self.paste(b"x-t")
        report("paste a second after the request flood, s", "%.2f" % after)


class WindowFloods(ViewerAndPeers):
    def test_floods_at_the_windows_keep_the_picture_moving(self):
        # A picture that changes all the time.
        self.commit(b"sin(10*x+t)", "ctrl+a", typed="sin(10*x+t)")
        start_kb = status_kb(self.app.proc.pid, "VmRSS")
        for target, kind in [("main", "mixed"), ("panel", "mixed"), ("panel", "button")]:
            with self.subTest(target=target, kind=kind):
                window = self.win if target == "main" else self.panel
                flood = subprocess.Popen([FLOOD, "window", str(window), kind,
                                          str(FLOOD_SECONDS), str(FLOOD_RATE)],
                                         stdout=subprocess.PIPE, text=True)
                self.addCleanup(lambda: (flood.poll() is None and flood.kill(), flood.wait(),
                                         flood.stdout.close()))
                # Looks at the picture while the flood is surely under way.
                time.sleep(0.5)
                counts = x.run(PEER_PYTHON, PEERS, "frames", str(self.win),
                               str(FLOOD_SECONDS - 1), str(FRAME_SLICE)).split()
                sent = flood.stdout.read().strip()
                flood.wait()
                peak_kb = status_kb(self.app.proc.pid, "VmHWM") - start_kb
                changes, still = [int(n) for n in counts[:-1]], counts[-1]
                report("%s flood at the %s window: events; changes each %g s; longest still, s; "
                       "peak kB over the start" % (kind, target, FRAME_SLICE),
                       "%s %s %s %d" % (sent, changes, still, peak_kb))
                self.assertGreater(min(changes), 0, changes)
                if not SANITIZED:
                    self.assertLess(peak_kb, FLOOD_MEMORY_KB)
        # Input goes on: once the viewer has caught up with the floods'
        # backlog (input that comes while it reads it is dropped with the
        # flood), a paste gets its whole text.
        self.owner("CLIPBOARD", "x*t")
        x.wait_panel_ready(self.panel)
        self.paste(b"x*t")


class SlowReaders(ViewerAndPeers):
    def test_slow_readers_of_a_long_copy_keep_nobody_out_for_long(self):
        # Ten pastes make a copy of 400 KiB: seven pieces, which readers
        # taking one every 0.9 s would need over six seconds for.
        digest = hashlib.sha256(self.copy_long_text(10).encode()).hexdigest()
        slow = subprocess.Popen([PEER_PYTHON, PEERS, "slow-readers", "8", "0.9"],
                                stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (slow.kill(), slow.wait(), slow.stdout.close()))
        self.assertEqual(slow.stdout.readline(), "taking 8\n")
        self.assertEqual(x.run("timeout", "60", PEER_PYTHON, PEERS, "readers", "1", digest),
                         "refused\n")
        time.sleep(3.5)
        self.assertEqual(x.run("timeout", "60", PEER_PYTHON, PEERS, "readers", "1", digest),
                         "whole\n")


if __name__ == "__main__":
    if not VIEWER or not FLOOD:
        sys.exit("set VIEWER and SELECTION_FLOOD to the programs' paths")
    unittest.main(verbosity=2)
