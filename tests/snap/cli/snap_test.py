"""The picture command as a user runs it, with no X server (DISPLAY unset):
its help, a picture, a numbered sequence, GIF and WebP animations read back
by ImageMagick and libwebp's tools, the options' effects, and every error
with its exit status, after which nothing may be left behind; outputs that
are no regular file (devices, FIFOs, sockets and standard output, each made
in a temporary folder), links, signals and a large picture's memory, in
every format; and the README's and the manual's lists of its options
against the program's."""

import functools
import os
import pwd
import random
import re
import resource
import shlex
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app"))
import x11_driver as x  # noqa: E402  (its PNG reader needs no X server)
from viewer_e2e_test import is_grey  # noqa: E402

SNAP = os.environ.get("SNAP", "")
# A command that starts SNAP: "wine" for the Windows build's .exe, which is
# then tested as far as Windows has what a case makes (no device nodes,
# FIFOs, sockets, other users or POSIX signals).
RUNNER = shlex.split(os.environ.get("SNAP_RUNNER", ""))
WINDOWS = SNAP.lower().endswith(".exe")


def posix_only(what):
    """Skips a case under Windows, which has no such thing."""
    return unittest.skipIf(WINDOWS, "POSIX only: " + what)


# AddressSanitizer reserves terabytes of address space for its shadow at
# start-up, so a build with it cannot start under an address-space limit.
SANITIZED = os.environ.get("TV_SANITIZED") == "1"
unsanitized_only = unittest.skipIf(SANITIZED, "an address-space limit leaves AddressSanitizer no room")


# The Linux build, whose pictures the Windows build's must equal.
LINUX_SNAP = os.environ.get("LINUX_SNAP", "")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
STARTUP = x.program_text("kStartupExpression")
SMALL = ["-s", "120x100"]  # enough to tell pictures apart, quick to compare
# The real readers, by full path: the first convert on PATH may be another.
IDENTIFY, CONVERT = "/usr/bin/identify", "/usr/bin/convert"
# The largest difference, in any channel, between a GIF frame and the PNG of
# the same time, as the GIF writer's palette promises it (README).
GIF_MAX_ERROR = 24


def command(*args):
    """The command line that runs the program with args."""
    return [*RUNNER, SNAP, *args]


def run_captured(args, timeout=120, check=False, **kwargs):
    """subprocess.run with standard output and error captured. Through a
    runner (Wine) they go through files: a helper Wine starts for the
    program (its desktop, its services) may hold a pipe open for seconds
    after the program has ended."""
    if not RUNNER:
        return subprocess.run(args, capture_output=True, timeout=timeout, check=check, **kwargs)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        status = subprocess.run(args, stdout=out, stderr=err, timeout=timeout, **kwargs).returncode
        out.seek(0)
        err.seek(0)
        r = subprocess.CompletedProcess(args, status, out.read(), err.read())
    if check:
        r.check_returncode()
    return r


@functools.lru_cache(maxsize=None)
def help_text():
    """The program's --help, asked once."""
    return run_captured(command("--help"), check=True, timeout=60).stdout.decode()


def default_size():
    """(width, height) of a picture without --size, as the help states it."""
    found = re.search(r"--size WxH .*\(default (\d+)x(\d+)", help_text())
    return int(found.group(1)), int(found.group(2))


# An option as it is written: -t or --time, not -1000 or a hyphenated word.
OPTION = re.compile(r"(?<![\w-])--?[a-z][\w-]*")


def option_forms(tokens):
    """The options of tokens as sorted (letter or "", long name) pairs; all
    three lists write a short form just before its long one."""
    forms, letter = [], ""
    for token in tokens:
        if token.startswith("--"):
            forms.append((letter, token[2:]))
            letter = ""
        else:
            if letter:
                forms.append((letter, ""))
            letter = token[1:]
    if letter:
        forms.append((letter, ""))
    return sorted(forms)


def help_options():
    """From --help's option lines: "  -t, --time T ..." and "      --spin DEG ..."."""
    tokens = []
    for line in help_text().splitlines():
        label = re.match(r"  (-\w, )?\s*--[\w-]+", line)
        if label:
            tokens += OPTION.findall(label.group(0))
    return option_forms(tokens)


def readme_options():
    """From the first column of the README's table of the picture command's options."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("## Pictures without a window"):]
    table = re.search(r"^\| option \| effect \|\n\|---\|---\|\n((?:\|.*\n)*)", section, re.M)
    tokens = []
    for row in table.group(1).splitlines():
        for code in re.findall(r"`([^`]*)`", row.split("|")[1]):
            tokens += OPTION.findall(code)
    return option_forms(tokens)


def man_options():
    """From the tags of the manual's OPTIONS section (.TP, then the tag line)."""
    with open(os.path.join(ROOT, "man", "tessellavoraquinth-snap.1"), encoding="utf-8") as f:
        text = f.read()
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", text, re.M | re.S).group(1)
    tokens = []
    for tag in re.findall(r"^\.TP\n(.*)$", section, re.M):
        tokens += OPTION.findall(re.sub(r"\\f[BIRP]", "", tag).replace("\\-", "-"))
    return option_forms(tokens)


def is_root():
    return os.geteuid() == 0


def make_char_device(path, major, minor):
    """A device node of the test's own (mknod needs root), readable and
    writable by anyone."""
    os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(major, minor))
    os.chmod(path, 0o666)


def wait_for_file(path, process):
    """Until path exists or the process has ended."""
    while not os.path.exists(path) and process.poll() is None:
        time.sleep(0.0005)


def hidden_files(folder):
    return [n for n in os.listdir(folder) if n.startswith(".")]


def tool(*args):
    """What a reading tool prints on standard output."""
    return subprocess.run(args, capture_output=True, check=True, timeout=120).stdout


def rgba(path):
    """The picture at path (a frame of an animation as "a.gif[3]") as RGBA
    bytes, top row first, as ImageMagick reads it."""
    return tool(CONVERT, path, "-depth", "8", "rgba:-")


def read_pam(path):
    """(width, height, RGBA bytes) of the PAM file that dwebp -pam writes."""
    with open(path, "rb") as f:
        data = f.read()
    head, body = data.split(b"ENDHDR\n", 1)
    fields = dict(line.split(b" ", 1) for line in head.splitlines()[1:] if b" " in line)
    assert fields[b"TUPLTYPE"] == b"RGB_ALPHA", fields
    return int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), body


def largest_difference(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


class SnapCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="snap-test-")
        self.addCleanup(shutil.rmtree, self.dir)
        # Linux's build needs no X server; Wine's WGL draws through one.
        self.env = {k: v for k, v in os.environ.items() if k != "DISPLAY" or WINDOWS}

    def path(self, name):
        return os.path.join(self.dir, name)

    def snap(self, *args, env=None, timeout=120):
        return run_captured(command(*args), cwd=self.dir, env=env or self.env, timeout=timeout)

    def ok(self, *args, timeout=120):
        r = self.snap(*args, timeout=timeout)
        self.assertEqual(r.returncode, 0, r.stderr.decode(errors="replace"))
        self.assertEqual(r.stderr, b"")
        return r

    def picture(self, *args):
        """The picture of one successful run with these options."""
        out = self.path("one.png")
        self.ok(*args, out)
        return x.read_png(out)

    def files(self):
        return sorted(os.listdir(self.dir))

    def as_nobody(self):
        """(command, environment, preexec_fn, nobody's passwd entry) that run
        a copy of the program in the test's folder as the user nobody; skips
        the case when there is no such user. Root's home, which holds the
        build in a clean install, is closed to nobody, so what the run reads
        from there is copied beside it (the command, a sanitizer build's leak
        suppressions), and Mesa's shader cache, which would go there and say
        so on standard error, is off."""
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("no user nobody")

        def become_nobody():
            os.setgid(nobody.pw_gid)
            os.setuid(nobody.pw_uid)

        snap = self.path("snap")
        shutil.copy2(SNAP, snap)
        env = dict(self.env, MESA_SHADER_CACHE_DISABLE="true", MESA_GLSL_CACHE_DISABLE="true")
        lsan = env.get("LSAN_OPTIONS", "")
        found = re.search(r"suppressions=([^:]+)", lsan)
        if found:
            shutil.copy2(found.group(1), self.path("lsan.supp"))
            os.chmod(self.path("lsan.supp"), 0o644)
            env["LSAN_OPTIONS"] = lsan.replace(found.group(0), "suppressions=" + self.path("lsan.supp"))
        return [snap], env, become_nobody, nobody

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def reference(self, *args):
        """The bytes these arguments write to a new regular file."""
        self.ok(*args, "reference.png")
        data = self.read("reference.png")
        os.unlink(self.path("reference.png"))
        return data


