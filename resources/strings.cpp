// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The string table. Entries are kept in identifier order; new ones go at the end.

#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace {

constexpr StringResource strings[] = {
    {IDS_CLASS_NAME, "Conway's Game of Life"},
    {IDS_CAPTION, "Conway's Game of Life - (untitled)"},
    {IDS_FILE_FILTER, "Life Files (*.LIF)|*.LIF|All Files (*.*)|*.*|"},
    {IDS_DEFAULT_EXTENSION, "LIF"},
    {IDS_RUN_MODE, "Run Mode"},
    {IDS_EDIT_MODE, "Edit Mode"},
    {IDS_MESSAGE_CAPTION, "Hey, you!"},
    {IDS_COLONY_CHANGED, "Your colony has changed.  Save it?"},
    {IDS_LOGOFF_SURE, "R U Sure?"},
    {IDS_LOGOFF_DEFINITELY, "ARE YOU DEFINITELY, ABSOLUTELY, POSITIVELY SURE?"},
    {IDS_NOT_LIFE_FILE, "That's not a REAL Life file...  Well, ya wanna load it anywayz?"},
    {IDS_SAVE_FAILED, "The colony could not be saved to %s\n\n%s."},
    {IDS_READ_FAILED, "Could not read %s\n\n%s."},
    {IDS_PATH_TOO_LONG, "That file's path or name is too long. Please choose a shorter one."},
    {IDS_SAVE_CUT_SHORT, "A save to %s was cut short when the program ended, and the file has changed since, "
                         "so its earlier content was not put back.\n\nThat content is kept in %s"},
    {IDS_PATTERN_FILE_TYPES, "RLE pattern (*.rle)|*.rle|Plaintext pattern (*.cells)|*.cells|"},
    {IDS_PATTERN_MALFORMED, "The pattern in %s could not be read.\n\nLine %d: %s"},
    {IDS_PATTERN_UNREADABLE, "The pattern in %s could not be read.\n\n%s"},
    {IDS_PATTERN_TOO_LARGE, "The pattern in %s is %lld x %lld cells, larger than the %lld x %lld universe.\n\n"
                            "Open its middle part?"},
    {IDS_PATTERN_OTHER_GRID, "The pattern in %s was made for a universe of another size (rule %s).\n\n"
                             "The border stays as it is."},
    {IDS_PATTERN_OTHER_RULE, "The pattern in %s was made for the rule %s, which this program cannot run.\n\n"
                             "Its cells are shown under the rule in force, %s."},
    {IDS_PASTE_NO_PATTERN, "The clipboard holds no pattern."},
    {IDS_PASTE_MALFORMED, "The pattern on the clipboard could not be read.\n\nLine %d: %s"},
    {IDS_FILE_TOO_LARGE, "%s is too large to be a pattern this program can open."},
    {IDS_PATTERN_NONE_INSIDE, "The pattern in %s is %lld x %lld cells, and none of them lands inside the "
                              "%lld x %lld universe."},
    {IDS_PASTE_TOO_LARGE, "The pattern on the clipboard is %lld x %lld cells, larger than the %lld x %lld universe.\n\n"
                          "Paste its middle part?"},
    {IDS_PASTE_OTHER_GRID, "The pattern on the clipboard was made for a universe of another size (rule %s).\n\n"
                           "The border stays as it is."},
    {IDS_PASTE_OTHER_RULE, "The pattern on the clipboard was made for the rule %s, which this program cannot run.\n\n"
                           "Its cells are shown under the rule in force, %s."},
    {IDS_PASTE_NONE_INSIDE, "The pattern on the clipboard is %lld x %lld cells, and none of them lands inside the "
                            "%lld x %lld universe."},
    {IDS_PASTE_CUT_AT_NUL, "The text on the clipboard stops at a NUL character after %lld characters, so its "
                           "pattern cannot be read whole."},
    {IDS_PASTE_EMPTY, "The pattern on the clipboard has no live cells."},
    {IDS_READABLE_FILE_TYPES, "Life and Pattern Files (*.LIF;*.rle;*.cells)|*.LIF;*.rle;*.cells;*.life|"},
    {IDS_PATTERN_GROW, "The pattern in %s is %lld x %lld cells, larger than the %lld x %lld universe.\n\n"
                       "Yes opens it whole in a universe of %lld x %lld cells; No opens its middle part."},
    {IDS_LIF_SIDE, "%s is a LIF colony file, which holds a 120 x 120 universe only, and this universe is "
                   "%lld x %lld.\n\nUse Save As and choose RLE, which keeps the universe's size."},
    {IDS_KEPT_COLONY, "Life was ended before its colony was saved, and the colony was kept in %s\n\n"
                      "Open it now? No deletes it."},
    {IDS_SPEED_NORMAL, "Speed: normal"},
    {IDS_SPEED_SLOWER, "Speed: 1 per %lld ms"},
    {IDS_SPEED_FASTER, "Speed: %lld a tick"},
    {IDS_RATE, "Rate: %lld/s"},
    {IDS_SETTLED_PERIOD, "Settled: period %lld"},
    {IDS_DIED_OUT, "Died out"},
    {IDS_POPULATION_POINT, "Generation %u: population %u"},
    {IDS_POPULATION_FILTER, "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|"},
    {IDS_POPULATION_SAVE_FAILED, "The population history could not be saved to %s\n\n%s."},
    {IDS_STEP_COUNT_RANGE, "Type a number of generations from 1 to 1,000,000."},
    {IDS_RANDOM_DENSITY_RANGE, "Type a density from 1 to 99 percent."},
    {IDS_SELECTION_NONE, "Nothing selected"},
    {IDS_SELECTION_PLACE, "At %d, %d"},
    {IDS_SELECTION_SIZE, "%d x %d, %d live"},
    {IDS_UNIVERSE_SIDE_RANGE, "Type a side from 120 to 4096 cells."},
    {IDS_UNIVERSE_CELLS_LOST, "Live cells outside the middle %d x %d, which the smaller universe loses: %lld.\n\n"
                              "Make the universe smaller anyway?"},
};

}  // namespace

const std::span<const StringResource> stringTable{strings};
