"""The picture command's mesh files as a user takes them into other
programs: counts and values of OBJ, PLY and STL read back against the grid
and the values worked out here with the same C maths library, assimp
opening each, admesh holding a --solid to be closed, the nodes without a
finite value, the mesh's resolution, and their errors."""

import math
import os
import re
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import mesh_files  # noqa: E402
from snap_test import (SNAP, SnapCase, command, hidden_files, is_root,  # noqa: E402
                       make_char_device, wait_for_file)

DEFAULT_NODES = 81
HALF = (DEFAULT_NODES - 1) // 2
FORMATS = ("obj", "ply", "stl")

# Its value at (x, y) as the compiler reads it: sin(3*x)*cos(2*y)+((x*y)-t).
WAVE = "sin(3*x)*cos(2*y)+x*y-t"
WAVE_T = 0.5  # exact in single precision, as the Time field keeps t


def wave(x, y):
    return math.sin(3 * x) * math.cos(2 * y) + (x * y - WAVE_T)


def grid(half):
    """The mesh generator's coordinates along a side, as it computes them."""
    step = 2.0 / (2 * half)
    return [i * step - 2.0 * 0.5 for i in range(2 * half + 1)]


def tri_normal(p0, p1, p2):
    """render/tri_normal.cpp's arithmetic, operation for operation."""
    u = [p1[k] - p0[k] for k in range(3)]
    v = [p2[k] - p0[k] for k in range(3)]
    c = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    length_squared = c[0] * c[0] + c[1] * c[1] + c[2] * c[2]
    if length_squared == 0.0:
        return (0.0, 0.0, 1.0)
    inverse = 1.0 / math.sqrt(length_squared)
    return tuple(ck * inverse for ck in c)


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def stl_as_indexed(facets):
    """STL facets as (vertices, faces, normals) by their float corners."""
    index, vertices, faces = {}, [], []
    for _, corners in facets:
        face = []
        for p in corners:
            if p not in index:
                index[p] = len(vertices)
                vertices.append(p)
            face.append(index[p])
        faces.append(tuple(face))
    return vertices, faces, [n for n, _ in facets]


def read_mesh(path):
    """(vertices, faces, normals or None) of any of the three formats."""
    kind = path.rsplit(".", 1)[1]
    if kind == "obj":
        return mesh_files.read_obj(path)
    if kind == "ply":
        vertices, faces, _ = mesh_files.read_ply(path)
        return vertices, faces, None
    return stl_as_indexed(mesh_files.read_stl(path)[1])


def directed_edges(faces):
    return [(f[k], f[(k + 1) % 3]) for f in faces for k in range(3)]


def assimp_info(path):
    """assimp's counts of the file it imported: {"Vertices": n, "Faces": n}."""
    r = subprocess.run(["assimp", "info", path], capture_output=True, text=True, timeout=120)
    assert r.returncode == 0, r.stdout + r.stderr
    return {k: int(v) for k, v in re.findall(r"^(Vertices|Faces|Meshes):\s+(\d+)$", r.stdout, re.M)}


class MeshCase(SnapCase):
    def assertSameList(self, got, expected):
        """The first difference only: a diff of long lists takes for ever."""
        self.assertEqual(len(got), len(expected))
        for k, (a, b) in enumerate(zip(got, expected)):
            if a != b:
                self.fail("item %d: %r != %r" % (k, a, b))

    def mesh(self, name, *args):
        return read_mesh(self.mesh_path(name, *args))

    def mesh_path(self, name, *args):
        self.ok("-q", *args, name)
        return self.path(name)


