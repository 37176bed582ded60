#!/usr/bin/env python3
"""Real-window tests of `life`: the built program on a private Xvfb display,
driven with xdotool, checked by screenshot pixels and by the presenter's
inspection snapshot. Python standard library only.

Running
    python3 harness.py --program build/test/life --group shell [--wm openbox]
    python3 harness.py --program ... --case grid_toggles_at_once      (one case, any group)
    python3 harness.py --list                                          (every case and its group)
ctest runs one entry per group and window manager (tests/window/CMakeLists.txt).

Adding a case
    1. Write a function in a file tests/window/<topic>_cases.py (every file named
       *_cases.py beside this one is loaded) and mark it with @case:

           from harness import case, LIVE

           @case("editing")                       # group; wm=("none",) to skip openbox, timeout=seconds,
                                                  # env={...} for the program
           def click_places_a_cell(s):            # s: a Session with `life` up and its window active
               s.click_cell(10, 10)
               s.wait_cells({(10, 10)}, LIVE, "the clicked cell is red")

       A case passes when it returns; s.fail("what was seen") or a failed wait
       ends it. Every case gets a fresh `life`; the display (and openbox) is
       shared by the cases of one run.
    2. A new group needs one line in tests/window/CMakeLists.txt:
           life_window_test(<group>)            or    life_window_test(<group> openbox)
    What a Session offers: inspect() / main_window() / window(title) /
    statistics_window() / control(id) / control_text(id) / board_origin();
    key(), type_text(), move_to(), click(), drag(), move_to_cell(),
    click_cell(), drag_cells(), place_cells(), pointer(), activate(xid), xid_of(title);
    screenshot(), cells(), cell_colour(), board_pixel(), grid_faults();
    wait_for(), wait_board(), wait_cells(), wait_control(); wait_exit();
    close_box(), maximize() (the client messages a window manager or a
    taskbar sends). life_step() and life_run() model the automaton for what
    the board should show. Board geometry: cell (x, y) is the 5 x 5 block at
    client pixel ((x-1)*6, (y-1)*6); lines lie on pixels 5 mod 6. The
    snapshot's format is documented at the top of platform/qt/inspection.cpp.
    Keys are xdotool key names: "space", "Return", "Escape", "ctrl+Up",
    "Prior"/"Next" (PgUp/PgDn), "F12".

On failure the harness prints the case, what was seen, and the paths of a
screenshot (PNG), the last inspection snapshot and the program's stderr,
saved under --artifacts (the build directory under ctest).
"""

import argparse
import ctypes
import ctypes.util
import glob
import importlib.util
import json
import os
import re
import secrets
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

# Run from the source tree: leave no __pycache__ beside the cases.
sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))

MAIN_TITLE = "Conway's Game of Life"
STATISTICS_TITLE = "Statistics"

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
LIVE = (255, 0, 0)
DEAD = (192, 192, 192)
EMPTY = WHITE

BOARD_EXTENT = 719
CELLS = 120
MIN_CLIENT = (270, 93)
MAX_CLIENT = (719, 719)

# Sanitizer builds start and run several times slower.
SCALE = float(os.environ.get("LIFE_WINDOW_TIME_SCALE", "1"))


class CaseFailure(Exception):
    pass


class CaseTimeout(BaseException):
    # Not an Exception, so a case's own `except Exception` cannot swallow it.
    pass


# ---- Case registry ---------------------------------------------------------

CASES = {}


def case(group, wm=("none", "openbox"), timeout=40, env=None, arguments=None):
    """env: extra environment variables for the program of this case.
    arguments: a function of the case's work folder that writes what the
    program needs there and returns its command-line arguments."""
    def register(function):
        name = function.__name__
        if name in CASES:
            raise RuntimeError("two cases named " + name)
        CASES[name] = {"name": name, "group": group, "wm": tuple(wm), "timeout": timeout, "run": function,
                       "env": dict(env or {}), "arguments": arguments}
        return function
    return register


