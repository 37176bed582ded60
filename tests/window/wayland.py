#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program under Wayland, on weston, with no X display to fall back to.

    python3 wayland.py --program build/test/life --compositor headless|nested|nested-scroll [--artifacts DIR]

headless: weston's headless backend (its screenshooter needs --debug). It has
    no input devices, so this checks that the window opens and that the board
    draws with its grid, read from the compositor's own screenshot.
nested: weston's X11 backend, its output a window on a private Xvfb. xdotool's
    keys and clicks on that display reach weston, which hands them to the
    program, and the Xvfb's root window is the screenshot. This checks that a
    click places a cell, that the pointer's moves reach the Statistics window,
    that the pointer keys move the program's own pointer cell (Wayland does
    not let a program move the system pointer), outlined on the board, and
    that Z places there, that a real move takes the outline away, and that
    Enter and Esc start and stop a run.
nested-scroll: on the same nested output, the scroll probe of the layer
    (tests/window/helpers/scroll_probe.cpp): its bars and the wheel."""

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
from display import (SCALE, Display, end_on_signals, remove_folder, start_process, stop_all,  # noqa: E402
                     stop_process, temporary_folder, wait_until)
from image import Image, pixels_of  # noqa: E402
from model import BLACK, LIVE, MAIN_TITLE, POINTER_OUTLINE, STATISTICS_TITLE, WHITE  # noqa: E402

IDC_GENERATION, IDC_POPULATION, IDC_MODE_TEXT, IDC_CURSOR_X, IDC_CURSOR_Y = 290, 291, 293, 294, 295
ARTIFACTS = [None]
NESTED_OUTPUT = (1200, 1000)


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def save_artifact(image, name):
    if image is not None and ARTIFACTS[0]:
        os.makedirs(ARTIFACTS[0], exist_ok=True)
        path = os.path.join(ARTIFACTS[0], name)
        image.save_png(path)
        return path
    return None


# ---- weston and the program ------------------------------------------------

def start_weston(runtime, backend, env, size=(1280, 1024)):
    socket = "life-wayland-%d" % os.getpid()
    env = dict(env, XDG_RUNTIME_DIR=runtime)
    env.pop("WAYLAND_DISPLAY", None)
    log = os.path.join(runtime, "weston.log")
    weston = start_process(["weston", "--backend=%s-backend.so" % backend, "--use-pixman", "--debug",
                            "--socket=" + socket, "--width=%d" % size[0], "--height=%d" % size[1], "--idle-time=0"],
                           env=env, stderr=open(log, "wb"))
    if not wait_until(lambda: os.path.exists(os.path.join(runtime, socket)) or weston.poll() is not None,
                      15 * SCALE):
        fail("weston made no socket (see weston.log)")
    if weston.poll() is not None:
        fail("weston ended at start: " + open(log).read()[-2000:])
    program_env = dict(env, WAYLAND_DISPLAY=socket)
    program_env.pop("DISPLAY", None)
    return weston, program_env


def catches_usr1(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("SigCgt:"):
                    return int(line.split()[1], 16) & (1 << (signal.SIGUSR1 - 1))
    except OSError:
        return False
    return False


class Program:
    """`life` on Qt's Wayland platform, and its inspection snapshot."""

    def __init__(self, path, env, runtime):
        self.runtime = runtime
        self.inspect = os.path.join(runtime, "inspect.json")
        self.log = os.path.join(runtime, "life.log")
        # Ended with SIGTERM: a state folder of its own, so that no later run meets its colony.
        state = tempfile.mkdtemp(prefix="state-", dir=runtime)
        self.process = start_process([os.path.abspath(path)], cwd=runtime, stderr=open(self.log, "wb"),
                                     env=dict(env, QT_QPA_PLATFORM="wayland", LIFE_INSPECT_FILE=self.inspect,
                                              HOME=runtime, XDG_STATE_HOME=state))

    def snapshot(self):
        if self.process.poll() is not None:
            fail("the program ended with code %s under Wayland: %s"
                 % (self.process.returncode, open(self.log).read()[-2000:]))
        if not catches_usr1(self.process.pid):
            return None  # not yet: the signal would end it
        if os.path.exists(self.inspect):
            os.unlink(self.inspect)
        self.process.send_signal(signal.SIGUSR1)
        if wait_until(lambda: os.path.exists(self.inspect), 3 * SCALE):
            with open(self.inspect) as source:
                return json.load(source)
        return None

    def window(self, kind, title, snapshot=None):
        for window in ((snapshot or self.snapshot()) or {}).get("windows", []):
            if window.get("kind") == kind and window.get("visible") and window.get("title", "").startswith(title):
                return window
        return None

    def statistics(self, control_id):
        window = self.window("modeless", STATISTICS_TITLE)
        for control in (window or {}).get("controls", []):
            if control.get("objectName") == "control-%d" % control_id:
                return control.get("text")
        return None

    def wait_statistics(self, expected, what, timeout=5):
        """Waits until the Statistics window shows `expected` ({control id: text})."""
        seen = [None]

        def probe():
            seen[0] = {control: self.statistics(control) for control in expected}
            return seen[0] == expected
        if not wait_until(probe, timeout * SCALE, interval=0.1):
            fail("%s: the Statistics window shows %s, not %s" % (what, seen[0], expected))

    def wait_main_window(self):
        window = wait_until(lambda: self.window("main", MAIN_TITLE), 30 * SCALE, interval=0.3)
        if not window:
            fail("the main window never showed")
        client = window["client"]
        if (client["width"], client["height"]) != (719, 719):
            fail("the board is %s x %s, not 719 x 719" % (client["width"], client["height"]))
        return window

    def stop(self):
        stop_process(self.process)


