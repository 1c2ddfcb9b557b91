#!/usr/bin/env python3
"""One of the program's texts, as text/messages.h (or text/snap_messages.h)
declares it, for the scripts and tests that look for it on a screen or in a
log. Only one-line plain-ASCII texts are read: a text with escapes holds
bytes (Shift-JIS, tabs) that a window title or a log line cannot be matched
with as written.

Usage: python3 scripts/program_text.py NAME    (e.g. kWindowTitle)
prints the text and a newline; exits 1 when NAME is not declared or its text
is not plain ASCII."""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADERS = ("text/messages.h", "text/snap_messages.h")

DECLARATION = re.compile(r"\s*inline constexpr char (\w+)\[\] =(.*)$")
# Printable ASCII but the quote and the backslash: no escapes to undo.
PLAIN = re.compile(r'\s*"([ !#-\[\]-~]*)";\s*(//.*)?$')


def program_text(name):
    """The text of the constant name; LookupError when no header declares
    it, ValueError when its text is not one line of plain ASCII."""
    for header in HEADERS:
        with open(os.path.join(ROOT, header), encoding="utf-8", errors="surrogateescape") as f:
            for line in f:
                found = DECLARATION.match(line)
                if not found or found.group(1) != name:
                    continue
                plain = PLAIN.match(found.group(2))
                if not plain:
                    raise ValueError("%s in %s is not one line of plain ASCII (escapes, "
                                     "other bytes or a literal over several lines)" % (name, header))
                return plain.group(1)
    raise LookupError("no text %s in %s" % (name, " or ".join(HEADERS)))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: program_text.py NAME\n")
        return 2
    try:
        text = program_text(argv[1])
    except (LookupError, ValueError) as e:
        sys.stderr.write("program_text: %s\n" % e.args[0])
        return 1
    sys.stdout.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
