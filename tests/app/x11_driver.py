"""Drives a real program on the X server named by DISPLAY, as a user would:
xdotool for input, xwininfo for geometry, xwd + ImageMagick for pictures;
and PNG files read without either."""

import os
import struct
import subprocess
import sys
import threading
import time
import zlib

CONVERT = "/usr/bin/convert"  # the real ImageMagick, not a stand-in on PATH
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.join(ROOT, "scripts"))
from program_text import program_text  # noqa: E402  (the scripts' reader of text/messages.h)


def panel_points():
    """Where the window tests click the panel, in sub-window pixels, as the
    program gives it: "panel_demo --points" (PANEL_DEMO) prints name=number
    lines."""
    out = subprocess.run([os.environ["PANEL_DEMO"], "--points"], check=True,
                         capture_output=True, text=True).stdout
    return {name: int(value) for name, value in (line.split("=", 1) for line in out.split())}


VIEWER_TITLE = program_text("kWindowTitle")
PANEL = panel_points()


def run(*args, check=True, env=None):
    return subprocess.run(args, check=check, capture_output=True, text=True, env=env).stdout


def wait_until(condition, timeout=20.0, what="the condition"):
    """Asks condition until it gives something true, and returns that; fails
    the test once timeout seconds have passed without."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited %g s for %s" % (timeout, what))
        time.sleep(0.05)


class Program:
    """A running program whose standard output is collected as bytes."""

    def __init__(self, argv, env=None):
        self.proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     stdin=subprocess.DEVNULL, env=env)
        self.out = b""
        self.err = b""
        self._lock = threading.Lock()
        self._pumps = [threading.Thread(target=self._pump, args=(stream, name), daemon=True)
                       for stream, name in ((self.proc.stdout, "out"), (self.proc.stderr, "err"))]
        for pump in self._pumps:
            pump.start()

    def _pump(self, stream, name):
        while True:
            chunk = stream.read1(65536)
            if not chunk:
                return
            with self._lock:
                setattr(self, name, getattr(self, name) + chunk)

    def output(self):
        with self._lock:
            return self.out

    def wait_output(self, needle, timeout=20.0, start=0):
        """Waits until needle appears in the output after offset start."""
        end = time.time() + timeout
        while time.time() < end:
            if needle in self.output()[start:]:
                return True
            if self.proc.poll() is not None:
                self.wait_closed()
                return needle in self.output()[start:]
            time.sleep(0.05)
        return False

    def wait_closed(self, timeout=20.0):
        """Waits until all the program wrote has been read (its outputs
        closed, as at its end)."""
        end = time.monotonic() + timeout
        for pump in self._pumps:
            pump.join(max(0.0, end - time.monotonic()))

    def wait_exit(self, timeout=20.0):
        """The exit status once the program has ended and all it wrote is
        read; None if it still runs after timeout seconds."""
        try:
            status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        self.wait_closed()
        return status

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.proc.stdout.close()
        self.proc.stderr.close()


def find_window(title, timeout=20.0, env=None):
    end = time.time() + timeout
    while time.time() < end:
        ids = run("xdotool", "search", "--name", title, check=False, env=env).split()
        if ids:
            return int(ids[0])
        time.sleep(0.1)
    raise RuntimeError("no window titled %r" % title)


def wait_window_gone(title):
    """Waits until no window has title, so the next viewer's window is not
    taken for the last one's."""
    wait_until(lambda: not run("xdotool", "search", "--name", title, check=False).strip(),
               what="the window %r to go" % title)


def geometry(win):
    """(x, y, width, height) of a window, x and y on the screen."""
    info = run("xwininfo", "-id", str(win))
    values = {}
    for line in info.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(key + ":"):
                values[key] = int(line.split(":")[1])
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
            values["Width"], values["Height"])


def children(win):
    """Ids of the direct child windows."""
    info = run("xwininfo", "-children", "-id", str(win))
    ids = []
    for line in info.splitlines():
        line = line.strip()
        if line.startswith("0x"):
            ids.append(int(line.split()[0], 16))
    return ids


def first_child(win, timeout=20.0):
    """The first child window, once there is one (a program makes its
    sub-windows after its main window)."""
    end = time.time() + timeout
    while time.time() < end:
        ids = children(win)
        if ids:
            return ids[0]
        time.sleep(0.1)
    raise RuntimeError("window %d has no child" % win)