# ---- The board in a picture of the screen ---------------------------------

def is_cell(image, x, y, dx, dy):
    """Five white pixels from (x, y) along (dx, dy), then a black one: a cell and its line."""
    return (all(image.pixel(x + k * dx, y + k * dy) == WHITE for k in range(5))
            and image.pixel(x + 5 * dx, y + 5 * dy) == BLACK)


def find_grid_row(image):
    """(count, (x, y)): the longest run of cells with their lines along some row, and where it starts."""
    best = (0, None)
    for y in range(image.height):
        x = 0
        while x < image.width - 12:
            count = 0
            start = x
            while x + 6 <= image.width and is_cell(image, x, y, 1, 0):
                count += 1
                x += 6
            if count > best[0]:
                best = (count, (start, y))
            x = x + 1 if count == 0 else x
    return best


def run_length(image, x, y, dx, dy):
    count = 0
    while is_cell(image, x + 6 * count * dx, y + 6 * count * dy, dx, dy):
        count += 1
    return count


def find_board(image):
    """The screen position of the board's client pixel (0, 0), or None: from a row and a column
    that show all 120 cells with the 119 lines between them. The Statistics window, smaller than
    the board both ways, can cover neither every row nor every column."""
    count, start = find_grid_row(image)
    if count < 119:
        return None
    for k in range(0, 120, 8):
        x = start[0] + 6 * k + 2
        y = 0
        while y < image.height - 6:
            run = run_length(image, x, y, 0, 1)
            if run >= 119:
                return start[0], y
            y = y + 6 * run if run else y + 1
    return None


def colour_pixels(image, colour, origin):
    """How many pixels of the board have `colour`."""
    return len(pixels_of(image, colour, origin))


def cell_is(image, origin, cell, colour):
    left, top = origin[0] + (cell[0] - 1) * 6, origin[1] + (cell[1] - 1) * 6
    return all(image.pixel(left + i, top + j) == colour for i in range(5) for j in range(5))


def outlined(image, origin, cell):
    """Every pixel of the lines around the cell has the outline's colour."""
    left, top = origin[0] + (cell[0] - 1) * 6 - 1, origin[1] + (cell[1] - 1) * 6 - 1
    ring = [(left + k, top) for k in range(7)] + [(left + k, top + 6) for k in range(7)]
    ring += [(left, top + k) for k in range(1, 6)] + [(left + 6, top + k) for k in range(1, 6)]
    return all(image.pixel(x, y) == POINTER_OUTLINE for x, y in ring)