class HelpAndVersion(SnapCase):
    VERSION = b"tessellavoraquinth-snap 0.1\n"

    def test_help_names_every_option_and_the_defaults(self):
        for flag in ("--help", "-h"):
            with self.subTest(flag):
                r = self.ok(flag)
                text = r.stdout.decode()
                self.assertTrue(text.startswith(
                    "Usage: tessellavoraquinth-snap [options] EXPRESSION OUTPUT.png\n"), text)
                for option in ("-t, --time T", "-s, --size WxH", "--spin DEG", "--tilt DEG",
                               "--zoom Z", "--perspective", "--frames N", "--step S",
                               "-q, --quiet", "-h, --help", "--version"):
                    self.assertIn(option, text)
                for default in ("default 30", "default -60", "default 0.1", "-1000..1000"):
                    self.assertIn(default, text)

    def test_help_lines_fit_79_columns(self):
        for line in help_text().splitlines():
            self.assertLessEqual(len(line), 79, line)

    def test_version(self):
        self.assertEqual(self.ok("--version").stdout, self.VERSION)

    def test_help_and_version_win_over_the_operands_but_not_over_a_bad_option(self):
        help_out = self.ok("--help").stdout
        # Missing, extra or empty operands do not matter once help is asked
        # for, nor does --version; nothing is drawn.
        for args in (["--help", "only-one-operand"], ["x*y", "a.png", "-h"],
                     ["x*y", "a.png", "b.png", "--help"], ["x*y", "", "-h"],
                     ["--version", "--help"], ["-h", "--version"]):
            with self.subTest(args):
                self.assertEqual(self.ok(*args).stdout, help_out)
        self.assertEqual(self.ok("x*y", "a.png", "--version").stdout, self.VERSION)
        self.assertEqual(self.files(), [])
        # An option that cannot be read is an error wherever it stands.
        for args in (["--bogus", "--help"], ["--help", "--bogus"], ["-h", "-t", "soon"],
                     ["--version", "--zoom=0"]):
            with self.subTest(args):
                r = self.snap(*args)
                self.assertEqual((r.returncode, r.stdout), (2, b""), r.stderr)


class OnePicture(SnapCase):
    def test_startup_expression_as_the_viewer_shows_it(self):
        r = self.ok(STARTUP, "start.png")
        # The compiler's own lines, nothing of the data model's.
        self.assertEqual(r.stdout, b"SetExp->\n0.1 t 2.0 * y y * x x * + sqrt 10 * - sin * \n")
        self.assertEqual(self.files(), ["start.png"], "no temporary file left")
        mode = os.stat(self.path("start.png")).st_mode & 0o777
        umask = os.umask(0)
        os.umask(umask)
        self.assertEqual(mode, 0o666 & ~umask, "an ordinary new file's permissions")

        pic = x.read_png(self.path("start.png"))
        self.assertEqual((pic.width, pic.height), default_size(), "the size --help states")
        right, bottom = pic.width - 1, pic.height - 1
        for corner in ((0, 0), (right, 0), (0, bottom), (right, bottom)):
            self.assertTrue(is_grey(pic.pixel(*corner)), corner)
        # No overlay: the title's corner is background.
        self.assertEqual(pic.count(15, 3, 160, 35, lambda p: not is_grey(p)), 0)
        # Values within +-0.1 sit near the middle of the ramp: lit green.
        self.assertGreater(pic.count(100, 100, 400, 400,
                                     lambda p: p[1] > 120 and p[1] > p[0] + 40 and p[1] > p[2] + 40),
                           5000, "green surface")

    def test_an_existing_file_is_replaced(self):
        with open(self.path("old.png"), "wb") as f:
            f.write(b"not a picture")
        self.ok(*SMALL, "x*y", "old.png")
        self.assertEqual(x.read_png(self.path("old.png")).width, 120)
        self.assertEqual(self.files(), ["old.png"])

    def test_any_name_the_file_system_takes(self):
        # The temporary file's name must not make a long one too long; a
        # name beyond ASCII reaches the file system as typed (on Windows
        # through the wide command line and wide file calls).
        names = ["n" * (length - 4) + ".png" for length in (248, 255)] + ["bild-\u753b\u50cf-\u00fc.png"]
        for name in names:
            with self.subTest(len(name)):
                self.ok(*SMALL, "-q", "x*y", name)
                self.assertEqual(x.read_png(self.path(name)).width, 120)
        self.assertEqual(self.files(), sorted(names))

    def test_each_option_changes_the_picture_and_only_as_asked(self):
        base = self.picture(*SMALL, STARTUP)
        self.assertEqual((base.width, base.height), (120, 100))
        self.assertEqual(self.picture(*SMALL, "-t", "0", "--spin", "30", "--tilt", "-60",
                                      "--zoom", "1", STARTUP).rgb, base.rgb, "the defaults")
        for args in (["-t", "0.5"], ["--time=0.5"], ["--spin", "75"], ["--tilt", "-20"],
                     ["--zoom", "2"], ["--perspective"]):
            with self.subTest(args):
                self.assertNotEqual(self.picture(*SMALL, *args, STARTUP).rgb, base.rgb)
        # An expression without t looks the same at every time.
        self.assertEqual(self.picture(*SMALL, "x*y").rgb,
                         self.picture(*SMALL, "-t", "7", "x*y").rgb)
        # Options may come between or after the operands; -- lets an
        # expression start with '-'.
        before = self.picture(*SMALL, "x*y").rgb
        self.ok("x*y", *SMALL, "between.png")
        self.ok("x*y", "after.png", *SMALL)
        for name in ("between.png", "after.png"):
            with self.subTest(name):
                self.assertEqual(x.read_png(self.path(name)).rgb, before)
        self.ok(*SMALL, "--", "-x*y", "minus.png")
        self.assertNotEqual(x.read_png(self.path("minus.png")).rgb, before)

    def test_quiet_writes_the_same_pictures_and_no_line(self):
        loud = self.ok(*SMALL, STARTUP, "loud.png")
        self.assertNotEqual(loud.stdout, b"")
        for flag in ("-q", "--quiet"):
            with self.subTest(flag):
                self.assertEqual(self.ok(*SMALL, flag, STARTUP, "quiet.png").stdout, b"")
                self.assertEqual(x.read_png(self.path("quiet.png")).rgb,
                                 x.read_png(self.path("loud.png")).rgb)
        self.assertEqual(self.ok(*SMALL, "-q", "--frames", "2", STARTUP, "seq.png").stdout, b"")
        self.assertEqual(x.read_png(self.path("seq-0000.png")).rgb,
                         x.read_png(self.path("loud.png")).rgb)


