"""The picture command's figures read back by other programs: the real x and
y ranges in the mesh files, --scale's width, the height and colour ranges
and palettes in the pictures (Pillow), and the SVG and PDF drawings
rasterised by rsvg-convert and pdftoppm against the PNG of the same command,
their texts found by pdftotext and an XML reader."""

import os
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

from PIL import Image, ImageChops

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mesh"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import mesh_files  # noqa: E402
from snap_test import SnapCase  # noqa: E402

BACKGROUND = (230, 230, 230)  # the scene's 0.9 grey
# A side view's tilt: no highlight washes the colours out (the light is
# along the eye, its highlight's power 128).
SIDE = ["--tilt", "-30", "--spin", "0"]
# Drawings against the PNG: GL blends each triangle's corner colours while
# a drawing fills it with their mean, and GL's edges are not antialiased
# while rsvg's and poppler's are; texts are rasterised by other engines.
# So the mean difference of a channel stays within MEAN_TOLERANCE levels
# and few pixels (the edges and texts) differ by more than FAR levels.
MEAN_TOLERANCE = 3.0
FAR = 48
FAR_SHARE = 0.04


def stl_vertices(path):
    """([every facet's corners]), as the other readers' first item."""
    return ([p for _, corners in mesh_files.read_stl(path)[1] for p in corners],)


def svg_png(svg, png):
    subprocess.run(["rsvg-convert", svg, "-o", png], check=True, timeout=120)
    return Image.open(png).convert("RGB")


def pdf_png(pdf, stem):
    subprocess.run(["pdftoppm", "-png", "-r", "72", "-singlefile", pdf, stem], check=True, timeout=120)
    return Image.open(stem + ".png").convert("RGB")


def difference(a, b):
    """(mean channel difference, share of pixels more than FAR apart)."""
    d = ImageChops.difference(a, b)
    channels = d.split()
    mean = sum(sum(i * n for i, n in enumerate(c.histogram())) for c in channels) / (3 * a.width * a.height)
    far = sum(d.convert("L").histogram()[FAR + 1:]) / (a.width * a.height)
    return mean, far


def near(rgb, want, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(rgb, want))


class FigureCase(SnapCase):
    def image(self, *args, name="one.png"):
        self.ok(*args, self.path(name))
        return Image.open(self.path(name)).convert("RGB")

    def refused(self, *args):
        r = self.snap(*args)
        self.assertEqual(r.returncode, 2, r.stderr)
        line = r.stderr.decode()
        self.assertEqual(line.count("\n"), 1, line)
        self.assertTrue(line.startswith("tessellavoraquinth-snap: "), line)
        return line


class RealRanges(FigureCase):
    def test_every_mesh_format_holds_the_real_coordinates_and_values(self):
        # x runs over 0..10 and y over -3..5: the value x + 2y at every
        # vertex, the corners at the ranges' ends.
        for ending, read in (("obj", mesh_files.read_obj), ("ply", mesh_files.read_ply), ("stl", stl_vertices)):
            with self.subTest(ending=ending):
                out = self.path("real." + ending)
                self.ok("--xrange", "0:10", "--yrange", "-3:5", "x+2*y", out)
                vertices = read(out)[0]
                xs = [v[0] for v in vertices]
                ys = [v[1] for v in vertices]
                self.assertAlmostEqual(min(xs), 0.0, places=5)
                self.assertAlmostEqual(max(xs), 10.0, places=5)
                self.assertAlmostEqual(min(ys), -3.0, places=5)
                self.assertAlmostEqual(max(ys), 5.0, places=5)
                for v in vertices:
                    self.assertAlmostEqual(v[2], v[0] + 2 * v[1], delta=1e-4 * (1 + abs(v[2])))

    def test_scale_multiplies_every_coordinate(self):
        # (options, width along x, lowest z): the default square is 2 wide,
        # a --solid's base is in the real units too.
        cases = [
            (["--scale", "25"], 50.0, -25.0),
            (["--scale", "2", "--xrange", "0:4"], 8.0, -8.0),
            (["--scale", "10", "--solid", "-3"], 20.0, -30.0),
        ]
        for options, width, lowest in cases:
            with self.subTest(options=options):
                out = self.path("scaled.stl")
                self.ok(*options, "x*y", out)
                vertices = stl_vertices(out)[0]
                xs = [v[0] for v in vertices]
                self.assertAlmostEqual(max(xs) - min(xs), width, places=4)
                self.assertAlmostEqual(min(v[2] for v in vertices), lowest, places=4)
                # admesh reads the same size. It echoes the 80-byte header and,
                # as 0.98.5 does, the bytes after it: no text.
                report = subprocess.run(["admesh", out], capture_output=True, text=True, errors="replace",
                                        timeout=120).stdout
                sizes = dict(re.findall(r"(M\w\w X) = +(-?[0-9.]+)", report))
                self.assertAlmostEqual(float(sizes["Max X"]) - float(sizes["Min X"]), width, places=4)

    def test_the_default_ranges_given_change_no_byte(self):
        # (ending, the options of the plain run, the defaults given besides)
        cases = [
            ("png", [], ["--xrange", "-1:1", "--yrange", "-1:1", "--crange", "-1:1", "--palette", "viewer"]),
            ("png", ["--colorbar", "--samples", "2"], ["--crange", "-1:1", "--palette", "viewer"]),
            ("stl", [], ["--xrange", "-1:1", "--scale", "1"]),
        ]
        for ending, plain, given in cases:
            with self.subTest(given=given):
                self.ok("sin(3*x)*cos(2*y)", *plain, self.path("plain." + ending))
                self.ok("sin(3*x)*cos(2*y)", *plain, *given, self.path("given." + ending))
                self.assertEqual(self.read("plain." + ending), self.read("given." + ending))