def visible_block(image, origin, size=12):
    """The first cell of a size x size block of the board that nothing covers (every cell white
    with black lines right of and below it), searched from the bottom right; None if none is."""
    for by in range(120 - size, 0, -size):
        for bx in range(120 - size, 0, -size):
            if all(cell_is(image, origin, (bx + i, by + j), WHITE)
                   and image.pixel(origin[0] + (bx + i) * 6 - 1, origin[1] + (by + j - 1) * 6) == BLACK
                   and image.pixel(origin[0] + (bx + i - 1) * 6, origin[1] + (by + j) * 6 - 1) == BLACK
                   for i in range(size) for j in range(size)):
                return bx, by
    return None


# ---- headless: the board draws ----------------------------------------------

def weston_screenshot(env, folder):
    for old in glob.glob(os.path.join(folder, "wayland-screenshot*.png")):
        os.unlink(old)
    subprocess.run(["weston-screenshooter"], env=env, cwd=folder, timeout=30 * SCALE, capture_output=True)
    shots = glob.glob(os.path.join(folder, "wayland-screenshot*.png"))
    if not shots:
        return None
    ppm = subprocess.run(["convert", shots[0], "-depth", "8", "ppm:-"], capture_output=True, timeout=30).stdout
    return Image.from_ppm(ppm)


def headless_case(program_path):
    runtime = temporary_folder("life-wayland-")
    os.chmod(runtime, 0o700)
    weston = program = None
    try:
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        weston, env = start_weston(runtime, "headless", env)
        program = Program(program_path, env, runtime)
        program.wait_main_window()

        # The compositor's picture: the whole board with its grid, 119 lines each way 6 pixels apart.
        found = [None]

        def drawn():
            image = weston_screenshot(env, runtime)
            if image is None:
                return False
            count, start = find_grid_row(image)
            found[0] = (image, count, start)
            return count >= 119
        if not wait_until(drawn, 20 * SCALE, interval=0.5):
            image, count, start = found[0] or (None, 0, None)
            save_artifact(image, "wayland-board.png")
            fail("the screenshot shows no board with its grid (longest run of cells: %d at %s)" % (count, start))
        image, count, (x, y) = found[0]
        # Down a column near the board's right edge, the longest run of cells: the Statistics
        # window may lie over the left of the board, so the row found may be low on it.
        x += 6 * (count - 10)
        down = 0
        top = 0
        while top < image.height - 6:
            run = run_length(image, x, top, 0, 1)
            down = max(down, run)
            top = top + 6 * run if run else top + 1
        if down < 100:
            save_artifact(image, "wayland-board.png")
            fail("down the board only %d cells with their lines from %s" % (down, (x, y)))
        return "the window opened and the board drew %d cells across and %d down with even lines" % (count, down)
    finally:
        if program:
            program.stop()
        stop_process(weston)
        remove_folder(runtime)


# ---- nested: keys and the mouse --------------------------------------------

def after_modal_keys(program, xdotool, generation):
    """The key right after the one that closes a modal dialog, a message box or the file
    dialog acts on the board, with no click and no pause between. weston fades a closing
    window out and keeps the keyboard on it meanwhile, keys typed then reaching nobody,
    unless the window's picture left the screen before it went. weston then hands the
    keyboard on to the window below, the Statistics window (which it prefers to the main
    window it belongs to, and whose keys act on the board)."""
    def wait_window(kind, title, shown, what):
        if not wait_until(lambda: bool(program.window(kind, title)) == shown, 5 * SCALE, interval=0.1):
            fail(what)

    # Z first places a cell, so that F2 asks about the changed colony.
    for keys, kind, title in ((["F7"], "modal", "Rules"), (["z", "F2"], "other", "Hey, you!")):
        key = keys[-1]
        xdotool("key", "--delay", 100, *keys)
        wait_window(kind, title, True, "%s shows %r" % (key, title))
        xdotool("key", "--delay", 30, "Escape", "space")
        wait_window(kind, title, False, "Esc closes %r" % title)
        # Cancel at Open's question still ends as Open does: Edit Mode, the count reset.
        generation = 1 if key == "F2" else generation + 1
        program.wait_statistics({IDC_GENERATION: str(generation)}, "Space right after Esc closed %r" % title)
    # No at Open's question brings the file dialog, whose cancel resets the count too.
    xdotool("key", "--delay", 100, "z", "F2")
    wait_window("other", "Hey, you!", True, "F2 asks again")
    xdotool("key", "n")
    wait_window("other", "Open", True, "No shows the Open dialog")
    xdotool("key", "--delay", 30, "Escape", "space")
    wait_window("other", "Open", False, "Esc closes the Open dialog")
    program.wait_statistics({IDC_GENERATION: "1"}, "Space right after Esc closed the Open dialog")
    xdotool("key", "F1")
    wait_window("modal", "How To Play", True, "F1 shows How To Play")
    xdotool("key", "--delay", 30, "Escape", "ctrl+F10")
    wait_window("modal", "How To Play", False, "Esc closes How To Play")
    wait_window("modeless", "Population", True, "Ctrl+F10 right after Esc closed How To Play opens the Population window")


