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

from harness import case
from dialog_helpers import file_dialog, control_of, type_file_name, wait_gone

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


def generation(s):
    text = s.control_text(290, s.inspect())
    return int(text) if text.isdigit() else None


def save_as_rle(s, path):
    s.key("ctrl+F2")
    dialog = file_dialog(s, "Save As")
    types = control_of(dialog, object_name="fileTypeCombo")
    s.check(types and types.get("text") == "RLE pattern (*.rle)",
            "Save As offers RLE for the opened RLE file (it shows %r)" % (types or {}).get("text"))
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

    s.key("F2")
    type_file_name(s, "Open", source)
    s.key("Return")
    wait_gone(s, "Open", "QFileDialog")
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
    subprocess.run([bgolly, "-q", "-q", "-m", str(steps), "-o", freed, unbounded], timeout=60, check=True)
    s.check(len(read_rle(freed)[1]) > len(after_cells),
            "the plane's edge took gliders away (%d cells unbounded, %d on the plane)" % (
                len(read_rle(freed)[1]), len(after_cells)))
