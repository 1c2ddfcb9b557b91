"""End-to-end tests of the viewer on a real X server: start-up output, the
window and what it shows, the panel, the mouse and the keys, and what its
surroundings do to it: a console closed early, the window manager's close
button, a window destroyed from outside, other programs' selections."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_driver as x  # noqa: E402

VIEWER = os.environ.get("VIEWER", "")
SEND_WM_DELETE = os.environ.get("SEND_WM_DELETE", "")
TITLE = x.VIEWER_TITLE

# Where a user clicks in the panel (sub-window coordinates).
EXPR_FIELD = (x.PANEL["exp_x"], x.PANEL["row1_y"])
TIME_FIELD = (x.PANEL["time_x"], x.PANEL["row2_y"])
BACK_BUTTON = (x.PANEL["back_x"], x.PANEL["row2_y"])
PLAY_BUTTON = (x.PANEL["pose_x"], x.PANEL["row2_y"])
NEUTRAL = (x.PANEL["neutral_x"], x.PANEL["row2_y"])


def sjis(text):
    return text.encode("cp932")


def expected_startup():
    lines = [
        "     ################################################################",
        "     #                                                              #",
        "     #    Tessellavoraquinth ... ver 0.1                            #",
        "     #                                                              #",
        "     #    z = f(x, y, t) over a triangle mesh, drawn in OpenGL      #",
        "     #       Last Updated   11/19/2006                              #",
        "     ################################################################",
        "", "",
        "\tCNodeArySetクラスの生成",
        "\tCElemArySetクラスの生成",
        "\tID_NAの割り当てなし : 1",
        "\tCNodeAryクラスの生成 : IDとサイズを引数とするコンストラクタ",
        "\tCNodeAryクラスの破壊",
        "\tCSubVecクラスの生成　　サイズを引数とするコンストラクタ",
    ]
    for n in range(1, 6):
        lines += ["\tID_EAの割り当てなし %d" % n, "\tCElemAryクラスの破壊"]
    lines += [
        "\tCSubVecクラスの破壊",
        "節点セグメントキーの設定 : x 1 0",
        "節点セグメントキーの設定 : y 1 1",
        "固定値キーの設定 : t 0",
        "set exp ",
        "SetExp->",
        "0.1 t 2.0 * y y * x x * + sqrt 10 * - sin * ",
        "sin(10*sqrt(x*x+y*y)-2.0*t)*0.1",
        "Enter GUI Loop ",
    ]
    return sjis("\n".join(lines) + "\n")


def expected_shutdown():
    lines = ["\tCElemArySetクラスの破壊"] + ["\tCElemAryクラスの破壊"] * 5 + [
        "\tCNodeArySetクラスの破壊", "\tCNodeAryクラスの破壊"]
    return sjis("\n".join(lines) + "\n")


def is_grey(p):
    return all(228 <= c <= 231 for c in p)


def is_red(p):
    return p[0] > 200 and p[1] < 60 and p[2] < 60


class Viewer(unittest.TestCase):
    """Each test starts the real program and ends it."""

    def setUp(self):
        self.app = x.Program([VIEWER])
        self.assertTrue(self.app.wait_output(b"Enter GUI Loop \n"),
                        (self.app.proc.poll(), self.app.output(), self.app.err))
        self.win = x.find_window(TITLE)
        kids = x.children(self.win)
        self.assertEqual(len(kids), 1, "one panel sub-window")
        self.panel = kids[0]
        x.wait_drawing(self.win)
        x.wait_panel_ready(self.panel)

    def tearDown(self):
        self.app.kill()
        x.wait_window_gone(TITLE)

    def main_picture(self):
        return x.screenshot(self.win)

    def panel_picture(self):
        return x.screenshot(self.panel)

    def mark(self):
        return len(self.app.output())

    def commit_expression(self, text):
        x.click(self.panel, *EXPR_FIELD)
        x.key("ctrl+a")
        x.type_text(text)
        x.key("Return")

    def commit_time(self, text):
        x.click(self.panel, *TIME_FIELD)
        x.key("ctrl+a")
        x.type_text(text)
        x.key("Return")

    def press(self, button):
        x.click(self.panel, *button)
        # Away again, so no picture shows the button highlighted under it.
        x.pointer_to(self.panel, *NEUTRAL)

    def still_picture(self):
        """The view once two pictures with half a second of frames between
        them agree (the time stopped); fails if they never do."""
        last = [self.main_picture()]

        def agrees():
            pic = x.wait_frames(self.win, last[0])
            if self.viewport_changed(last[0], pic):
                last[0] = pic
                return None
            return pic
        return x.wait_until(agrees, what="the view to stand still")

    def viewport_changed(self, before, after):
        return x.viewport_difference(self.win, self.panel, before, after) > 200

    def wait_viewport_change(self, before, what):
        """The view once it differs from before."""
        return x.wait_until(lambda: (lambda pic: self.viewport_changed(before, pic) and pic)(
            self.main_picture()), what=what)

    def wait_panel(self, predicate, what):
        """The panel's picture once predicate holds for it."""
        return x.wait_until(lambda: (lambda pic: predicate(pic) and pic)(self.panel_picture()),
                            what=what)

    def handled(self):
        x.handled(self.panel)

    def pause(self):
        start = self.mark()
        self.press(PLAY_BUTTON)
        self.assertTrue(self.app.wait_output(b"Play or Pose Button Pressed \n", start=start))

    def test_startup_output_window_and_picture(self):
        self.assertEqual(self.app.output(), expected_startup())
        _, _, w, h = x.geometry(self.win)
        self.assertEqual((w, h), (500, 500))
        px, py, pw, ph = x.geometry(self.panel)
        wx, wy, _, _ = x.geometry(self.win)
        self.assertEqual((px - wx, pw), (0, 500), "the panel spans the width")
        self.assertEqual(py - wy + ph, 500, "the panel sits at the bottom")
        self.assertLess(ph, 120)

        pic = self.main_picture()
        self.assertTrue(is_grey(pic.pixel(490, 10)), pic.pixel(490, 10))
        self.assertTrue(is_grey(pic.pixel(5, 500 - ph - 5)))
        self.assertGreater(pic.count(15, 3, 160, 17, is_red), 40, "red title top left")
        surface = pic.count(100, 100, 400, 500 - ph - 20, lambda p: not is_grey(p))
        self.assertGreater(surface, 10000, "the surface")
        # Values within +-0.1 sit near the middle of the ramp: lit green.
        self.assertGreater(pic.count(100, 100, 400, 400,
                                     lambda p: p[1] > 120 and p[1] > p[0] + 40 and p[1] > p[2] + 40),
                           5000, "green surface")

    def test_quit_keys_end_with_status_zero_after_the_destructor_lines(self):
        for keyname in ("q", "Escape"):
            with self.subTest(keyname):
                if keyname != "q":
                    self.tearDown()
                    self.setUp()
                start = self.mark()
                x.pointer_to(self.win, 250, 200)
                x.key(keyname)
                self.assertEqual(self.app.wait_exit(), 0)
                self.assertEqual(self.app.output()[start:], expected_shutdown())

    def test_expression_commits_follow_the_time_key(self):
        group_before = self.panel_picture()
        start = self.mark()
        self.commit_expression("x*y")
        self.assertTrue(self.app.wait_output(b"x*y\nSetExp->\ny x * \n", start=start),
                        self.app.output()[start:])
        group = lambda pic: (0, 28, 300, pic.height)
        group_off = self.wait_panel(lambda pic: group_before.differs(pic, *group(pic)) > 50,
                                    "the time group to grey out")
        # Nothing of the disabled group reacts: no line comes before the
        # next commit's.
        start = self.mark()
        self.press(BACK_BUTTON)
        self.still_picture()  # x*y does not move

        self.commit_expression("x*y+t")
        self.assertTrue(self.app.wait_output(b"x*y+t\nSetExp->\n", start=start))
        self.assertTrue(self.app.output()[start:].startswith(b"x*y+t\n"),
                        self.app.output()[start:])
        self.wait_panel(lambda pic: group_off.differs(pic, *group(pic)) > 50,
                        "the time group to come back")
        start = self.mark()
        self.press(BACK_BUTTON)
        self.assertTrue(self.app.wait_output(b"Back Button \n", start=start))

        # An invalid text reports and leaves the last surface.
        self.pause()
        before = self.still_picture()
        start = self.mark()
        self.commit_expression("(x")
        expected = sjis("(x\nSetExp->\nError!-->Not corresponding bracket\n"
                        "Error!-->Cannot interprit this expression : (x\n")
        self.assertTrue(self.app.wait_output(expected, start=start), self.app.output()[start:])
        self.assertFalse(self.viewport_changed(before, self.still_picture()))

    def test_play_and_pose_stop_and_start_the_time(self):
        label_playing = self.panel_picture()
        bx, by = PLAY_BUTTON
        label = (bx - 25, by - 10, bx + 25, by + 10)
        self.pause()
        self.wait_panel(lambda pic: label_playing.differs(pic, *label) > 10, "the label to change")
        paused = self.still_picture()
        self.pause()  # Play again
        self.wait_viewport_change(paused, "the view to move again")
        self.wait_panel(lambda pic: not label_playing.differs(pic, *label), "Pose again")

    def test_time_field_clamps_to_its_limit(self):
        self.pause()
        self.commit_time("2000")
        self.handled()
        at_2000 = self.still_picture()
        self.commit_time("1000")
        self.handled()
        at_1000 = self.still_picture()
        self.commit_time("999")
        self.handled()
        at_999 = self.still_picture()
        self.assertFalse(self.viewport_changed(at_2000, at_1000))
        self.assertTrue(self.viewport_changed(at_1000, at_999))

    def test_mouse_and_keys_move_the_view(self):
        start = self.mark()
        self.commit_expression("x*y")
        self.assertTrue(self.app.wait_output(b"x*y\nSetExp->\n", start=start))
        still = self.still_picture()
        for button, name in ((1, "left drag"), (3, "right drag")):
            x.drag(self.win, 150, 200, 350, 150, button)
            # The same commit again: once it is echoed, the drag is handled.
            start = self.mark()
            self.commit_expression("x*y")
            self.assertTrue(self.app.wait_output(b"x*y\nSetExp->\n", start=start))
            self.assertFalse(self.viewport_changed(still, self.still_picture()), name)
        x.drag(self.win, 150, 200, 350, 150, 2)
        self.wait_viewport_change(still, "the middle drag to turn the view")

        for keyname in ("Prior", "Next", "End", "Left", "Up"):
            with self.subTest(keyname):
                before = self.still_picture()
                x.pointer_to(self.win, 250, 200)
                x.key(keyname)
                self.wait_viewport_change(before, "the view to move")

    def test_close_button_quits_like_q(self):
        start = self.mark()
        x.run(SEND_WM_DELETE, str(self.win))
        self.assertEqual(self.app.wait_exit(), 0)
        self.assertEqual(self.app.output()[start:], expected_shutdown())

    def test_window_destroyed_from_outside_ends_with_one_line(self):
        x.run("xdotool", "windowclose", str(self.win))
        self.assertEqual(self.app.wait_exit(), 1)
        self.assertRegex(self.app.err.decode(), r"\ATessellavoraquinth: [^\n]*window[^\n]*\n\Z")

    def selection_owner(self, selection, text):
        """xsel owning selection with text until it is killed or loses it."""
        owner = x.selection_owner(selection, text)
        self.addCleanup(lambda: (owner.kill(), owner.wait()))
        return owner

    def test_paste_from_and_copy_to_other_programs(self):
        # The fields take printable ASCII only: a yen sign or a no-break
        # space typed does not reach the console.
        start = self.mark()
        self.commit_expression("x*y\u00a5\u00a0")
        self.assertTrue(self.app.wait_output(b"x*y\nSetExp->\n", start=start),
                        self.app.output()[start:])

        # Ctrl+V takes the CLIPBOARD, filtered as typing is.
        clipboard_owner = self.selection_owner("clipboard", "x*y\u00a5+1")
        start = self.mark()
        x.click(self.panel, *EXPR_FIELD)
        x.paste_over_field(self.panel)
        x.key("Return")
        self.assertTrue(self.app.wait_output(b"x*y+1\nSetExp->\n", start=start),
                        self.app.output()[start:])

        # The middle button pastes the PRIMARY selection where it is pressed.
        self.selection_owner("primary", "x-y")
        start = self.mark()
        x.click(self.panel, *EXPR_FIELD)
        x.field_row_changes(self.panel, lambda: x.key("ctrl+a", "BackSpace"))
        x.field_row_changes(self.panel, lambda: x.click(self.panel, *EXPR_FIELD, 2))
        x.key("Return")
        self.assertTrue(self.app.wait_output(b"x-y\nSetExp->\n", start=start),
                        self.app.output()[start:])

        # Ctrl+C offers the field's text to other programs: read once the
        # viewer has taken the CLIPBOARD from xsel, which then ends.
        x.click(self.panel, *EXPR_FIELD)
        x.key("ctrl+a", "ctrl+c")
        self.assertIsNotNone(x.wait_until(lambda: clipboard_owner.poll() is not None,
                                          what="the viewer to take the CLIPBOARD"))
        self.assertEqual(x.run("timeout", "10", "xsel", "--clipboard", "--output"), "x-y")


