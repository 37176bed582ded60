# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer's scroll bars and wheel in a real window: life_scroll_probe
(tests/window/helpers/scroll_probe.cpp) makes a window with both bars and a
plain one through our layer on the Qt presenter and prints each scroll, wheel
and size message it gets; the cases click, drag and turn the wheel as a user
does and read those lines, the probe's inspection snapshot and the screen."""

import json
import os
import signal
import time

from harness import SCALE, case, start_process, stop_process

BLUE = (0, 0, 255)
OUTER = (400, 300)  # the probe's client area with no bar shown


class Probe:
    def __init__(self, s):
        self.s = s
        helper = os.path.join(os.path.dirname(os.path.abspath(s.program)), "tests", "window", "life_scroll_probe")
        s.check(os.path.exists(helper), "the probe %s is built" % helper)
        self.log_path = os.path.join(s.workdir, "probe.txt")
        self.inspect_path = os.path.join(s.workdir, "probe.json")
        env = s.env()
        env["LIFE_INSPECT_FILE"] = self.inspect_path
        self.process = start_process([helper], env=env, stdout=open(self.log_path, "wb"))
        self.seen = 0
        s.xid_of("^plain probe$")
        self.xid = s.xid_of("^scroll probe$")
        s.activate(self.xid)
        s.wait_for(lambda: self.snapshot()["activeWindow"] == "scroll probe", 10, "the probe is the active window")

    def stop(self):
        stop_process(self.process)

    def lines(self):
        with open(self.log_path, encoding="utf-8") as log:
            return [line.strip() for line in log if line.strip()]

    def take(self, count, what):
        """The next `count` lines the probe prints, and no more within a moment."""
        self.s.wait_for(lambda: len(self.lines()) >= self.seen + count, 5 * SCALE,
                        "%s: %d lines (%r)" % (what, count, self.lines()[self.seen:]))
        time.sleep(0.15 * SCALE)
        got = self.lines()[self.seen:]
        self.seen += len(got)
        self.s.check(len(got) == count, "%s: %d lines, not %r" % (what, count, got))
        return got

    def take_through(self, ending, what):
        """The lines the probe prints up to the first that starts with `ending`."""
        def ended():
            return any(line.startswith(ending) for line in self.lines()[self.seen:])
        self.s.wait_for(ended, 5 * SCALE, "%s: a line %r (%r)" % (what, ending, self.lines()[self.seen:]))
        got = self.lines()[self.seen:]
        got = got[:next(i for i, line in enumerate(got) if line.startswith(ending)) + 1]
        self.seen += len(got)
        return got

    def expect(self, wanted, what):
        got = self.take(len(wanted), what)
        self.s.check(got == wanted, "%s: %r, not %r" % (what, got, wanted))

    def snapshot(self):
        try:
            os.unlink(self.inspect_path)
        except FileNotFoundError:
            pass
        os.kill(self.process.pid, signal.SIGUSR1)
        deadline = time.monotonic() + 10 * SCALE
        while time.monotonic() < deadline:
            try:
                with open(self.inspect_path, encoding="utf-8") as source:
                    return json.load(source)
            except (FileNotFoundError, json.JSONDecodeError):
                time.sleep(0.02)
        self.s.fail("no snapshot from the probe")

    def window(self):
        return next(w for w in self.snapshot()["windows"] if w["title"] == "scroll probe")

    def bars(self):
        return {bar["bar"]: bar for bar in self.window()["scrollBars"]}

    def plain_client(self):
        return next(w for w in self.snapshot()["windows"] if w["title"] == "plain probe")["client"]


def middle(rect):
    return rect["x"] + rect["width"] // 2, rect["y"] + rect["height"] // 2


def blue_everywhere(image, rect, step=7):
    """Points of the rectangle whose pixel is not blue (sampled every `step` pixels and along its last row and column)."""
    xs = list(range(rect["x"], rect["x"] + rect["width"], step)) + [rect["x"] + rect["width"] - 1]
    ys = list(range(rect["y"], rect["y"] + rect["height"], step)) + [rect["y"] + rect["height"] - 1]
    return [(x, y) for x in xs for y in ys if image.pixel(x, y) != BLUE]


def with_probe(run):
    def case_body(s):
        probe = Probe(s)
        try:
            run(s, probe)
        finally:
            probe.stop()
    case_body.__name__ = run.__name__
    return case_body


