#!/usr/bin/env python3
"""The Windows picture command's console lines under Wine, against the Linux
build's: redirected, standard output and standard error carry the Linux
bytes, one WriteFile a line (Wine's trace of WriteFile); on a console (a
terminal, which Wine makes the program's console) the compiler's Shift-JIS
lines and a file's Japanese name show as Japanese.
Usage: console_lines.py WINE_RUN WINDOWS_SNAP LINUX_SNAP"""
import os
import pty
import re
import subprocess
import sys
import tempfile

wine_run, windows_snap, linux_snap = sys.argv[1:4]
failures = 0


def check(what, ok, detail=""):
    global failures
    print(("ok    " if ok else "FAIL  ") + what + ("" if ok else "\n      " + detail))
    failures += not ok


def lines(data):
    return [line + b"\n" for line in data.split(b"\n")[:-1]] + ([data.rsplit(b"\n", 1)[-1]] if not data.endswith(b"\n") and data else [])


def writes_per_thread(trace):
    """WriteFile's byte counts, thread by thread, from Wine's trace."""
    threads = {}
    for m in re.finditer(rb"^([0-9a-f]+):trace:file:WriteFile \S+ \S+ (\d+) ", trace, re.M):
        threads.setdefault(m.group(1), []).append(int(m.group(2)))
    return threads


def contains(sequence, part):
    return any(sequence[i:i + len(part)] == part for i in range(len(sequence) - len(part) + 1))


# An unknown name: the compiler's Japanese message on standard output, or on
# standard error while the picture goes to standard output.
with tempfile.TemporaryDirectory() as tmp:
    for output in ("picture.png", "-"):
        args = ["qq", os.path.join(tmp, output) if output != "-" else "-"]
        linux = subprocess.run([linux_snap] + args, capture_output=True)
        windows = subprocess.run([wine_run, windows_snap, "qq", output], capture_output=True, cwd=tmp)
        check(f"'{output}': standard output and error are the Linux program's bytes",
              windows.stdout == linux.stdout and windows.stderr == linux.stderr,
              f"{windows.stdout!r} {windows.stderr!r} against {linux.stdout!r} {linux.stderr!r}")
        env = dict(os.environ, WINEDEBUG="trace+file")
        trace = subprocess.run([wine_run, windows_snap, "qq", output], capture_output=True, env=env,
                               cwd=tmp).stderr
        want = [len(l) for l in lines(linux.stdout) + lines(linux.stderr)]
        threads = writes_per_thread(trace)
        check(f"'{output}': one WriteFile a line ({want})",
              any(contains(sizes, want) for sizes in threads.values()),
              f"writes by thread: {threads}")


def on_console(args):
    """What the program shows on a terminal Wine makes its console."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["LANG"] = "C.UTF-8"
        os.execv(wine_run, [wine_run, windows_snap] + args)
    shown = b""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.waitpid(pid, 0)
    return shown.decode("utf-8", "replace")


linux = subprocess.run([linux_snap, "qq", "/nonexistent/picture.png"], capture_output=True)
japanese = [l.decode("cp932") for l in lines(linux.stdout) if any(b >= 0x80 for b in l)]
shown = on_console(["qq", "picture.png"])
check("on a console the compiler's Shift-JIS line shows as Japanese",
      bool(japanese) and all(j.strip() in shown for j in japanese), f"{japanese} in {shown!r}")
name = "\u65e5\u672c\u8a9e"  # three kanji: Japanese
shown = on_console(["x", f"Z:/nonexistent/{name}/picture.png"])
check("on a console a file's Japanese name in an error line shows as Japanese",
      f"{name}/picture.png" in shown, shown)
sys.exit(1 if failures else 0)
