# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The board as a view in the real window: zoom with the keys, pan with the
scroll keys, and drawing with the mouse at two zooms, read back from the
screen's pixels. A view here is (pitch, first column, first row, margin):
cell (x, y) has the square of pitch - 1 pixels (pitch where there are no
lines) at board pixel margin + (x - first) * pitch."""

from harness import BLACK, LIVE, WHITE, case

BOARD = 719


def zoomed_cells(s, image, colour, pitch, first_column, first_row, margin=0):
    """The cells in view whose middle pixel has `colour`."""
    ox, oy = s.board_origin(s.last_snapshot)
    client = s.main_window(s.last_snapshot)["client"]
    found = set()
    across = (client["width"] - margin) // pitch
    down = (client["height"] - margin) // pitch
    for i in range(across):
        for j in range(down):
            px = ox + margin + i * pitch + (pitch - 1) // 2
            py = oy + margin + j * pitch + (pitch - 1) // 2
            if image.pixel(px, py) == colour:
                found.add((first_column + i, first_row + j))
    return found


def wait_zoomed(s, expected, pitch, first_column, first_row, what, margin=0):
    last = [set()]

    def probe(image):
        last[0] = zoomed_cells(s, image, LIVE, pitch, first_column, first_row, margin)
        return last[0] == set(expected)
    try:
        return s.wait_board(probe, what)
    except Exception:
        s.fail("%s: live cells %s, want %s" % (what, sorted(last[0])[:12], sorted(expected)))


def square_of(s, image, px, py):
    """The width of the run of the colour at board pixel (px, py) along its row."""
    colour = s.board_pixel(image, px, py)
    left = px
    while left > 0 and s.board_pixel(image, left - 1, py) == colour:
        left -= 1
    right = px
    while right < BOARD - 1 and s.board_pixel(image, right + 1, py) == colour:
        right += 1
    return right - left + 1


@case("view")
def zoom_keys_keep_the_pointers_cell_and_come_back_to_actual_size(s):
    cells = {(30, 30), (31, 30), (30, 31)}
    s.place_cells(cells)
    s.move_to_cell(30, 30)  # board pixel (176, 176)
    # Each zoom keeps cell 30 under pixel 176: the first column is 30 - 176 div pitch.
    for key, pitch in (("plus", 12), ("KP_Add", 24), ("KP_Add", 24), ("minus", 12)):
        s.key(key)
        first = 30 - 176 // pitch
        image = wait_zoomed(s, cells, pitch, first, first, "after %s, %d pixels a cell" % (key, pitch))
        s.check(square_of(s, image, 176, 176) == pitch - 1, "a cell is %d pixels wide at %d" % (pitch - 1, pitch))
        line = (30 - first) * pitch + pitch - 1
        s.check(s.board_pixel(image, line, 176) == BLACK, "the grid line after the cell at %d" % pitch)
    s.key("1")
    s.wait_cells(cells, LIVE, "actual size: the board of old")
    # Zoomed out the whole universe fits and sits in the middle of the board.
    s.key("minus")
    image = wait_zoomed(s, cells, 3, 1, 1, "3 pixels a cell, centred", margin=180)
    s.check(s.board_pixel(image, 179, 300) == WHITE and s.board_pixel(image, 182, 300) == BLACK,
            "white left of the universe, a line after its first column")
    s.key("minus")
    image = wait_zoomed(s, cells, 2, 1, 1, "2 pixels a cell, centred", margin=239)
    s.check(all(s.board_pixel(image, x, y) != BLACK for x in range(239, 479) for y in range(300, 303)),
            "no grid lines at 2 pixels a cell")
    s.key("f")
    s.wait_cells(cells, LIVE, "Fit Universe: actual size holds all of it")


@case("view")
def scroll_keys_pan_only_while_the_universe_is_out_of_view(s):
    s.place_cells({(60, 60), (120, 120)})  # parks the pointer off the board
    s.key("shift+Right", "alt+Down", "shift+Up")
    image = s.wait_cells({(60, 60), (120, 120)}, LIVE, "at actual size the scroll keys change nothing")
    # About the board's middle (pixel 359, cell 60): 12 pixels from column 31, then 24 from 46.
    s.key("plus")
    wait_zoomed(s, {(60, 60)}, 12, 31, 31, "12 pixels a cell")
    s.key("plus")
    wait_zoomed(s, {(60, 60)}, 24, 46, 46, "24 pixels a cell")
    s.key("shift+Right", "shift+Down")
    wait_zoomed(s, {(60, 60)}, 24, 47, 47, "one cell right and down")
    s.key("alt+Right")  # a page: the 29 whole cells across
    wait_zoomed(s, set(), 24, 76, 47, "a page right: cell 60 is left of the view")
    s.key("alt+Right", "alt+Right", "alt+Down", "alt+Down")
    wait_zoomed(s, {(120, 120)}, 24, 92, 92, "the last whole page: column and row 120 at the edge")
    s.key("alt+Left")
    wait_zoomed(s, set(), 24, 63, 92, "a page back")
    s.key("1")
    s.wait_cells({(60, 60), (120, 120)}, LIVE, "actual size: the board of old again")


@case("view")
def the_mouse_draws_where_it_points_at_two_zooms(s):
    s.move_to_cell(30, 30)
    s.key("plus")  # 12 pixels a cell from column 16: cell 30 stays under pixel 176
    wait_zoomed(s, set(), 12, 16, 16, "12 pixels a cell")
    ox, oy = s.board_origin()
    s.click(ox + 176 + 3 * 12, oy + 176 + 2 * 12)
    wait_zoomed(s, {(33, 32)}, 12, 16, 16, "the click at 12 pixels a cell")
    s.key("minus", "minus")  # 3 pixels a cell: the universe fits, centred
    wait_zoomed(s, {(33, 32)}, 3, 1, 1, "3 pixels a cell", margin=180)
    s.click(ox + 180 + 49 * 3, oy + 180 + 39 * 3)
    wait_zoomed(s, {(33, 32), (50, 40)}, 3, 1, 1, "the click at 3 pixels a cell", margin=180)
    s.move_to(ox + 360, oy + 900)
    s.key("1")
    s.wait_cells({(33, 32), (50, 40)}, LIVE, "both cells where they were clicked")


def scroll_bars(s):
    return {bar["bar"]: bar["geometry"] for bar in s.main_window(s.inspect())["scrollBars"]}


@case("view")
def the_wheel_and_the_scroll_bars_pan_and_ctrl_wheel_zooms(s):
    s.place_cells({(60, 60)})
    ox, oy = s.board_origin(s.last_snapshot)
    s.move_to(ox + 100, oy + 100)  # the wheel over the root window switches openbox's desktop
    s.xdotool("click", "5")
    s.wait_cells({(60, 60)}, LIVE, "at actual size the wheel changes nothing")
    s.check(scroll_bars(s) == {} and s.board_size(s.last_snapshot) == (BOARD, BOARD),
            "no scroll bar on the board of old: %r" % scroll_bars(s))
    s.move_to(ox + 359, oy + 359)
    s.key("plus", "plus")  # about the middle: 24 pixels a cell from column and row 46
    wait_zoomed(s, {(60, 60)}, 24, 46, 46, "24 pixels a cell")
    s.move_to(ox + 100, oy + 100)
    bars = scroll_bars(s)
    s.check(set(bars) == {"horizontal", "vertical"}, "both bars while the universe is out of view: %r" % bars)
    s.xdotool("click", "5")
    wait_zoomed(s, {(60, 60)}, 24, 46, 49, "a notch of the wheel: three rows down")
    s.xdotool("keydown", "shift", "click", "5", "keyup", "shift")
    wait_zoomed(s, {(60, 60)}, 24, 49, 49, "Shift and the wheel: three columns across")
    # Ctrl and the wheel zoom about the cell under the pointer: 49 + 100 div 24 = 53.
    s.xdotool("keydown", "ctrl", "click", "5", "keyup", "ctrl")
    wait_zoomed(s, {(60, 60)}, 12, 53 - 100 // 12, 53 - 100 // 12, "Ctrl and the wheel: zoomed out about cell 53")
    vertical = scroll_bars(s)["vertical"]
    s.click(vertical["x"] + vertical["width"] // 2, vertical["y"] + vertical["height"] - 3)
    wait_zoomed(s, {(60, 60)}, 12, 45, 46, "the bar's down arrow: one row")
    s.key("1")
    s.wait_cells({(60, 60)}, LIVE, "actual size: the board of old")
    s.check(scroll_bars(s) == {} and s.board_size(s.last_snapshot) == (BOARD, BOARD),
            "the bars gone, the board 719 x 719 again: %r %r" % (scroll_bars(s), s.board_size(s.last_snapshot)))


def client_size(s):
    client = s.main_window(s.inspect())["client"]
    return client["width"], client["height"]


@case("view", env={"LIFE_TEST_UNIVERSE_SIZE": "480"})
def a_480_universe_fits_steps_pans_and_takes_the_mouse(s):
    s.check(set(scroll_bars(s)) == {"horizontal", "vertical"}, "480 cells at actual size do not fit: both bars")
    s.place_cells({(10, 10), (11, 10), (12, 10)})
    s.key("f")  # 480 fits at one pixel a cell, in the middle of the 719 x 719 board
    margin = (BOARD - 480) // 2
    wait_zoomed(s, {(10, 10), (11, 10), (12, 10)}, 1, 1 - margin, 1 - margin, "Fit Universe: one pixel a cell")
    s.check(scroll_bars(s) == {} and client_size(s) == (BOARD, BOARD), "no bars once it all fits")
    s.key("space")
    wait_zoomed(s, {(11, 9), (11, 10), (11, 11)}, 1, 1 - margin, 1 - margin, "the blinker turned, at one pixel")
    ox, oy = s.board_origin(s.last_snapshot)
    s.move_to(ox + margin + 10, oy + margin + 9)  # over cell (11, 10), which stays under the pointer
    s.key("1")
    s.wait_cells({(11, 9), (11, 10), (11, 11)}, LIVE, "actual size from column 1, the view clamped")
    width, _ = client_size(s)
    page = width // 6
    s.key("alt+Right")  # a page: the whole cells across
    ox, oy = s.board_origin(s.last_snapshot)
    s.click(ox + 2, oy + 2 + 6)  # the first column in view, row 2
    s.move_to(ox + 300, oy + 900)
    s.key("f")
    wait_zoomed(s, {(11, 9), (11, 10), (11, 11), (1 + page, 2)}, 1, 1 - margin, 1 - margin,
                "the cell clicked a page to the right, column %d" % (1 + page))


@case("view", env={"LIFE_TEST_UNIVERSE_SIZE": "480"})
def a_480_universe_lets_the_window_grow_past_the_board_of_old(s):
    s.xdotool("windowsize", str(s.main_xid()), "1000", "900")
    s.wait_for(lambda: client_size(s)[0] > BOARD, 5, "the client area wider than 719: %r" % (client_size(s),))
    width, height = client_size(s)
    ox, oy = s.board_origin(s.last_snapshot)
    s.click(ox + 149 * 6 + 2, oy + 139 * 6 + 2)  # cell (150, 140): out of the board of old's reach
    s.move_to(ox + 300, oy + height + 100)
    wait_zoomed(s, {(150, 140)}, 6, 1, 1, "a cell drawn past pixel 719")
    s.key("f")
    after = client_size(s)
    s.check(after[0] >= width and after[1] >= height and scroll_bars(s) == {},
            "zooming out keeps the window's size, the bars' strips given back: %r, was %r" % (after, (width, height)))
