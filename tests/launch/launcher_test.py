"""The UTF-8 launcher on the real viewer: what it passes on is the viewer's
output converted from code page 932, as the viewer writes it; the viewer is
found beside the launcher, else on PATH; its arguments, its standard error
and its exit status pass through; signals to the launcher reach the viewer;
a reader that never reads holds the launcher's end only for a while."""

import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "app"))
import x11_driver as x  # noqa: E402
from viewer_e2e_test import EXPR_FIELD, TITLE  # noqa: E402

VIEWER = os.environ.get("VIEWER", "")
LAUNCHER = os.environ.get("LAUNCHER", "")
FINISH_SECONDS = 10  # kFinishSeconds, launch/viewer_process.h
F_SETPIPE_SZ = 1031
# No server listens there: the viewer writes its start-up traces, then
# fails to open the display, without an X server.
NO_DISPLAY = ":65000"
FORWARDED = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)

# A test run in the background of a shell has SIGINT ignored, and the
# launcher rightly leaves an ignored signal ignored; these tests send them.
for sig in FORWARDED:
    if signal.getsignal(sig) == signal.SIG_IGN:
        signal.signal(sig, signal.SIG_DFL)


def utf8(cp932_bytes):
    return cp932_bytes.decode("cp932").encode("utf-8")


def window_gone(timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        if not x.run("xdotool", "search", "--name", TITLE, check=False).strip():
            return True
        time.sleep(0.1)
    return False


class Launcher(unittest.TestCase):
    def start(self, argv):
        app = x.Program(argv)
        self.addCleanup(app.kill)
        return app

    def started(self, argv):
        """A program started, once its first line has come while it runs
        and the viewer has entered its loop; and the viewer's window."""
        app = self.start(argv)
        self.assertTrue(app.wait_output(b"\n"), "no first line")
        self.assertIsNone(app.proc.poll(), "the first line comes while the viewer runs")
        self.assertTrue(app.wait_output(b"Enter GUI Loop \n"), app.output())
        return app, x.find_window(TITLE)

    def run_to_q(self, argv):
        app, win = self.started(argv)
        x.pointer_to(win, 250, 200)
        x.key("q")
        status = app.wait_exit()  # and its output read to the end
        return status, app.output(), app.err

    def test_output_is_the_viewers_converted_as_it_comes_and_the_status_passes(self):
        status, direct, direct_err = self.run_to_q([VIEWER])
        self.assertEqual(status, 0)
        self.assertIn("クラスの生成".encode("cp932"), direct, "Japanese lines to convert")
        status, launched, err = self.run_to_q([LAUNCHER])
        self.assertEqual(status, 0)
        self.assertEqual(launched, utf8(direct))
        self.assertEqual(err, direct_err)

    def test_a_signal_to_the_launcher_ends_the_viewer_with_that_signal(self):
        for sig in FORWARDED:
            with self.subTest(signal.Signals(sig).name):
                app, _ = self.started([LAUNCHER])
                app.proc.send_signal(sig)  # to the launcher alone
                self.assertEqual(app.wait_exit(), 128 + sig)
                self.assertTrue(window_gone(), "the viewer ended")
                app.kill()

    def test_a_reader_that_never_reads_holds_the_end_only_for_a_while(self):
        read_end, write_end = os.pipe()
        self.addCleanup(os.close, read_end)
        fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)
        app = subprocess.Popen([LAUNCHER], stdin=subprocess.DEVNULL, stdout=write_end)
        os.close(write_end)
        self.addCleanup(lambda: app.poll() is None and (app.kill(), app.wait()))
        # About 3 KiB of postfix lines a commit: the unread pipe fills.
        owner = x.selection_owner("clipboard", "x+t+" * 500 + "x")
        self.addCleanup(lambda: (owner.kill(), owner.wait()))
        win, panel = x.viewer_and_panel(TITLE)
        before = x.screenshot(win)
        x.click(panel, *EXPR_FIELD)
        x.paste_over_field(panel)
        x.key("Return")
        for _ in range(2):
            x.click(panel, *EXPR_FIELD)
            x.key("Return")
        x.wait_until(lambda: x.viewport_difference(win, panel, before, x.screenshot(win)) > 200,
                     what="the pasted surface")
        x.handled(panel)  # the commits too
        x.pointer_to(win, 250, 200)
        x.key("q")
        self.assertTrue(window_gone(), "the window answers q at once")
        quit_at = time.time()
        self.assertEqual(app.wait(FINISH_SECONDS + 20), 0)
        self.assertGreater(time.time() - quit_at, FINISH_SECONDS - 2, "the output had its time")


class FindingTheViewer(unittest.TestCase):
    """Without an X server: the viewer fails to open the display it is
    given, after its start-up traces."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        # The launcher alone, and a folder with only the viewer in it.
        self.alone = os.path.join(self.dir, "alone")
        self.path = os.path.join(self.dir, "path")
        self.empty = os.path.join(self.dir, "empty")
        for d in (self.alone, self.path, self.empty):
            os.mkdir(d)
        shutil.copy(LAUNCHER, self.alone)
        os.symlink(VIEWER, os.path.join(self.path, "tessellavoraquinth"))

    def run_program(self, argv, path, executable=None):
        env = dict(os.environ, PATH=path)
        env.pop("DISPLAY", None)
        done = subprocess.run(argv, executable=executable, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        return done.returncode, done.stdout, done.stderr

    def test_beside_then_on_path_with_the_arguments_passed_on(self):
        # The viewer as a shell starts it by its name.
        direct = self.run_program(["tessellavoraquinth", "-display", NO_DISPLAY], self.empty,
                                  executable=VIEWER)
        self.assertEqual(direct[0], 1)
        self.assertIn(NO_DISPLAY.encode(), direct[2])
        copy = os.path.join(self.alone, os.path.basename(LAUNCHER))
        for name, launcher, path in [("beside", LAUNCHER, self.empty),
                                     ("on PATH", copy, self.path)]:
            with self.subTest(name):
                status, out, err = self.run_program([launcher, "-display", NO_DISPLAY], path)
                self.assertEqual((status, out, err), (1, utf8(direct[1]), direct[2]))
        with self.subTest("nowhere"):
            status, out, err = self.run_program([copy], self.empty)
            self.assertEqual((status, out), (127, b""))
            self.assertEqual(err, b"tessellavoraquinth-utf8: cannot start tessellavoraquinth: "
                                  b"No such file or directory\n")


if __name__ == "__main__":
    for name in ("VIEWER", "LAUNCHER", "PANEL_DEMO"):
        if not os.environ.get(name):
            sys.exit("set %s" % name)
    unittest.main(verbosity=2)
