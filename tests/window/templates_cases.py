# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The windows at their templates in the real window: each dialog's client
area where its template puts it from the main window's client origin and of
its template's size (7 x 15 pixels a 4 x 8 dialog units), with and without
a window manager; and Statistics Details growing the Statistics window."""

from dialog_helpers import check_radio, choose_from_menu, click_control, find_window, wait_gone, wait_settled
from harness import case

# Template sizes in pixels: mulDiv(width, 7, 4) x mulDiv(height, 15, 8).
MODAL_FROM_BOARD = (61, 39)  # (35, 21) units
DIALOGS = [
    ("F7", "Rules", (329, 315)),
    ("F8", "Cell Colors", (161, 323)),
    ("F9", "Mouse Buttons", (322, 143)),
    ("F1", "How To Play", (427, 465)),
    ("shift+F1", "Introduction", (357, 338)),
    ("ctrl+g", "Step N Generations", (189, 105)),
]


def client_of(window):
    c = window["client"]
    return (c["x"], c["y"]), (c["width"], c["height"])


def inside(outer, inner):
    return (outer["x"] <= inner["x"] and outer["y"] <= inner["y"]
            and inner["x"] + inner["width"] <= outer["x"] + outer["width"]
            and inner["y"] + inner["height"] <= outer["y"] + outer["height"])


@case("templates", timeout=90)
def dialogs_land_where_their_templates_say(s):
    ox, oy = s.board_origin()
    for key, title, size in DIALOGS:
        s.key(key)
        dialog = wait_settled(s, title, "DialogFrame", "%s opens %s" % (key, title))
        wanted = (ox + MODAL_FROM_BOARD[0], oy + MODAL_FROM_BOARD[1])
        # Under load openbox may frame and place the dialog a moment after it
        # first stands still; what counts is where it ends.
        seen = [client_of(dialog)]

        def placed():
            window = find_window(s, title, "DialogFrame", s.inspect())
            if window is not None:
                seen[0] = client_of(window)
            return window if window is not None and seen[0] == (wanted, size) else None
        dialog = s.wait_for(placed, 5, "%s: client at %s of %s as its template says (seen %s)" % (
            title, wanted, size, seen[0])) or dialog
        corner, got = seen[0]
        s.check(corner == wanted, "%s: client at %s, the template puts it at %s" % (title, corner, wanted))
        s.check(got == size, "%s: client %s, its template %s" % (title, got, size))
        s.check(inside(dialog["frame"], dialog["client"]), "%s: the frame %s is around the client %s" % (
            title, dialog["frame"], dialog["client"]))
        if title == "How To Play":
            button = [c for c in dialog["controls"] if c.get("objectName") == "control-1"][0]["geometry"]
            s.check(button["y"] + button["height"] <= dialog["client"]["y"] + dialog["client"]["height"],
                    "How To Play: Okey-Dokey %s inside the client" % (button,))
            below = [c for c in dialog["controls"] if c["geometry"]["y"] > button["y"]]
            s.check(not below, "How To Play: controls below its button: %s" % [c.get("text") for c in below])
        s.key("Escape")
        wait_gone(s, title, "DialogFrame")


@case("templates")
def keys_and_views_opens_from_the_help_menu(s):
    help_menu = s.menu_popups(s.inspect())[-1]
    items = help_menu["items"]
    s.check(items[-2].get("separator") and items[-1].get("text") == "&Keys and Views...",
            "the Help popup ends with a separator and Keys and Views: %s" % items[-2:])
    choose_from_menu(s, "alt+h", "&Help", "k")
    dialog = wait_settled(s, "Keys and Views", "DialogFrame", "the Help item opens Keys and Views")
    texts = " ".join(c.get("text") or "" for c in dialog["controls"])
    s.check("Ctrl+Z" in texts and "Show Border" in texts, "it names the keys and the views: %r" % texts[:80])
    s.key("Return")
    wait_gone(s, "Keys and Views", "DialogFrame")


def statistics_client(s):
    return client_of(wait_settled(s, "Statistics", "DialogFrame"))


@case("templates")
def statistics_details_grow_the_window_and_shrink_it_back(s):
    corner, size = statistics_client(s)
    s.check(size == (142, 338), "the Statistics window is %s, its template 142 x 338" % (size,))
    close = s.control(1)["geometry"]
    view = [m for m in s.menu_popups(s.inspect()) if m["title"] == "&View"][0]
    texts = [item.get("text") for item in view["items"]]
    details = texts.index("Statistics &Details") if "Statistics &Details" in texts else -1
    s.check(details > 0 and view["items"][details - 1].get("separator") and not view["items"][details]["checked"],
            "the View popup has Statistics Details after a separator, off")
    choose_from_menu(s, "alt+v", "&View", "d")
    s.wait_for(lambda: statistics_client(s) == (corner, (142, 641)), 5, "Details make the window 342 units tall")
    s.check(s.control(1)["geometry"] == close, "Close stays where it was")
    run = [c for c in s.statistics_window(s.inspect())["controls"] if c.get("objectName") == "control-762"][0]
    s.check(inside(s.statistics_window(s.last_snapshot)["client"], run["geometry"]), "the Rule line shows")
    choose_from_menu(s, "alt+v", "&View", "d")
    s.wait_for(lambda: statistics_client(s) == (corner, (142, 338)), 5, "off again, the window shrinks back")


@case("templates")
def run_lines_show_the_rules_stored_at_once(s):
    s.key("F7")
    rules = wait_settled(s, "Rules", "DialogFrame", "F7 opens the Rules dialog")
    check_radio(s, rules, 233)  # Reflect Odd
    check_radio(s, rules, 241)  # von Neumann
    click_control(s, rules, 1)  # Okey-Dokey
    wait_gone(s, "Rules", "DialogFrame")
    s.wait_control(765, "Border: Reflect Odd", "the Border line right after the Rules dialog")
    s.wait_control(764, "Neighbours: von Neumann", "the Neighbours line right after the Rules dialog")