class HeightAndColour(FigureCase):
    def surface_box(self, picture):
        """The bounding box of the pixels that are not background."""
        return ImageChops.difference(picture, Image.new("RGB", picture.size, BACKGROUND)).getbbox()

    def test_auto_zrange_keeps_a_tall_surface_inside_the_picture(self):
        tall = self.surface_box(self.image("50*x*x"))
        self.assertEqual(tall[1], 0, "the surface should run off the top without --zrange")
        for options in (["--zrange", "auto"], ["--zrange", "auto", "--frames", "1"], ["--zrange", "0:50"]):
            with self.subTest(options=options):
                if "--frames" in options:
                    self.ok("50*x*x", *options, self.path("seq.png"))
                    picture = Image.open(self.path("seq-0000.png")).convert("RGB")
                else:
                    picture = self.image("50*x*x", *options)
                box = self.surface_box(picture)
                self.assertGreater(box[1], 0)
                self.assertLess(box[3], picture.height)

    def test_values_beyond_the_zrange_are_cut_off(self):
        # Seen from the side along y, x runs left to right: the values x
        # below 0 are cut away, so the left half holds no surface.
        full = self.surface_box(self.image("x", *SIDE))
        cut = self.surface_box(self.image("x", *SIDE, "--zrange", "0:1"))
        middle = (full[0] + full[2]) / 2
        self.assertLess(full[0], middle - 60)
        self.assertGreater(cut[0], middle - 5)
        self.assertAlmostEqual(cut[2], full[2], delta=3)

    def test_crange_moves_the_ramp(self):
        # The value 1 at the right edge: the top of the viewer's ramp (red)
        # over -1..1, its middle (green) over 0..2, its bottom (blue) over 1..3.
        for crange, dominant in (("-1:1", 0), ("0:2", 1), ("1:3", 2)):
            with self.subTest(crange=crange):
                picture = self.image("x", *SIDE, "--crange", crange)
                box = self.surface_box(picture)
                rgb = picture.getpixel((box[2] - 4, (box[1] + box[3]) // 2))
                self.assertEqual(max(range(3), key=lambda c: rgb[c]), dominant, rgb)

    def test_each_palette_has_its_ends_in_the_colour_bar(self):
        # The table's first and last colours, by the source's numbers.
        ends = {
            "viewer": ((0, 0, 255), (255, 0, 0)),
            "viridis": ((68, 1, 84), (253, 231, 37)),
            "magma": ((0, 0, 4), (252, 253, 191)),
            "cividis": ((0, 32, 77), (255, 234, 70)),
            "grey": ((0, 0, 0), (255, 255, 255)),
            "diverging": ((5, 48, 97), (103, 0, 31)),
        }
        for name, (low, high) in ends.items():
            with self.subTest(palette=name):
                picture = self.image("0", "--colorbar", "--palette", name)
                # The bar's first and last rows (the picture's 442 rows:
                # 353 rows from row 44), its middle column found at the top.
                top = [x for x in range(picture.width - 120, picture.width)
                       if near(picture.getpixel((x, 44)), high, 3)]
                self.assertGreater(len(top), 10, (name, picture.getpixel((picture.width - 40, 44))))
                column = top[len(top) // 2]
                self.assertTrue(near(picture.getpixel((column, 44 + 352)), low, 3),
                                picture.getpixel((column, 44 + 352)))
                # The drawing's bar ends in the same colours.
                svg = self.path(name + ".svg")
                self.ok("0", "--colorbar", "--palette", name, svg)
                drawn = svg_png(svg, self.path(name + "-svg.png"))
                self.assertTrue(near(drawn.getpixel((column, 45)), high, 6), drawn.getpixel((column, 45)))
                self.assertTrue(near(drawn.getpixel((column, 44 + 351)), low, 6))

    def test_the_colour_bar_numbers_the_crange(self):
        pdf = self.path("bar.pdf")
        self.ok("x", "--colorbar", "--crange", "10:30", pdf)
        words = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout.split()
        for label in ("10", "15", "20", "25", "30"):
            self.assertIn(label, words)


class Drawings(FigureCase):
    CASES = [
        [],
        ["--axes", "--title", "Wave"],
        ["--colorbar", "--palette", "viridis", "--axes"],
        ["--perspective", "--zrange", "auto", "--xrange", "0:3"],
        ["--size", "640x360", "--spin", "120", "--tilt", "-70", "--zoom", "1.3"],
    ]

    def test_svg_and_pdf_look_as_the_png_of_the_same_command(self):
        for options in self.CASES:
            with self.subTest(options=options):
                expression = "sin(3*x)*cos(2*y)"
                png = self.image(expression, *options)
                self.ok(expression, *options, self.path("f.svg"))
                self.ok(expression, *options, self.path("f.pdf"))
                for drawn in (svg_png(self.path("f.svg"), self.path("svg.png")),
                              pdf_png(self.path("f.pdf"), self.path("pdf"))):
                    self.assertEqual(drawn.size, png.size)
                    mean, far = difference(png, drawn)
                    self.assertLess(mean, MEAN_TOLERANCE)
                    self.assertLess(far, FAR_SHARE)

    def test_texts_are_text(self):
        title = "Σ waves: ½ sin(3x) — t = 0"
        options = ["--axes", "--title", title, "--xrange", "0:20", "--yrange", "-5:5"]
        self.ok("sin(x)", *options, self.path("t.pdf"))
        self.ok("sin(x)", *options, self.path("t.svg"))
        text = subprocess.run(["pdftotext", self.path("t.pdf"), "-"], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn(title, text)
        svg_texts = [e.text for e in ET.parse(self.path("t.svg")).iter("{http://www.w3.org/2000/svg}text")]
        self.assertIn(title, svg_texts)
        # The round ticks of each range, with a true minus sign.
        for found in (text.split(), svg_texts):
            for tick in ("0", "5", "10", "15", "20", "\u22124", "4", "x", "y", "z"):
                self.assertIn(tick, found)

    def test_frames_are_numbered_drawings_and_transparent_leaves_no_background(self):
        self.ok("x*t", "--frames", "3", "--transparent", self.path("seq.svg"))
        self.assertEqual(self.files(), ["seq-0000.svg", "seq-0001.svg", "seq-0002.svg"])
        subprocess.run(["rsvg-convert", self.path("seq-0002.svg"), "-o", self.path("x.png")], check=True)
        drawn = Image.open(self.path("x.png")).convert("RGBA")
        self.assertEqual(drawn.getpixel((0, 0))[3], 0)

    def test_bad_values_and_options_a_format_cannot_use_are_refused(self):
        cases = [
            (["--xrange", "1:1", "x", "a.png"], "--xrange wants LOW:HIGH"),
            (["--yrange", "2:-1", "x", "a.png"], "--yrange wants LOW:HIGH"),
            (["--zrange", "a:b", "x", "a.png"], "or auto"),
            (["--crange", "1", "x", "a.png"], "--crange wants"),
            (["--palette", "jet", "x", "a.png"], "viewer, viridis, magma, cividis, grey or diverging"),
            (["--scale", "0", "x", "a.stl"], "--scale wants a number above 0"),
            (["--scale", "2", "x", "a.png"], "--scale is for"),
            # STL's floats end at 3.4e38; OBJ and PLY hold doubles.
            (["--scale", "1e30", "10000000000*x", "a.stl"], "beyond what STL's 32-bit floats hold"),
            (["--xrange", "0:1e39", "0", "a.stl"], "beyond what STL's 32-bit floats hold"),
            (["--samples", "4", "x", "a.svg"], "--samples is for a picture"),
            (["--axes", "x", "a.obj"], "--axes is for a picture"),
            (["--title", "a\nb", "x", "a.png"], "--title wants UTF-8"),
            # A byte that starts nothing, an overlong "/", a surrogate, a C1 control.
            (["--title", b"\xff", "x", "a.png"], "--title wants UTF-8"),
            (["--title", b"\xc0\xaf", "x", "a.png"], "--title wants UTF-8"),
            (["--title", b"\xed\xa0\x80", "x", "a.png"], "--title wants UTF-8"),
            (["--title", b"\xc2\x85", "x", "a.png"], "--title wants UTF-8"),
        ]
        for args, words in cases:
            with self.subTest(args=args):
                self.assertIn(words, self.refused(*args))
        self.assertEqual(self.files(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
