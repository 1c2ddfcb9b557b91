"""The viewer's web page in Debian's chromium (headless, SwiftShader), driven
with real input events through the DevTools protocol, beside the Linux
viewer on a private X server driven with xdotool: each step is done to both
and the page must write the Linux viewer's console bytes and show its
picture. Needs VIEWER, PANEL_DEMO (the desktop build's), SITE (the built
site) and DISPLAY."""

import os
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "app"))
import x11_driver as x  # noqa: E402
from browser import Browser  # noqa: E402

VIEWER = os.environ.get("VIEWER", "")
SITE = os.environ.get("SITE", "")
P = x.PANEL
STRIP_H = P["strip_h"]
# Where a user clicks in the panel strip (its own pixels).
POINTS = {
    "expression": (P["exp_x"], P["row1_y"]),
    "time": (P["time_x"], P["row2_y"]),
    "back": (P["back_x"], P["row2_y"]),
    "play": (P["pose_x"], P["row2_y"]),
    "neutral": (P["neutral_x"], P["row2_y"]),
}
XDOTOOL_KEYS = {"Enter": "Return", "ctrl+a": "ctrl+a", "ctrl+c": "ctrl+c", "ctrl+v": "ctrl+v",
                "PageUp": "Page_Up", "PageDown": "Page_Down", "End": "End", "q": "q",
                "ArrowLeft": "Left", "Escape": "Escape", "Backspace": "BackSpace"}

# Typed into the Expression field: good ones, ones the compiler refuses,
# and ones only a browser's key mapping could spoil (Shift for * ( ) ^ +,
# Backspace and End while editing).
EXPRESSIONS = [
    "x*y", "x*y+t", "(x", "sin(x)*cos(y)", "x^2-y^2", "1/0", "x+", "exp(-(x*x+y*y))*t",
    "abs(x)-0.5", "", "q",
]


def wait_quiet(session, timeout=10.0, quiet=0.6):
    """Until the session's output has not grown for `quiet` seconds."""
    deadline = time.time() + timeout
    last, since = session.output(), time.time()
    while time.time() < deadline:
        time.sleep(0.1)
        now = session.output()
        if now != last:
            last, since = now, time.time()
        elif time.time() - since >= quiet:
            break
    return last


class LinuxSession:
    def __init__(self):
        self.app = x.Program([VIEWER])
        assert self.app.wait_output(b"Enter GUI Loop \n"), self.app.output()
        self.win = x.find_window(x.VIEWER_TITLE)
        self.panel = x.children(self.win)[0]
        time.sleep(0.5)

    def output(self):
        return self.app.output()

    def click(self, point):
        x.click(self.panel, *POINTS[point])

    def key(self, name):
        x.key(XDOTOOL_KEYS[name])

    def type(self, text):
        if text:
            x.type_text(text)

    def press(self, point):
        self.click(point)
        x.pointer_to(self.panel, *POINTS["neutral"])

    def to_view(self, vx, vy):
        x.pointer_to(self.win, vx, vy)

    def drag_middle(self, x0, y0, x1, y1):
        x.drag(self.win, x0, y0, x1, y1, 2)

    def picture(self):
        return x.screenshot(self.win)

    def close(self):
        self.app.kill()