# The viewer's overlay line that shows its frame rate, renewed every half
# second of frames: x0, y0, x1, y1 in the main window.
FPS_LINE = (15, 19, 160, 37)


def has_fps_line(picture):
    x0, y0, x1, y1 = FPS_LINE
    return picture.count(x0, y0, x1, y1, lambda p: max(p) < 100) > 0


def wait_drawing(win):
    """Waits until the viewer has drawn frames for half a second (its frame
    rate shows), and returns the window's picture then."""
    return wait_until(lambda: (lambda pic: has_fps_line(pic) and pic)(screenshot(win)),
                      what="the viewer to show its frame rate")


def wait_frames(win, since):
    """Waits until the viewer has drawn frames for at least one whole half
    second after the picture since was taken (its frame rate line changed
    twice), and returns the window's picture then."""
    seen = [since]

    def renewed():
        pic = screenshot(win)
        if pic.differs(seen[-1], *FPS_LINE, tolerance=0):
            seen.append(pic)
        return len(seen) >= 3 and pic
    return wait_until(renewed, what="the viewer to draw frames")


def back_button_box():
    """The Back button's box in the panel: (x0, y0, x1, y1)."""
    bx, by = PANEL["back_x"], PANEL["row2_y"]
    return (bx - 25, by - 10, bx + 25, by + 10)


def handled(panel):
    """Returns once the viewer has handled the input sent before: the
    pointer is moved onto the Back button (enabled: the expression uses t)
    and away, and the panel, whose events come after the earlier ones,
    shows the button highlighted and plain again."""
    bx, by = PANEL["back_x"], PANEL["row2_y"]
    box = back_button_box()
    plain = screenshot(panel)
    pointer_to(panel, bx, by)
    wait_until(lambda: screenshot(panel).differs(plain, *box), what="the Back button's highlight")
    pointer_to(panel, PANEL["neutral_x"], by)
    wait_until(lambda: not screenshot(panel).differs(plain, *box),
               what="the Back button plain again")


def selection_owner(selection, text):
    """xsel owning selection ("clipboard" or "primary") with text until it is
    killed or loses it; returned once it answers with text. The caller ends
    it."""
    owner = subprocess.Popen(["xsel", "--" + selection, "--input", "--nodetach"],
                             stdin=subprocess.PIPE)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    try:
        wait_until(lambda: owner.poll() is None
                   and run("xsel", "--" + selection, "--output", check=False) == text,
                   what="xsel owning the %s selection" % selection)
    except BaseException:
        owner.kill()
        owner.wait()
        raise
    return owner


def field_row_changes(panel, action):
    """Does action and returns once the Expression field's row shows more
    than the caret's change."""
    _, _, width, _ = geometry(panel)
    row = (0, PANEL["row1_y"] - 8, width, PANEL["row1_y"] + 8)
    before = screenshot(panel)
    action()
    wait_until(lambda: screenshot(panel).differs(before, *row) > 20,
               what="the Expression field to change")


def paste_over_field(panel):
    """Ctrl+A and Ctrl+V in the field being edited, returning once the
    pasted text shows: an owner slow to answer is heard between frames, so
    keys pressed right after Ctrl+V could come before its text."""
    field_row_changes(panel, lambda: key("ctrl+a"))
    field_row_changes(panel, lambda: key("ctrl+v"))


def wait_panel_ready(panel):
    """Returns once the panel shows its Back button, stays so, and answers
    the pointer there: the main window may draw before the panel has its
    size (GLUT applies a sub-window's size in its loop), a click before
    that is lost, and a picture taken while the strip settles is no
    measure of the highlight going."""
    bx, by = PANEL["back_x"], PANEL["row2_y"]
    box = back_button_box()
    last, alike = [None], [0]

    def settled():  # the same for a few looks in a row
        if geometry(panel)[3] < by + 10:
            return None
        pic = screenshot(panel)
        drawn = pic.count(*box, lambda p: max(p) < 100) > 10
        same = last[0] is not None and pic.height == last[0].height and \
            not pic.differs(last[0], *box)
        alike[0] = alike[0] + 1 if drawn and same else 0
        last[0] = pic
        return alike[0] >= 4 and pic
    pointer_to(panel, PANEL["neutral_x"], by)
    plain = wait_until(settled, what="the panel's Back button, drawn and still")
    looks = [0]

    def lit():  # the pointer goes onto the button again now and then: a
        # viewer still catching up with a flood may have dropped a move
        if looks[0] % 20 == 0:
            pointer_to(panel, PANEL["neutral_x"], by)
            pointer_to(panel, bx, by)
        looks[0] += 1
        pic = screenshot(panel)
        return pic.differs(plain, *box) and pic
    lit = wait_until(lit, what="the Back button's highlight")
    pointer_to(panel, PANEL["neutral_x"], by)
    wait_until(lambda: screenshot(panel).differs(lit, *box), what="the Back button's highlight to go")


