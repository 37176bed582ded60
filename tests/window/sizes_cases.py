# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Options, Universe Size in the real window: the dialog, its list, and a glider that crosses a 480 x 480 torus."""

from harness import case, LIVE
import dialog_helpers as dh

GLIDER = {(20, 20), (21, 21), (19, 22), (20, 22), (21, 22)}  # heading down and right, a cell every 4 generations
SIDE_BOX = 1302
TITLE = "Universe Size"


def on_torus(cells, side, shift):
    """Cells moved `shift` down and right on a torus of `side` (1-based)."""
    return {((x + shift - 1) % side + 1, (y + shift - 1) % side + 1) for x, y in cells}


def open_universe_size(s):
    dh.choose_from_menu(s, "alt+o", "&Options", "u")
    window = dh.wait_settled(s, TITLE, what="Options, Universe Size... opens the dialog")
    s.wait_for(lambda: s.inspect().get("focus") == "control-%d" % SIDE_BOX, 5, "the side box has the focus")
    return window


@case("sizes")
def universe_size_dialog_offers_its_sides_and_refuses_one_out_of_range(s):
    window = open_universe_size(s)
    box = dh.dialog_control(s, window, SIDE_BOX)
    s.check(box.get("class") == "QComboBox", "the side is a combo box (%r)" % box.get("class"))
    s.check(s.control_text(SIDE_BOX, s.inspect(), TITLE) == "120", "it starts at the side of now")
    dh.keep_picture(s, window, "universe-size")
    s.key("Down")
    s.wait_for(lambda: s.control_text(SIDE_BOX, s.inspect(), TITLE) == "240", 5, "Down picks the next side, 240")
    s.key("alt+Down")  # the list opens as Qt's own popup
    s.wait_for(lambda: dh.find_window(s, cls="QComboBoxPrivateContainer", snapshot=s.inspect()) is not None, 5,
               "Alt+Down opens the list")
    dh.keep_picture(s, dh.find_window(s, cls="QComboBoxPrivateContainer", snapshot=s.inspect()), "universe-size-list")
    s.key("Down", "Return")
    s.wait_for(lambda: s.control_text(SIDE_BOX, s.inspect(), TITLE) == "480", 5, "the list's next item is 480")
    s.wait_for(lambda: dh.find_window(s, cls="QComboBoxPrivateContainer", snapshot=s.inspect()) is None, 5,
               "and Enter there closes the list, not the dialog")
    s.check(dh.find_window(s, TITLE, snapshot=s.inspect()) is not None, "the dialog is still open")
    s.key("ctrl+a")
    s.type_text("5000")
    s.wait_for(lambda: s.control_text(SIDE_BOX, s.inspect(), TITLE) == "5000", 5, "5000 is typed")
    s.key("Return")
    dh.wait_box_text(s, "Type a side from 120 to 4096 cells.", "5000 is refused")
    s.key("Return")
    s.wait_for(lambda: s.inspect().get("focus") == "control-%d" % SIDE_BOX, 5, "the box has the focus again")
    s.key("Escape")
    dh.wait_gone(s, TITLE, what="Esc cancels")


@case("sizes", timeout=120)
def a_glider_crosses_a_480_torus_and_undo_brings_back_120(s):
    s.place_cells(GLIDER)
    open_universe_size(s)
    s.type_text("480")  # the side of now is selected: typing replaces it
    s.wait_for(lambda: s.control_text(SIDE_BOX, s.inspect(), TITLE) == "480", 5, "the box shows 480")
    s.key("Return")
    box = dh.message_box(s, "the changed colony asks first")
    s.check(dh.box_text(box) == "Your colony has changed.  Save it?", "the change question (%r)" % dh.box_text(box))
    dh.press(s, box, "No")
    dh.wait_gone(s, TITLE, what="the dialog is gone")
    # Centred, the glider moved 180 cells down and right, out of the 120 x 120 the board shows.
    s.wait_cells(set(), LIVE, "the glider left the corner of the board")
    s.wait_control(291, "5", "Statistics counts its five cells still")
    # 1220 generations take it 305 cells further, round the 480 torus and back into view;
    # on the 120 torus it would stand elsewhere.
    expected = on_torus(GLIDER, 480, 180 + 305)
    s.check(expected != on_torus(GLIDER, 120, 305), "the fixture tells the two tori apart")
    s.key("ctrl+g")
    dh.wait_window(s, "Step N Generations", what="Ctrl+G opens the Step N dialog")
    s.wait_for(lambda: s.inspect().get("focus") == "control-751", 5, "the count field has the focus")
    s.type_text("1220")
    s.wait_for(lambda: s.control_text(751, s.inspect(), "Step N Generations") == "1220", 5, "1220 is typed")
    s.key("Return")
    s.wait_control(290, "1220", "the count shows the 1220 generations", timeout=60)
    s.wait_cells(expected, LIVE, "the glider where a 480 x 480 torus brings it")
    s.key("ctrl+z")
    s.wait_control(290, "0", "Ctrl+Z takes the generations back")
    s.key("ctrl+z")
    s.wait_cells(GLIDER, LIVE, "a second Ctrl+Z brings back the 120 x 120 universe with the glider where it was")
    s.wait_control(290, "0", "the count the size change kept")
    s.key("ctrl+y")
    s.wait_cells(set(), LIVE, "Ctrl+Y makes it 480 again, the glider out of view")


def choose_side(s, side):
    open_universe_size(s)
    s.type_text(str(side))
    s.wait_for(lambda: s.control_text(SIDE_BOX, s.inspect(), TITLE) == str(side), 5, "the box shows %d" % side)
    s.key("Return")


@case("sizes")
def a_smaller_universe_says_how_many_live_cells_it_loses(s):
    choose_side(s, 480)
    dh.wait_gone(s, TITLE, what="an empty colony grows without a question")
    # The board shows columns and rows 1..120 of the 480 universe: all outside its middle 120 x 120.
    s.place_cells(GLIDER)
    lost = "Live cells outside the middle 120 x 120, which the smaller universe loses: 5.\n\n" \
           "Make the universe smaller anyway?"
    for answer in ("No", "Yes"):
        choose_side(s, 120)
        dh.press(s, dh.message_box(s, "the changed colony asks first"), "No")
        box = dh.wait_box_text(s, lost, "the count of the cells lost is asked next")
        dh.check_box(s, box, "Hey, you!", lost, ["Yes", "No"], "No")
        if answer == "No":
            dh.keep_picture(s, box, "universe-size-cells-lost")
        dh.press(s, box, answer)
        dh.wait_gone(s, TITLE, what="the dialog is gone after the answer")
        if answer == "No":
            s.wait_cells(GLIDER, LIVE, "No keeps the 480 universe and the glider")
    s.wait_cells(set(), LIVE, "Yes makes the universe 120 x 120 without the glider")
    s.wait_control(291, "0", "Statistics counts no cell")
    s.key("ctrl+z")
    s.wait_cells(GLIDER, LIVE, "Ctrl+Z brings back the 480 universe with the glider")
