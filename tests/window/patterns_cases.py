"""Pattern files and the clipboard in the real window: an RLE file of a
well-known oscillator and of a gun opened and stepped against the model,
copy, clear and paste, and `life FILE`."""

import os
import re

from harness import case, LIVE, MAIN_TITLE
from dialog_helpers import file_dialog, type_file_name, wait_gone

# Written for these tests from the patterns' cell diagrams.
PULSAR_RLE = """#N Pulsar
#C A period 3 oscillator.
x = 13, y = 13, rule = B3/S23
2b3o3b3o2$o4bobo4bo$o4bobo4bo$o4bobo4bo$2b3o3b3o2$2b3o3b3o$o4bobo4bo$o4bo
bo4bo$o4bobo4bo2$2b3o3b3o!
"""
GUN_RLE = """#N Gosling glider gun
#C The first gun found: a glider every 30 generations.
x = 36, y = 9, rule = B3/S23
24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$
10bo5bo7bo$11bo3bo$12b2o!
"""
GLIDER_RLE = "x = 3, y = 3\nbo$2bo$3o!\n"


def rle_cells(text):
    """The live cells of RLE text, from (0, 0), as the test reads them itself."""
    body = "".join(line for line in text.splitlines() if not line.startswith("#") and not line.startswith("x"))
    cells, x, y = set(), 0, 0
    for count, tag in re.findall(r"(\d*)([bo$!])", body):
        n = int(count or 1)
        if tag == "o":
            cells.update((x + i, y) for i in range(n))
        if tag in "bo":
            x += n
        elif tag == "$":
            x, y = 0, y + n
        else:
            break
    return cells


def centred(cells):
    """Where Open puts them: the box's corner at 1 + floor((120 - size) / 2)."""
    xs, ys = [x for x, _ in cells], [y for _, y in cells]
    left = 1 + (120 - (max(xs) - min(xs) + 1)) // 2 - min(xs)
    top = 1 + (120 - (max(ys) - min(ys) + 1)) // 2 - min(ys)
    return {(x + left, y + top) for x, y in cells}


def open_file(s, path):
    s.key("F2")
    file_dialog(s, "Open")
    type_file_name(s, "Open", path)
    s.key("Return")
    wait_gone(s, "Open", "QFileDialog")


def caption(s):
    return s.main_window(s.inspect())["title"]


def open_and_step(s, text, name, steps):
    path = os.path.join(s.workdir, name)
    with open(path, "w") as out:
        out.write(text)
    start = centred(rle_cells(text))
    open_file(s, path)
    s.wait_cells(start, LIVE, "Open centres the pattern")
    s.check(caption(s) == MAIN_TITLE + " - " + name, "the caption names the file (%r)" % caption(s))
    for _ in range(steps):
        s.key("space")
    live, _ = _model(start, steps)
    s.wait_cells(live, LIVE, "%d steps agree with the model" % steps)
    return start, live


def _model(cells, steps):
    from harness import life_run
    return life_run(cells, steps)


@case("patterns")
def rle_oscillator_and_gun_open_and_step_as_the_model(s):
    pulsar = rle_cells(PULSAR_RLE)
    s.check(len(pulsar) == 48 and _model(centred(pulsar), 3)[0] == centred(pulsar), "the pulsar fixture is the period 3 oscillator")
    start, after = open_and_step(s, PULSAR_RLE, "pulsar.rle", 2)
    s.check(after != start, "the pulsar changed phase")
    s.key("space")
    s.wait_cells(start, LIVE, "and is back after three steps")

    gun = rle_cells(GUN_RLE)
    s.check(len(gun) == 36, "the gun fixture has its 36 cells")
    # Back in its opened phase the pulsar is the saved colony; one more step makes it a changed one.
    s.key("space")
    _, live = open_and_step_after_question(s, GUN_RLE, "gun.rle", 30)
    s.check(len(live) > len(gun), "the gun has sent a glider out (%d cells)" % len(live))


def open_and_step_after_question(s, text, name, steps):
    """As open_and_step, with No at the changed-colony question first."""
    from dialog_helpers import message_box, press
    path = os.path.join(s.workdir, name)
    with open(path, "w") as out:
        out.write(text)
    start = centred(rle_cells(text))
    s.key("F2")
    press(s, message_box(s, "the stepped colony counts as changed"), "No")
    file_dialog(s, "Open")
    type_file_name(s, "Open", path)
    s.key("Return")
    wait_gone(s, "Open", "QFileDialog")
    s.wait_cells(start, LIVE, "Open centres the gun")
    for _ in range(steps):
        s.key("space")
    live, _ = _model(start, steps)
    s.wait_cells(live, LIVE, "%d steps of the gun agree with the model" % steps)
    return start, live


@case("patterns")
def copy_clear_paste_brings_the_colony_back(s):
    glider = centred({(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)})
    s.place_cells(glider)
    s.key("ctrl+shift+c")
    s.key("ctrl+Delete")
    s.wait_cells(set(), LIVE, "Ctrl+Del clears the board")
    s.key("ctrl+shift+v")
    s.wait_cells(glider, LIVE, "Ctrl+Shift+V pastes the copied colony back, centred")
    s.key("ctrl+shift+v")
    s.wait_cells(glider, LIVE, "a second paste over it changes nothing")


def glider_argument(workdir):
    path = os.path.join(workdir, "start glider.rle")
    with open(path, "w") as out:
        out.write(GLIDER_RLE)
    return [path]


@case("patterns", arguments=glider_argument)
def life_file_starts_with_the_file_open(s):
    s.wait_cells(centred(rle_cells(GLIDER_RLE)), LIVE, "the glider of the command line is on the board")
    s.wait_for(lambda: caption(s) == MAIN_TITLE + " - start glider.rle", 5, "the caption names it (%r)" % caption(s))