class Formats(MeshCase):
    def test_each_format_holds_the_grid_the_values_and_the_viewers_triangles(self):
        coords = grid(HALF)
        nodes = {(x, y) for x in coords for y in coords}
        meshes = {kind: self.mesh("wave." + kind, "-t", str(WAVE_T), WAVE) for kind in FORMATS}
        obj_vertices, obj_faces, _ = meshes["obj"]
        for kind, (vertices, faces, normals) in meshes.items():
            with self.subTest(kind):
                self.assertEqual((len(vertices), len(faces)), (DEFAULT_NODES ** 2, 8 * HALF * HALF))
                # STL holds floats: its corners are the doubles rounded.
                round_ = f32 if kind == "stl" else (lambda v: v)
                node_of = {(round_(x), round_(y)): (x, y) for x, y in nodes}
                self.assertEqual({(x, y) for x, y, _ in vertices}, set(node_of))
                for x, y, z in vertices:
                    self.assertEqual(z, round_(wave(*node_of[(x, y)])), (x, y))
                # The same triangles in the same order with the same corner order.
                self.assertSameList([tuple(vertices[i] for i in f) for f in faces],
                                 [tuple(tuple(round_(c) for c in obj_vertices[i]) for i in f)
                                  for f in obj_faces])
                if normals is not None:
                    # In the single precision GL keeps a normal in, which OBJ
                    # writes in the shortest text that reads back as that float.
                    expected = [tri_normal(*(obj_vertices[i] for i in f)) for f in obj_faces]
                    self.assertSameList([tuple(f32(c) for c in n) for n in normals],
                                        [tuple(f32(c) for c in n) for n in expected])
                    # A function's graph, corners counter-clockwise from above.
                    self.assertTrue(all(n[2] > 0 for n in normals))
        self.assertEqual(os.path.getsize(self.path("wave.stl")), 84 + 50 * 12800)

    def test_stl_header_is_not_taken_for_ascii(self):
        self.ok("-q", "x*y", "a.stl")
        header, _ = mesh_files.read_stl(self.path("a.stl"))
        self.assertFalse(header.startswith(b"solid"))

    def test_ply_colours_are_the_viewers_ramp(self):
        self.ok("-q", "x", "ramp.ply")
        vertices, _, colours = mesh_files.read_ply(self.path("ramp.ply"))
        by_x = {x: c for (x, _, _), c in zip(vertices, colours)}
        # -1 blue, 0 green, 0.5 yellow, 1 red, as README's gallery states.
        for x, colour in ((-1.0, (0, 0, 255)), (0.0, (0, 255, 0)), (0.5, (255, 255, 0)),
                          (1.0, (255, 0, 0))):
            with self.subTest(x):
                self.assertEqual(by_x[x], colour)

    def test_assimp_opens_each_format(self):
        for kind in FORMATS:
            with self.subTest(kind):
                self.ok("-q", WAVE, "a." + kind)
                info = assimp_info(self.path("a." + kind))
                self.assertEqual((info["Meshes"], info["Faces"]), (1, 8 * HALF * HALF))

    def test_a_numbered_sequence_at_the_frames_times(self):
        self.ok("-q", "--frames", "3", "-t", "0.5", "--step", "0.25", WAVE.replace("x*y", "x*y*t"),
                "seq.ply")
        self.assertEqual(self.files(), ["seq-0000.ply", "seq-0001.ply", "seq-0002.ply"])
        for k in range(3):
            self.ok("-q", "-t", str(0.5 + 0.25 * k), WAVE.replace("x*y", "x*y*t"), "one.ply")
            with self.subTest(k):
                with open(self.path("seq-%04d.ply" % k), "rb") as a, \
                        open(self.path("one.ply"), "rb") as b:
                    self.assertEqual(a.read(), b.read())

    def test_the_time_fields_limit_holds_the_later_frames_with_a_line_saying_so(self):
        r = self.snap("-q", "--frames", "4", "--step", "600", "-t", "-100", "x*y*t/1000", "st.OBJ")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, b"tessellavoraquinth-snap: t stops at 1000, the Time field's limit, "
                                   b"from frame 2 on\n")
        self.assertEqual(self.files(), ["st-%04d.OBJ" % k for k in range(4)])
        for k, t in enumerate((-100, 500, 1000, 1000)):
            with self.subTest(k):
                self.ok("-q", "-t", str(t), "x*y*t/1000", "one.obj")
                self.assertEqual(self.read("st-%04d.OBJ" % k), self.read("one.obj"))
        # A step that lands on the limit holds nothing.
        self.assertEqual(self.snap("-q", "--frames", "3", "--step", "-500", "x", "down.stl").stderr, b"")

    def test_a_mesh_needs_no_opengl(self):
        env = dict(self.env, __EGL_VENDOR_LIBRARY_FILENAMES="/nonexistent/egl_vendor.json")
        for kind in FORMATS:
            with self.subTest(kind):
                r = self.snap("-q", "x*y", "a." + kind, env=env)
                self.assertEqual((r.returncode, r.stderr), (0, b""))


