"""The Windows viewer under Wine beside the Linux one, on the same X server:
the same user steps (an expression and a wrong one typed into the
Expression field, then q or the close button) must give the same console
bytes and status 0, with the console a pipe or a file.

The panel's buttons and Time field give the same console lines on both,
and a paused view at the same time the same viewport pixels (Mesa's
llvmpipe draws under both).

WINE_VIEWER is the command that starts the Windows viewer (its words split
as a shell would); TV_LINUX_BUILD the Linux build, whose viewer, close
button's helper and panel demo (the panel's geometry) it runs. Under
Wine 8 a GLUT sub-window is not on the screen but gets its input, so the
panel is clicked through the main window, where it lies."""

import fcntl
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

LINUX_BUILD = os.environ.get("TV_LINUX_BUILD", "")
if not LINUX_BUILD:
    sys.exit("TV_LINUX_BUILD must name the Linux build to compare with")
os.environ.setdefault("PANEL_DEMO", os.path.join(LINUX_BUILD, "tests/ui/panel_demo"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_driver as x  # noqa: E402
from viewer_e2e_test import expected_shutdown, expected_startup, sjis  # noqa: E402

LINUX = [os.path.join(LINUX_BUILD, "app/tessellavoraquinth")]
WINDOWS = shlex.split(os.environ.get("WINE_VIEWER", ""))
# A Windows program that prints the Win32 clipboard's text as UTF-16.
CLIPBOARD_PEER = shlex.split(os.environ.get("WINE_CLIPBOARD_PEER", ""))
SEND_WM_DELETE = os.path.join(LINUX_BUILD, "tests/app/send_wm_delete")
F_SETPIPE_SZ = 1031

# The panel's controls in the main window: the panel is its bottom strip.
STRIP_Y = x.PANEL["window_h"] - x.PANEL["strip_h"]
FIELD = (x.PANEL["exp_x"], STRIP_Y + x.PANEL["row1_y"])
TIME_FIELD = (x.PANEL["time_x"], STRIP_Y + x.PANEL["row2_y"])
BACK = (x.PANEL["back_x"], STRIP_Y + x.PANEL["row2_y"])
PLAY = (x.PANEL["pose_x"], STRIP_Y + x.PANEL["row2_y"])
# The viewport compared: all above the strip but the overlay's frame rate
# line (8x13 glyphs on the baseline y = 30), which differs by nature; the
# title above it is compared.
VIEWPORT = "%dx%d+0+0" % (x.PANEL["window_w"], STRIP_Y)
FRAME_RATE_LINE = "rectangle 0,18 %d,33" % (x.PANEL["window_w"] - 1)
IMPORT = "/usr/bin/import"
COMPARE = "/usr/bin/compare"

EXPRESSIONS = [
    ("x*y", b"x*y\nSetExp->\ny x * \n"),
    ("(x", sjis("(x\nSetExp->\nError!-->Not corresponding bracket\n"
                "Error!-->Cannot interprit this expression : (x\n")),
]


def output_of(sink):
    sink.flush()
    with open(sink.name, "rb") as f:
        return f.read()


def wait_for(sink, needle, start=0, timeout=30.0):
    """Whether needle comes in the output past byte start in time."""
    end = time.time() + timeout
    while time.time() < end:
        if needle in output_of(sink)[start:]:
            return True
        time.sleep(0.05)
    return False


def click_field(win, point=FIELD):
    """Clicks point of the main window (the Expression field unless told)."""
    x.pointer_to(win, *point)
    # Held for a frame: ImGui's GLUT backend drops a press and release
    # that come within one.
    x.run("xdotool", "mousedown", "1")
    time.sleep(0.2)
    x.run("xdotool", "mouseup", "1")
    time.sleep(0.2)


def commit_expression(win, text, field=FIELD):
    """Types text into a panel field (the Expression field unless told)
    and ends it with Enter."""
    click_field(win, field)
    x.key("ctrl+a")
    x.type_text(text)
    x.key("Return")


def grab(win, path):
    """A picture of the whole window, and its viewport beside it."""
    x.run(IMPORT, "-window", str(win), path)
    x.run(x.CONVERT, path, "-crop", VIEWPORT, "+repage", "-fill", "black",
          "-draw", FRAME_RATE_LINE, path + ".view.png")
    return path + ".view.png"


def differing_pixels(a, b):
    result = subprocess.run([COMPARE, "-metric", "AE", a, b, "null:"], capture_output=True,
                            text=True)
    assert result.returncode in (0, 1), result.stderr
    return int(float(result.stderr.split()[0]))


# The panel's steps on the starting surface, which moves with t: what is
# clicked, what is typed into it (None: a button) and the line it gives.
# A picture is taken after each.
PANEL_STEPS = [
    ("pose", PLAY, None, b"Play or Pose Button Pressed \n"),
    ("time 1.5", TIME_FIELD, "1.5", b""),
    ("back", BACK, None, b"Back Button \n"),
    ("play", PLAY, None, b"Play or Pose Button Pressed \n"),
]


def panel_session(command, folder, name):
    """Runs the viewer through PANEL_STEPS and q; returns (status, console
    bytes, {step: viewport picture}, whole window at t = 1.5)."""
    pictures = {}
    with tempfile.NamedTemporaryFile(prefix="viewer-console-") as sink:
        app = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sink,
                               stderr=subprocess.DEVNULL)
        try:
            assert wait_for(sink, b"Enter GUI Loop \n"), output_of(sink)
            win = x.find_window(x.VIEWER_TITLE)
            time.sleep(1.0)
            for step, point, typed, line in PANEL_STEPS:
                before = len(output_of(sink))
                if typed is None:
                    click_field(win, point)
                else:
                    commit_expression(win, typed, point)
                if line:
                    assert wait_for(sink, line), (step, output_of(sink)[before:])
                time.sleep(0.5)  # drawn at the new time
                path = os.path.join(folder, "%s-%s.png" % (name, step.replace(" ", "-")))
                pictures[step] = grab(win, path)
                if step == "time 1.5":
                    whole = path
            time.sleep(0.3)
            pictures["later"] = grab(win, os.path.join(folder, name + "-later.png"))
            x.pointer_to(win, 250, 150)
            x.key("q")
            status = app.wait(30)
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
        time.sleep(0.2)
        return status, output_of(sink), pictures, whole


def session(command, end, console):
    """Runs the viewer through the steps and ends it with end ("q" or
    "close"); returns (status, console bytes). console: "pipe" or "file"."""
    with tempfile.NamedTemporaryFile(prefix="viewer-console-") as sink:
        if console == "pipe":
            # A pipe, copied into the file by a reader of its own.
            app = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
            copier = subprocess.Popen(["cat"], stdin=app.stdout, stdout=sink)
            app.stdout.close()
        else:
            app = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sink,
                                   stderr=subprocess.DEVNULL)
            copier = None
        try:
            assert wait_for(sink, b"Enter GUI Loop \n"), output_of(sink)
            win = x.find_window(x.VIEWER_TITLE)
            time.sleep(1.0)  # a few frames
            for text, lines in EXPRESSIONS:
                before = len(output_of(sink))
                commit_expression(win, text)
                end_by = time.time() + 20
                while lines not in output_of(sink)[before:] and time.time() < end_by:
                    time.sleep(0.05)
            time.sleep(0.3)
            if end == "q":
                x.pointer_to(win, 250, 150)  # over the view: the key is the viewer's
                x.key("q")
            else:
                x.run(SEND_WM_DELETE, str(win))
            status = app.wait(30)
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
        if copier:
            copier.wait(10)
        time.sleep(0.2)
        return status, output_of(sink)