def nested_case(program_path):
    workdir = temporary_folder("life-wayland-nested-")
    display = Display(workdir, "none")
    weston = program = None
    last = [None]
    try:
        display.start()
        runtime = display.env["XDG_RUNTIME_DIR"]

        def xdotool(*args):
            subprocess.run(["xdotool"] + [str(a) for a in args], env=display.env, check=True,
                           timeout=10 * SCALE, capture_output=True)

        # weston's window leaves a margin of the Xvfb's screen (1280 x 1024) free, where the
        # pointer waits, so that it enters the window from outside.
        outside = (NESTED_OUTPUT[0] + 40, NESTED_OUTPUT[1] + 12)
        xdotool("mousemove", *outside)
        weston, env = start_weston(runtime, "x11", display.env, NESTED_OUTPUT)
        program = Program(program_path, env, runtime)
        program.wait_main_window()

        def screenshot():
            result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=display.env,
                                    capture_output=True, timeout=30 * SCALE)
            last[0] = Image.from_ppm(result.stdout) if result.returncode == 0 else None
            return last[0]

        def wait_screen(probe, what, timeout=5):
            """Takes screenshots until probe(image) is true; `what` is the failure's text, or a
            function of the last screenshot that gives it."""
            def look():
                image = screenshot()
                return image is not None and probe(image)
            if not wait_until(look, timeout * SCALE, interval=0.1):
                fail(what(last[0]) if callable(what) else what)

        wait_screen(find_board, "no board on weston's output", 20)
        origin = find_board(last[0])
        block = visible_block(last[0], origin)
        if block is None:
            fail("no 12 x 12 cells of the board at %s lie uncovered" % (origin,))
        bx, by = block

        def move_to(cell):
            """Puts the pointer on the cell, and waits until the Statistics window shows it there.
            The program hears of moves only: weston tells it of the pointer's entry into a window
            without one, so the pointer goes to the cell in two steps. Should weston have missed
            its entry (the X pointer was in weston's window before it), it leaves and comes back."""
            expected = {IDC_CURSOR_X: str(cell[0]), IDC_CURSOR_Y: str(cell[1])}
            left, top = origin[0] + (cell[0] - 1) * 6, origin[1] + (cell[1] - 1) * 6
            for attempt in range(4):
                if attempt:
                    xdotool("mousemove", *outside)
                xdotool("mousemove", left + 1, top + 2)
                xdotool("mousemove", left + 3, top + 2)
                try:
                    program.wait_statistics(expected, "the pointer moved to cell %s" % (cell,), timeout=2)
                    return
                except Failure:
                    if attempt == 3:
                        raise

        # The pointer's moves reach the program (the Statistics window follows them), and a
        # click places a cell and gives the board the keyboard.
        clicked = (bx + 2, by + 2)
        move_to(clicked)
        xdotool("click", 1)
        program.wait_statistics({IDC_POPULATION: "1"}, "a click on cell %s" % (clicked,))
        resting = (bx + 9, by + 9)
        move_to(resting)

        # Home three times: up and left a cell each. The system pointer stays; the program's
        # own cell moves, shows in Statistics, and alone carries the outline.
        keyed = (resting[0] - 3, resting[1] - 3)
        xdotool("key", "--delay", 60, "Home", "Home", "Home")
        program.wait_statistics({IDC_CURSOR_X: str(keyed[0]), IDC_CURSOR_Y: str(keyed[1])},
                                "Home three times from cell %s" % (resting,))
        wait_screen(lambda image: outlined(image, origin, keyed)
                    and colour_pixels(image, POINTER_OUTLINE, origin) == 24,
                    lambda image: "no outline around cell %s alone (%d pixels of its colour on the board)"
                    % (keyed, colour_pixels(image, POINTER_OUTLINE, origin) if image else -1))
        xdotool("key", "z")
        program.wait_statistics({IDC_POPULATION: "2"}, "Z at the keys' cell %s" % (keyed,))
        wait_screen(lambda image: cell_is(image, origin, keyed, LIVE) and cell_is(image, origin, clicked, LIVE)
                    and outlined(image, origin, keyed), "Z placed its cell at %s, inside the outline" % (keyed,))

        # The real pointer moves: the outline goes, and the Statistics window follows the pointer.
        moved = (bx + 10, by + 3)
        move_to(moved)
        wait_screen(lambda image: colour_pixels(image, POINTER_OUTLINE, origin) == 0
                    and image.pixel(origin[0] + keyed[0] * 6 - 1, origin[1] + keyed[1] * 6 - 1) == BLACK,
                    "the outline went when the pointer moved")

        # Enter runs, Esc stops.
        xdotool("key", "Return")
        program.wait_statistics({IDC_MODE_TEXT: "Run Mode"}, "Enter")
        if not wait_until(lambda: (program.statistics(IDC_GENERATION) or "0") not in ("0", ""), 5 * SCALE):
            fail("the run counts no generation")
        xdotool("key", "Escape")
        program.wait_statistics({IDC_MODE_TEXT: "Edit Mode"}, "Esc")
        stopped = program.statistics(IDC_GENERATION)
        program.wait_statistics({IDC_GENERATION: stopped}, "the generation stays once stopped", timeout=1)
        after_modal_keys(program, xdotool, int(stopped))
        return ("on weston's nested output at %s: a click, the pointer's moves, the keys' own cell with its "
                "outline, Z there, Enter and Esc; the key right after the one that closes a dialog, a message box or the file dialog" % (origin,))
    except Failure:
        path = save_artifact(last[0], "wayland-nested.png")
        if path:
            print("screenshot: " + path, flush=True)
        raise
    finally:
        if program:
            program.stop()
        stop_process(weston)
        display.stop()
        remove_folder(workdir)


