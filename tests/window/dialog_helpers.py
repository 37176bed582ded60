# SPDX-FileCopyrightText: 2026 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers for the cases that work through dialogs, message boxes and file
dialogs: finding them in the inspection snapshot, pressing their buttons,
and keeping a picture of each (set LIFE_WINDOW_SCREENS to a folder to have
every dialog saved there as a PNG, cut to its frame, for looking at)."""

import os
import re
import time

from harness import SCALE, Image

MESSAGE_CAPTION = "Hey, you!"
CHANGED_TEXT = "Your colony has changed.  Save it?"
NOT_LIFE_TEXT = "That's not a REAL Life file...  Well, ya wanna load it anywayz?"


def plain(text):
    """A button or label text as the user reads it: without the mnemonic marks."""
    return re.sub(r"&(.)", r"\1", text or "")


def visible_windows(s, snapshot=None):
    return [w for w in s.windows(snapshot) if w.get("visible", True)]


def find_window(s, title=None, cls=None, snapshot=None):
    for window in visible_windows(s, snapshot):
        if (title is None or window.get("title") == title) and (cls is None or window.get("class") == cls):
            return window
    return None


def wait_window(s, title=None, cls=None, what=None, timeout=5):
    """Waits until a visible window with this title (and class) is shown; returns it."""
    what = what or "a window %r (%s) shows" % (title, cls or "any class")
    return s.wait_for(lambda: find_window(s, title, cls, s.inspect()), timeout, what)


def wait_settled(s, title=None, cls=None, what=None, timeout=5):
    """As wait_window, and also until the window stands still: a window manager places and
    frames a new window after it shows, so its first geometry is not where it ends."""
    what = what or "the window %r (%s) shows and stands still" % (title, cls or "any class")
    last = [None]

    def probe():
        window = find_window(s, title, cls, s.inspect())
        frame = window and window.get("frame")
        steady = window if frame is not None and frame == last[0] else None
        last[0] = frame
        if not steady:
            time.sleep(0.1)
        return steady
    return s.wait_for(probe, timeout, what)


def wait_gone(s, title=None, cls=None, what=None, timeout=5):
    """Waits until the window is gone and, under a window manager, until one of the program's
    windows has the keyboard again: openbox hands the focus back a moment after a dialog
    closes, and a key sent before that reaches no window of ours."""
    what = what or "the window %r (%s) goes away" % (title, cls or "any class")
    s.wait_for(lambda: find_window(s, title, cls, s.inspect()) is None, timeout, what)
    if s.display.wm != "openbox" or s.process.poll() is not None:
        return
    s.wait_for(lambda: s.process.poll() is not None or s.keyboard_is_ours(),
               timeout, what + ", and a window of the program has the keyboard again")


def window_titles(s):
    return [w.get("title") for w in visible_windows(s)]


def control_of(window, object_name=None, text=None, cls=None):
    for control in window.get("controls", []):
        if object_name is not None and control.get("objectName") != object_name:
            continue
        if text is not None and plain(control.get("text")) != text:
            continue
        if cls is not None and control.get("class") != cls:
            continue
        return control
    return None


def dialog_control(s, window, control_id):
    found = control_of(window, object_name="control-%d" % control_id)
    if found is None:
        s.fail("%r has no control-%d" % (window.get("title"), control_id))
    return found


def button_of(s, window, text):
    found = control_of(window, text=text, cls="QPushButton")
    if found is None:
        s.fail("%r has no button %r; buttons: %r" % (
            window.get("title"), text,
            [plain(c.get("text")) for c in window.get("controls", []) if c.get("class") == "QPushButton"]))
    return found


def click_middle(s, control):
    g = control["geometry"]
    s.click(g["x"] + g["width"] // 2, g["y"] + g["height"] // 2)


def current(s, window):
    """The window as it is now (it may have moved since `window` was read)."""
    return find_window(s, window.get("title"), window.get("class"), s.inspect()) or window


def press(s, window, text):
    """Clicks the push button labelled `text` (mnemonics ignored) in `window`."""
    click_middle(s, button_of(s, current(s, window), text))


def click_control(s, window, control_id):
    click_middle(s, dialog_control(s, current(s, window), control_id))


def choose_from_menu(s, opener, title, letter):
    """Opens a menu from the keyboard and picks an item by its mnemonic, each key only once
    the menu has answered the one before: a letter that comes before the menu is open goes
    to the board instead."""
    s.key(opener)
    s.wait_for(lambda: s.inspect().get("openMenu") == title, 5, "%s opens the %s menu" % (opener, title))
    s.key(letter)
    s.wait_for(lambda: s.inspect().get("openMenu") is None, 5, "%r picks an item of the %s menu" % (letter, title))


def check_radio(s, window, control_id):
    """Clicks the radio button `control_id` in the middle of its rectangle and waits until
    it shows checked."""
    click_control(s, window, control_id)
    title = window.get("title")
    s.wait_for(lambda: control_id in checked_ids(find_window(s, title, snapshot=s.inspect()) or {}, [control_id]),
               5, "control-%d of %r shows checked" % (control_id, title))


def checked_ids(window, ids):
    return {i for i in ids if (control_of(window, object_name="control-%d" % i) or {}).get("checked")}


def wait_checked(s, title, ids, expected, what, timeout=5):
    """Waits until, of the controls `ids` in window `title`, exactly `expected` are checked."""
    seen = []

    def probe():
        window = find_window(s, title, snapshot=s.inspect())
        seen[:] = [checked_ids(window, ids) if window else None]
        return seen[0] == set(expected)
    try:
        s.wait_for(probe, timeout, what)
    except Exception:
        s.fail("%s: checked %s, expected %s" % (what, sorted(seen[0]) if seen and seen[0] is not None else seen,
                                                sorted(expected)))


def message_box(s, what, timeout=5):
    """Waits for a message box; returns its window record."""
    return wait_settled(s, cls="QMessageBox", what=what, timeout=timeout)


def wait_box_text(s, text, what, timeout=5):
    """Waits for a message box showing `text` (another box may be on its way out); returns it."""
    last = [None]

    def probe():
        for window in visible_windows(s, s.inspect()):
            if window.get("class") == "QMessageBox" and box_text(window) == text:
                steady = window if window.get("frame") == last[0] else None
                last[0] = window.get("frame")
                if not steady:
                    time.sleep(0.1)
                return steady
        return None
    return s.wait_for(probe, timeout, what)


def box_text(window):
    label = control_of(window, object_name="qt_msgbox_label")
    return label.get("text") if label else None


def default_button(window):
    for control in window.get("controls", []):
        if control.get("class") == "QPushButton" and control.get("default"):
            return plain(control.get("text"))
    return None


def check_box(s, box, caption, text, buttons, default):
    """The caption, text, buttons (left to right) and default button of a message box."""
    shown = sorted((c for c in box.get("controls", []) if c.get("class") == "QPushButton"),
                   key=lambda c: c["geometry"]["x"])
    seen = {"caption": box.get("title"), "text": box_text(box), "buttons": [plain(c.get("text")) for c in shown],
            "default": default_button(box)}
    wanted = {"caption": caption, "text": text, "buttons": list(buttons), "default": default}
    s.check(seen == wanted, "the message box shows %r, expected %r" % (seen, wanted))


def file_dialog(s, title, what=None, timeout=5):
    return wait_settled(s, title, "QFileDialog", what or "the %s file dialog opens" % title, timeout)


def file_name_text(s, title):
    window = find_window(s, title, "QFileDialog", s.inspect())
    edit = window and control_of(window, object_name="fileNameEdit")
    return edit.get("text") if edit else None


def _pieces(text):
    """Runs of ASCII, and each character outside it on its own."""
    run = ""
    for ch in text:
        if ord(ch) < 128:
            run += ch
            continue
        if run:
            yield run
            run = ""
        yield ch
    if run:
        yield run


def _holds(read, want, timeout):
    deadline = time.monotonic() + timeout * SCALE
    while time.monotonic() < deadline:
        if read() == want:
            return True
        time.sleep(0.05)
    return read() == want


def type_checked(s, text, read):
    """Types text into the focused field, checking the field after each piece with read().
    xdotool types a character outside ASCII by mapping it onto a spare key code first; on a
    busy machine the key can arrive before the mapping and be dropped. Such a piece is taken
    back and typed again, so what the program receives is still exactly what a user typed."""
    typed = read() or ""
    for piece in _pieces(text):
        want = typed + piece
        for _ in range(4):
            s.type_text(piece, delay=20 if piece.isascii() else 150)
            if _holds(read, want, 2.0):
                break
            now = read() or ""
            if not now.startswith(typed):
                s.fail("typing %r into the field left %r" % (piece, now))
            if len(now) > len(typed):
                s.key(*["BackSpace"] * (len(now) - len(typed)))
                s.wait_for(lambda: read() == typed, 3, "the field takes back %r" % now)
        else:
            s.fail("the field never took %r (holds %r)" % (piece, read()))
        typed = want


def type_file_name(s, title, path):
    """Types `path` into the name field of the file dialog `title`, replacing what it held."""
    window = file_dialog(s, title)
    edit = control_of(window, object_name="fileNameEdit")
    if edit is None:
        s.fail("the %s dialog has no file name field" % title)
    if not edit.get("focus"):
        click_middle(s, edit)
    s.key("ctrl+a", "BackSpace")
    s.wait_for(lambda: file_name_text(s, title) == "", 3, "the name field is empty")
    type_checked(s, path, lambda: file_name_text(s, title))
    s.wait_for(lambda: file_name_text(s, title) == path, 5,
               "the name field holds the typed path (now %r)" % file_name_text(s, title))


def screens_folder():
    return os.environ.get("LIFE_WINDOW_SCREENS")


def keep_picture(s, window, name):
    """Saves the screen under `window`'s frame as <LIFE_WINDOW_SCREENS>/<name>.png, when that is set."""
    folder = screens_folder()
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    image = s.screenshot()
    f = window["frame"]
    x0, y0 = max(0, f["x"]), max(0, f["y"])
    x1, y1 = min(image.width, f["x"] + f["width"]), min(image.height, f["y"] + f["height"])
    rows = [image.data[(y * image.width + x0) * 3:(y * image.width + x1) * 3] for y in range(y0, y1)]
    path = os.path.join(folder, "%s-%s.png" % (name, s.display.wm))
    Image(x1 - x0, y1 - y0, b"".join(rows)).save_png(path)
    return path


def packed_colony(cells):
    """The 1800-byte packed colony: 15 bytes a column, row y at bit (y - 1) % 8 of byte (y - 1) // 8."""
    image = bytearray(1800)
    for x, y in cells:
        image[15 * (x - 1) + (y - 1) // 8] |= 1 << ((y - 1) % 8)
    return bytes(image)


def listed_names(s, title):
    """Every name the file list of dialog `title` shows, read from the name field while the
    keyboard walks the list (the field follows the selected file)."""
    edit = control_of(find_window(s, title, "QFileDialog", s.inspect()), object_name="fileNameEdit")
    click_middle(s, edit)
    s.wait_for(lambda: s.inspect().get("focus") == "fileNameEdit", 3, "a click puts the focus in the name field")
    s.key("shift+Tab")
    s.wait_for(lambda: s.inspect().get("focus") in ("treeView", "listView"), 3, "Shift+Tab reaches the file list")
    names = set()
    s.key("Down", "End")
    last, repeats = None, 0
    while repeats < 2:
        name = file_name_text(s, title)
        names.add(name)
        repeats = repeats + 1 if name == last else 0
        last = name
        s.key("Up")
    names.discard("")
    return names
