#!/usr/bin/env python3
"""The program under Wayland: weston's headless compositor (its screenshooter
needs --debug), the program on Qt's Wayland platform with no X display to
fall back to, and the board read from the compositor's own screenshot.

    python3 wayland.py --program build/test/life [--artifacts DIR]

weston's headless backend has no input devices and offers no way to inject
input, so this test checks that the window opens and that the board draws
with its grid; it sends no keys or clicks."""

import argparse
import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display import SCALE, start_process, stop_process, wait_until  # noqa: E402
from image import Image  # noqa: E402
from model import BLACK, MAIN_TITLE, WHITE  # noqa: E402


def fail(message):
    print("FAIL wayland: " + message, flush=True)
    sys.exit(1)


def start_weston(runtime):
    socket = "life-wayland-%d" % os.getpid()
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    weston = start_process(["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                            "--socket=" + socket, "--width=1280", "--height=1024", "--idle-time=0"],
                           env=env, stderr=open(os.path.join(runtime, "weston.log"), "wb"))
    if not wait_until(lambda: os.path.exists(os.path.join(runtime, socket)) or weston.poll() is not None,
                      15 * SCALE):
        fail("weston made no socket (see weston.log)")
    if weston.poll() is not None:
        fail("weston ended at start: " + open(os.path.join(runtime, "weston.log")).read()[-2000:])
    return weston, dict(env, WAYLAND_DISPLAY=socket)


def catches_usr1(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("SigCgt:"):
                    return int(line.split()[1], 16) & (1 << (signal.SIGUSR1 - 1))
    except OSError:
        return False
    return False


def snapshot(process, path):
    if not catches_usr1(process.pid):
        return None  # not yet: the signal would end it
    if os.path.exists(path):
        os.unlink(path)
    process.send_signal(signal.SIGUSR1)
    if wait_until(lambda: os.path.exists(path), 3 * SCALE):
        with open(path) as source:
            return json.load(source)
    return None


def screenshot(env, folder):
    for old in glob.glob(os.path.join(folder, "wayland-screenshot*.png")):
        os.unlink(old)
    subprocess.run(["weston-screenshooter"], env=env, cwd=folder, timeout=30 * SCALE, capture_output=True)
    shots = glob.glob(os.path.join(folder, "wayland-screenshot*.png"))
    if not shots:
        return None, None
    ppm = subprocess.run(["convert", shots[0], "-depth", "8", "ppm:-"], capture_output=True, timeout=30).stdout
    return Image.from_ppm(ppm), shots[0]


def find_grid_row(image):
    """(x, y) of the start of the longest run of 'five white, one black' along some row."""
    best = (0, None)
    for y in range(image.height):
        x = 0
        while x < image.width - 12:
            count = 0
            start = x
            while (x + 6 <= image.width and all(image.pixel(x + k, y) == WHITE for k in range(5))
                   and image.pixel(x + 5, y) == BLACK):
                count += 1
                x += 6
            if count > best[0]:
                best = (count, (start, y))
            x = x + 1 if count == 0 else x
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", default=os.path.join(tempfile.gettempdir(), "life-window-artifacts"))
    args = parser.parse_args()
    for tool in ("weston", "weston-screenshooter", "convert"):
        if shutil.which(tool) is None:
            fail("missing tool: %s (scripts/install-deps test)" % tool)
    runtime = tempfile.mkdtemp(prefix="life-wayland-")
    os.chmod(runtime, 0o700)
    weston = program = None
    try:
        weston, env = start_weston(runtime)
        inspect = os.path.join(runtime, "inspect.json")
        program_env = dict(env, QT_QPA_PLATFORM="wayland", LIFE_INSPECT_FILE=inspect, HOME=runtime)
        program = start_process([os.path.abspath(args.program)], env=program_env, cwd=runtime,
                                stderr=open(os.path.join(runtime, "life.log"), "wb"))

        def main_window():
            if program.poll() is not None:
                fail("the program ended with code %s under Wayland: %s"
                     % (program.returncode, open(os.path.join(runtime, "life.log")).read()[-2000:]))
            seen = snapshot(program, inspect)
            for window in (seen or {}).get("windows", []):
                if window.get("kind") == "main" and window.get("visible") and window.get("title", "").startswith(MAIN_TITLE):
                    return window
            return None
        window = wait_until(main_window, 30 * SCALE, interval=0.3)
        if not window:
            fail("the main window never showed")
        client = window["client"]
        if (client["width"], client["height"]) != (719, 719):
            fail("the board is %s x %s, not 719 x 719" % (client["width"], client["height"]))

        # The compositor's picture: the whole board with its grid, 119 lines each way 6 pixels apart.
        found = [None]

        def drawn():
            image, path = screenshot(env, runtime)
            if image is None:
                return False
            count, start = find_grid_row(image)
            found[0] = (image, path, count, start)
            return count >= 119
        if not wait_until(drawn, 20 * SCALE, interval=0.5):
            image, path, count, start = found[0] or (None, None, 0, None)
            if path:
                os.makedirs(args.artifacts, exist_ok=True)
                shutil.copy(path, os.path.join(args.artifacts, "wayland-board.png"))
            fail("the screenshot shows no board with its grid (longest run of cells: %d at %s)" % (count, start))
        image, shot, count, (x, y) = found[0]
        # Down a column near the right edge: the Statistics window may lie over the left of the board.
        x += 6 * (count - 10)
        # Down that column near the board's right edge, the longest run of cells: the Statistics
        # window may lie over the left of the board, so the row found may be low on it.
        down = 0
        top = 0
        while top < image.height - 6:
            run = 0
            row_of_cells = top
            while (row_of_cells + 6 <= image.height
                   and all(image.pixel(x, row_of_cells + k) == WHITE for k in range(5))
                   and image.pixel(x, row_of_cells + 5) == BLACK):
                run += 1
                row_of_cells += 6
            down = max(down, run)
            top = row_of_cells if run else top + 1
        if down < 100:
            os.makedirs(args.artifacts, exist_ok=True)
            shutil.copy(shot, os.path.join(args.artifacts, "wayland-board.png"))
            fail("down the board only %d cells with their lines from %s" % (down, (x, y)))
        print("PASS wayland: the window opened and the board drew %d cells across and %d down with even lines"
              % (count, down), flush=True)
        return 0
    finally:
        stop_process(program)
        stop_process(weston)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