class Sequence(SnapCase):
    def test_ten_frames_numbered_at_the_playing_viewer_times(self):
        r = self.ok(*SMALL, "--frames", "10", "-t", "0.5", "--step", "0.25", STARTUP, "wave.png")
        self.assertEqual(r.stdout.count(b"SetExp->\n"), 1, "compiled once")
        names = ["wave-%04d.png" % k for k in range(10)]
        self.assertEqual(self.files(), names)
        frames = [x.read_png(self.path(n)) for n in names]
        for k in range(1, 10):
            self.assertNotEqual(frames[k].rgb, frames[k - 1].rgb, "frame %d moves" % k)
        # 0.5, 0.75, 1.0, ... are exact in single precision: frame k is the
        # picture at t = 0.5 + 0.25 k.
        for k in (0, 2, 9):
            with self.subTest(k):
                self.assertEqual(frames[k].rgb, self.picture(*SMALL, "-t", str(0.5 + 0.25 * k),
                                                             STARTUP).rgb)
        # The default step is the viewer's: its second frame is t = 0.1 in
        # single precision, which the Time field also makes of "0.1".
        self.ok(*SMALL, "--frames", "2", STARTUP, "step")
        self.assertEqual(x.read_png(self.path("step-0001")).rgb,
                         self.picture(*SMALL, "-t", "0.1", STARTUP).rgb)

    def test_the_number_goes_before_the_ending_in_any_case(self):
        os.mkdir(self.path("dir.d"))
        for output, names in (("a.PNG", ["a-0000.PNG", "a-0001.PNG"]), ("plain", ["plain-0000", "plain-0001"]),
                              (".hidden", [".hidden-0000", ".hidden-0001"]),
                              ("dir.d/x", ["dir.d/x-0000", "dir.d/x-0001"])):
            with self.subTest(output):
                self.ok(*SMALL, "-q", "--frames", "2", "x*y", output)
                for name in names:
                    self.assertEqual(self.read(name)[:4], b"\x89PNG", name)
                    os.remove(self.path(name))
        self.assertEqual(self.files(), ["dir.d"])

    def test_a_time_too_small_for_a_double_is_as_near_0_as_the_field_keeps(self):
        self.assertEqual(self.picture(*SMALL, "-q", "-t", "1e-320", STARTUP).rgb,
                         self.picture(*SMALL, "-q", STARTUP).rgb)

    def test_a_frame_that_cannot_be_written_ends_the_sequence_and_the_earlier_stay(self):
        os.mkdir(self.path("seq-0001.png"))
        r = self.snap(*SMALL, "-q", "--frames", "3", "x*y", "seq.png")
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertRegex(r.stderr.decode(), r"cannot write seq-0001\.png: Is a directory\n\Z")
        self.assertEqual(self.files(), ["seq-0000.png", "seq-0001.png"])
        self.assertEqual(x.read_png(self.path("seq-0000.png")).width, 120)

    def test_each_frame_is_the_single_picture_byte_for_byte(self):
        # A sequence's frames are encoded in memory, a single picture is
        # streamed: the files must not tell them apart.
        for options in ([], ["--transparent"], ["--colorbar", "--samples", "2"]):
            with self.subTest(options):
                self.ok(*SMALL, "-q", *options, "--frames", "3", "-t", "0.5", "--step", "0.25",
                        STARTUP, "seq.png")
                for k in range(3):
                    self.assertEqual(self.read("seq-%04d.png" % k),
                                     self.reference(*SMALL, "-q", *options, "-t", str(0.5 + 0.25 * k),
                                                    STARTUP), "frame %d" % k)
                for name in self.files():
                    os.remove(self.path(name))


class Outputs(SnapCase):
    """What is no regular file is written in place, never replaced."""

    @posix_only("device nodes")
    @unittest.skipUnless(is_root(), "making device nodes (mknod) needs root")
    def test_device_nodes_are_written_in_place(self):
        make_char_device(self.path("null"), 1, 3)
        make_char_device(self.path("full"), 1, 7)
        # (output, the device standard output goes to, status, error line)
        cases = [
            ("null", None, 0, None),
            ("full", None, 2, r"cannot write full: No space left on device"),
            ("-", "full", 2, r"cannot write standard output: No space left on device"),
        ]
        for output, stdout, status, error in cases:
            with self.subTest(output=output, stdout=stdout):
                with open(self.path(stdout or "null"), "wb") as out:
                    r = subprocess.run(command(*SMALL, "-q", "x*y", output), stdout=out,
                                       stderr=subprocess.PIPE, cwd=self.dir, env=self.env,
                                       timeout=120)
                self.assertEqual(r.returncode, status, r.stderr)
                if error:
                    self.assertRegex(r.stderr.decode(),
                                     r"\Atessellavoraquinth-snap: " + error + r"\n\Z")
                else:
                    self.assertEqual(r.stderr, b"")
                for name, minor in (("null", 3), ("full", 7)):
                    st = os.lstat(self.path(name))
                    self.assertTrue(stat.S_ISCHR(st.st_mode), name + " is still a device")
                    self.assertEqual(st.st_rdev, os.makedev(1, minor))
                self.assertEqual(self.files(), ["full", "null"], "nothing else made")

    @posix_only("device nodes and another user (nobody)")
    @unittest.skipUnless(is_root(), "making a device node and becoming nobody need root")
    def test_an_ordinary_user_writes_a_device_in_a_folder_it_cannot_write(self):
        os.chmod(self.dir, 0o755)
        make_char_device(self.path("null"), 1, 3)
        snap, env, become_nobody, _ = self.as_nobody()
        r = subprocess.run([*snap, *SMALL, "-q", "x*y", "null"], capture_output=True,
                           cwd=self.dir, env=env, timeout=120, preexec_fn=become_nobody)
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertTrue(stat.S_ISCHR(os.lstat(self.path("null")).st_mode))
        self.assertEqual([f for f in self.files() if f != "lsan.supp"], ["null", "snap"],
                         "nothing else made")

    @posix_only("FIFOs")
    def test_a_fifo_receives_the_picture(self):
        expected = self.reference(*SMALL, "-q", "x*y")
        os.mkfifo(self.path("fifo"))
        # A reader first, so the command's open does not wait; the small
        # picture fits the pipe's buffer.
        reader = os.open(self.path("fifo"), os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, reader)
        self.ok(*SMALL, "-q", "x*y", "fifo")
        data = b""
        while True:
            piece = os.read(reader, 1 << 16)
            if not piece:
                break
            data += piece
        self.assertEqual(data, expected)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("fifo")).st_mode))
        self.assertEqual(self.files(), ["fifo"])

    @posix_only("Unix sockets")
    def test_a_socket_is_left_alone(self):
        server = socket.socket(socket.AF_UNIX)
        self.addCleanup(server.close)
        server.bind(self.path("sock"))
        r = self.snap(*SMALL, "-q", "x*y", "sock")
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertRegex(r.stderr.decode(), r"\Atessellavoraquinth-snap: cannot write sock: [^\n]+\n\Z")
        self.assertTrue(stat.S_ISSOCK(os.lstat(self.path("sock")).st_mode))
        self.assertEqual(self.files(), ["sock"])

    def test_standard_output_takes_the_pictures(self):
        expected = self.reference(*SMALL, "-q", STARTUP)
        lines = self.ok(*SMALL, STARTUP, "lines.png").stdout
        self.assertNotEqual(lines, b"")
        self.ok(*SMALL, "-q", "--frames", "3", STARTUP, "seq.png")
        frames = b"".join(self.read("seq-%04d.png" % k) for k in range(3))
        # (arguments, standard output, standard error): with "-" the
        # compiler's lines go to standard error.
        cases = [
            ([STARTUP, "-"], expected, lines),
            (["-q", STARTUP, "-"], expected, b""),
            (["-q", "--frames", "3", STARTUP, "-"], frames, b""),
        ]
        if not WINDOWS:
            # A link to the process's standard output, as /dev/stdout is.
            os.symlink("/proc/self/fd/1", self.path("stdout"))
            cases.append((["-q", STARTUP, "stdout"], expected, b""))
        before = self.files()
        for args, out, err in cases:
            with self.subTest(args):
                r = self.snap(*SMALL, *args)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout, out)
                self.assertEqual(r.stderr, err)
                self.assertEqual(self.files(), before, "no file named - or stdout made")
        if not WINDOWS:
            self.assertTrue(os.path.islink(self.path("stdout")), "still a link")

    def test_standard_output_is_png_with_every_look(self):
        for options in (["--transparent"], ["--samples", "2", "--colorbar"],
                        ["--transparent", "--frames", "2"]):
            with self.subTest(options):
                self.ok(*SMALL, "-q", *options, STARTUP, "file.png")
                names = sorted(f for f in self.files() if f.startswith("file"))
                expected = b"".join(self.read(name) for name in names)
                for name in names:
                    os.remove(self.path(name))
                r = self.snap(*SMALL, "-q", *options, STARTUP, "-")
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                self.assertEqual(r.stdout, expected)
                self.assertEqual(self.files(), [])

    def animation(self, ending, output):
        """Runs a three-frame animation into output; the bytes a new
        regular file of that format gets."""
        args = [*SMALL, "-q", "--frames", "3", "x*y*t"]
        self.ok(*args, "reference." + ending)
        expected = self.read("reference." + ending)
        os.unlink(self.path("reference." + ending))
        return args, expected

    @posix_only("FIFOs")
    def test_an_animation_reaches_a_fifo_in_place(self):
        for ending in ("gif", "webp"):
            with self.subTest(ending):
                fifo = "pipe." + ending
                args, expected = self.animation(ending, fifo)
                os.mkfifo(self.path(fifo))
                # A reader first, so the command's open does not wait; read
                # while it runs, so that no pipe buffer need hold the file.
                reader = os.open(self.path(fifo), os.O_RDONLY | os.O_NONBLOCK)
                self.addCleanup(os.close, reader)
                p = subprocess.Popen(command(*args, fifo), cwd=self.dir, env=self.env,
                                     stderr=subprocess.PIPE)
                data = b""
                while True:
                    done = p.poll() is not None
                    try:
                        piece = os.read(reader, 1 << 16)
                    except BlockingIOError:
                        piece = None
                    if piece:
                        data += piece
                    elif done:
                        break
                    else:
                        time.sleep(0.001)
                self.assertEqual((p.wait(timeout=120), p.stderr.read()), (0, b""))
                p.stderr.close()
                self.assertEqual(data, expected)
                self.assertTrue(stat.S_ISFIFO(os.lstat(self.path(fifo)).st_mode))
                self.assertEqual(self.files(), [fifo])
                os.unlink(self.path(fifo))

    def test_an_animation_through_a_symbolic_link_keeps_the_link(self):
        os.mkdir(self.path("other"))
        for ending in ("gif", "webp"):
            with self.subTest(ending):
                link, target = "link." + ending, "other/target." + ending
                args, expected = self.animation(ending, link)
                os.symlink(target, self.path(link))
                if WINDOWS:
                    # Wine shows a Linux link to nothing as no file at all.
                    with open(self.path(target), "wb") as f:
                        f.write(b"old")
                self.ok(*args, link)
                self.assertEqual(os.readlink(self.path(link)), target)
                self.assertEqual(self.read(target), expected)
                for folder in (self.dir, self.path("other")):
                    self.assertEqual(hidden_files(folder), [], "no temporary file left")

    @posix_only("device nodes")
    @unittest.skipUnless(is_root(), "making device nodes (mknod) needs root")
    def test_an_animation_writes_a_device_in_place(self):
        for ending in ("gif", "webp"):
            with self.subTest(ending):
                null, full = "null." + ending, "full." + ending
                make_char_device(self.path(null), 1, 3)
                make_char_device(self.path(full), 1, 7)
                args, _ = self.animation(ending, null)
                self.ok(*args, null)
                r = self.snap(*args, full)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertRegex(r.stderr.decode(), r"\Atessellavoraquinth-snap: cannot write " +
                                 re.escape(full) + r": No space left on device\n\Z")
                for name, minor in ((null, 3), (full, 7)):
                    st = os.lstat(self.path(name))
                    self.assertTrue(stat.S_ISCHR(st.st_mode), name + " is still a device")
                    self.assertEqual(st.st_rdev, os.makedev(1, minor))
                self.assertEqual(self.files(), sorted([full, null]), "nothing else made")
                for name in (null, full):
                    os.unlink(self.path(name))