@case("scroll")
@with_probe
def scroll_bars_sit_beside_the_client_area_and_give_it_back_when_hidden(s, probe):
    window = probe.window()
    client, bars = window["client"], {bar["bar"]: bar for bar in window["scrollBars"]}
    vertical, horizontal = bars["vertical"]["geometry"], bars["horizontal"]["geometry"]
    width = vertical["width"]
    s.check(width > 0 and horizontal["height"] == width, "both bars as wide as each other: %r %r" % (vertical, horizontal))
    s.check((client["width"], client["height"]) == (OUTER[0] - width, OUTER[1] - width),
            "the bars take their width from the client area: %r" % client)
    s.check(vertical["x"] == client["x"] + client["width"] and vertical["y"] == client["y"]
            and vertical["height"] == client["height"], "the vertical bar at the client's right: %r" % vertical)
    s.check(horizontal["y"] == client["y"] + client["height"] and horizontal["x"] == client["x"]
            and horizontal["width"] == client["width"], "the horizontal bar under the client: %r" % horizontal)
    image = s.screenshot()
    s.check(not blue_everywhere(image, client), "the probe's blue fills the client area")
    for name, rect in (("vertical", vertical), ("horizontal", horizontal)):
        s.check(image.pixel(*middle(rect)) != BLUE, "the %s bar is drawn over no client pixel" % name)
    corner = (vertical["x"] + width // 2, horizontal["y"] + width // 2)
    s.check(image.pixel(*corner) != BLUE, "the box between the bars is the frame's")

    s.key("h")
    probe.expect(["probe size %d %d" % OUTER], "H hides both bars: WM_SIZE with the whole client")
    window = probe.window()
    s.check(window["scrollBars"] == [], "no bar shown: %r" % window["scrollBars"])
    s.check((window["client"]["width"], window["client"]["height"]) == OUTER and
            (window["client"]["x"], window["client"]["y"]) == (client["x"], client["y"]),
            "the client area grows back exactly, its corner kept: %r" % window["client"])
    s.wait_for(lambda: not blue_everywhere(s.screenshot(), window["client"], step=5), 5,
               "the strips the bars gave back are repainted blue")

    s.key("h")
    probe.expect(["probe size %d %d" % (OUTER[0] - width, OUTER[1] - width)], "H shows them again")
    again = probe.bars()
    s.check(again["vertical"]["geometry"] == vertical and again["horizontal"]["geometry"] == horizontal,
            "the bars come back where they were: %r" % again)
    s.key("v")
    probe.expect(["probe size %d %d" % (OUTER[0], OUTER[1] - width)], "V hides the vertical bar alone")
    horizontal_alone = probe.bars()["horizontal"]["geometry"]
    s.check(horizontal_alone["width"] == OUTER[0], "the horizontal bar spans the width alone: %r" % horizontal_alone)


@case("scroll")
@with_probe
def arrows_page_and_thumb_become_scroll_messages_and_the_program_moves_the_bar(s, probe):
    bars = probe.bars()
    vertical, horizontal = bars["vertical"]["geometry"], bars["horizontal"]["geometry"]
    width = vertical["width"]
    down_arrow = (vertical["x"] + width // 2, vertical["y"] + vertical["height"] - width // 2 - 1)
    up_arrow = (vertical["x"] + width // 2, vertical["y"] + width // 2)
    right_arrow = (horizontal["x"] + horizontal["width"] - width // 2 - 1, horizontal["y"] + width // 2)

    s.click(*down_arrow)
    probe.expect(["probe vscroll 1 0 0 0 1", "probe vscroll 8 0 0 1 1"], "the down arrow: SB_LINEDOWN, SB_ENDSCROLL")
    s.click(*down_arrow)
    probe.expect(["probe vscroll 1 0 0 1 2", "probe vscroll 8 0 0 2 2"], "again")
    s.click(*up_arrow)
    probe.expect(["probe vscroll 0 0 0 2 1", "probe vscroll 8 0 0 1 1"], "the up arrow: SB_LINEUP")
    s.click(*right_arrow)
    probe.expect(["probe hscroll 1 0 0 0 1", "probe hscroll 8 0 0 1 1"], "the right arrow: SB_LINERIGHT")
    s.check(probe.bars()["vertical"]["value"] == 1, "the bar shows where the program put it")

    thumb = probe.bars()["vertical"]["thumb"]
    below = (thumb["x"] + width // 2, (thumb["y"] + thumb["height"] + down_arrow[1] - width // 2) // 2)
    s.click(*below)
    probe.expect(["probe vscroll 3 0 0 1 11", "probe vscroll 8 0 0 11 11"], "the page area: SB_PAGEDOWN by the page")
    moved = probe.bars()["vertical"]["thumb"]
    s.check(moved["y"] > thumb["y"], "the thumb moved down a page: %r then %r" % (thumb, moved))
    away = (vertical["x"] - 50, vertical["y"] + 50)  # in the client area: no part of the bar is lit
    s.move_to(*away)
    time.sleep(0.2 * SCALE)
    before = s.screenshot()

    start = middle(moved)
    s.drag([start] + [(start[0], start[1] + step) for step in range(10, 71, 10)])
    lines = probe.take_through("probe vscroll 8 ", "the drag")
    tracks = [line.split() for line in lines[:-2]]
    s.check(len(tracks) >= 3 and all(t[:3] == ["probe", "vscroll", "5"] for t in tracks),
            "a drag is SB_THUMBTRACK all the way: %r" % lines)
    positions = [int(t[3]) for t in tracks]
    s.check(positions == sorted(positions) and positions[0] > 11 and all(int(t[5]) == int(t[3]) for t in tracks),
            "the track goes down and the probe follows it: %r" % lines)
    last = positions[-1]
    s.check(lines[-2:] == ["probe vscroll 4 %d 0 %d %d" % (last, last, last), "probe vscroll 8 0 0 %d %d" % (last, last)],
            "let go: SB_THUMBPOSITION at the last track, then SB_ENDSCROLL: %r" % lines[-2:])
    after = probe.bars()["vertical"]
    s.check(after["value"] == last and after["sliderPosition"] == last, "the bar stays where the program put it: %r" % after)
    s.check(after["thumb"]["y"] > moved["y"] + 40, "the thumb was dragged down: %r" % after["thumb"])
    s.move_to(*away)
    time.sleep(0.2 * SCALE)
    image = s.screenshot()
    old_middle, new_middle = middle(moved), middle(after["thumb"])
    s.check(image.pixel(*new_middle) == before.pixel(*old_middle) and image.pixel(*old_middle) != before.pixel(*old_middle),
            "the thumb is drawn where it is now and no longer where it was")


@case("scroll")
@with_probe
def the_wheel_goes_to_the_focus_window_with_its_keys_and_scrolls_a_bar_under_it(s, probe):
    client = probe.window()["client"]
    point = (client["x"] + 50, client["y"] + 60)
    s.move_to(*point)
    at = "%d %d" % point
    s.xdotool("click", "4")
    probe.expect(["probe wheel 120 0 " + at], "a notch up: +WHEEL_DELTA at the pointer's screen point")
    s.xdotool("click", "5")
    probe.expect(["probe wheel -120 0 " + at], "a notch down")
    s.xdotool("keydown", "ctrl", "click", "4", "keyup", "ctrl")
    probe.expect(["probe wheel 120 8 " + at], "Ctrl+wheel: MK_CONTROL")
    s.xdotool("keydown", "shift", "click", "5", "keyup", "shift")
    shifted = probe.take(1, "Shift+wheel")[0]
    s.check(shifted in ("probe wheel -120 4 " + at, "probe hwheel 120 4 " + at, "probe hwheel -120 4 " + at),
            "Shift+wheel: what Qt gives, with MK_SHIFT: %r" % shifted)
    s.xdotool("click", "6")
    probe.expect(["probe hwheel -120 0 " + at], "the wheel to the left: negative WM_MOUSEHWHEEL")
    s.xdotool("click", "7")
    probe.expect(["probe hwheel 120 0 " + at], "to the right: positive")

    plain = probe.plain_client()
    over = (plain["x"] + 30, plain["y"] + 30)
    s.check(s.screenshot().pixel(*over) == BLUE, "the plain window is on top where the pointer goes")
    s.move_to(*over)
    s.xdotool("click", "4")
    probe.expect(["probe wheel 120 0 %d %d" % over], "over another window: to the window with the focus")

    vertical = probe.bars()["vertical"]["geometry"]
    s.move_to(*middle(vertical))
    s.xdotool("click", "5")
    probe.expect(["probe vscroll 1 0 0 0 1", "probe vscroll 1 0 0 1 2", "probe vscroll 1 0 0 2 3",
                  "probe vscroll 8 0 0 3 3"], "over the vertical bar: three lines down and the end, no wheel message")
    horizontal = probe.bars()["horizontal"]["geometry"]
    s.move_to(*middle(horizontal))
    s.xdotool("click", "7")
    probe.expect(["probe hscroll 1 0 0 0 1", "probe hscroll 1 0 0 1 2", "probe hscroll 1 0 0 2 3",
                  "probe hscroll 8 0 0 3 3"], "over the horizontal bar, to the right: three lines right")
    s.check(probe.bars()["vertical"]["value"] == 3, "the wheel's lines moved the bar through the program")