class NotFinite(MeshCase):
    def test_nodes_without_a_finite_value_are_left_out_with_their_triangles(self):
        # x^0.5 is NaN for x < 0; (x*x+y*y)^-1 is inf at the centre only.
        full_vertices, full_faces, _ = self.mesh("full.obj", "x")
        for text, gone in (("x^0.5", lambda x, y: x < 0), ("(x*x+y*y)^-1", lambda x, y: x == y == 0)):
            bad = {i for i, (x, y, _) in enumerate(full_vertices) if gone(x, y)}
            left_out = sum(1 for f in full_faces if bad & set(f))
            for kind in FORMATS:
                with self.subTest(text=text, kind=kind):
                    name = "hole." + kind
                    r = self.snap("-q", text, name)
                    self.assertEqual(r.returncode, 0)
                    self.assertEqual(r.stderr.decode(),
                                     "tessellavoraquinth-snap: %s: nodes without a finite value: "
                                     "%d of %d, left out with the triangles that touch them: %d\n"
                                     % (name, len(bad), DEFAULT_NODES ** 2, left_out))
                    vertices, faces, _ = read_mesh(self.path(name))
                    self.assertEqual(len(faces), len(full_faces) - left_out)
                    self.assertTrue(all(math.isfinite(c) for v in vertices for c in v))
                    if kind != "stl":  # STL has no vertices of its own
                        self.assertEqual(len(vertices), DEFAULT_NODES ** 2 - len(bad))
        with open(self.path("hole.obj"), encoding="ascii") as f:
            self.assertNotIn("nan", f.read().lower())


class BeyondFloats(MeshCase):
    """STL keeps 32-bit floats: a value they cannot hold is left out and
    counted as one without a finite value is, never written as inf."""

    def test_values_beyond_floats_are_left_out_of_stl_only(self):
        # 10^300*x overflows a float but at x = 0: the middle column of nodes.
        r = self.snap("-q", "--nodes", "5", "10^300*x", "c.stl")
        self.assertEqual(r.returncode, 0)
        self.assertEqual(r.stderr.decode(), "tessellavoraquinth-snap: c.stl: nodes without a value "
                         "STL's 32-bit floats hold (not finite, or beyond 3.4e38): 20 of 25, left "
                         "out with the triangles that touch them: 32\n")
        _, facets = mesh_files.read_stl(self.path("c.stl"))
        self.assertEqual(facets, [])
        # Formats of doubles keep every value.
        for kind in ("obj", "ply"):
            vertices, faces, _ = self.mesh("c." + kind, "--nodes", "5", "10^300*x")
            self.assertEqual((len(vertices), len(faces)), (25, 32))
        # The nodes of x >= 0 beyond: the rest is a mesh assimp opens.
        self.assertEqual(self.snap("-q", "floor(x+1)*10^300+x*y", "half.stl").returncode, 0)
        vertices, faces, _ = read_mesh(self.path("half.stl"))
        full_vertices, full_faces, _ = self.mesh("full.obj", "x*y")
        self.assertEqual(len(faces), sum(all(full_vertices[v][0] < 0 for v in f) for f in full_faces))
        self.assertTrue(all(x < 0 and math.isfinite(z) for x, _, z in vertices))
        self.assertEqual(assimp_info(self.path("half.stl"))["Faces"], len(faces))

    def test_a_solid_stl_needs_its_values_and_base_as_floats(self):
        tiny = "0." + "0" * 45 + "1"  # above 0 as a double, 0 as a float
        for args, pattern in (
                (["--solid", "-1e39", "x", "a.stl"], r"a\.stl: the base -1e\+39 of --solid is beyond "
                                                    r"what STL's 32-bit floats hold"),
                (["--solid", "-2", "10^300*x", "a.stl"], r"a\.stl: nodes without a value STL's "
                                                        r"32-bit floats hold: 6480, so --solid"),
                (["--solid", "0", "x*x+y*y+" + tiny, "a.stl"], r"a\.stl: the surface goes down "
                                                               r"to 0, not above the base 0")):
            with self.subTest(args):
                r = self.snap("-q", *args)
                self.assertEqual(r.returncode, 2)
                self.assertRegex(r.stderr.decode(),
                                 r"\Atessellavoraquinth-snap: " + pattern + r"[^\n]*\n\Z")
                self.assertEqual(self.files(), [])
        # As doubles the same solids close.
        self.ok("-q", "--solid", "-1e39", "x", "a.ply")
        self.ok("-q", "--solid", "0", "x*x+y*y+" + tiny, "a.obj")