class Links(SnapCase):
    def test_a_symbolic_link_is_followed_and_stays_a_link(self):
        expected = self.reference(*SMALL, "-q", "x*y")
        os.mkdir(self.path("other"))
        # (link, what it points to, the file it leads to, whether that exists)
        cases = [
            ("near.png", "target.png", "target.png", True),
            ("far.png", "other/far.png", "other/far.png", True),
            ("chain.png", "near.png", "target.png", True),
            ("absolute.png", self.path("other/absolute.png"), "other/absolute.png", True),
        ]
        if not WINDOWS:
            # Wine shows a Linux link to nothing as no file at all.
            cases.append(("dangling.png", "other/new.png", "other/new.png", False))
        for link, points, target, exists in cases:
            with self.subTest(link):
                if exists:
                    with open(self.path(target), "wb") as f:
                        f.write(b"old")
                if not os.path.lexists(self.path(link)):
                    os.symlink(points, self.path(link))
                self.ok(*SMALL, "-q", "x*y", link)
                self.assertTrue(os.path.islink(self.path(link)), "still a link")
                self.assertEqual(os.readlink(self.path(link)), points)
                self.assertEqual(self.read(target), expected)
                for folder in (self.dir, self.path("other")):
                    self.assertEqual(hidden_files(folder), [], "no temporary file left")

    def test_a_hard_link_is_split(self):
        # The file is replaced, not rewritten: the other name keeps the old bytes.
        with open(self.path("a.png"), "wb") as f:
            f.write(b"old")
        os.link(self.path("a.png"), self.path("b.png"))
        self.ok(*SMALL, "-q", "x*y", "a.png")
        self.assertEqual(x.read_png(self.path("a.png")).width, 120)
        self.assertEqual(self.read("b.png"), b"old")
        self.assertEqual(os.stat(self.path("a.png")).st_nlink, 1)