def blue_box(image):
    """The largest rectangle of pure blue (left, top, right, bottom; inclusive), or None: the
    blue areas are the probe's client areas, found from their top left corners."""
    blue = (0, 0, 255)
    boxes = []
    for y in range(0, image.height, 2):
        for x in range(0, image.width, 2):
            if image.pixel(x, y) != blue or any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in boxes):
                continue
            left, top = x, y
            while image.pixel(left - 1, y) == blue:
                left -= 1
            while image.pixel(left, top - 1) == blue:
                top -= 1
            right, bottom = left, top
            while image.pixel(right + 1, top) == blue:
                right += 1
            while image.pixel(left, bottom + 1) == blue:
                bottom += 1
            boxes.append((left, top, right, bottom))
    return max(boxes, key=lambda b: (b[2] - b[0]) * (b[3] - b[1]), default=None)


def nested_scroll_case(program_path):
    """The layer's scroll bars and wheel under Wayland: the scroll probe (its client area blue,
    both bars shown) on weston's nested output; an arrow click, a page click and the wheel both
    ways reach it as the scroll and wheel messages they are under X."""
    probe_path = os.path.join(os.path.dirname(os.path.abspath(program_path)), "tests", "window", "life_scroll_probe")
    if not os.path.exists(probe_path):
        fail("the probe %s is not built" % probe_path)
    workdir = temporary_folder("life-wayland-scroll-")
    display = Display(workdir, "none")
    weston = probe = None
    last = [None]
    try:
        display.start()
        runtime = display.env["XDG_RUNTIME_DIR"]

        def xdotool(*args):
            subprocess.run(["xdotool"] + [str(a) for a in args], env=display.env, check=True,
                           timeout=10 * SCALE, capture_output=True)

        outside = (NESTED_OUTPUT[0] + 40, NESTED_OUTPUT[1] + 12)
        xdotool("mousemove", *outside)
        weston, env = start_weston(runtime, "x11", display.env, NESTED_OUTPUT)
        log = os.path.join(runtime, "probe.txt")
        probe = start_process([probe_path], cwd=runtime, stdout=open(log, "wb"),
                              stderr=open(os.path.join(runtime, "probe.err"), "wb"),
                              env=dict(env, QT_QPA_PLATFORM="wayland", HOME=runtime))

        def screenshot():
            result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=display.env,
                                    capture_output=True, timeout=30 * SCALE)
            last[0] = Image.from_ppm(result.stdout) if result.returncode == 0 else None
            return last[0]

        # The probe's two windows are blue; the one with the bars is the larger.
        def probe_shown():
            image = screenshot()
            box = image is not None and blue_box(image)
            return box if box and box[2] - box[0] + 1 >= 380 else None
        box = wait_until(probe_shown, 30 * SCALE, interval=0.3)
        if not box:
            fail("the probe's window never showed on weston's output")
        left, top, right, bottom = box
        if (right - left + 1, bottom - top + 1) not in ((386, 286),):
            fail("the probe's client area is %d x %d, not 386 x 286 beside its bars"
                 % (right - left + 1, bottom - top + 1))
        seen = [0]

        def expect(wanted, what):
            def lines():
                with open(log, encoding="utf-8") as source:
                    return [line.strip() for line in source if line.strip()]
            if not wait_until(lambda: len(lines()) >= seen[0] + len(wanted), 5 * SCALE):
                fail("%s: %r, not %r" % (what, lines()[seen[0]:], wanted))
            got = lines()[seen[0]:seen[0] + len(wanted)]
            seen[0] += len(wanted)
            if [line.rsplit(" ", 2)[0] if line.split()[1] in ("wheel", "hwheel") else line for line in got] != wanted:
                fail("%s: %r, not %r" % (what, got, wanted))

        def enter(x, y):
            # weston tells a client of the pointer's entry without a move: two steps inside.
            xdotool("mousemove", x - 1, y)
            xdotool("mousemove", x, y)

        down_arrow = (right + 8, bottom - 6)
        enter(*down_arrow)
        xdotool("click", 1)
        expect(["probe vscroll 1 0 0 0 1", "probe vscroll 8 0 0 1 1"], "the down arrow")
        page = (right + 8, (top + bottom) // 2 + 60)
        enter(*page)
        xdotool("click", 1)
        expect(["probe vscroll 3 0 0 1 11", "probe vscroll 8 0 0 11 11"], "the page area")
        enter(left + 50, top + 50)
        xdotool("click", 1)  # the probe's board takes the keyboard focus
        xdotool("click", 5)
        expect(["probe wheel -120 0"], "a notch down")
        xdotool("click", 4)
        expect(["probe wheel 120 0"], "a notch up")
        xdotool("click", 7)
        expect(["probe hwheel 120 0"], "to the right")
        return "on weston's nested output: an arrow, the page area, the wheel up, down and right"
    except Failure:
        path = save_artifact(last[0], "wayland-scroll.png")
        if path:
            print("screenshot: " + path, flush=True)
        raise
    finally:
        stop_process(probe)
        stop_process(weston)
        display.stop()
        remove_folder(workdir)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--compositor", choices=("headless", "nested", "nested-scroll"), default="headless")
    parser.add_argument("--artifacts", default=os.path.join(tempfile.gettempdir(), "life-window-artifacts"))
    args = parser.parse_args()
    ARTIFACTS[0] = args.artifacts
    tools = ["weston", "convert"] + (["weston-screenshooter"] if args.compositor == "headless" else
                                     ["Xvfb", "xdotool", "import", "xauth"])
    for tool in tools:
        if shutil.which(tool) is None:
            print("FAIL wayland: missing tool: %s (scripts/install-deps test)" % tool, flush=True)
            return 1
    name = {"headless": "wayland", "nested": "wayland_nested", "nested-scroll": "wayland_scroll"}[args.compositor]
    cases = {"headless": headless_case, "nested": nested_case, "nested-scroll": nested_scroll_case}
    end_on_signals()
    try:
        seen = cases[args.compositor](args.program)
    except Failure as failure:
        print("FAIL %s: %s" % (name, failure), flush=True)
        return 1
    finally:
        stop_all()
    print("PASS %s: %s" % (name, seen), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
