"""How fast the web page starts and draws, and how big it is: in Debian's
chromium, headless with SwiftShader, on this machine. Prints figures; it
asserts nothing about time. Needs SITE."""
import gzip
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import Browser  # noqa: E402

SITE = os.environ["SITE"]
RUNS = 5


def gzipped(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def main():
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "..", "web", "serve.py"), SITE],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    browser = Browser()
    try:
        starts, firsts, fps = [], [], []
        for _ in range(RUNS):
            browser.navigate("about:blank")
            browser.wait_for("location.href === 'about:blank'", 10)
            browser.navigate(url)
            browser.wait_for("window.tvFirstFrameMs !== undefined", 30, "the first frame")
            starts.append(browser.eval(
                "window.tvConsoleTimes[window.tvConsoleBytes.findIndex("
                "b => new TextDecoder().decode(b) === 'Enter GUI Loop \\n')]"))
            firsts.append(browser.eval("window.tvFirstFrameMs"))
            # The viewer's own count, as its overlay shows it, while playing.
            for _ in range(4):
                time.sleep(1.0)
                shown = browser.eval("window.tvOverlayText.find(s => s.startsWith('FPS'))") or ""
                if ":" in shown:
                    fps.append(float(shown.split(":")[1]))
    finally:
        browser.close()
        server.terminate()
        server.wait()
    print(f"web: navigation to 'Enter GUI Loop': median {statistics.median(starts):.0f} ms "
          f"(of {RUNS}: {', '.join(f'{s:.0f}' for s in starts)})")
    print(f"web: navigation to the first frame: median {statistics.median(firsts):.0f} ms")
    print(f"web: frames per second while playing (the viewer's own count, 500x500 canvas): "
          f"median {statistics.median(fps):.1f}, lowest {min(fps):.1f}")
    js = gzipped(os.path.join(SITE, "tessellavoraquinth.js"))
    wasm = gzipped(os.path.join(SITE, "tessellavoraquinth.wasm"))
    site = sum(gzipped(os.path.join(SITE, f)) for f in os.listdir(SITE))
    print(f"web: gzipped .wasm {wasm / 1024:.0f} KiB + .js {js / 1024:.0f} KiB = {(wasm + js) / 1024:.0f} KiB; "
          f"whole site {site / 1024:.0f} KiB")


if __name__ == "__main__":
    main()