def expected_transcript():
    middle = b"".join(lines for _, lines in EXPRESSIONS)
    return expected_startup() + middle + expected_shutdown()


class WindowsViewerUnderWine(unittest.TestCase):
    def test_same_console_bytes_and_status_as_linux(self):
        for end in ("q", "close"):
            linux = session(LINUX, end, "pipe")
            self.assertEqual(linux, (0, expected_transcript()), end)
            for console in ("pipe", "file"):
                with self.subTest(end=end, console=console):
                    windows = session(WINDOWS, end, console)
                    self.assertEqual(windows[0], 0)
                    self.assertEqual(windows[1], linux[1])
                    print("%s, %s: %d bytes the same" % (end, console, len(windows[1])),
                          file=sys.stderr)

    def test_panel_buttons_and_time_as_on_linux(self):
        with tempfile.TemporaryDirectory(prefix="wine-panel-") as folder:
            linux = panel_session(LINUX, folder, "linux")
            windows = panel_session(WINDOWS, folder, "windows")
            shot = os.environ.get("TV_WINE_SCREENSHOT")
            if shot:
                shutil.copyfile(windows[3], shot)
            middle = b"".join(line for _, _, _, line in PANEL_STEPS)
            self.assertEqual(linux[:2], (0, expected_startup() + middle + expected_shutdown()))
            self.assertEqual(windows[:2], linux[:2])
            for system in (linux, windows):
                views = system[2]
                # Paused at 1.5, then back at 0, then moving again.
                self.assertGreater(differing_pixels(views["time 1.5"], views["back"]), 200)
                self.assertGreater(differing_pixels(views["play"], views["later"]), 200)
            for step in ("time 1.5", "back"):
                with self.subTest(step=step):
                    same = differing_pixels(linux[2][step], windows[2][step])
                    print("viewport after %s: %d pixels differ" % (step, same), file=sys.stderr)
                    self.assertEqual(same, 0)

    def test_paste_from_and_copy_to_other_programs(self):
        # Wine's clipboard is the X CLIPBOARD: an X program's text comes in
        # with Ctrl+V, control bytes left out and filtered as typing is,
        # and Ctrl+C offers the field's text to X and Windows programs.
        owner = subprocess.Popen(["xsel", "--clipboard", "--input", "--nodetach"],
                                 stdin=subprocess.PIPE)
        owner.stdin.write("x*y\u00a5\t+1".encode())
        owner.stdin.close()
        try:
            with tempfile.NamedTemporaryFile(prefix="viewer-console-") as sink:
                app = subprocess.Popen(WINDOWS, stdin=subprocess.DEVNULL, stdout=sink,
                                       stderr=subprocess.DEVNULL)
                try:
                    self.assertTrue(wait_for(sink, b"Enter GUI Loop \n"))
                    win = x.find_window(x.VIEWER_TITLE)
                    time.sleep(1.0)
                    start = len(output_of(sink))
                    click_field(win)
                    x.key("ctrl+a", "ctrl+v", "Return")
                    self.assertTrue(wait_for(sink, b"x*y+1\nSetExp->\n"),
                                    output_of(sink)[start:])
                    click_field(win)
                    x.key("ctrl+a", "ctrl+c")
                    time.sleep(0.5)
                    self.assertEqual(x.run("timeout", "10", "xsel", "--clipboard", "--output"),
                                     "x*y+1")
                    # And to a Windows program, through the Win32 clipboard.
                    peer = subprocess.run(CLIPBOARD_PEER + ["--read"], stdin=subprocess.DEVNULL,
                                          capture_output=True, timeout=60)
                    self.assertEqual(peer.stdout.decode("utf-16-le"), "x*y+1")
                    # A Windows program's text ("x*y\t+\r\n1\u00b2") comes in the
                    # same way.
                    taken = subprocess.run(CLIPBOARD_PEER + ["--take"], stdin=subprocess.DEVNULL,
                                           capture_output=True, timeout=60)
                    self.assertEqual(taken.returncode, 0)
                    start = len(output_of(sink))
                    x.key("ctrl+a", "ctrl+v", "Return")
                    self.assertTrue(wait_for(sink, b"x*y+1\nSetExp->\n", start),
                                    output_of(sink)[start:])
                    click_field(win)
                    x.key("Return")  # the field lets the keys go
                    x.pointer_to(win, 250, 150)
                    x.key("q")
                    self.assertEqual(app.wait(30), 0)
                finally:
                    if app.poll() is None:
                        app.kill()
                        app.wait()
        finally:
            owner.kill()
            owner.wait()

    def test_a_reader_that_goes_early_ends_nothing(self):
        # As "viewer | head -c 300": the later lines have no reader, and
        # the viewer goes on until q.
        app = subprocess.Popen(WINDOWS, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
        try:
            first = app.stdout.read(300)
            app.stdout.close()
            self.assertEqual(first, expected_startup()[:300])
            win = x.find_window(x.VIEWER_TITLE, timeout=30)
            time.sleep(1.0)
            commit_expression(win, "x*y")
            time.sleep(0.5)
            x.pointer_to(win, 250, 150)
            x.key("q")
            self.assertEqual(app.wait(30), 0)
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()

    def test_a_console_nobody_reads_holds_nothing_up(self):
        # A pipe of one page, full before the viewer starts: not one of its
        # lines can go out until the pipe is read.
        read_end, write_end = os.pipe()
        fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)
        fcntl.fcntl(write_end, fcntl.F_SETFL, os.O_NONBLOCK)
        junk = b""
        try:
            while True:
                junk += b"j" * os.write(write_end, b"j" * 4096)
        except BlockingIOError:
            pass
        fcntl.fcntl(write_end, fcntl.F_SETFL, 0)
        app = subprocess.Popen(WINDOWS, stdin=subprocess.DEVNULL, stdout=write_end,
                               stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            win = x.find_window(x.VIEWER_TITLE, timeout=30)
            time.sleep(1.0)
            commit_expression(win, "x*y")
            time.sleep(0.5)
            x.pointer_to(win, 250, 150)
            x.key("q")
            # The window goes while the viewer waits for its reader.
            end_by = time.time() + 5
            while time.time() < end_by and x.run("xdotool", "search", "--onlyvisible", "--name",
                                                 x.VIEWER_TITLE, check=False).split():
                time.sleep(0.1)
            self.assertEqual(x.run("xdotool", "search", "--onlyvisible", "--name",
                                   x.VIEWER_TITLE, check=False), "")
            self.assertIsNone(app.poll(), "the viewer waits for the reader")
            got = b""
            while True:
                chunk = os.read(read_end, 65536)
                if not chunk:
                    break
                got += chunk
            self.assertEqual(app.wait(30), 0)
            expected = expected_startup() + EXPRESSIONS[0][1] + expected_shutdown()
            self.assertEqual(got, junk + expected)
            print("unread pipe: %d bytes of the viewer's after %d of junk" %
                  (len(got) - len(junk), len(junk)), file=sys.stderr)
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
            os.close(read_end)


if __name__ == "__main__":
    unittest.main()
