"""The View popup in the real window: the forecast marks and the compare
tints against the model, and drawing in four-fold symmetry."""

from harness import case, life_step, LIVE

BORN = (0, 128, 0)
DYING = (255, 128, 0)
MEMORY_ONLY = (0, 0, 128)
BOARD_ONLY = (128, 128, 0)


def corner_cells(s, image, colour):
    """Cells whose upper-left pixel (the compare tint's ring) has `colour`."""
    ox, oy = s.board_origin(s.last_snapshot)
    found = set()
    for x in range(1, 121):
        for y in range(1, 121):
            if image.pixel(ox + (x - 1) * 6, oy + (y - 1) * 6) == colour:
                found.add((x, y))
    return found


def wait_marks(s, born, dying, what):
    def probe(image):
        return s.cells(image, BORN) == born and s.cells(image, DYING) == dying
    try:
        return s.wait_board(probe, what)
    except Exception:
        image = s.last_image
        s.fail("%s: born marks %s (want %s), dying marks %s (want %s)" % (
            what, sorted(s.cells(image, BORN)), sorted(born), sorted(s.cells(image, DYING)), sorted(dying)))


@case("overlays")
def forecast_marks_follow_the_model(s):
    live = {(30, 29), (30, 30), (30, 31), (70, 70), (71, 70), (70, 71)}
    s.place_cells(live)
    s.key("ctrl+n")
    dead = set()
    for generation in range(3):
        following, _ = life_step(live, dead)
        image = wait_marks(s, following - live, live - following, "marks before step %d" % generation)
        for cell in live & following:
            s.check(s.cell_colour(image, *cell) == LIVE, "surviving cell %s is %s" % (cell, s.cell_colour(image, *cell)))
        s.key("space")
        live, dead = life_step(live, dead)
    s.key("ctrl+n")
    wait_marks(s, set(), set(), "no marks once Show Next Generation is off")
    s.wait_cells(live, LIVE, "the colony as the model has it")


@case("overlays")
def compare_tints_the_differences(s):
    s.place_cells({(10, 10), (11, 10)})
    s.key("F6", "ctrl+m")
    s.click_cell(10, 10, button=3)
    s.click_cell(40, 40)
    s.move_to(0, 0)

    def probe(image):
        return corner_cells(s, image, MEMORY_ONLY) == {(10, 10)} and corner_cells(s, image, BOARD_ONLY) == {(40, 40)}
    try:
        s.wait_board(probe, "memory-only and board-only tints")
    except Exception:
        image = s.last_image
        s.fail("memory only %s, board only %s" % (sorted(corner_cells(s, image, MEMORY_ONLY)),
                                                   sorted(corner_cells(s, image, BOARD_ONLY))))
    s.key("ctrl+m")
    s.wait_board(lambda image: not corner_cells(s, image, MEMORY_ONLY) and not corner_cells(s, image, BOARD_ONLY),
                 "no tints once Compare with Memory is off")


@case("overlays")
def four_fold_symmetry_from_the_menu(s):
    s.key("alt+v", "4")
    s.click_cell(10, 20)
    s.move_to(0, 0)
    s.wait_cells({(10, 20), (111, 20), (10, 101), (111, 101)}, LIVE, "one click draws the cell and its three images")