@posix_only("signals (SIGINT, SIGHUP, SIGTERM) and their dispositions")
class Signals(SnapCase):
    def test_a_signal_ignored_at_start_stays_ignored(self):
        # As nohup and a shell's background job start it.
        for sig in (signal.SIGHUP, signal.SIGINT):
            with self.subTest(sig.name):
                folder = tempfile.mkdtemp(dir=self.dir)
                p = subprocess.Popen(command("-q", "-s", "60x50", "--frames", "100", "x*y*t",
                                             "seq.png"), cwd=folder, env=self.env,
                                     stderr=subprocess.PIPE,
                                     preexec_fn=lambda: signal.signal(sig, signal.SIG_IGN))
                # The first frame is there: the handlers are set.
                wait_for_file(os.path.join(folder, "seq-0000.png"), p)
                p.send_signal(sig)
                _, err = p.communicate(timeout=120)
                self.assertEqual(p.returncode, 0, err)
                self.assertEqual(sorted(os.listdir(folder)),
                                 ["seq-%04d.png" % k for k in range(100)])

    def test_no_temporary_file_is_left_whenever_termination_comes(self):
        # Tiny frames, so that a good share of the time goes to making
        # temporary files; runs killed at varied moments, a few at once,
        # for about 12 seconds.
        budget, workers = 12.0, max(1, min(4, os.cpu_count() or 1))
        runs, left, statuses = [], [], set()

        def work(seed):
            folder = tempfile.mkdtemp(dir=self.dir)
            rng = random.Random(seed)
            end = time.monotonic() + budget
            while time.monotonic() < end:
                p = subprocess.Popen(command("-q", "-s", "1x1", "--frames", "10000", "x*y",
                                             "f.png"), cwd=folder, env=self.env)
                wait_for_file(os.path.join(folder, "f-0000.png"), p)
                time.sleep(rng.uniform(0, 0.02))
                p.send_signal(signal.SIGTERM)
                statuses.add(p.wait(timeout=120))
                runs.append(1)
                left.extend(hidden_files(folder))
                for name in os.listdir(folder):
                    os.unlink(os.path.join(folder, name))

        threads = [threading.Thread(target=work, args=(k,)) for k in range(workers)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(statuses, {-signal.SIGTERM}, "each run ended by the signal")
        self.assertEqual(left, [], "left after %d runs" % len(runs))


def with_limits(**limits):
    """A preexec_fn that sets resource limits (RLIMIT_<NAME>=bytes) in the
    child, and no core file: a test's folder takes no core."""
    def apply():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for name, value in limits.items():
            resource.setrlimit(getattr(resource, "RLIMIT_" + name), (value, value))
    return apply


@posix_only("resource limits, signals and other users")
class Failures(SnapCase):
    """Whatever runs out or stops the command, one line and a status, and
    no file half written or temporary left."""

    def run_limited(self, args, **limits):
        return subprocess.run(command(*args), capture_output=True, cwd=self.dir, env=self.env,
                              timeout=300, preexec_fn=with_limits(**limits))

    @unsanitized_only
    def test_memory_that_runs_out_is_one_line_and_status_2(self):
        # (arguments, address space): the model of 4001 x 4001 nodes does
        # not fit; a 4096-pixel animation's encoder does not either.
        for args, limit in (
                (["--nodes", "4001", STARTUP, "big.obj"], 600 << 20),
                (["--nodes", "4001", STARTUP, "big.png"], 600 << 20),
                (["-s", "4096x4096", "--frames", "3", STARTUP, "big.webp"], 1200 << 20)):
            with self.subTest(args):
                r = self.run_limited(["-q", *args], AS=limit)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertRegex(r.stderr.decode(), r"\Atessellavoraquinth-snap: (out of memory; "
                                 r"nothing more written|cannot write big\.\w+: out of memory)\n\Z")
                self.assertEqual(self.files(), [], "nothing written, nothing left behind")

    @unsanitized_only
    def test_a_small_picture_needs_no_more_than_its_memory(self):
        # Each thread's own malloc arena once took gigabytes of address space.
        r = self.run_limited(["-q", STARTUP, "a.png"], AS=600 << 20)
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertEqual(self.files(), ["a.png"])

    def test_a_file_size_limit_is_a_write_error(self):
        for args in ([*SMALL, "--frames", "30", STARTUP, "anim.gif"],
                     [*SMALL, "--frames", "30", STARTUP, "anim.webp"],
                     ["-s", "1500x1500", STARTUP, "big.png"],
                     ["--nodes", "201", STARTUP, "mesh.obj"],
                     ["--nodes", "201", STARTUP, "mesh.stl"]):
            with self.subTest(args[-1]):
                r = self.run_limited(["-q", *args], FSIZE=20000)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(r.stderr.decode(), "tessellavoraquinth-snap: cannot write %s: "
                                 "File too large\n" % args[-1])
                self.assertEqual(self.files(), [], "nothing written, nothing left behind")

    def test_every_signal_that_ends_it_leaves_no_temporary_file(self):
        # Sent while a large mesh file is being written, as its temporary
        # file is there.
        cases = [signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGQUIT, signal.SIGXCPU, signal.SIGVTALRM, signal.SIGSEGV, signal.SIGABRT,
                 signal.SIGRTMIN + 3]
        for sig in cases:
            with self.subTest(signal=int(sig)):
                limits = with_limits()

                p = subprocess.Popen(command("-q", "--nodes", "1501", STARTUP, "mesh.obj"),
                                     cwd=self.dir, env=self.env, preexec_fn=limits)
                # Until the temporary file is there.
                deadline = time.monotonic() + 60
                while not hidden_files(self.dir) and time.monotonic() < deadline:
                    time.sleep(0.001)
                p.send_signal(sig)
                p.communicate(timeout=120)
                left = self.files()
                for name in left:  # so that the next case shows only its own
                    os.remove(self.path(name))
                self.assertEqual(p.returncode, -sig)
                self.assertEqual(left, [], "no temporary file left")

    @unittest.skipUnless(is_root(), "becoming another user (nobody) needs root")
    def test_a_file_the_user_may_not_write_is_refused_as_the_shell_refuses_it(self):
        snap, env, become_nobody, nobody = self.as_nobody()

        def as_nobody(name):
            size = SMALL if name.endswith(".png") else []  # a mesh has no size
            return subprocess.run([*snap, *size, "-q", "x*y", name], capture_output=True,
                                  cwd=self.dir, env=env, timeout=120, preexec_fn=become_nobody)

        # The folder is nobody's, so it could replace any file in it.
        os.chown(self.dir, nobody.pw_uid, nobody.pw_gid)

        def make(name, mode):
            with open(self.path(name), "wb") as f:
                f.write(b"old")
            os.chown(self.path(name), nobody.pw_uid, nobody.pw_gid)
            os.chmod(self.path(name), mode)

        for name, mode in (("locked.png", 0o444), ("locked.obj", 0o444), ("private.png", 0o600),
                           ("shared.ply", 0o664)):
            with self.subTest(name):
                # The shell's verdict, on a file like it.
                make("probe", mode)
                writable = subprocess.run(["sh", "-c", ": > probe"], cwd=self.dir, stderr=subprocess.DEVNULL,
                                          preexec_fn=become_nobody).returncode == 0
                os.unlink(self.path("probe"))
                make(name, mode)
                r = as_nobody(name)
                if writable:
                    self.assertEqual((r.returncode, r.stderr), (0, b""))
                    self.assertNotEqual(self.read(name), b"old")
                else:
                    self.assertEqual(r.returncode, 2)
                    self.assertEqual(r.stderr.decode(), "tessellavoraquinth-snap: cannot write %s: "
                                     "Permission denied\n" % name)
                    self.assertEqual(self.read(name), b"old")
                self.assertEqual(os.stat(self.path(name)).st_mode & 0o777, mode, "its permissions kept")
                self.assertEqual(hidden_files(self.dir), [])
        # Root may write any file, as its shell's ">" does.
        self.ok(*SMALL, "-q", "x*y", "locked.png")
        self.assertEqual(os.stat(self.path("locked.png")).st_mode & 0o777, 0o444)


@unittest.skipUnless(WINDOWS, "Windows' console events")
class ConsoleEvents(SnapCase):
    def test_ctrl_c_leaves_no_temporary_file(self):
        # Wine hands an interrupt to the program as Ctrl+C, a console event;
        # tiny frames, interrupted at varied moments, for about 10 seconds.
        # The program ends as Windows ends one on Ctrl+C (0xC000013A).
        # Wine makes the thread that runs the console handlers inside its
        # handler of the Unix interrupt, on whichever thread took it, which
        # is not safe at every moment (that thread may hold a lock that
        # making a thread needs, as the C library's allocator's): the event
        # is then lost and the program runs on. Such an interrupt is sent
        # again on a deadline (another thread takes it) and counted; a
        # program that outlives three is killed here and the case fails.
        rng, statuses, left, runs, lost = random.Random(1), set(), [], 0, 0
        end = time.monotonic() + 10
        while time.monotonic() < end:
            p = subprocess.Popen(command("-q", "-s", "1x1", "--frames", "10000", "x*y", "f.png"),
                                 cwd=self.dir, env=self.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            try:
                wait_for_file(self.path("f-0000.png"), p)
                time.sleep(rng.uniform(0, 0.05))
                for _ in range(3):
                    p.send_signal(signal.SIGINT)
                    try:
                        statuses.add(p.wait(timeout=20))
                        break
                    except subprocess.TimeoutExpired:
                        lost += 1
                else:
                    self.fail("three interrupts did not end it")
            finally:
                if p.poll() is None:
                    p.kill()
                    p.wait()
            runs += 1
            left.extend(hidden_files(self.dir))
            for name in self.files():
                os.unlink(self.path(name))
        sys.stderr.write("  measured: %d runs, %d interrupts sent again\n" % (runs, lost))
        self.assertEqual(statuses, {0xC000013A & 0xFF}, "each run ended by Ctrl+C")
        self.assertEqual(left, [], "left after %d runs" % runs)


class LargePicture(SnapCase):
    def peak_memory(self, *args):
        """The peak resident bytes of one successful run."""
        p = subprocess.Popen(command("-q", *args), cwd=self.dir, env=self.env)
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual(p.returncode, 0)
        return usage.ru_maxrss * 1024

    def test_memory_stays_near_the_off_screen_buffers(self):
        side = 4096
        extra = self.peak_memory("-s", "%dx%d" % (side, side), STARTUP, "big.png") - \
            self.peak_memory("-s", "1x1", STARTUP, "tiny.png")
        # The off-screen buffer's colour and depth take 8 bytes a pixel;
        # reading the picture back and encoding it take a band of rows, not
        # a whole copy (7 bytes a pixel more).
        self.assertLess(extra / (side * side), 10)
        self.assertEqual(x.read_png(self.path("big.png")).width, side)

    def test_a_transparent_picture_is_streamed_too(self):
        side = 4096
        extra = self.peak_memory("--transparent", "-s", "%dx%d" % (side, side), STARTUP,
                                 "big.png") - \
            self.peak_memory("--transparent", "-s", "1x1", STARTUP, "tiny.png")
        # As above, with an alpha channel in the buffer and the file.
        self.assertLess(extra / (side * side), 10)
        with open(self.path("big.png"), "rb") as f:
            header = f.read(26)
        # IHDR: the width, and colour type 6, RGBA.
        self.assertEqual((int.from_bytes(header[16:20], "big"), header[25]), (side, 6))


    def test_a_large_animation_is_encoded_within_bounded_memory(self):
        # However many cores encode frames, a large picture's frames are
        # encoded a few at a time: a 4096-pixel square is 16.7 million
        # pixels, 67 MB a frame, and a WebP encoder takes some 300 MB.
        side = 4096
        for ending in ("gif", "webp"):
            with self.subTest(ending):
                extra = self.peak_memory("-s", "%dx%d" % (side, side), "--frames", "8", STARTUP,
                                         "big." + ending) - \
                    self.peak_memory("-s", "1x1", "--frames", "8", STARTUP, "tiny." + ending)
                self.assertLess(extra, 1.5e9)
                os.unlink(self.path("big." + ending))


class Animation(SnapCase):
    WAVE = "0.3*sin(5*x+2*t)*cos(3*y)"

    def webp_frame(self, path, number):
        """Frame number (from 1, as webpmux counts) of an animated WebP, as
        dwebp decodes it: RGBA, top row first."""
        still, pam = self.path("frame.webp"), self.path("frame.pam")
        tool("webpmux", "-get", "frame", str(number), path, "-o", still)
        tool("dwebp", still, "-pam", "-o", pam)
        width, height, pixels = read_pam(pam)
        for name in (still, pam):
            os.remove(name)
        return pixels

    def test_gif_and_webp_hold_the_frames_at_their_rate_and_loop_for_ever(self):
        # (ending, --fps or none, each frame's delay as the format's reader reports it)
        cases = [("gif", None, "4"), ("gif", "30", "3"), ("gif", "12.5", "8"),
                 ("webp", None, "40"), ("webp", "30", "33")]
        for ending, fps, delay in cases:
            with self.subTest(ending=ending, fps=fps):
                out = "wave." + ending
                self.ok(*SMALL, "-q", "--frames", "5", *(["--fps", fps] if fps else []),
                        self.WAVE, out)
                self.assertEqual(self.files(), [out], "one file, no numbered pictures")
                if ending == "gif":
                    info = tool(IDENTIFY, "-verbose", self.path(out)).decode()
                    self.assertEqual(len(re.findall(r"^Image:", info, re.M)), 5)
                    self.assertEqual(set(re.findall(r"^  Delay: (\d+)x100$", info, re.M)), {delay})
                    self.assertEqual(set(re.findall(r"^  Iterations: (\d+)$", info, re.M)), {"0"})
                else:
                    info = tool("webpmux", "-info", self.path(out)).decode()
                    self.assertIn("Features present: animation", info)
                    self.assertIn("Loop Count : 0", info)
                    self.assertIn("Number of frames: 5", info)
                    rows = re.findall(r"^ *\d+: +120 +100 .* (\d+) +none +no ", info, re.M)
                    self.assertEqual(rows, [delay] * 5, info)
                os.remove(self.path(out))

    def test_webp_frames_are_the_png_sequence_pixel_for_pixel(self):
        for options in ([], ["--samples", "3", "--transparent", "--colorbar"]):
            with self.subTest(options):
                args = [*SMALL, "-q", "--frames", "4", "-t", "0.5", "--step", "0.25", *options,
                        STARTUP]
                self.ok(*args, "seq.png")
                self.ok(*args, "anim.webp")
                for k in range(4):
                    self.assertEqual(self.webp_frame(self.path("anim.webp"), k + 1),
                                     rgba(self.path("seq-%04d.png" % k)), "frame %d" % k)
                for name in self.files():
                    os.remove(self.path(name))

    def test_gif_frames_keep_the_png_colours_within_the_stated_error(self):
        # The full ramp, lit, at the default size: the most colours a frame
        # gets; smooth edges and a near view add rare blends of them.
        ripples = "x*x-y*y+0.3*sin(8*x+t)"
        for expression, options in ((STARTUP, []), ("x*x-y*y", []), (self.WAVE, []),
                                    (ripples, ["--zoom", "1.5"]),
                                    (ripples, ["--samples", "8", "--zoom", "1.5"])):
            with self.subTest(expression=expression, options=options):
                self.ok("-q", "--frames", "3", *options, expression, "seq.png")
                self.ok("-q", "--frames", "3", *options, expression, "anim.gif")
                for k in range(3):
                    png, gif = rgba(self.path("seq-%04d.png" % k)), rgba(self.path("anim.gif[%d]" % k))
                    self.assertEqual(len(gif), len(png))
                    self.assertLessEqual(largest_difference(gif, png), GIF_MAX_ERROR, "frame %d" % k)

    def test_without_frames_gif_and_webp_hold_one_picture(self):
        png = rgba(self.path("one.png")) if self.ok(*SMALL, STARTUP, "one.png") else None
        self.ok(*SMALL, STARTUP, "one.webp")
        info = tool("webpmux", "-info", self.path("one.webp")).decode()
        self.assertNotIn("animation", info)
        tool("dwebp", self.path("one.webp"), "-pam", "-o", self.path("one.pam"))
        self.assertEqual(read_pam(self.path("one.pam"))[2], png)
        self.ok(*SMALL, STARTUP, "one.gif")
        info = tool(IDENTIFY, "-verbose", self.path("one.gif")).decode()
        self.assertEqual(len(re.findall(r"^Image:", info, re.M)), 1)
        self.assertNotIn("Iterations:", info)

    def test_the_ending_names_the_format(self):
        # (output, the file's first bytes); names without an ending stay PNG.
        cases = [("a.png", b"\x89PNG"), ("A.GIF", b"GIF89a"), ("b.WebP", b"RIFF"),
                 ("plain", b"\x89PNG"), (".hidden", b"\x89PNG"), ("dir.d/plain", b"\x89PNG")]
        os.mkdir(self.path("dir.d"))
        for name, magic in cases:
            with self.subTest(name):
                self.ok(*SMALL, "-q", "x*y", name)
                with open(self.path(name), "rb") as f:
                    self.assertEqual(f.read(len(magic)), magic)


class Looks(SnapCase):
    """--samples, --colorbar and --transparent."""

    def colours(self, pic):
        return {pic.pixel(x, y) for y in range(pic.height) for x in range(pic.width)}

    def test_one_sample_is_the_viewers_picture_byte_for_byte(self):
        for args in ([], ["--perspective", "-t", "2"], ["--frames", "2"]):
            with self.subTest(args):
                self.ok(*SMALL, "-q", *args, STARTUP, "plain.png")
                self.ok(*SMALL, "-q", "--samples", "1", *args, STARTUP, "one.png")
                for plain, one in zip(sorted(f for f in self.files() if f.startswith("plain")),
                                      sorted(f for f in self.files() if f.startswith("one"))):
                    with open(self.path(plain), "rb") as a, open(self.path(one), "rb") as b:
                        self.assertEqual(a.read(), b.read(), one)
                for name in self.files():
                    os.remove(self.path(name))

    def test_more_samples_blend_the_silhouette(self):
        # A flat plane is one lit colour on the background: two colours in
        # all, until samples mix them along the edge.
        sharp = self.picture(*SMALL, "0")
        self.assertEqual(len(self.colours(sharp)), 2)
        background, plane = sharp.pixel(0, 0), sharp.pixel(60, 50)
        smooth = self.picture(*SMALL, "--samples", "4", "0")
        between = [p for p in self.colours(smooth) if p not in (background, plane)]
        self.assertGreater(len(between), 0)
        for p in between:
            self.assertTrue(all(min(b, q) <= c <= max(b, q) for c, b, q in zip(p, background, plane)),
                            "%s is a mix of %s and %s" % (p, background, plane))
        edge = sum(1 for y in range(smooth.height) for x in range(smooth.width)
                   if smooth.pixel(x, y) not in (background, plane))
        self.assertGreater(edge, 30, "the silhouette's pixels, not a stray few")

    def test_the_colour_bar_shows_the_ramp_from_blue_to_red(self):
        pic = self.picture("--colorbar", "-q", "x*x-y*y")
        # The bar's column: the one in the right quarter with most pure ramp colours.
        def ramp_rows(x):
            return [y for y in range(pic.height)
                    if max(pic.pixel(x, y)) == 255 and min(pic.pixel(x, y)) == 0]
        column = max(range(pic.width * 3 // 4, pic.width), key=lambda x: len(ramp_rows(x)))
        rows = ramp_rows(column)
        self.assertGreater(len(rows), pic.height // 2)
        top, bottom = rows[0], rows[-1]
        self.assertEqual(pic.pixel(column, top), (255, 0, 0), "1 at the top")
        self.assertEqual(pic.pixel(column, (top + bottom) // 2), (0, 255, 0), "0 in the middle")
        self.assertEqual(pic.pixel(column, bottom), (0, 0, 255), "-1 at the bottom")
        # The labels beside it: dark ink right of the bar.
        ink = pic.count(column + 1, top - 10, pic.width, bottom + 10, lambda p: max(p) < 100)
        self.assertGreater(ink, 100)
        # The surface is drawn left of the strip, whole: the strip is background
        # but for the bar and its labels.
        self.assertTrue(is_grey(pic.pixel(pic.width - 1, pic.height // 2)))

    def test_transparent_background_has_alpha_0_and_the_surface_is_unchanged(self):
        opaque = rgba(self.path("opaque.png")) if self.ok(*SMALL, STARTUP, "opaque.png") else None
        for name in ("clear.png", "clear.webp"):
            with self.subTest(name):
                self.ok(*SMALL, "--transparent", STARTUP, name)
                if name.endswith(".webp"):
                    tool("dwebp", self.path(name), "-pam", "-o", self.path("clear.pam"))
                    pixels = read_pam(self.path("clear.pam"))[2]
                else:
                    pixels = rgba(self.path(name))
                w, h = 120, 100
                for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
                    self.assertEqual(pixels[4 * (y * w + x) + 3], 0, (x, y))
                surface = [i for i in range(0, len(pixels), 4) if pixels[i + 3] == 255]
                self.assertGreater(len(surface), 500)
                self.assertEqual(set(pixels[i + 3] for i in range(0, len(pixels), 4)), {0, 255},
                                 "one sample: each pixel is surface or background")
                for i in surface:
                    self.assertEqual(pixels[i:i + 4], opaque[i:i + 4])


class Errors(SnapCase):
    # (arguments, status, what the one line on standard error says)
    CASES = [
        ([], 2, r"needs an EXPRESSION and an OUTPUT\.png"),
        (["x*y"], 2, r"needs an EXPRESSION and an OUTPUT\.png"),
        (["x*y", "a.png", "b.png"], 2, r"also got b\.png"),
        (["--bogus", "x*y", "a.png"], 2, r"unknown option --bogus"),
        (["-qz", "x*y", "a.png"], 2, r"unknown option -z"),
        (["--s", "x*y", "a.png"], 2, r"unknown option --s"),  # ambiguous
        (["--perspective=1", "x*y", "a.png"], 2, r"takes no value: --perspective=1"),
        (["--quiet=1", "x*y", "a.png"], 2, r"takes no value: --quiet=1"),
        (["x*y", "a.png", "-t"], 2, r"a value is missing after -t"),
        (["-t", "soon", "x*y", "a.png"], 2, r"-t wants a number, not \"soon\""),
        (["--time", "1e999", "x*y", "a.png"], 2, r"--time wants a number"),
        (["--time", "-1e999", "x*y", "a.png"], 2, r"--time wants a number"),
        (["-t", "1001", "x*y", "a.png"], 2, r"-t wants a number from -1000 to 1000, not 1001"),
        (["--spin", "nan", "x*y", "a.png"], 2, r"--spin wants a number"),
        (["--tilt", "-60deg", "x*y", "a.png"], 2, r"--tilt wants a number"),
        (["--zoom", "0", "x*y", "a.png"], 2, r"--zoom wants a number from 0\.01 to 100"),
        (["--step", "", "x*y", "a.png"], 2, r"--step wants a number"),
        (["-s", "100", "x*y", "a.png"], 2, r"--size wants WIDTHxHEIGHT"),
        (["-s", "0x10", "x*y", "a.png"], 2, r"--size wants WIDTHxHEIGHT, each 1\.\.8192"),
        (["-s", "10x10x", "x*y", "a.png"], 2, r"--size wants"),
        (["-s", "9000x10", "x*y", "a.png"], 2, r"--size wants"),
        (["-s", "+10x10", "x*y", "a.png"], 2, r"--size wants"),
        (["--frames", "0", "x*y", "a.png"], 2, r"--frames wants a whole number from 1 to 10000"),
        (["--frames", "2.5", "x*y", "a.png"], 2, r"--frames wants"),
        (["x*y", ""], 2, r"the OUTPUT path is empty"),
        (["x*y", "missing/a.png"], 2, r"cannot write missing/a\.png: No such file or directory"),
        (["x*y", "plain/a.png"], 2, r"cannot write plain/a\.png: Not a directory"),
        (["x*y", "folder"], 2, r"cannot write folder: Is a directory"),
        (["x*y", "folder/"], 2, r"cannot write folder/: Is a directory"),
        (["x*y", "n" * 252 + ".png"], 2, r"cannot write n+\.png: File name too long"),
        (["--frames", "3", "x*y", "missing/seq.png"], 2, r"cannot write missing/seq-0000\.png"),
        (["--frames", "3", "x*y", "missing/anim.gif"], 2, r"cannot write missing/anim\.gif"),
        (["--frames", "3", "x*y", "missing/anim.webp"], 2, r"cannot write missing/anim\.webp"),
        # An ending the command cannot write: no PNG under another name.
        (["x*y", "a.jpg"], 2, r"cannot write a\.jpg: the command writes \.png, \.gif, \.webp, \.svg, \.pdf, \.obj, \.ply and \.stl"),
        (["x*y", "a.JPEG"], 2, r"cannot write a\.JPEG: the command writes"),
        (["--frames", "2", "x*y", "a.tif"], 2, r"cannot write a\.tif: the command writes"),
        (["x*y", "run.2"], 2, r"cannot write run\.2: the command writes"),
        (["x*y", "a.png."], 2, r"cannot write a\.png\.: the command writes"),
        (["--fps", "10", "x*y", "a.gif"], 2, r"--fps is for an animation"),
        (["--fps", "10", "--frames", "2", "x*y", "a.png"], 2, r"--fps is for an animation"),
        (["--fps", "0", "--frames", "2", "x*y", "a.gif"], 2, r"--fps wants a number from 0\.1 to 50"),
        (["--fps", "51", "--frames", "2", "x*y", "a.gif"], 2, r"--fps wants a number from 0\.1 to 50"),
        (["--samples", "0", "x*y", "a.png"], 2, r"--samples wants a whole number from 1 to 8"),
        (["--samples", "9", "x*y", "a.png"], 2, r"--samples wants a whole number from 1 to 8"),
        (["--transparent", "x*y", "a.gif"], 2, r"--transparent needs an OUTPUT\.png, OUTPUT\.webp, OUTPUT\.svg or OUTPUT\.pdf"),
        # Standard output in another format than its own.
        (["x*y", "-.gif"], 2, r"cannot write -\.gif: standard output is the OUTPUT -, and it takes PNG only"),
        (["x*y", "-.WEBP"], 2, r"cannot write -\.WEBP: standard output is the OUTPUT -"),
        (["-q", "x*y", "-.obj"], 2, r"cannot write -\.obj: standard output is the OUTPUT -"),
        (["x*y", "-.jpg"], 2, r"unknown option -\."),
        # A folder's name cannot number files, as it cannot name one.
        (["--frames", "2", "x*y", "."], 2, r"cannot write \.: Is a directory"),
        (["--frames", "2", "x*y", "folder/"], 2, r"cannot write folder/: Is a directory"),
        # Standard output takes PNG alone.
        (["--fps", "10", "--frames", "2", "x*y", "-"], 2, r"--fps is for an animation"),
        (["-q", "--colorbar", "-s", "20x100", "x*y", "a.png"], 2, r"--colorbar needs a picture wider"),
    ]

    def expect_error(self, args, status, pattern, env=None):
        before = self.files()
        r = self.snap(*args, env=env)
        self.assertEqual(r.returncode, status, r.stderr)
        err = r.stderr.decode()
        self.assertRegex(err, r"\Atessellavoraquinth-snap: [^\n]*" + pattern + r"[^\n]*\n\Z")
        self.assertEqual(self.files(), before, "nothing written, nothing left behind")
        return r

    def test_bad_options_and_outputs_give_one_line_and_status_2(self):
        os.mkdir(self.path("folder"))
        with open(self.path("plain"), "w") as f:
            f.write("a file, not a folder")
        for args, status, pattern in self.CASES:
            with self.subTest(args):
                r = self.expect_error(args, status, pattern)
                if not pattern.startswith("cannot write"):
                    self.assertEqual(r.stdout, b"", "a bad command line compiles nothing")

    def test_an_expression_that_does_not_compile_prints_the_compilers_lines(self):
        # The compiler's own lines on standard output, as the viewer prints
        # them; the reason in plain English on standard error, as --check
        # gives it.
        cases = [
            ("(x", b"SetExp->\nError!-->Not corresponding bracket\n"
                   b"Error!-->Cannot interprit this expression : (x\n",
             r'"\(x" does not compile: its brackets do not pair up; nothing written'),
            ("x*z", "SetExp->\nz x * \n次のオペランドを解釈できませんでした:z\n".encode("cp932"),
             r'"x\*z" does not compile: x, y, t and PI are its only names, not z; nothing written'),
            ("pi*x", "SetExp->\nx pi * \n次のオペランドを解釈できませんでした:pi\n".encode("cp932"),
             r"x, y, t and PI are its only names, not pi; nothing written"),
            ("", b"SetExp->\n", r'"" does not compile: it is empty; nothing written'),
        ]
        for text, lines, reason in cases:
            with self.subTest(text):
                r = self.expect_error([text, "a.png"], 2, reason)
                self.assertEqual(r.stdout, lines)
        # Quiet silences the compiler, not the error.
        r = self.expect_error(["-q", "(x", "a.png"], 2, r"its brackets do not pair up; nothing written")
        self.assertEqual(r.stdout, b"")

    @unittest.skipIf(WINDOWS, "glvnd's EGL vendor list is Linux's")
    def test_no_egl_gives_one_line_and_status_1(self):
        # glvnd finds no EGL vendor library at all.
        env = dict(self.env, __EGL_VENDOR_LIBRARY_FILENAMES="/nonexistent/egl_vendor.json")
        self.expect_error(["x*y", "a.png"], 1, r"no off-screen OpenGL through Mesa's EGL: ",
                          env=env)


@unittest.skipUnless(WINDOWS and LINUX_SNAP, "set LINUX_SNAP to the Linux build to compare the Windows build with")
class SameAsLinux(SnapCase):
    """The Windows build's pictures are the Linux build's, pixel for pixel."""

    def differing_pixels(self, a, b):
        """What ImageMagick's compare counts as different pixels (AE)."""
        r = subprocess.run(["/usr/bin/compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                           timeout=120)
        self.assertIn(r.returncode, (0, 1), r.stderr)
        return float(r.stderr.split()[0])

    def test_pictures_equal_the_linux_builds(self):
        cases = [["sin(x)"], [STARTUP], ["x*x-y*y"],
                 ["--perspective", "-t", "2", "--spin", "75", "--tilt", "-20", "--zoom", "2", STARTUP],
                 ["--samples", "4", "0.3*sin(5*x+2*t)*cos(3*y)"], ["--transparent", STARTUP],
                 ["--colorbar", "-s", "300x200", "x*y"]]
        for args in cases:
            with self.subTest(args):
                self.ok("-q", *args, "windows.png")
                linux = subprocess.run([LINUX_SNAP, "-q", *args, self.path("linux.png")],
                                       capture_output=True, timeout=120)
                self.assertEqual(linux.returncode, 0, linux.stderr)
                self.assertEqual(self.differing_pixels(self.path("windows.png"), self.path("linux.png")), 0)


@functools.lru_cache(maxsize=None)
def listed_options():
    """--list-options: {"--time": ("-t", "number"), "--spin": ("", "number"), ...}."""
    out = run_captured(command("--list-options"), check=True, timeout=60).stdout.decode()
    options = {}
    for line in out.splitlines():
        name, letter, value = line.split(" ")
        options[name] = ("" if letter == "-" else letter, value)
    return options


def listed_forms():
    """The listed options as option_forms gives them."""
    return sorted((letter[1:], name[2:]) for name, (letter, _) in listed_options().items())


@unittest.skipIf(WINDOWS, "the bash completion is the Linux install's")
class Completion(unittest.TestCase):
    """The bash completion as bash runs it for a word typed so far, in a
    folder with files in it."""
    SCRIPT = os.path.join(ROOT, "snap", "cli", "tessellavoraquinth-snap.bash")

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="snap-completion-")
        self.addCleanup(shutil.rmtree, self.dir)
        for name in ("wave.png", "-t", "10x10"):
            open(os.path.join(self.dir, name), "w").close()

    def complete(self, *words):
        script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '
                  '_tessellavoraquinth_snap; printf "%s\\n" "${COMPREPLY[@]}"')
        out = subprocess.run(["bash", "-c", script, "bash", self.SCRIPT, SNAP, *words], cwd=self.dir,
                             capture_output=True, check=True, timeout=60).stdout.decode()
        return [w for w in out.splitlines() if w]

    def test_options_come_from_the_programs_list(self):
        listed = [w for name, (letter, _) in listed_options().items() for w in (name, letter) if w]
        self.assertEqual(sorted(self.complete("-")), sorted(listed), "every option, no other")
        self.assertEqual(listed_forms(), help_options(), "the help's options")
        for words, offered in ((["--fr"], ["--frames"]), (["x*y", "--sa"], ["--samples"]),
                               (["--colorbar", "--q"], ["--quiet"]),
                               # After "--", the file named -t, not the option.
                               (["--", "x*y", "-"], ["-t"])):
            with self.subTest(words):
                self.assertEqual(self.complete(*words), offered)

    def test_file_names_for_the_output_alone(self):
        files = ["-t", "10x10", "wave.png"]
        # (words typed, what is offered)
        cases = [([""], []), (["x*y", ""], files), (["x*y", "w"], ["wave.png"]), (["x*y", "a.png", ""], []),
                 (["-q", "x*y", ""], files), (["--frames=2", "x*y", ""], files), (["--", "-x", ""], files),
                 (["-t", "1", "x*y", ""], files), (["-qt", "1", "x*y", ""], files), (["-qt1", "x*y", ""], files),
                 (["--fr", "2", "x*y", ""], files)]
        # Every option that takes a value: nothing after it, abbreviated or not.
        for name, (letter, value) in listed_options().items():
            if value != "none":
                cases += [([name, ""], []), ([name, "x*y", ""], []), ([name[:-1], ""], [])]
                if letter:
                    cases += [([letter, ""], []), (["-q" + letter[1], ""], [])]
        for words, offered in cases:
            with self.subTest(words):
                self.assertEqual(sorted(self.complete(*words)), offered)


class Documentation(unittest.TestCase):
    def test_readme_and_manual_document_each_option_once_and_no_other(self):
        program = listed_forms()
        self.assertIn(("h", "help"), program)
        for name, documented in (("README.md", readme_options()),
                                 ("man/tessellavoraquinth-snap.1", man_options())):
            with self.subTest(name):
                self.assertEqual(documented, program)

    def test_readme_and_manual_state_the_default_size_the_program_uses(self):
        size = "%dx%d" % default_size()
        for name in ("README.md", "man/tessellavoraquinth-snap.1"):
            with open(os.path.join(ROOT, name), encoding="utf-8") as f:
                stated = re.findall(r"default\s+(\d+x\d+)", f.read())
            with self.subTest(name):
                self.assertEqual(stated, [size])


if __name__ == "__main__":
    if not SNAP:
        sys.exit("set SNAP to the picture command's path")
    unittest.main(verbosity=2)