class WebSession:
    def __init__(self, browser, url, fragment=""):
        self.b = browser
        # A new document each time: a fragment alone would not reload it.
        self.b.navigate("about:blank")
        self.b.wait_for("location.href === 'about:blank'", 10)
        self.b.navigate(url + fragment)
        self.b.wait_for("window.tvStarted === true", 30, "the viewer's start")
        self.b.wait_for("window.tvConsoleBytes && window.tvConsoleBytes.length > 0", 10)
        rect = self.b.eval("(() => { const r = document.getElementById('canvas')"
                           ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        self.left, self.top, self.w, self.h = rect
        time.sleep(0.5)

    def output(self):
        return self.b.console_bytes()

    def strip_point(self, point):
        px, py = POINTS[point]
        return self.left + px, self.top + self.h - STRIP_H + py

    def click(self, point):
        self.b.click(*self.strip_point(point))

    def key(self, name):
        if name.startswith("ctrl+"):
            self.b.key(name[5:], modifiers=2,
                       commands={"c": ["copy"], "v": ["paste"]}.get(name[5:]))
        else:
            self.b.key(name)

    def type(self, text):
        self.b.type(text)

    def press(self, point):
        self.click(point)
        self.b.mouse("mouseMoved", *self.strip_point("neutral"))

    def to_view(self, vx, vy):
        self.b.mouse("mouseMoved", self.left + vx, self.top + vy)

    def drag_middle(self, x0, y0, x1, y1):
        self.b.drag(self.left + x0, self.top + y0, self.left + x1, self.top + y1, "middle")

    def picture(self):
        png = self.b.screenshot_png(dict(x=self.left, y=self.top, width=self.w, height=self.h))
        with tempfile.NamedTemporaryFile(suffix=".png") as f:
            f.write(png)
            f.flush()
            return x.read_png(f.name)


def commit(session, field, text):
    session.click(field)
    session.key("ctrl+a")
    session.type(text)
    session.key("Enter")


# The viewport below the overlay's text lines and above the panel strip.
VIEW_BOX = (0, 40, P["window_w"], P["window_h"] - STRIP_H)


def report(what, difference):
    """The measured difference, for the tolerance's record in the log."""
    print(f"  {what}: mean {difference[0]:.2f} per channel, {100 * difference[1]:.2f}% of pixels off by > 48",
          file=sys.stderr)
    return difference


def picture_difference(a, b):
    """Mean absolute difference per channel over the viewport, and the share
    of its pixels off by more than 48 in some channel."""
    x0, y0, x1, y1 = VIEW_BOX
    total, far, n = 0, 0, 0
    for yy in range(y0, y1):
        for xx in range(x0, x1):
            pa, pb = a.pixel(xx, yy), b.pixel(xx, yy)
            d = [abs(i - j) for i, j in zip(pa, pb)]
            total += sum(d)
            far += max(d) > 48
            n += 1
    return total / (3 * n), far / n


# SwiftShader is not Mesa: triangle edges that cross pixel centres within
# rounding fall on other pixels, and the page lights each corner itself in
# single precision where Mesa's pipeline lights it in its own; measured
# here: a mean of 0.04 to 0.05 per channel and at most 0.01% of the pixels
# off by more than 48. The bounds leave room for other machines' rounding
# and no more: a surface unlit, lit from another side, drawn at another
# time or turned by a degree is far outside them.
MEAN_TOLERANCE = 1.0
FAR_SHARE_TOLERANCE = 0.005


def surface_share(picture):
    """The share of the viewport that is not the background's grey."""
    x0, y0, x1, y1 = VIEW_BOX
    grey = picture.pixel(x0 + 2, y1 - 2)
    return picture.count(x0, y0, x1, y1, lambda p: max(abs(a - b) for a, b in zip(p, grey)) > 40) / (
        (x1 - x0) * (y1 - y0))


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(HERE), "..",
                                                                    "web", "serve.py"), SITE],
                                      stdout=subprocess.PIPE, text=True)
        cls.url = cls.server.stdout.readline().strip()
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.terminate()
        cls.server.wait()

    def setUp(self):
        self.linux = None

    def tearDown(self):
        if self.linux:
            self.linux.close()

    def open_both(self, fragment=""):
        self.linux = LinuxSession()
        self.web = WebSession(self.browser, self.url, fragment)
        return self.linux, self.web

    def same_output(self, what):
        linux = wait_quiet(self.linux)
        try:
            self.browser.wait_for(f"window.tvConsoleBytes.reduce((n, b) => n + b.length, 0) >= {len(linux)}",
                                  10, what)
        except AssertionError:
            pass
        time.sleep(0.3)
        self.assertEqual(self.web.output(), linux, what)
        return linux

    def both(self, action, *args):
        action(self.linux, *args)
        action(self.web, *args)

    def test_startup_transcript_is_the_linux_viewers(self):
        self.open_both()
        out = self.same_output("start-up transcript")
        self.assertTrue(out.endswith(b"Enter GUI Loop \n"))
        # Shown decoded as Shift-JIS, line by line.
        shown = self.browser.eval("document.getElementById('console').textContent")
        self.assertEqual(shown, out.decode("cp932"))

    def test_typed_expressions_write_the_linux_viewers_lines(self):
        self.open_both()
        for text in EXPRESSIONS:
            with self.subTest(expression=text):
                self.both(commit, "expression", text)
                self.same_output("after typing %r" % text)
        # Backspace and End while editing: "x*yy" less its last y, typed on.
        for s in (self.linux, self.web):
            s.click("expression")
            s.key("ctrl+a")
            s.type("x*yy")
        for name in ("End", "Backspace"):
            self.both(lambda s: s.key(name))
        self.both(lambda s: (s.type("+1"), s.key("Enter")))
        out = self.same_output("Backspace and End while editing")
        self.assertIn(b"\nx*y+1\n", out)

    def test_time_buttons_and_play_write_the_linux_viewers_lines(self):
        self.open_both()
        # Bounded in t, so that playing goes on changing the picture.
        self.both(commit, "expression", "sin(4*x+t)*0.5")
        self.same_output("sin(4*x+t)*0.5")
        self.both(lambda s: s.press("play"))
        self.same_output("Pose")
        paused = self.web.picture()
        time.sleep(0.4)
        self.assertLess(picture_difference(paused, self.web.picture())[1], 0.001, "paused means still")
        self.both(commit, "time", "0.7")
        self.same_output("Time + Enter")
        self.assertNotEqual(picture_difference(paused, self.web.picture())[1], 0.0,
                            "the new time is drawn")
        self.both(lambda s: s.press("back"))
        self.same_output("Back")
        self.both(lambda s: s.press("play"))
        self.same_output("Play")
        before = self.web.picture()
        time.sleep(0.5)
        self.assertGreater(picture_difference(before, self.web.picture())[1], 0.001, "playing moves")

    def test_paused_picture_matches_the_linux_viewers(self):
        self.open_both()
        self.both(lambda s: s.press("play"))
        self.both(commit, "time", "1.5")
        self.same_output("paused at 1.5")
        self.both(lambda s: s.to_view(450, 300))
        time.sleep(0.5)
        web = self.web.picture()
        self.assertGreater(surface_share(web), 0.05, "a surface is drawn")  # 9% here
        mean, far = report("paused at 1.5", picture_difference(self.linux.picture(), web))
        self.assertLess(mean, MEAN_TOLERANCE)
        self.assertLess(far, FAR_SHARE_TOLERANCE)
        # The mouse turns the view and the keys zoom it as on the desktop.
        self.both(lambda s: s.drag_middle(250, 300, 330, 260))
        self.both(lambda s: s.key("PageUp"))
        self.both(lambda s: s.key("ArrowLeft"))
        time.sleep(0.6)
        turned_web = self.web.picture()
        mean, far = report("turned and zoomed", picture_difference(self.linux.picture(), turned_web))
        self.assertLess(mean, MEAN_TOLERANCE, "turned and zoomed")
        self.assertLess(far, FAR_SHARE_TOLERANCE, "turned and zoomed")
        self.both(lambda s: s.key("End"))
        time.sleep(0.6)
        mean, far = report("in perspective", picture_difference(self.linux.picture(), self.web.picture()))
        self.assertLess(mean, MEAN_TOLERANCE, "in perspective")
        self.assertLess(far, FAR_SHARE_TOLERANCE, "in perspective")
        self.assertGreater(picture_difference(turned_web, self.web.picture())[1], 0.01)

    def test_quit_key_ends_the_page_with_the_linux_viewers_lines(self):
        self.open_both()
        self.both(lambda s: s.key("q"))
        self.assertEqual(self.linux.app.wait_exit(), 0)
        linux = self.linux.output()
        self.browser.wait_for("window.tvEnded === true", 10, "the page's end")
        time.sleep(0.3)
        self.assertEqual(self.web.output(), linux)
        self.assertIn("ended", self.browser.eval("document.getElementById('state').textContent"))
        # Nothing runs any more: no frame, no key.
        before = self.web.picture()
        self.web.key("PageUp")
        time.sleep(0.5)
        self.assertEqual(picture_difference(before, self.web.picture()), (0.0, 0.0))
        self.assertEqual(self.web.output(), linux)

    def test_paste_and_copy_through_the_page(self):
        self.linux = None
        web = self.web = WebSession(self.browser, self.url)
        start = len(web.output())
        self.browser.eval("navigator.clipboard.writeText('x*y\\u0007-1')")
        web.click("expression")
        web.key("ctrl+a")
        web.key("ctrl+v")
        web.key("Enter")
        self.browser.wait_for(f"window.tvConsoleBytes.length > 0", 5)
        time.sleep(0.5)
        self.assertTrue(web.output()[start:].startswith(b"x*y-1\n"), web.output()[start:])
        # Copied from the field onto the browser's clipboard.
        self.browser.eval("navigator.clipboard.writeText('')")
        web.click("expression")
        web.key("ctrl+a")
        web.key("ctrl+c")
        self.browser.wait_for("navigator.clipboard.readText().then(t => t === 'x*y-1')", 5,
                              "the copied text")
        web.key("Escape")

    def test_link_opens_its_surface_and_copy_link_gives_it(self):
        linux = LinuxSession()
        self.linux = linux
        commit(linux, "expression", "x*y")
        expected = wait_quiet(linux)
        web = self.web = WebSession(self.browser, self.url, "#e=x*y")
        self.browser.wait_for(f"window.tvConsoleBytes.reduce((n, b) => n + b.length, 0) >= {len(expected)}",
                              10, "the link's expression")
        time.sleep(0.3)
        self.assertEqual(web.output(), expected)
        self.browser.eval("navigator.clipboard.writeText('')")
        self.browser.eval("document.getElementById('copy-link').click()")
        link = self.browser.wait_for("navigator.clipboard.readText()", 5, "the copied link")
        self.assertEqual(urllib.parse.urlsplit(link).fragment, "e=x%2Ay".replace("%2A", "*"))

    def test_bad_links_get_a_note_and_change_nothing(self):
        linux = LinuxSession()
        self.linux = linux
        startup = wait_quiet(linux)
        cases = {
            "not UTF-8": "#e=x%FF",
            "control byte": "#e=x%07y",
            "too long": "#e=" + "x" * (64 * 1024 + 1),
        }
        for what, fragment in cases.items():
            with self.subTest(what):
                web = WebSession(self.browser, self.url, fragment)
                time.sleep(0.5)
                self.assertEqual(web.output(), startup)
                note = self.browser.eval("document.getElementById('note').textContent")
                self.assertIn("not entered", note)


if __name__ == "__main__":
    unittest.main(verbosity=2)