class Solid(MeshCase):
    def test_admesh_finds_the_solid_closed_with_its_volume(self):
        # x*x - y*y has no volume over the square: the solid is the box above
        # z = -1.5, 4 * 1.5 = 6.
        self.ok("-q", "--solid", "-1.5", "x*x-y*y", "box.stl")
        # admesh echoes the file's 80-byte header, which need not be text.
        r = subprocess.run(["admesh", self.path("box.stl")], capture_output=True, text=True,
                           errors="replace", timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        report = dict(re.findall(r"^([A-Z][A-Za-z0-9 ]*?)\s+:\s+(\S+)", r.stdout, re.M))
        border_edges = 8 * HALF
        self.assertEqual(int(report["Number of facets"]), 8 * HALF * HALF + 3 * border_edges)
        for field in ("Facets with 1 disconnected edge", "Facets with 2 disconnected edges",
                      "Facets with 3 disconnected edges", "Degenerate facets", "Edges fixed",
                      "Facets removed", "Facets added", "Facets reversed", "Backwards edges",
                      "Normals fixed"):
            with self.subTest(field):
                self.assertEqual(report[field], "0")
        self.assertEqual(report["Number of parts"], "1")
        self.assertAlmostEqual(float(re.search(r"Volume\s+:\s+(\S+)", r.stdout).group(1)), 6.0,
                               delta=1e-4)

    def test_every_edge_of_each_format_is_shared_by_two_facets_the_other_way(self):
        for kind in FORMATS:
            with self.subTest(kind):
                vertices, faces, _ = self.mesh("solid." + kind, "--solid", "-2.5", WAVE)
                edges = directed_edges(faces)
                self.assertEqual(len(set(edges)), len(edges), "each directed edge once")
                self.assertEqual(set(edges), {(b, a) for a, b in edges}, "and its reverse")
                self.assertEqual(min(z for _, _, z in vertices), -2.5)
                self.assertEqual(assimp_info(self.path("solid." + kind))["Faces"], len(faces))

    def test_a_surface_at_or_below_the_base_or_not_finite_is_an_error(self):
        for args, pattern in (
                (["--solid", "-1", "x*x-y*y", "a.stl"], r"a\.stl: the surface goes down to -1, "
                                                        r"not above the base -1 of --solid"),
                (["--solid", "0", "x", "a.obj"], r"a\.obj: the surface goes down to -1, not "
                                                 r"above the base 0"),
                (["--solid", "-9", "(x*x+y*y)^-1", "a.ply"], r"a\.ply: nodes without a finite "
                                                            r"value: 1, so --solid cannot"),
                (["--solid", "-1", "x", "a.png"], r"--solid is for a mesh file: it wants an OUTPUT "
                                                  r"ending in \.obj, \.ply or \.stl"),
                (["--solid", "low", "x", "a.stl"], r"--solid wants a number, not \"low\"")):
            with self.subTest(args):
                r = self.snap("-q", *args)
                self.assertEqual(r.returncode, 2)
                self.assertRegex(r.stderr.decode(),
                                 r"\Atessellavoraquinth-snap: " + pattern + r"[^\n]*\n\Z")
                self.assertEqual(self.files(), [])


class Nodes(MeshCase):
    def test_n_by_n_nodes_in_meshes_and_pictures(self):
        for n in (3, 5, 201):
            with self.subTest(n):
                vertices, faces, _ = self.mesh("n.ply", "--nodes", str(n), "x*y")
                half = (n - 1) // 2
                self.assertEqual(len(vertices), n * n)
                self.assertEqual(len(faces), 8 * half * half)
                self.assertEqual(sorted({x for x, _, _ in vertices}), grid(half))
        # The viewer's count changes no byte of a picture; another count does.
        self.ok("-q", "-s", "120x100", "x*y", "default.png")
        self.ok("-q", "-s", "120x100", "--nodes", "81", "x*y", "81.png")
        self.ok("-q", "-s", "120x100", "--nodes", "5", "sin(5*x)*y", "5.png")
        self.ok("-q", "-s", "120x100", "sin(5*x)*y", "sin.png")
        with open(self.path("default.png"), "rb") as a, open(self.path("81.png"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        with open(self.path("5.png"), "rb") as a, open(self.path("sin.png"), "rb") as b:
            self.assertNotEqual(a.read(), b.read())

    def test_a_mesh_of_2001_by_2001_nodes(self):
        self.ok("-q", "--nodes", "2001", "x*y", "big.stl")
        with open(self.path("big.stl"), "rb") as f:
            f.seek(80)
            (count,) = struct.unpack("<I", f.read(4))
        self.assertEqual(count, 8 * 1000 * 1000)
        self.assertEqual(os.path.getsize(self.path("big.stl")), 84 + 50 * count)

    def test_a_large_mesh_is_the_same_in_every_format(self):
        # Enough nodes that each file is made in many pieces on several
        # threads: every piece in its place.
        n, half = 401, 200
        obj_vertices, obj_faces, obj_normals = self.mesh("big.obj", "--nodes", str(n), WAVE)
        ply_vertices, ply_faces, _ = self.mesh("big.ply", "--nodes", str(n), WAVE)
        _, facets = mesh_files.read_stl(self.mesh_path("big.stl", "--nodes", str(n), WAVE))
        self.assertEqual(len(obj_faces), 8 * half * half)
        self.assertSameList(ply_vertices, obj_vertices)
        self.assertSameList(ply_faces, obj_faces)
        coords = grid(half)
        self.assertSameList([(x, y) for x, y, _ in obj_vertices], [(x, y) for x in coords for y in coords]
                            if obj_vertices[1][1] != obj_vertices[0][1] else
                            [(x, y) for y in coords for x in coords])
        expected = [tuple(tuple(f32(c) for c in obj_vertices[v]) for v in face) for face in obj_faces]
        self.assertSameList([corners for _, corners in facets], expected)
        self.assertSameList([n_ for n_, _ in facets], [tuple(f32(c) for c in nv) for nv in obj_normals])

    def test_memory_is_the_models_not_the_files(self):
        # The file streams out in pieces of bounded size: what the command
        # holds grows with the nodes, as the model does, not with the file
        # (an OBJ holds about 225 bytes a node, PLY 53, STL 100).
        n = 1001

        def peak(*args):
            p = subprocess.Popen(command("-q", *args), cwd=self.dir, env=self.env)
            _, status, usage = os.wait4(p.pid, 0)
            self.assertEqual(os.waitstatus_to_exitcode(status), 0)
            return usage.ru_maxrss * 1024

        for kind in FORMATS:
            with self.subTest(kind):
                extra = peak("--nodes", str(n), WAVE, "big." + kind) - peak("--nodes", "3", WAVE, "small." + kind)
                self.assertLess(extra / (n * n), 135)
                os.unlink(self.path("big." + kind))

    def test_a_count_the_mesh_cannot_have_is_an_error(self):
        for value in ("4", "1", "2", "4002", "4003", "-3", "5.0", "x", ""):
            with self.subTest(value):
                r = self.snap("--nodes", value, "x*y", "a.obj")
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertRegex(r.stderr.decode(),
                                 r"\Atessellavoraquinth-snap: --nodes wants an odd whole number "
                                 r"from 3 to 4001 [^\n]*, not \"" + re.escape(value) + r"\"")
                self.assertEqual(self.files(), [])


class Outputs(MeshCase):
    """A mesh file is written as every picture is (snap/output/output_file.h)."""

    def reference(self, kind):
        self.ok("-q", "x*y", "reference." + kind)
        data = self.read("reference." + kind)
        os.unlink(self.path("reference." + kind))
        return data

    def test_the_ending_is_read_in_any_case(self):
        for name in ("A.OBJ", "b.Ply", "c.sTl"):
            with self.subTest(name):
                self.ok("-q", "x*y", name)
                self.assertEqual(self.read(name), self.reference(name[2:].lower()))
        self.assertEqual(self.files(), ["A.OBJ", "b.Ply", "c.sTl"])

    def test_a_mesh_reaches_a_fifo_in_place(self):
        for kind in FORMATS:
            with self.subTest(kind):
                expected, fifo = self.reference(kind), "pipe." + kind
                os.mkfifo(self.path(fifo))
                p = subprocess.Popen([SNAP, "-q", "x*y", fifo], cwd=self.dir, env=self.env,
                                     stderr=subprocess.PIPE)
                with open(self.path(fifo), "rb") as reader:
                    data = reader.read()
                self.assertEqual((p.wait(timeout=120), p.stderr.read()), (0, b""))
                p.stderr.close()
                self.assertEqual(data, expected)
                self.assertTrue(stat.S_ISFIFO(os.lstat(self.path(fifo)).st_mode))
                os.unlink(self.path(fifo))

    def test_a_mesh_through_a_symbolic_link_keeps_the_link(self):
        os.mkdir(self.path("other"))
        for kind in FORMATS:
            with self.subTest(kind):
                link, target = "link." + kind, "other/target." + kind
                os.symlink(target, self.path(link))
                self.ok("-q", "x*y", link)
                self.assertEqual(os.readlink(self.path(link)), target)
                self.assertEqual(self.read(target), self.reference(kind))
                for folder in (self.dir, self.path("other")):
                    self.assertEqual(hidden_files(folder), [], "no temporary file left")

    @unittest.skipUnless(is_root(), "making device nodes (mknod) needs root")
    def test_a_mesh_writes_a_device_in_place(self):
        make_char_device(self.path("null.stl"), 1, 3)
        make_char_device(self.path("full.stl"), 1, 7)
        self.ok("-q", "x*y", "null.stl")
        r = self.snap("-q", "x*y", "full.stl")
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertRegex(r.stderr.decode(), r"\Atessellavoraquinth-snap: cannot write full\.stl: "
                                            r"No space left on device\n\Z")
        for name, minor in (("null.stl", 3), ("full.stl", 7)):
            st = os.lstat(self.path(name))
            self.assertTrue(stat.S_ISCHR(st.st_mode), name + " is still a device")
            self.assertEqual(st.st_rdev, os.makedev(1, minor))
        self.assertEqual(self.files(), ["full.stl", "null.stl"], "nothing else made")

    def test_no_temporary_mesh_is_left_by_a_termination(self):
        # Small meshes, many of them, so that the signal meets the writing.
        for k in range(6):
            with self.subTest(k):
                folder = tempfile.mkdtemp(dir=self.dir)
                p = subprocess.Popen([SNAP, "-q", "--nodes", "201", "--frames", "10000", "x*y*t",
                                      "f.obj"], cwd=folder, env=self.env)
                wait_for_file(os.path.join(folder, "f-%04d.obj" % k), p)
                p.send_signal(signal.SIGTERM)
                self.assertEqual(p.wait(timeout=120), -signal.SIGTERM)
                self.assertEqual(hidden_files(folder), [])

    def test_what_draws_the_picture_is_refused_for_a_mesh(self):
        # (options, what the one line says)
        drawn = r"is for a picture: it wants an OUTPUT ending in \.png, \.gif, \.webp, \.svg or \.pdf, not "
        cases = [(["--frames", "2", "--fps", "10"], r"--fps is for an animation"),
                 (["--colorbar"], r"--colorbar " + drawn + "OBJ"),
                 (["--transparent"], r"--transparent needs an OUTPUT\.png, OUTPUT\.webp, OUTPUT\.svg or OUTPUT\.pdf: OBJ keeps no alpha"),
                 (["--samples", "1"], r"--samples is for a picture: it wants an OUTPUT ending in \.png, \.gif or \.webp, not OBJ"),
                 (["-s", "10x10"], r"--size " + drawn),
                 (["--zoom", "2"], r"--zoom " + drawn),
                 (["--spin", "0"], r"--spin " + drawn),
                 (["--tilt", "0"], r"--tilt " + drawn),
                 (["--perspective"], r"--perspective " + drawn)]
        for args, pattern in cases:
            with self.subTest(args):
                r = self.snap("-q", *args, "x*y", "a.obj")
                self.assertEqual(r.returncode, 2)
                self.assertRegex(r.stderr.decode(), r"\Atessellavoraquinth-snap: " + pattern + r"[^\n]*\n\Z")
                self.assertEqual(self.files(), [])

if __name__ == "__main__":
    if not SNAP:
        sys.exit("set SNAP to the picture command's path")
    unittest.main(verbosity=2)
