# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Universes larger than 120 x 120 in the real window, started at their side
by the test builds' LIFE_TEST_UNIVERSE_SIZE (the board still shows columns
and rows 1..120): the Statistics fields and the Population window's scale
with the figures of 4096 x 4096, a fast run there, the moves about the middle
of 200 and the Details lines of 300."""

import time

from harness import case, LIVE
import dialog_helpers as dh

GENERATION, POPULATION, DENSITY, MODE_TEXT, SELECTION_TEXT, SELECTION_SIZE = 290, 291, 292, 293, 1222, 1223
BOARD_ONLY = 833


def side(n):
    return {"LIFE_TEST_UNIVERSE_SIZE": str(n)}


@case("any_side", env=side(4096))
def statistics_fields_carry_the_counts_of_a_full_4096_universe(s):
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


@case("any_side", env=side(4096), timeout=120)
def esc_stops_the_fastest_run_of_a_4096_soup_at_once(s):
    """A tick of the fastest speed keeps to its budget on 4096 x 4096: it looks
    at the clock after each generation, so Esc ends the run within about one
    generation's time, where 128 generations of 16.7 million cells came
    between two looks before. The generation's time is measured first: a
    sanitizer build takes seconds for one."""
    s.key("ctrl+shift+r")
    dh.wait_window(s, "Random Fill", what="Ctrl+Shift+R asks the density")
    s.key("Return")
    dh.wait_gone(s, "Random Fill", what="Enter fills the whole universe at 50%")
    s.wait_for(lambda: int(s.control_text(POPULATION, s.inspect()) or 0) > 8000000, 30,
               "about half of the 16.7 million cells live")
    for _ in range(10):
        s.key("ctrl+plus")
    s.key("Return")
    s.wait_control(MODE_TEXT, "Run Mode", "Enter runs the soup", timeout=10)
    s.wait_for(lambda: (generation(s) or 0) >= 1, 30, "the run counts generations")
    first, since = generation(s), time.monotonic()
    s.wait_for(lambda: (generation(s) or 0) >= first + 2, 30, "two more generations")
    each = (time.monotonic() - since) / (generation(s) - first)
    pressed = time.monotonic()
    s.key("Escape")
    s.wait_control(MODE_TEXT, "Edit Mode", "Esc stops the run", timeout=30)
    took = time.monotonic() - pressed
    s.check(took < 0.2 + 3 * each, "Esc took %.2f s to end the fastest run on 4096 x 4096, at %.3f s a generation"
            % (took, each))


@case("any_side", env=side(200))
def flips_and_turns_mirror_about_the_middle_of_200(s):
    """On 200 x 200 the mirror of column 3 is 198, which the board does not
    show yet: a flip takes the cell off the shown 120 x 120 (where the old
    constant 121 put it on column 118), and a second flip brings it back."""
    s.click_cell(3, 10)
    s.wait_cells({(3, 10)}, LIVE, "the click places (3, 10)")
    s.key("ctrl+Next")  # Flip Horizontally
    s.wait_board(lambda image: not s.cells(image, LIVE), "the flipped cell (198, 10) lies beyond the shown cells")
    s.wait_control(POPULATION, "1", "and is still counted")
    s.key("ctrl+Next")
    s.wait_cells({(3, 10)}, LIVE, "a second flip brings it back")
    s.key("ctrl+Prior", "ctrl+Prior")  # two clockwise turns: (3, 10) to (198, 191)
    s.wait_board(lambda image: not s.cells(image, LIVE), "two turns take it beyond the shown cells")
    s.key("ctrl+End", "ctrl+Next")  # both flips undo the two turns
    s.wait_cells({(3, 10)}, LIVE, "both flips bring it back")


@case("any_side", env=side(300))
def statistics_details_count_past_sixteen_bits_on_300(s):
    """On 300 x 300 a selection's size and a compare set's count no longer fit
    the 8 and 16 bits they once went in: the lines show them whole."""
    s.key("ctrl+a")
    dh.choose_from_menu(s, "alt+v", "&View", "d")
    s.wait_control(SELECTION_SIZE, "300 x 300, 0 live", "Select All of 300 x 300")
    dh.choose_from_menu(s, "alt+e", "&Edit", "f")
    s.wait_control(SELECTION_SIZE, "300 x 300, 90000 live", "Fill Selection", timeout=10)
    s.key("ctrl+m")  # Compare with Memory: the memory is empty
    s.wait_control(BOARD_ONLY, "Board only: 90000", "every cell is on the board only")
    statistics = dh.wait_settled(s, "Statistics")
    dh.keep_picture(s, statistics, "statistics-300")