def load_cases():
    sys.modules.setdefault("harness", sys.modules[__name__])
    for path in sorted(glob.glob(os.path.join(HERE, "*_cases.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        found = importlib.util.spec_from_file_location(name, path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)


# ---- A model of the automaton, for what the board should show --------------

def life_step(live, dead=frozenset(), birth=(3,), survive=(2, 3), show_dead=True, size=CELLS):
    """One generation on the wrapped 120 x 120 universe: (live, dead) sets of (x, y) from 1."""
    counts = {}
    for (x, y) in live:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if dx or dy:
                    cell = ((x + dx - 1) % size + 1, (y + dy - 1) % size + 1)
                    counts[cell] = counts.get(cell, 0) + 1
    new_live = {cell for cell, n in counts.items() if n in (survive if cell in live else birth)}
    new_dead = ((set(dead) | set(live)) - new_live) if show_dead else set()
    return new_live, new_dead


def life_run(live, generations, **rule):
    live, dead = set(live), set()
    for _ in range(generations):
        live, dead = life_step(live, dead, **rule)
    return live, dead


# ---- Processes -------------------------------------------------------------

def _die_with_parent():
    # If the harness itself is killed (a ctest timeout), its children go too.
    try:
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def start_process(argv, env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(), cwd=None):
    return subprocess.Popen(argv, env=env, stdout=stdout, stderr=stderr, stdin=subprocess.DEVNULL,
                            pass_fds=pass_fds, cwd=cwd, preexec_fn=_die_with_parent)


def stop_process(process, grace=3.0):
    """Ends one process the harness started, by its pid; returns its exit code."""
    if process is None:
        return None
    if process.poll() is None:
        try:
            process.terminate()
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=grace)
    return process.returncode


# ---- Images ----------------------------------------------------------------

class Image:
    """An RGB picture read from a binary PPM."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(raw):
        fields, at = [], 0
        while len(fields) < 4:
            while raw[at:at + 1].isspace():
                at += 1
            if raw[at:at + 1] == b"#":
                at = raw.index(b"\n", at) + 1
                continue
            end = at
            while not raw[end:end + 1].isspace():
                end += 1
            fields.append(raw[at:end])
            at = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        data = raw[at + 1:at + 1 + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError("PPM cut short")
        return Image(width, height, data)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        at = (y * self.width + x) * 3
        return tuple(self.data[at:at + 3])

    def save_png(self, path):
        rows = b"".join(b"\0" + self.data[y * self.width * 3:(y + 1) * self.width * 3] for y in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(rows, 6)))
            out.write(chunk(b"IEND", b""))


# ---- X client messages (what a window manager or a taskbar sends) ----------

class _XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _XClientMessage), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_NOTIFY_AND_REDIRECT = (1 << 19) | (1 << 20)


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                         ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    return xlib


def _client_list(xlib, connection, root, atom):
    actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
    count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if xlib.XGetWindowProperty(connection, root, atom, 0, 4096, 0, 33, ctypes.byref(actual_type),  # 33: XA_WINDOW
                               ctypes.byref(actual_format), ctypes.byref(count), ctypes.byref(after),
                               ctypes.byref(data)) != 0 or not data.value:
        return []
    try:
        if actual_format.value != 32:
            return []
        # Format 32 comes as C longs, whatever their size.
        return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
    finally:
        xlib.XFree(data)


def send_client_message(display, window, message_type, values, to_root):
    os.environ["XAUTHORITY"] = display.env["XAUTHORITY"]
    xlib = _xlib()
    connection = xlib.XOpenDisplay(display.name.encode())
    if not connection:
        raise CaseFailure("cannot open display " + display.name + " for a client message")
    try:
        def atom(value):
            return xlib.XInternAtom(connection, value.encode(), 0) if isinstance(value, str) else value

        event = _XEvent()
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


def _probe_managed(xlib, display, wait):
    """Maps a 1 x 1 window on a connection of its own; True if the window manager lists it
    in _NET_CLIENT_LIST within `wait` seconds. The probe is destroyed and seen unlisted."""
    connection = xlib.XOpenDisplay(display.name.encode())
    if not connection:
        return False
    try:
        root = xlib.XDefaultRootWindow(connection)
        clients = xlib.XInternAtom(connection, b"_NET_CLIENT_LIST", 0)
        probe = xlib.XCreateSimpleWindow(connection, root, 0, 0, 1, 1, 0, 0, 0)
        xlib.XMapWindow(connection, probe)
        xlib.XFlush(connection)
        listed = wait_until(lambda: probe in _client_list(xlib, connection, root, clients), wait)
        xlib.XDestroyWindow(connection, probe)
        xlib.XSync(connection, 0)
        return bool(listed) and bool(wait_until(lambda: probe not in _client_list(xlib, connection, root, clients), 5))
    finally:
        xlib.XCloseDisplay(connection)


def wm_manages_windows(display, timeout):
    """True once a window mapped now is managed. A probe mapped while the manager is
    still taking over stays unmanaged for good, so each try maps a fresh one."""
    os.environ["XAUTHORITY"] = display.env["XAUTHORITY"]
    xlib = _xlib()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if _probe_managed(xlib, display, 0.5):
            return True
    return False


# ---- The display -----------------------------------------------------------

class Display:
    """A private Xvfb server (and optionally openbox on it)."""

    def __init__(self, workdir, wm):
        self.workdir, self.wm = workdir, wm
        self.xvfb = self.openbox = None
        self.name = None
        self.env = None

    def start(self):
        cookie = secrets.token_hex(16)
        server_auth = os.path.join(self.workdir, "server.xauth")
        client_auth = os.path.join(self.workdir, "client.xauth")
        subprocess.run(["xauth", "-q", "-f", server_auth, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie], check=True,
                       stderr=subprocess.DEVNULL)
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display number itself, so parallel runs never collide.
        self.xvfb = start_process(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp", "-auth", server_auth, "-noreset"],
                                  env=dict(os.environ), pass_fds=(write_end,),
                                  stderr=open(os.path.join(self.workdir, "xvfb.log"), "wb"))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            if self.xvfb.poll() is not None:
                break
            try:
                part = os.read(read_end, 16)
                if not part:
                    break
                number += part
            except BlockingIOError:
                time.sleep(0.02)
        os.close(read_end)
        if not number.strip().isdigit():
            raise RuntimeError("Xvfb did not start (see %s/xvfb.log)" % self.workdir)
        self.name = ":" + number.strip().decode()
        subprocess.run(["xauth", "-q", "-f", client_auth, "add", self.name, "MIT-MAGIC-COOKIE-1", cookie],
                       check=True, stderr=subprocess.DEVNULL)
        home = os.path.join(self.workdir, "home")
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env = dict(os.environ, DISPLAY=self.name, XAUTHORITY=client_auth, HOME=home,
                        XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        self.env.pop("WAYLAND_DISPLAY", None)
        if self.wm == "openbox":
            self.openbox = start_process(["openbox", "--sm-disable"], env=self.env,
                                         stderr=open(os.path.join(self.workdir, "openbox.log"), "wb"))
            if not wait_until(self.wm_running, 15):
                raise RuntimeError("openbox did not take the display (see %s/openbox.log)" % self.workdir)
            # Its check window comes before it manages anything: a case started
            # then would find its window never mapped. Wait for a client of its own.
            if not wm_manages_windows(self, 15):
                raise RuntimeError("openbox took the display but manages no window (see %s/openbox.log)"
                                   % self.workdir)

    def wm_running(self):
        if self.openbox is None or self.openbox.poll() is not None:
            return False
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True).stdout
        return "window id" in out

    def stop(self):
        stop_process(self.openbox)
        stop_process(self.xvfb)


def wait_until(predicate, timeout, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            return value
        time.sleep(interval)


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
        env["QT_QPA_PLATFORM"] = "xcb"
        env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=0" + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        env.update(self.extra_env)
        return env

    def start(self):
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
        ox, oy = origin or self.board_origin(self.last_snapshot)
        return image.pixel(ox + px, oy + py)

    def cell_colour(self, image, x, y, origin=None):
        """The colour of cell (x, y) if its 25 pixels agree, else the set of colours seen."""
        ox, oy = origin or self.board_origin(self.last_snapshot)
        left, top = ox + (x - 1) * 6, oy + (y - 1) * 6
        colours = {image.pixel(left + i, top + j) for i in range(5) for j in range(5)} - {None}
        return colours.pop() if len(colours) == 1 else colours

    def cells(self, image, colour, origin=None, region=None):
        """Every cell whose middle pixel has `colour`, as a set of (x, y); region = (x0, y0, x1, y1) inclusive."""
        ox, oy = origin or self.board_origin(self.last_snapshot)
        x0, y0, x1, y1 = region or (1, 1, CELLS, CELLS)
        found = set()
        width, data = image.width, image.data
        want = bytes(colour)
        for x in range(x0, x1 + 1):
            px = ox + (x - 1) * 6 + 2
            for y in range(y0, y1 + 1):
                at = ((oy + (y - 1) * 6 + 2) * width + px) * 3
                if data[at:at + 3] == want:
                    found.add((x, y))
        return found

    def grid_faults(self, image, shown, origin=None, size=(BOARD_EXTENT, BOARD_EXTENT), limit=5):
        """Pixels of an empty board that are wrong: lines (5 mod 6) black if shown else white, cells white."""
        ox, oy = origin or self.board_origin(self.last_snapshot)
        line = bytes(BLACK if shown else WHITE)
        white = bytes(WHITE)
        faults = []
        width, data = image.width, image.data
        # Without a window manager the window sits at (-1, -1): check the part that is on the screen.
        first_x, last_x = max(0, -ox), min(size[0], width - ox)
        first_y, last_y = max(0, -oy), min(size[1], image.height - oy)
        if last_x - first_x < size[0] - 2 or last_y - first_y < size[1] - 2:
            return [("the board is mostly off the screen", (ox, oy), size)]
        for py in range(first_y, last_y):
            row = ((oy + py) * width + ox) * 3
            on_row_line = py % 6 == 5
            for px in range(first_x, last_x):
                want = line if (on_row_line or px % 6 == 5) else white
                at = row + px * 3
                if data[at:at + 3] != want:
                    faults.append(((px, py), tuple(data[at:at + 3]), tuple(want)))
                    if len(faults) >= limit:
                        return faults
        return faults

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


# ---- Running cases ---------------------------------------------------------

def _on_alarm(signum, frame):
    raise CaseTimeout()


def _sanitizer_report(path):
    try:
        with open(path, errors="replace") as source:
            text = source.read()
    except OSError:
        return None
    for marker in ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"):
        at = text.find(marker)
        if at >= 0:
            return text[max(0, at - 200):at + 1500]
    return None


def run_case(entry, display, program, artifacts, workroot):
    name = entry["name"]
    workdir = tempfile.mkdtemp(prefix=name + "-", dir=workroot)
    session = Session(display, program, workdir, name, entry.get("env"))
    if entry.get("arguments"):
        session.arguments = list(entry["arguments"](workdir))
    started = time.monotonic()
    failure = None
    signal.signal(signal.SIGALRM, _on_alarm)
    signal.setitimer(signal.ITIMER_REAL, entry["timeout"] * SCALE)
    try:
        session.start()
        entry["run"](session)
        session._check_alive("finishing the case")
    except CaseFailure as error:
        failure = str(error)
    except CaseTimeout:
        failure = "the case took longer than its %g s timeout" % (entry["timeout"] * SCALE)
    except Exception:
        failure = "harness error:\n" + traceback.format_exc()
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
    report = _sanitizer_report(session.stderr_path)
    if failure is None and report:
        failure = "sanitizer report on stderr"
    saved = []
    if failure is not None:
        saved = _save_artifacts(session, display, artifacts)
    code = session.stop()
    if failure is None and not session.expected_exit and code not in (None, -signal.SIGTERM, 0):
        failure = "the program ended with code %s" % code
        saved = _save_artifacts(session, display, artifacts)
    elapsed = time.monotonic() - started
    if failure is None:
        print("PASS %s (%.1f s)" % (name, elapsed), flush=True)
        shutil.rmtree(workdir, ignore_errors=True)
        return True
    print("FAIL %s (%.1f s): %s" % (name, elapsed, failure), flush=True)
    for path in saved:
        print("     saved: " + path, flush=True)
    if report:
        print(report, flush=True)
    return False


def _save_artifacts(session, display, artifacts):
    os.makedirs(artifacts, exist_ok=True)
    stem = os.path.join(artifacts, "%s-%s" % (session.case_name, display.wm))
    saved = []
    try:
        image = Image.from_ppm(subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=display.env,
                                              capture_output=True, timeout=30).stdout)
        image.save_png(stem + "-at-failure.png")
        saved.append(stem + "-at-failure.png")
    except Exception as error:  # the display may be gone; report what is left
        saved.append("(no screenshot at failure: %s)" % error)
    if session.last_image is not None:
        session.last_image.save_png(stem + "-last-checked.png")
        saved.append(stem + "-last-checked.png")
    if session.last_snapshot is not None:
        with open(stem + "-inspect.json", "w") as out:
            json.dump(session.last_snapshot, out, indent=1)
        saved.append(stem + "-inspect.json")
    if os.path.exists(session.stderr_path):
        shutil.copy(session.stderr_path, stem + "-stderr.txt")
        saved.append(stem + "-stderr.txt")
    return saved


def main(argv=None):
    parser = argparse.ArgumentParser(description="Real-window tests of life under Xvfb")
    parser.add_argument("--program", help="the life executable")
    parser.add_argument("--group", action="append", default=[], help="run the cases of this group")
    parser.add_argument("--case", action="append", default=[], help="run this case (by name)")
    parser.add_argument("--wm", choices=("none", "openbox"), default="none")
    parser.add_argument("--artifacts", default=os.path.join(tempfile.gettempdir(), "life-window-artifacts"))
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args(argv)
    load_cases()
    if args.list:
        for entry in CASES.values():
            print("%-40s %-10s %s" % (entry["name"], entry["group"], ",".join(entry["wm"])))
        return 0
    unknown = [name for name in args.case if name not in CASES]
    if unknown:
        parser.error("no such case: " + ", ".join(unknown))
    chosen = [entry for entry in CASES.values()
              if (entry["group"] in args.group or entry["name"] in args.case)]
    runnable = [entry for entry in chosen if args.wm in entry["wm"]]
    if not runnable:
        print("no case to run for groups %s / cases %s under wm=%s" % (args.group, args.case, args.wm))
        return 1
    if not args.program or not os.access(args.program, os.X_OK):
        parser.error("--program must name the built life executable")
    program = os.path.abspath(args.program)
    for tool in ("Xvfb", "xdotool", "import", "xauth", "xprop") + (("openbox",) if args.wm == "openbox" else ()):
        if shutil.which(tool) is None:
            print("missing tool: " + tool)
            return 1

    def on_terminate(signum, frame):
        raise SystemExit("terminated by signal %d" % signum)
    signal.signal(signal.SIGTERM, on_terminate)
    signal.signal(signal.SIGINT, on_terminate)

    workroot = tempfile.mkdtemp(prefix="life-window-")
    display = Display(workroot, args.wm)
    failures = 0
    try:
        display.start()
        print("display %s, wm %s, %d case(s)" % (display.name, args.wm, len(runnable)), flush=True)
        for entry in runnable:
            if args.wm == "openbox" and not display.wm_running():
                print("FAIL %s: openbox is no longer running" % entry["name"])
                failures += 1
                continue
            if not run_case(entry, display, program, args.artifacts, workroot):
                failures += 1
    finally:
        display.stop()
        shutil.rmtree(workroot, ignore_errors=True)
    skipped = len(chosen) - len(runnable)
    print("%d passed, %d failed%s" % (len(runnable) - failures, failures,
                                     ", %d not for wm=%s" % (skipped, args.wm) if skipped else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