def viewer_and_panel(title=VIEWER_TITLE):
    """The viewer's window and its panel, once both have drawn and the
    panel answers input (the start-up expression uses t)."""
    win = find_window(title)
    panel = first_child(win)
    wait_drawing(win)
    wait_panel_ready(panel)
    return win, panel


def viewport_difference(win, panel, before, after):
    """How many pixels of the 3D viewport (below the overlay's two lines of
    text, above the panel) differ between two pictures of win."""
    _, _, w, h = geometry(win)
    _, _, _, ph = geometry(panel)
    return before.differs(after, 0, 40, w, h - ph)


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def count(self, x0, y0, x1, y1, predicate):
        """How many pixels of the box [x0, x1) x [y0, y1) satisfy predicate."""
        return sum(1 for y in range(y0, y1) for x in range(x0, x1)
                   if predicate(self.pixel(x, y)))

    def differs(self, other, x0, y0, x1, y1, tolerance=8):
        """How many pixels of the box differ from other's by more than tolerance."""
        return sum(1 for y in range(y0, y1) for x in range(x0, x1)
                   if max(abs(a - b) for a, b in zip(self.pixel(x, y), other.pixel(x, y)))
                   > tolerance)

    def save(self, path):
        header = b"P6 %d %d 255\n" % (self.width, self.height)
        with open(path, "wb") as f:
            f.write(header + self.rgb)


def screenshot(win):
    xwd = subprocess.run(["xwd", "-id", str(win), "-silent"], check=True,
                         capture_output=True).stdout
    rgb = subprocess.run([CONVERT, "xwd:-", "-depth", "8", "rgb:-"], input=xwd, check=True,
                         capture_output=True).stdout
    _, _, width, height = geometry(win)
    assert len(rgb) == 3 * width * height, "picture of %dx%d" % (width, height)
    return Picture(width, height, rgb)


def read_png(path):
    """A PNG file as a Picture: 8-bit RGB, not interlaced, as the picture
    command writes it. Decoded here with zlib, so that the tests that need
    no X server need no ImageMagick either."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG file" % path
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 2, 0), "8-bit RGB, not interlaced"
    raw = zlib.decompress(idat)
    stride = 3 * width
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return Picture(width, height, b"".join(rows))


def click(win, x, y, button=1):
    pointer_to(win, x, y)
    run("xdotool", "click", str(button))


def drag(win, x0, y0, x1, y1, button):
    pointer_to(win, x0, y0)
    run("xdotool", "mousedown", str(button))
    steps = 10
    for i in range(1, steps + 1):
        x = x0 + (x1 - x0) * i // steps
        y = y0 + (y1 - y0) * i // steps
        pointer_to(win, x, y)
    run("xdotool", "mouseup", str(button))


def key(*names):
    run("xdotool", "key", "--delay", "50", *names)


def type_text(text):
    run("xdotool", "type", "--delay", "50", text)


def pointer_to(win, x, y):
    """Moves the pointer to x, y of win and waits until it is there. A
    synchronous move to where the pointer already is would wait for a motion
    that never comes (xdotool gives up after 15 s), so that one is skipped."""
    wx, wy, _, _ = geometry(win)
    here = dict(line.split("=", 1) for line in
                run("xdotool", "getmouselocation", "--shell").split())
    if (int(here["X"]), int(here["Y"])) != (wx + x, wy + y):
        run("xdotool", "mousemove", "--sync", "--window", str(win), str(x), str(y))
