"""The picture command draws what the viewer's 3D viewport shows: the viewer,
paused at a time through its Time field (and then switched to perspective
with End), beside the command's pictures at that time. They must agree in
every pixel but those of the viewer's overlay text, which the command leaves
out."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app"))
import x11_driver as x  # noqa: E402
from viewer_e2e_test import NEUTRAL, PLAY_BUTTON, TIME_FIELD  # noqa: E402

VIEWER = os.environ.get("VIEWER", "")
SNAP = os.environ.get("SNAP", "")
STARTUP = x.program_text("kStartupExpression")
# Not exact in single precision, so the Time field's rounding shows.
TIME = "1.3"
# The overlay writes its two lines in pure red and pure black, lighting off,
# from (15, 15) in the viewport's top-left corner.
OVERLAY_COLOURS = ((255, 0, 0), (0, 0, 0))
OVERLAY_BOX = (0, 0, 200, 40)


class SnapMatchesViewer(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="snap-viewer-")
        self.addCleanup(shutil.rmtree, self.dir)
        self.app = x.Program([VIEWER])
        self.addCleanup(self.app.kill)
        self.assertTrue(self.app.wait_output(b"Enter GUI Loop \n"), self.app.output())
        self.win, self.panel = x.viewer_and_panel()

    def still_viewport(self):
        """The viewport once two pictures taken apart agree."""
        _, _, w, h = x.geometry(self.win)
        _, _, _, ph = x.geometry(self.panel)
        before = x.screenshot(self.win)
        for _ in range(20):
            now = x.wait_frames(self.win, before)
            # The frame-rate line changes while nothing else does.
            if now.differs(before, 0, OVERLAY_BOX[3], w, h - ph, tolerance=0) == 0:
                return now, w, h - ph
            before = now
        self.fail("the viewport does not settle")

    def snap(self, name, *options):
        out = os.path.join(self.dir, name)
        r = subprocess.run([SNAP, "-t", TIME, *options, STARTUP, out], capture_output=True,
                           timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        return x.read_png(out)

    def compare(self, viewer, width, height, picture):
        """Pixels that differ, after checking they are the overlay's."""
        self.assertEqual((picture.width, picture.height), (width, height),
                         "the command's default size is the viewer's viewport")
        differing = 0
        x0, y0, x1, y1 = OVERLAY_BOX
        for py in range(height):
            for px in range(width):
                seen = viewer.pixel(px, py)
                if seen == picture.pixel(px, py):
                    continue
                differing += 1
                self.assertTrue(x0 <= px < x1 and y0 <= py < y1 and seen in OVERLAY_COLOURS,
                                "(%d, %d): viewer %s, command %s" % (px, py, seen,
                                                                     picture.pixel(px, py)))
        return differing

    def test_paused_viewer_and_command_agree_but_for_the_overlay(self):
        start = len(self.app.output())
        x.click(self.panel, *PLAY_BUTTON)
        x.pointer_to(self.panel, *NEUTRAL)
        self.assertTrue(self.app.wait_output(b"Play or Pose Button Pressed \n", start=start))
        x.click(self.panel, *TIME_FIELD)
        x.key("ctrl+a")
        x.type_text(TIME)
        x.key("Return")
        x.handled(self.panel)  # the time committed

        viewer, w, h = self.still_viewport()
        ortho = self.compare(viewer, w, h, self.snap("ortho.png"))

        x.pointer_to(self.win, 250, 200)
        x.key("End")
        x.wait_until(lambda: x.viewport_difference(self.win, self.panel, viewer,
                                                   x.screenshot(self.win)) > 200,
                     what="the perspective view")
        viewer, w, h = self.still_viewport()
        perspective = self.compare(viewer, w, h, self.snap("perspective.png", "--perspective"))

        # The overlay's text is there, and it is all that differs.
        for differing in (ortho, perspective):
            self.assertGreater(differing, 100)
        print("\npixels differing (overlay text only): orthographic %d, perspective %d "
              "of %d x %d" % (ortho, perspective, w, h), file=sys.stderr)


if __name__ == "__main__":
    if not VIEWER or not SNAP:
        sys.exit("set VIEWER and SNAP to the programs' paths")
    unittest.main(verbosity=2)
