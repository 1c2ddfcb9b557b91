"""A fixed number of random keys, clicks and drags over the viewer's window
and panel; the program must survive them and still end cleanly on Escape.
Under the sanitizer build any report ends the program with a non-zero
status."""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_driver as x  # noqa: E402

VIEWER = os.environ["VIEWER"]
EVENTS = int(os.environ.get("RANDOM_EVENTS", "400"))

# Quit keys are left out: the session must end where the test says so.
KEYS = (list("abcdefghijklmnoprstuvwxyz0123456789") +
        ["plus", "minus", "asterisk", "slash", "asciicircum", "parenleft", "parenright",
         "period", "space", "Return", "BackSpace", "Delete", "Tab", "Left", "Right", "Up",
         "Down", "Prior", "Next", "End", "Home", "shift+Prior", "ctrl+Next", "ctrl+a"])


def main():
    rng = random.Random(int(os.environ.get("RANDOM_SEED", "1")))
    app = x.Program([VIEWER])
    if not app.wait_output(b"Enter GUI Loop \n"):
        sys.exit("viewer did not start:\n%s" % app.err.decode(errors="replace"))
    win, panel = x.viewer_and_panel()
    _, _, w, h = x.geometry(win)
    _, _, pw, ph = x.geometry(panel)

    events = 0
    while events < EVENTS and app.proc.poll() is None:
        target, tw, th = (win, w, h - ph) if rng.random() < 0.6 else (panel, pw, ph)
        px, py = rng.randrange(tw), rng.randrange(th)
        action = rng.random()
        if action < 0.4:
            x.pointer_to(target, px, py)
            x.key(rng.choice(KEYS))
        elif action < 0.7:
            x.click(target, px, py, rng.choice([1, 1, 2, 3]))
        else:
            x.drag(target, px, py, rng.randrange(tw), rng.randrange(th), rng.choice([1, 2, 3]))
        events += 1

    if app.proc.poll() is not None:
        sys.exit("viewer ended during the session with status %s:\n%s"
                 % (app.proc.returncode, app.err.decode(errors="replace")[-4000:]))
    # End any editing, then quit from the main window.
    x.click(win, w // 2, (h - ph) // 2)
    x.key("Escape")
    status = app.wait_exit(60)
    err = app.err.decode(errors="replace")
    print("%d events; exit status %s" % (events, status))
    if status != 0 or "Sanitizer" in err or "runtime error" in err:
        print(err[-6000:])
        sys.exit(1)
    print("random input: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
