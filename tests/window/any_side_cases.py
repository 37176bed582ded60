# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Universes larger than 120 x 120 in the real window (started at their side
by the test builds' LIFE_TEST_UNIVERSE_SIZE): the Statistics fields and the
Population window's scale hold the figures of 4096 x 4096."""

import time

from harness import case
import dialog_helpers as dh

GENERATION, POPULATION, DENSITY, MODE_TEXT, SELECTION_TEXT, SELECTION_SIZE = 290, 291, 292, 293, 1222, 1223


def side(n):
    return {"LIFE_TEST_UNIVERSE_SIZE": str(n)}


def ink_columns(s, image, control):
    """The columns of the control's rectangle that hold text (dark) pixels."""
    g = control["geometry"]
    dark = set()
    for y in range(g["y"], g["y"] + g["height"]):
        for x in range(g["x"], g["x"] + g["width"]):
            r, gr, b = image.pixel(x, y)
            if r + gr + b < 200:
                dark.add(x)
    return dark, g


@case("any_side", env=side(4096))
def statistics_fields_hold_a_full_4096_universe(s):
    s.key("ctrl+a")
    dh.choose_from_menu(s, "alt+e", "&Edit", "f")
    s.wait_control(POPULATION, "16777216", "Fill Selection of the whole 4096 x 4096 universe", timeout=20)
    s.wait_control(DENSITY, "100", "a full universe is 100 percent")
    dh.choose_from_menu(s, "alt+v", "&View", "d")
    s.wait_control(SELECTION_TEXT, "At 1, 1", "Statistics Details show the selection's place")
    s.wait_control(SELECTION_SIZE, "4096 x 4096, 16777216 live", "and its size and population", timeout=10)
    statistics = dh.wait_settled(s, "Statistics")
    dh.keep_picture(s, statistics, "statistics-4096")


@case("any_side", env=side(4096))
def population_scale_of_a_full_4096_universe_stays_in_its_window(s):
    s.key("ctrl+a")
    dh.choose_from_menu(s, "alt+e", "&Edit", "f")
    s.wait_control(POPULATION, "16777216", "Fill Selection of the whole 4096 x 4096 universe", timeout=20)
    s.key("ctrl+F10")
    window = dh.wait_settled(s, "Population", what="Ctrl+F10 opens the Population window")
    dh.keep_picture(s, window, "population-4096")
    c = window["client"]

    def top_label_inside(image):
        # The scale's labels right of the window's edge: no ink in its first three columns
        # beside the top label (the title "Population" above starts 4 pixels in too).
        edge = [image.pixel(c["x"] + dx, c["y"] + dy) for dx in range(3) for dy in range(12, 40)]
        labels = [image.pixel(c["x"] + dx, c["y"] + dy) for dx in range(3, 70) for dy in range(12, 40)]
        return not any(sum(p) < 300 for p in edge) and any(sum(p) < 300 for p in labels)
    s.wait_for(lambda: top_label_inside(s.screenshot()), 5,
               "the scale's top label 20000000 stands whole inside the window")


def generation(s):
    text = s.control_text(GENERATION, s.inspect())
    return int(text) if text.isdigit() else None


@case("any_side", env=side(4096))
def esc_stops_the_fastest_run_of_a_4096_soup_at_once(s):
    """A tick of the fastest speed keeps to its budget on 4096 x 4096: Esc ends
    the run within a fraction of a second, where 128 generations of 16.7
    million cells came between two looks at the clock before."""
    s.key("ctrl+shift+r")
    dh.wait_window(s, "Random Fill", what="Ctrl+Shift+R asks the density")
    s.key("Return")
    dh.wait_gone(s, "Random Fill", what="Enter fills the whole universe at 50%")
    s.wait_for(lambda: int(s.control_text(POPULATION, s.inspect()) or 0) > 8000000, 20,
               "about half of the 16.7 million cells live")
    for _ in range(10):
        s.key("ctrl+plus")
    s.key("Return")
    s.wait_control(MODE_TEXT, "Run Mode", "Enter runs the soup")
    s.wait_for(lambda: (generation(s) or 0) >= 3, 20, "the run counts generations")
    time.sleep(0.5)
    pressed = time.monotonic()
    s.key("Escape")
    s.wait_control(MODE_TEXT, "Edit Mode", "Esc stops the run", timeout=10)
    took = time.monotonic() - pressed
    s.check(took < 0.5, "Esc took %.2f s to end the fastest run on 4096 x 4096" % took)
