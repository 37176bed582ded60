# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pattern file whose rule line names a 480 x 480 plane, opened, run and
saved through the real window, and the saved files stepped by bgolly (a
peer Life program) to the same cells."""

import os
import re
import shutil
import subprocess
import time

from harness import LIVE, case
from dialog_helpers import (MESSAGE_CAPTION, check_box, control_of, file_dialog, keep_picture, message_box,
                            packed_colony, press, type_file_name, wait_gone)

HERE = os.path.dirname(os.path.abspath(__file__))
GUN = os.path.join(HERE, "..", "..", "patterns", "guns", "gosper-glider-gun.rle")
# Far enough for the first gliders to reach the plane's edge and die there,
# which a cell out of place at the start would change.
GENERATIONS = 1100


def read_rle(path):
    """(rule, live cells as absolute (x, y) when the file has a #CXRLE place, else from its box's corner)."""
    text = open(path, encoding="ascii").read()
    left = top = 0
    rule = None
    data = []
    header_seen = False
    for line in text.splitlines():
        if not header_seen:
            place = re.match(r"#CXRLE.*Pos=(-?\d+),(-?\d+)", line)
            if place:
                left, top = int(place.group(1)), int(place.group(2))
            if line.startswith("x"):
                header_seen = True
                found = re.search(r"rule\s*=\s*(\S+)", line)
                rule = found.group(1) if found else None
            continue
        data.append(line.strip())
    cells = set()
    x, y, count = 0, 0, ""
    for c in "".join(data):
        if c.isdigit():
            count += c
            continue
        n = int(count) if count else 1
        count = ""
        if c == "b":
            x += n
        elif c == "o":
            cells.update((left + x + i, top + y) for i in range(n))
            x += n
        elif c == "$":
            x, y = 0, y + n
        elif c == "!":
            break
    return rule, cells


def normalised(cells):
    if not cells:
        return set()
    x0 = min(x for x, _ in cells)
    y0 = min(y for _, y in cells)
    return {(x - x0, y - y0) for x, y in cells}


def box_text_for(form, path):
    """`form` with the file's path, or with its name where the path would not fit the box's 256 bytes."""
    text = form % path
    return text if len(text.encode()) < 256 else form % os.path.basename(path)


def open_file(s, path):
    s.key("F2")
    type_file_name(s, "Open", path)
    s.key("Return")
    wait_gone(s, "Open", "QFileDialog")


def generation(s):
    text = s.control_text(290, s.inspect())
    return int(text) if text.isdigit() else None


def save_as_rle(s, path, why="for the opened RLE file"):
    s.key("ctrl+F2")
    dialog = file_dialog(s, "Save As")
    types = control_of(dialog, object_name="fileTypeCombo")
    s.check(types and types.get("text") == "RLE pattern (*.rle)",
            "Save As offers RLE %s (it shows %r)" % (why, (types or {}).get("text")))
    type_file_name(s, "Save As", path)
    s.key("Return")
    wait_gone(s, "Save As", "QFileDialog")
    s.wait_for(lambda: os.path.exists(path), 5, "Save As writes %s" % os.path.basename(path))


@case("sized_files", timeout=120)
def a_480_plane_opens_runs_and_saves_as_golly_steps_it(s):
    bgolly = shutil.which("bgolly")
    if bgolly is None:
        s.fail("bgolly is not installed (Debian's golly package; scripts/install-deps test)")
    source = os.path.join(s.workdir, "gun480.rle")
    with open(GUN, encoding="ascii") as gun:
        text = gun.read().replace(":P120,120", ":P480,480")
    with open(source, "w", encoding="ascii") as out:
        out.write(text)

    # Cells on the board of 120 first: the grown universe's board must not keep their pixels.
    s.place_cells({(5, 5), (6, 5), (7, 5)})
    s.key("F2")
    press(s, message_box(s, "the placed cells count as a change"), "No")
    type_file_name(s, "Open", source)
    s.key("Return")
    wait_gone(s, "Open", "QFileDialog")
    s.wait_cells(set(), LIVE, "the board repaints without the old cells (the gun lies beyond column 120)")
    # Centred on the 480 plane: its 36 x 9 box from column 223, row 236; the board shows columns 1..120.
    s.wait_for(lambda: s.main_window(s.inspect())["title"].endswith(" - gun480.rle"), 5, "the caption names the file")

    start = os.path.join(s.workdir, "start.rle")
    save_as_rle(s, start)
    rule, start_cells = read_rle(start)
    s.check(rule == "B3/S23:P480,480", "the saved rule line says %r" % rule)
    s.check(len(start_cells) == 36, "the gun's 36 cells are saved (%d)" % len(start_cells))
    s.check(min(x for x, _ in start_cells) == 223 - 241 and min(y for _, y in start_cells) == 236 - 241,
            "the gun is centred on the 480 plane (box corner %r relative to the middle)" %
            ((min(x for x, _ in start_cells), min(y for _, y in start_cells)),))

    s.key("Return")
    s.wait_control(293, "Run Mode", "Enter starts the run")
    s.wait_for(lambda: (generation(s) or 0) >= GENERATIONS, 60,
               "the run reaches generation %d (at %s)" % (GENERATIONS, generation(s)))
    s.key("Escape")
    s.wait_control(293, "Edit Mode", "Esc stops the run")
    last = None
    while True:  # the count settles once the posts of the last steps are handled
        time.sleep(0.3)
        now = generation(s)
        if now == last:
            break
        last = now
    steps = last

    after = os.path.join(s.workdir, "after.rle")
    save_as_rle(s, after)
    rule, after_cells = read_rle(after)
    s.check(rule == "B3/S23:P480,480", "the rule line after the run says %r" % rule)

    stepped = os.path.join(s.workdir, "golly.rle")
    result = subprocess.run([bgolly, "-q", "-q", "-m", str(steps), "-o", stepped, start],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    s.check(result.returncode == 0 and os.path.exists(stepped),
            "bgolly steps the saved file (%s)" % result.stdout.decode(errors="replace")[-300:])
    golly_rule, golly_cells = read_rle(stepped)
    s.check(golly_rule == "B3/S23:P480,480", "bgolly reads the grid as the 480 plane (%r)" % golly_rule)
    # bgolly writes no place, so the colonies are compared from their boxes' corners.
    s.check(normalised(golly_cells) == normalised(after_cells),
            "after %d generations bgolly has %d cells, the program %d; they differ in %d" % (
                steps, len(golly_cells), len(after_cells),
                len(normalised(golly_cells) ^ normalised(after_cells))))
    # The gliders that reached the edge died there: fewer cells than on an unbounded plane.
    unbounded = os.path.join(s.workdir, "unbounded.rle")
    with open(start, encoding="ascii") as saved:
        free = saved.read().replace(":P480,480", "")
    with open(unbounded, "w", encoding="ascii") as out:
        out.write(free)
    freed = os.path.join(s.workdir, "free.rle")
    subprocess.run([bgolly, "-q", "-q", "-m", str(steps), "-o", freed, unbounded], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=True)
    s.check(len(read_rle(freed)[1]) > len(after_cells),
            "the plane's edge took gliders away (%d cells unbounded, %d on the plane)" % (
                len(read_rle(freed)[1]), len(after_cells)))


@case("sized_files")
def the_oversize_question_offers_the_universe_that_holds_the_pattern(s):
    wide = os.path.join(s.workdir, "wide.rle")
    with open(wide, "w", encoding="ascii") as out:
        out.write("x = 130, y = 1\n130o!\n")
    s.key("F2")
    type_file_name(s, "Open", wide)
    s.key("Return")
    box = message_box(s, "a pattern wider than 120 asks first")
    keep_picture(s, box, "box-grow-universe")
    check_box(s, box, MESSAGE_CAPTION,
              box_text_for("The pattern in %s is 130 x 1 cells, larger than the 120 x 120 universe.\n\n"
                           "Yes opens it whole in a universe of 130 x 130 cells; No opens its middle part.", wide),
              ["Yes", "No", "Cancel"], "Yes")
    press(s, box, "Cancel")
    wait_gone(s, cls="QMessageBox")
    s.wait_for(lambda: s.main_window(s.inspect())["title"].endswith("(untitled)"), 5, "Cancel opens nothing")

    s.key("F2")
    type_file_name(s, "Open", wide)
    s.key("Return")
    press(s, message_box(s, "the question again"), "Yes")
    wait_gone(s, cls="QMessageBox")
    saved = os.path.join(s.workdir, "whole.rle")
    save_as_rle(s, saved)
    text = open(saved, encoding="ascii").read()
    s.check("x = 130, y = 1, rule = B3/S23:T130,130\n" in text and "130o!" in text,
            "Yes opened the whole row on a 130 x 130 torus:\n%s" % text)


@case("sized_files")
def a_lif_file_opens_in_the_middle_and_is_not_saved_from_a_larger_universe(s):
    plane = os.path.join(s.workdir, "plane.rle")
    with open(plane, "w", encoding="ascii") as out:
        out.write("x = 1, y = 1, rule = B3/S23:T480,480\no!\n")
    open_file(s, plane)
    colony = os.path.join(s.workdir, "colony.LIF")
    lif = packed_colony({(1, 1), (120, 120)})
    with open(colony, "wb") as out:
        out.write(lif)
    open_file(s, colony)
    s.wait_for(lambda: s.main_window(s.inspect())["title"].endswith(" - colony.LIF"), 5, "the LIF file opens")

    s.key("shift+F2")
    box = message_box(s, "Save refuses to write a 480 x 480 universe as LIF")
    keep_picture(s, box, "box-lif-refused")
    check_box(s, box, MESSAGE_CAPTION,
              box_text_for("%s is a LIF colony file, which holds a 120 x 120 universe only, and this universe is "
                           "480 x 480.\n\nUse Save As and choose RLE, which keeps the universe's size.", colony),
              ["OK"], "OK")
    press(s, box, "OK")
    wait_gone(s, cls="QMessageBox")
    s.check(open(colony, "rb").read() == lif, "the LIF file is left as it was")

    saved = os.path.join(s.workdir, "middle.rle")
    save_as_rle(s, saved, "for a universe larger than LIF holds")
    text = open(saved, encoding="ascii").read()
    s.check("#CXRLE Pos=-60,-60\n" in text and "rule = B3/S23:T480,480\n" in text,
            "the LIF colony lay in the middle of the 480 torus, from cell 181, 181:\n%s" % text)


def glider_at_start(workdir):
    path = os.path.join(workdir, "glider.rle")
    with open(path, "w", encoding="ascii") as out:
        out.write("x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n")
    return [path]


@case("sized_files", arguments=glider_at_start)
def a_dropped_file_that_grows_the_universe_leaves_no_old_cell_on_the_board(s):
    """No dialog or box covers the board on this road, so only the program's own repaint clears it."""
    from harness import start_process, stop_process
    s.wait_cells({(60, 59), (61, 60), (59, 61), (60, 61), (61, 61)}, LIVE, "the glider of the command line shows")
    far = os.path.join(s.workdir, "far.rle")
    with open(far, "w", encoding="ascii") as out:
        out.write("#CXRLE Pos=100,100\nx = 1, y = 1, rule = B3/S23:P480,480\no!\n")
    helper = os.path.join(os.path.dirname(os.path.abspath(s.program)), "tests", "window", "life_drag_source")
    s.check(os.path.exists(helper), "the drag source %s is built" % helper)
    printed = os.path.join(s.workdir, "source.txt")
    source = start_process([helper, far], env=s.env(), stdout=open(printed, "wb"))
    try:
        xid = s.wait_for(lambda: s.xid_of("^drag source$"), 10, "the drag source shows")
        s.activate(xid)
        geometry = s.xdotool("getwindowgeometry", "--shell", str(xid))
        fields = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        x, y = int(fields["X"]) + 40, int(fields["Y"]) + 40
        origin = s.board_origin()
        target = (origin[0] + 300, origin[1] + 300)  # beside the glider, which must vanish by itself
        s.move_to(x, y)
        s.xdotool("mousedown", "1")
        for step in range(1, 11):  # XDND needs moves on the way
            s.move_to(x + (target[0] - x) * step // 10, y + (target[1] - y) * step // 10)
        s.move_to(target[0] + 2, target[1] + 2)
        s.xdotool("mouseup", "1")
        s.wait_for(lambda: b"dropped:" in open(printed, "rb").read(), 10, "the drag ends")
        said = open(printed, "rb").read().decode().strip()
        # Before the source ends: ended at once, it can take the drop away with it.
        s.wait_for(lambda: s.main_window(s.inspect())["title"].endswith(" - far.rle"), 5,
                   "the dropped file opens (the drag source said %r)" % said)
        s.wait_cells(set(), LIVE, "the glider's pixels are gone; the one cell lies at 341, 341, beyond the board")
    finally:
        stop_process(source)
