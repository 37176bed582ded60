# SPDX-FileCopyrightText: 2026 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One run of the program under test: started with its inspection hook,
driven with xdotool, read through its inspection snapshot and screenshots."""

import ctypes
import json
import os
import re
import signal
import subprocess
import time

from display import SCALE, XEvent, open_xlib, start_process, stop_process
from image import Image, board_pixel, cell_colour, cells, grid_faults
from model import BOARD_EXTENT, LIVE, MAIN_TITLE, STATISTICS_TITLE


class CaseFailure(Exception):
    pass


# ---- X client messages (what a window manager or a taskbar sends) ----------

_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_NOTIFY_AND_REDIRECT = (1 << 19) | (1 << 20)


def send_client_message(display, window, message_type, values, to_root):
    os.environ["XAUTHORITY"] = display.env["XAUTHORITY"]
    xlib = open_xlib()
    connection = xlib.XOpenDisplay(display.name.encode())
    if not connection:
        raise CaseFailure("cannot open display " + display.name + " for a client message")
    try:
        def atom(value):
            return xlib.XInternAtom(connection, value.encode(), 0) if isinstance(value, str) else value

        event = XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.send_event = 1
        event.client.window = window
        event.client.message_type = atom(message_type)
        event.client.format = 32
        for index, value in enumerate(values):
            event.client.data[index] = atom(value)
        target = xlib.XDefaultRootWindow(connection) if to_root else window
        mask = _SUBSTRUCTURE_NOTIFY_AND_REDIRECT if to_root else 0
        xlib.XSendEvent(connection, target, 0, mask, ctypes.byref(event))
        xlib.XFlush(connection)
    finally:
        xlib.XCloseDisplay(connection)


# ---- One run of the program ------------------------------------------------

class Session:
    def __init__(self, display, program, workdir, case_name, extra_env=None):
        self.display = display
        self.extra_env = dict(extra_env or {})
        self.program = program
        self.workdir = workdir
        self.case_name = case_name
        self.inspect_path = os.path.join(workdir, "inspect.json")
        self.stderr_path = os.path.join(workdir, "stderr.txt")
        self.process = None
        self.expected_exit = False
        self.last_image = None
        self.last_snapshot = None
        self._main_xid = None
        self.arguments = []

    # -- start and end

    def env(self):
        env = dict(self.display.env)
        env["LIFE_INSPECT_FILE"] = self.inspect_path
        # Every run ends with a signal (stop_process): a state folder of its own,
        # so that no later start meets this run's kept colony.
        env["XDG_STATE_HOME"] = os.path.join(self.workdir, "state")
        env["QT_QPA_PLATFORM"] = "xcb"
        env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=0" + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        env.update(self.extra_env)
        return env

    def start(self):
        # A program started again has windows of its own: the X server may hand
        # it another range of ids than the one before.
        self._main_xid = None
        self.process = start_process([self.program] + self.arguments, env=self.env(), cwd=self.workdir,
                                     stdout=open(os.path.join(self.workdir, "stdout.txt"), "wb"),
                                     stderr=open(self.stderr_path, "wb"))
        self.pid = self.process.pid
        deadline = time.monotonic() + 30 * SCALE
        while not self._catches_usr1():
            self._check_alive("starting")
            if time.monotonic() > deadline:
                self.fail("the program never installed its inspection signal (is LIFE_INSPECT_FILE supported?)")
            time.sleep(0.05)
        window = self.wait_for(lambda: self._visible_main(), 30 * SCALE, "the main window shows")
        self.activate()
        return window

    def _catches_usr1(self):
        try:
            with open("/proc/%d/status" % self.pid) as status:
                for line in status:
                    if line.startswith("SigCgt:"):
                        return int(line.split()[1], 16) & (1 << (signal.SIGUSR1 - 1))
        except OSError:
            return False
        return False

    def _visible_main(self):
        main = self.main_window(required=False)
        if main and main.get("visible") and self.board(required=False):
            return main
        return None

    def stop(self):
        code = stop_process(self.process)
        return code

    def _check_alive(self, doing):
        if self.process.poll() is not None and not self.expected_exit:
            raise CaseFailure("the program ended with code %s while %s" % (self.process.returncode, doing))

    def wait_exit(self, timeout=10):
        """Waits for the program to end by itself; returns its exit code."""
        self.expected_exit = True
        try:
            return self.process.wait(timeout=timeout * SCALE)
        except subprocess.TimeoutExpired:
            self.expected_exit = False
            self.fail("the program was still running %g s later" % timeout)

    def fail(self, message):
        raise CaseFailure(message)

    def check(self, condition, message):
        if not condition:
            self.fail(message)

    # -- waiting

    def wait_for(self, probe, timeout, what, interval=0.05):
        """Polls probe() until it returns something true; fails naming `what` and the last value."""
        deadline = time.monotonic() + timeout * SCALE
        last = None
        while True:
            self._check_alive("waiting for: " + what)
            last = probe()
            if last:
                return last
            if time.monotonic() >= deadline:
                self.fail("timed out after %g s waiting for: %s (last seen: %r)" % (timeout, what, last))
            time.sleep(interval)

    # -- inspection snapshot

    def inspect(self):
        """A fresh snapshot of the program's widgets (the presenter's SIGUSR1 hook)."""
        self._check_alive("inspecting")
        try:
            os.unlink(self.inspect_path)
        except FileNotFoundError:
            pass
        os.kill(self.pid, signal.SIGUSR1)
        deadline = time.monotonic() + 10 * SCALE
        while True:
            try:
                with open(self.inspect_path, encoding="utf-8") as source:
                    self.last_snapshot = json.load(source)
                    return self.last_snapshot
            except (FileNotFoundError, json.JSONDecodeError):
                pass
            self._check_alive("inspecting")
            if time.monotonic() > deadline:
                self.fail("no inspection snapshot within 10 s of SIGUSR1")
            time.sleep(0.02)

    def windows(self, snapshot=None):
        return (snapshot or self.inspect()).get("windows", [])

    def window(self, title, snapshot=None, required=True, prefix=False):
        for window in self.windows(snapshot):
            text = window.get("title", "")
            if text == title or (prefix and text.startswith(title)):
                if window.get("visible", True):
                    return window
        if required:
            self.fail("no visible window titled %r; windows: %r" % (
                title, [w.get("title") for w in self.windows(snapshot or self.last_snapshot)]))
        return None

    def main_window(self, snapshot=None, required=True):
        return self.window(MAIN_TITLE, snapshot, required, prefix=True)

    def statistics_window(self, snapshot=None, required=True):
        return self.window(STATISTICS_TITLE, snapshot, required)

    def widget(self, window, object_name):
        for control in window.get("controls", []):
            if control.get("objectName") == object_name:
                return control
        return None

    def board(self, snapshot=None, required=True):
        main = self.main_window(snapshot, required)
        board = main and self.widget(main, "board")
        if board is None and required:
            self.fail("the main window has no widget named 'board'")
        return board

    def board_origin(self, snapshot=None):
        geometry = self.board(snapshot)["geometry"]
        return geometry["x"], geometry["y"]

    def board_size(self, snapshot=None):
        geometry = self.board(snapshot)["geometry"]
        return geometry["width"], geometry["height"]

    def control(self, control_id, snapshot=None, window_title=STATISTICS_TITLE):
        window = self.window(window_title, snapshot)
        found = self.widget(window, "control-%d" % control_id)
        if found is None:
            self.fail("window %r has no control-%d" % (window_title, control_id))
        return found

    def control_text(self, control_id, snapshot=None, window_title=STATISTICS_TITLE):
        return self.control(control_id, snapshot, window_title).get("text", "")

    def wait_control(self, control_id, expected, what, timeout=5, window_title=STATISTICS_TITLE):
        """Waits until control `control_id` shows `expected` (a string or a predicate on the text)."""
        matches = expected if callable(expected) else (lambda text: text == expected)
        seen = []

        def probe():
            text = self.control_text(control_id, self.inspect(), window_title)
            seen[:] = [text]
            return matches(text)
        try:
            self.wait_for(probe, timeout, what)
        except CaseFailure:
            self.fail("%s: control-%d shows %r, expected %r" % (what, control_id, seen[0] if seen else None,
                                                               expected if not callable(expected) else "(predicate)"))
        return seen[0]

    def menu_popups(self, snapshot=None):
        return (snapshot or self.inspect()).get("menus", [])

    # -- X windows

    def main_xid(self):
        if self._main_xid is None:
            self._main_xid = self.xid_of("^" + re.escape(MAIN_TITLE))
        return self._main_xid

    def xid_of(self, title_pattern):
        def search():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_pattern],
                                 env=self.display.env, capture_output=True, text=True).stdout.split()
            return [int(x) for x in out]
        found = self.wait_for(search, 10, "an X window named %r" % title_pattern)
        # Several matches are Qt's own helper windows at most; the program's top level is the one with a WM_CLASS.
        return found[0]

    def keyboard_is_ours(self):
        """Whether the X input focus is on a window of the program (its _NET_WM_PID)."""
        focus = subprocess.run(["xdotool", "getwindowfocus"], env=self.display.env,
                               capture_output=True, text=True).stdout.strip()
        if not focus.isdigit():
            return False
        owner = subprocess.run(["xdotool", "getwindowpid", focus], env=self.display.env,
                               capture_output=True, text=True).stdout.strip()
        return owner == str(self.pid)

    def activate(self, xid=None):
        xid = xid or self.main_xid()
        if self.display.wm == "openbox":
            self.xdotool("windowactivate", "--sync", str(xid))
        else:
            self.xdotool("windowfocus", "--sync", str(xid))

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.display.env, capture_output=True, text=True,
                                timeout=20 * SCALE)
        if check and result.returncode != 0:
            self.fail("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def close_box(self, xid=None):
        """What the caption's close box does: openbox is asked to close the window
        (it sends WM_DELETE_WINDOW); with no window manager the harness sends WM_DELETE_WINDOW itself."""
        xid = xid or self.main_xid()
        if self.display.wm == "openbox":
            send_client_message(self.display, xid, "_NET_CLOSE_WINDOW", [0, 2], to_root=True)
        else:
            send_client_message(self.display, xid, "WM_PROTOCOLS", ["WM_DELETE_WINDOW", 0], to_root=False)

    def maximize(self, xid=None):
        """Asks the window manager to maximize the window, as a taskbar or the maximize button does."""
        xid = xid or self.main_xid()
        send_client_message(self.display, xid, "_NET_WM_STATE",
                            [1, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", 1], to_root=True)

    # -- input

    def key(self, *keys, delay=40):
        self.xdotool("key", "--delay", str(delay), *keys)

    def type_text(self, text, delay=20):
        self.xdotool("type", "--delay", str(delay), text)

    def move_to(self, x, y):
        # Not `mousemove --sync`: it hangs when the pointer is already there.
        self.xdotool("mousemove", str(x), str(y))
        self.wait_for(lambda: self.pointer() == (x, y), 3, "the pointer reaches (%d, %d)" % (x, y), interval=0.01)

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def click(self, x, y, button=1):
        self.move_to(x, y)
        self.xdotool("click", str(button))

    def drag(self, points, button=1, pause=0.02):
        """Presses `button` at the first point, moves through the others, releases at the last."""
        self.move_to(*points[0])
        self.xdotool("mousedown", str(button))
        try:
            for point in points[1:]:
                time.sleep(pause)
                self.move_to(*point)
            time.sleep(pause)
        finally:
            self.xdotool("mouseup", str(button))

    def cell_point(self, x, y, origin=None):
        """The screen point at the middle of cell (x, y)."""
        ox, oy = origin or self.board_origin()
        return ox + (x - 1) * 6 + 2, oy + (y - 1) * 6 + 2

    def move_to_cell(self, x, y, origin=None):
        self.move_to(*self.cell_point(x, y, origin))

    def click_cell(self, x, y, button=1, origin=None):
        self.click(*self.cell_point(x, y, origin), button=button)

    def drag_cells(self, cells, button=1, origin=None):
        origin = origin or self.board_origin()
        self.drag([self.cell_point(x, y, origin) for x, y in cells], button)

    def place_cells(self, cells):
        """Clicks each cell live, waits until the board shows them, and parks
        the pointer off the board so that no later move edits it."""
        origin = self.board_origin()
        for x, y in sorted(cells):
            self.click_cell(x, y, origin=origin)
        self.wait_cells(cells, LIVE, "the colony is drawn")
        self.move_to(origin[0] + 360, origin[1] + 900)

    # -- pixels

    def screenshot(self):
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.display.env,
                                capture_output=True, timeout=30 * SCALE)
        if result.returncode != 0:
            self.fail("screenshot failed: " + result.stderr.decode(errors="replace").strip())
        self.last_image = Image.from_ppm(result.stdout)
        return self.last_image

    def board_pixel(self, image, px, py, origin=None):
        return board_pixel(image, px, py, origin or self.board_origin(self.last_snapshot))

    def cell_colour(self, image, x, y, origin=None):
        """The colour of cell (x, y) if its 25 pixels agree, else the set of colours seen."""
        return cell_colour(image, x, y, origin or self.board_origin(self.last_snapshot))

    def cells(self, image, colour, origin=None, region=None):
        """Every cell whose middle pixel has `colour`, as a set of (x, y); region = (x0, y0, x1, y1) inclusive."""
        return cells(image, colour, origin or self.board_origin(self.last_snapshot), region)

    def grid_faults(self, image, shown, origin=None, size=(BOARD_EXTENT, BOARD_EXTENT), limit=5):
        """Pixels of an empty board that are wrong: lines (5 mod 6) black if shown else white, cells white."""
        return grid_faults(image, shown, origin or self.board_origin(self.last_snapshot), size, limit)

    def wait_board(self, probe, what, timeout=5):
        """Takes screenshots until probe(image) is true; returns the image."""
        seen = []

        def look():
            image = self.screenshot()
            value = probe(image)
            seen[:] = [value]
            return image if value else None
        return self.wait_for(look, timeout, what, interval=0.05)

    def wait_cells(self, expected, colour, what, timeout=5, region=None):
        """Waits until the cells of `colour` are exactly `expected`; fails with the difference."""
        expected = set(expected)
        last = [set()]

        def probe(image):
            last[0] = self.cells(image, colour, region=region)
            return last[0] == expected
        try:
            return self.wait_board(probe, what, timeout)
        except CaseFailure:
            missing = sorted(expected - last[0])[:12]
            extra = sorted(last[0] - expected)[:12]
            self.fail("%s: cells of colour %s missing %s, unexpected %s" % (what, colour, missing, extra))