class LostServer(unittest.TestCase):
    """The X server goes away under the running viewer (a server of its own,
    so the other tests keep theirs)."""

    def test_ends_with_one_line_and_status_one(self):
        # Started as scripts/xvfb.sh starts one.
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "640x480x24",
                                   "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        display = server.stdout.readline().decode().strip()
        env = dict(os.environ, DISPLAY=":" + display)
        x.wait_until(lambda: subprocess.run(["xdpyinfo"], env=env,
                                            capture_output=True).returncode == 0,
                     what="the server to answer")
        try:
            app = x.Program([VIEWER], env=env)
            try:
                self.assertTrue(app.wait_output(b"Enter GUI Loop \n"), app.err)
                x.find_window(TITLE, env=env)  # the window is up
                server.terminate()  # it removes its lock file, as kill would not let it
                self.assertEqual(app.wait_exit(), 1)
                self.assertRegex(app.err.decode(),
                                 r"\ATessellavoraquinth: [^\n]*X server[^\n]*\n\Z")
            finally:
                app.kill()
        finally:
            if server.poll() is None:
                server.terminate()
            server.wait()
            server.stdout.close()


class ClosedConsole(unittest.TestCase):
    """The console's reader goes away after the first line."""

    def test_window_stays_answers_and_quits_with_status_zero(self):
        shell = subprocess.Popen(["bash", "-c", '"$0" | head -n 1 >/dev/null; exit ${PIPESTATUS[0]}',
                                  VIEWER], stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 start_new_session=True)
        try:
            try:
                win, panel = x.viewer_and_panel(TITLE)
            except RuntimeError:
                shell.kill()
                self.fail("no window; status %s, %r" % (shell.wait(), shell.stderr.read()))
            before = x.screenshot(win)
            # A commit writes to the closed console and changes the surface.
            x.click(panel, *EXPR_FIELD)
            x.key("ctrl+a")
            x.type_text("x*y")
            x.key("Return")
            x.wait_until(lambda: x.viewport_difference(win, panel, before, x.screenshot(win)) > 200,
                         what="the surface to change")
            x.pointer_to(win, 250, 200)
            x.key("q")
            _, err = shell.communicate(timeout=20)
            self.assertEqual(shell.returncode, 0, err)
        finally:
            if shell.poll() is None:
                os.killpg(shell.pid, 9)  # the viewer too
                shell.wait()
            shell.stderr.close()


if __name__ == "__main__":
    if not VIEWER:
        sys.exit("set VIEWER to the program's path")
    unittest.main(verbosity=2)
