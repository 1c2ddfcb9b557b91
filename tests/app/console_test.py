"""The viewer's console when its reader stops reading: a pipe nobody reads
(a pager left open) or a terminal stopped with Ctrl+S. The window must go on
drawing and answering, and once the reader reads again every line must
arrive, in order, byte for byte, whichever way the viewer ended; a reader
that does not come back holds up the viewer's end only for a while."""

import fcntl
import os
import pty
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_driver as x  # noqa: E402
from viewer_e2e_test import EXPR_FIELD, TITLE, expected_shutdown  # noqa: E402

VIEWER = os.environ.get("VIEWER", "")
SEND_WM_DELETE = os.environ.get("SEND_WM_DELETE", "")
F_SETPIPE_SZ = 1031
XOFF, XON = b"\x13", b"\x11"
# About 3 KiB of lines per commit: a few fill the smallest pipe many times.
LONG_EXPRESSION = "x+t+" * 500 + "x"
COMMITS = 4


class Reader:
    """The viewer's standard output: a pipe of one page, or a terminal."""

    def __init__(self, kind):
        self.kind = kind
        self.data = b""
        if kind == "pipe":
            self.read_end, self.write_end = os.pipe()
            fcntl.fcntl(self.write_end, F_SETPIPE_SZ, 4096)
        else:
            self.read_end, self.write_end = pty.openpty()  # master, terminal
        self.reading = threading.Event()
        self.thread = threading.Thread(target=self._read, daemon=True)

    def start(self, stopped):
        if stopped and self.kind == "terminal":
            os.write(self.read_end, XOFF)
        if not stopped:
            self.reading.set()
        self.thread.start()

    def wait_end(self):
        """Waits until every writer has closed it and all is read."""
        self.thread.join(20)

    def resume(self):
        if self.kind == "terminal":
            os.write(self.read_end, XON)
        self.reading.set()

    def _read(self):
        # A stopped terminal gives nothing to read; a stopped pipe is not read.
        if self.kind == "pipe":
            self.reading.wait()
        while True:
            try:
                chunk = os.read(self.read_end, 65536)
            except OSError:  # the terminal's last writer closed it
                chunk = b""
            if not chunk:
                return
            self.data += chunk

    def lines(self):
        # A terminal ends lines with CR LF.
        return self.data.replace(b"\r\n", b"\n")


class StoppedReader(unittest.TestCase):
    def run_viewer(self, kind, stopped, end, comes_back=True):
        """Starts the viewer writing to a reader of kind, commits the long
        expression COMMITS times, ends it by end; a stopped reader reads
        again once the window is gone, or only once the viewer has ended if
        it does not come back. Returns (status, output, standard error)."""
        reader = Reader(kind)
        reader.start(stopped)
        app = subprocess.Popen([VIEWER], stdin=subprocess.DEVNULL, stdout=reader.write_end,
                               stderr=subprocess.PIPE)
        owner = None
        try:
            owner = x.selection_owner("clipboard", LONG_EXPRESSION)
            try:
                win, panel = x.viewer_and_panel(TITLE)
            except RuntimeError as error:
                # What the viewer said, if it ended before showing its window.
                app.kill()
                raise RuntimeError("%s; the viewer's status %s, its standard error %r"
                                   % (error, app.wait(), app.stderr.read())) from error
            before = x.screenshot(win)
            x.click(panel, *EXPR_FIELD)
            x.paste_over_field(panel)
            x.key("Return")
            for _ in range(COMMITS - 1):
                x.click(panel, *EXPR_FIELD)
                x.key("Return")
            # It draws the new surface, whatever the reader does.
            x.wait_until(lambda: x.viewport_difference(win, panel, before, x.screenshot(win)) > 200,
                         what="the new surface")
            x.handled(panel)  # every commit
            if stopped and kind == "terminal":
                self.assertFalse(fcntl.fcntl(reader.write_end, fcntl.F_GETFL) & os.O_NONBLOCK,
                                 "the terminal's flags are the shell's")
            if end == "q":
                x.pointer_to(win, 250, 200)
                x.key("q")
            elif end == "close button":
                x.run(SEND_WM_DELETE, str(win))
            else:  # the X connection is killed: an end on a display error
                x.run("xdotool", "windowkill", str(win))
            # The window goes at once, while the viewer waits for the reader.
            for _ in range(100):
                if not x.run("xdotool", "search", "--name", TITLE, check=False).strip():
                    break
                time.sleep(0.1)
            else:
                self.fail("the window stayed after %s" % end)
            if stopped:
                self.assertIsNone(app.poll(), "it waits for the reader")
            if stopped and comes_back:
                reader.resume()
            # A reader that does not come back holds the end up only for a
            # while; the limit only says it does not hang.
            status = app.wait(60)
            reader.resume()
            err = app.stderr.read()
            os.close(reader.write_end)
            reader.wait_end()
            if kind == "terminal":
                self.assertFalse(fcntl.fcntl(reader.read_end, fcntl.F_GETFL) & os.O_NONBLOCK)
            return status, reader.lines(), err
        finally:
            for p in (app, owner):
                if p is not None and p.poll() is None:
                    p.kill()
                if p is not None:
                    p.wait()
            app.stderr.close()
            os.close(reader.read_end)

    def test_every_line_arrives_in_order_once_the_reader_is_back(self):
        status, reference, _ = self.run_viewer("pipe", False, "q")
        self.assertEqual(status, 0)
        self.assertTrue(reference.endswith(expected_shutdown()))
        body = reference[:-len(expected_shutdown())]
        self.assertEqual(body.count(LONG_EXPRESSION.encode() + b"\n"), COMMITS)
        self.assertGreater(len(body), 3 * 4096)  # the pipe's page, three times over
        for kind, end, expected_status in [("pipe", "q", 0), ("terminal", "q", 0),
                                           ("pipe", "close button", 0),
                                           ("terminal", "X connection killed", 1)]:
            with self.subTest(kind=kind, end=end):
                status, lines, err = self.run_viewer(kind, True, end)
                self.assertEqual(status, expected_status, err)
                if expected_status == 0:
                    self.assertEqual(lines, reference)
                else:
                    self.assertEqual(lines, body)
                    self.assertRegex(err.decode(), r"\ATessellavoraquinth: [^\n]*\n\Z")
        with self.subTest(kind="terminal", end="q", reader="does not come back"):
            status, lines, err = self.run_viewer("terminal", True, "q", comes_back=False)
            self.assertEqual(status, 0, err)
            self.assertEqual(lines, reference[:len(lines)])


if __name__ == "__main__":
    if not VIEWER:
        sys.exit("set VIEWER to the program's path")
    unittest.main(verbosity=2)
