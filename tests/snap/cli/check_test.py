"""The picture command's --check as a user runs it: how a table of texts is
read (chains of - and /, ^ chains, signs, functions, the user's own
brackets), and the plain English reason of each text that does not
compile; no file is ever written."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from snap_test import SNAP, SnapCase  # noqa: E402

WARNING = ("warning: %s is read %s, from the right; for the usual left-to-right reading "
           "write %s")


class Check(SnapCase):
    # (text, as read, postfix, variables, [(chain, as read, usual text)])
    READ = [
        ("1-x^2-y^2", "1-((x^2)-(y^2))", "2 y ^ 2 x ^ - 1 -", "x y",
         [("1-x^2-y^2", "1-((x^2)-(y^2))", "(1-x^2)-y^2")]),
        ("8/4/2", "8/(4/2)", "2 4 / 8 /", "none", [("8/4/2", "8/(4/2)", "(8/4)/2")]),
        ("x-y-t-1", "x-(y-(t-1))", "1 t - y - x -", "x y t",
         [("x-y-t-1", "x-(y-(t-1))", "((x-y)-t)-1")]),
        ("x-y+t", "x-(y+t)", "t y + x -", "x y t", [("x-y+t", "x-(y+t)", "(x-y)+t")]),
        ("x/y/t*x", "(x/(y/t))*x", "x t y / x / *", "x y t",
         [("x/y/t*x", "(x/(y/t))*x", "((x/y)/t)*x")]),
        # The same value either way: no warning.
        ("x+y-t", "x+(y-t)", "t y - x +", "x y t", []),
        ("8/4*2", "(8/4)*2", "2 4 8 / *", "none", []),
        ("x*y/t", "x*(y/t)", "t y / x *", "x y t", []),
        # ^ groups from the right, as in mathematics: no warning.
        ("x^2^3", "x^(2^3)", "3 2 ^ x ^", "x", []),
        ("-x^2", "-(x^2)", "2 x ^ -", "x", []),
        ("2*-x-1", "(2*(-x))-1", "1 x - 2 * -", "x", []),
        # The user's brackets stand.
        ("(1-x^2)-y^2", "(1-(x^2))-(y^2)", "2 y ^ 2 x ^ 1 - -", "x y", []),
        ("1-(x-y)", "1-(x-y)", "y x - 1 -", "x y", []),
        # Blanks go, chains inside brackets and calls are their own.
        (" 1 - x - y ", "1-(x-y)", "y x - 1 -", "x y", [("1-x-y", "1-(x-y)", "(1-x)-y")]),
        ("sin(1-x-y)/2/t", "sin(1-(x-y))/(2/t)", "t 2 / y x - 1 - sin /", "x y t",
         [("sin(1-x-y)/2/t", "sin(1-(x-y))/(2/t)", "(sin(1-x-y)/2)/t"),
          ("1-x-y", "1-(x-y)", "(1-x)-y")]),
        ("sin(10*sqrt(x*x+y*y)-2.0*t)*0.1", "sin((10*sqrt((x*x)+(y*y)))-(2.0*t))*0.1",
         "0.1 t 2.0 * y y * x x * + sqrt 10 * - sin *", "x y t", []),
        ("PI", "PI", "PI", "none", []),
    ]

    def test_a_table_of_texts_as_the_compiler_reads_them(self):
        for text, read, postfix, variables, warnings in self.READ:
            with self.subTest(text):
                r = self.ok("--check", "--", text)
                lines = ["expression: " + text, "reads:      " + read,
                         "postfix:    " + postfix, "variables:  " + variables]
                lines += [WARNING % w for w in warnings]
                self.assertEqual(r.stdout.decode("utf-8"), "".join(l + "\n" for l in lines))
        self.assertEqual(self.files(), [])

    def test_the_postfix_is_the_compilers_own_line(self):
        for text, _, postfix, _, _ in self.READ:
            with self.subTest(text):
                compiled = self.ok("--", text, "a.obj").stdout.decode().splitlines()[1]
                self.assertEqual(compiled, postfix + " ")

    # (text, the reason after 'does not compile: ')
    ERRORS = [
        ("sin(x", "its brackets do not pair up"),
        ("(x", "its brackets do not pair up"),
        ("x*(y", "its brackets do not pair up"),
        ("x*sin(y)z", "a call's brackets are followed by text with no operator between, "
                      "in sin(y)z"),
        ("x*", "an operator has no operand on one side"),
        ("(x)y", "a bracketed part is followed by text with no operator between"),
        ("sin(x)y", "a call's brackets are followed by text with no operator between"),
        ("sin()", "a function is called with nothing in its brackets"),
        ("foo(x)", "it calls no function the language has (abs exp sin cos sqrt log floor)"),
        ("x*z", "x, y, t and PI are its only names, not z"),
        ("1" + "0" * 400, "a number is too large for a double"),
        ("x+()", "a pair of brackets holds nothing"),
        ("sin(())", "a pair of brackets holds nothing"),
        ("", "it is empty"),
        ("   ", "it is empty"),
        # An operand left empty is named by its operator.
        ("x-", "nothing follows the -, which needs an operand after it"),
        ("-", "nothing follows the -, which needs an operand after it"),
        ("x*-", "nothing follows the -, which needs an operand after it"),
        ("x*y+", "nothing follows the +, which needs an operand after it"),
        ("(x-)*2", "nothing follows the -, which needs an operand after it, in x-"),
    ]

    def test_a_text_that_does_not_compile_gives_its_reason_and_status_2(self):
        for text, reason in self.ERRORS:
            with self.subTest(text[:40]):
                r = self.snap("--check", "--", text, "a.obj")
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                err = r.stderr.decode("ascii")  # plain English, no Shift-JIS
                self.assertTrue(err.startswith('tessellavoraquinth-snap: "%s" does not compile: '
                                               % text), err[:200])
                self.assertTrue(err.endswith(": " + reason + "\n"), err[-200:])
        self.assertEqual(self.files(), [])

    def test_control_bytes_are_escaped_so_the_error_is_one_line(self):
        r = self.snap("--check", "--", "x\ny\t\x01")
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr, b'tessellavoraquinth-snap: "x\\ny\\t\\x01" does not compile: '
                                   b"x, y, t and PI are its only names, not x\\ny\\t\\x01\n")

    def test_a_number_the_compiler_reads_only_the_front_of_is_warned_about(self):
        # The compile is as ever: the value is what strtod reads.
        cases = [
            ("2(x)", "2(x)", ["2(x) is read as the number 2; the compiler leaves out (x)"]),
            ("1..2*x", "1..2*x", ["1..2 is read as the number 1.; the compiler leaves out .2"]),
            ("x+.-1.2.3", "x+(.-1.2.3)", [". is read as the number 0; the compiler leaves out .",
                                          "1.2.3 is read as the number 1.2; the compiler leaves out .3"]),
            ("2(\n)", "2(\\n)", ["2(\\n) is read as the number 2; the compiler leaves out (\\n)"]),
            ("2.50", "2.50", []),
        ]
        for text, read, warnings in cases:
            with self.subTest(text):
                lines = self.ok("--check", "--", text).stdout.decode("ascii").splitlines()
                self.assertEqual(lines[1], "reads:      " + read)
                self.assertEqual(lines[4:], ["warning: " + w for w in warnings])

    def test_a_text_deeper_than_the_reading_shows_compiles_with_its_postfix(self):
        # The compiler has no depth limit; the reading shows 500 levels.
        text = "(" * 600 + "x" + ")+x" * 600
        r = self.ok("--check", "--", text)
        lines = r.stdout.decode("ascii").splitlines()
        self.assertEqual(lines[:2], ["expression: " + text, "reads:      (nested too deeply to show)"])
        compiled = self.ok("--", text, "a.obj").stdout.decode().splitlines()[1]
        self.assertEqual(lines[2], "postfix:    " + compiled.rstrip(" "))
        self.assertEqual(lines[3:], ["variables:  x"])

    def test_a_64_kib_text_is_checked_without_running_out_of_stack(self):
        # Each shape nests as deep as 64 KiB allows: bracketed sums, signs,
        # a ^ chain, a - chain, calls.
        size = 64 * 1024
        texts = {
            "sums": "(x+" * (size // 4 - 1) + "y" + ")" * (size // 4 - 1),
            "signs": "-(" * (size // 3 - 1) + "y" + ")" * (size // 3 - 1),
            "powers": "x^" * (size // 2 - 1) + "t",
            "differences": "x-" * (size // 2 - 1) + "1",
            "calls": "sin(" * (size // 5 - 1) + "x" + ")" * (size // 5 - 1),
        }
        for shape, text in texts.items():
            with self.subTest(shape):
                self.assertLessEqual(len(text), size)
                r = self.ok("-q", "--check", "--", text)
                lines = r.stdout.decode("ascii").splitlines()
                self.assertEqual(lines[1], "reads:      (nested too deeply to show)")
                self.assertTrue(lines[2].startswith("postfix:    "))
        self.assertEqual(self.files(), [])

    def test_output_is_optional_and_never_written(self):
        self.ok("--check", "x*y")
        self.ok("--check", "x*y", "a.png")
        self.ok("x*y", "a.stl", "--check", "--solid", "5")
        self.assertEqual(self.files(), [])
        r = self.snap("--check")
        self.assertEqual(r.returncode, 2)
        self.assertIn(b"needs an EXPRESSION", r.stderr)


if __name__ == "__main__":
    if not SNAP:
        sys.exit("set SNAP to the picture command's path")
    unittest.main(verbosity=2)
