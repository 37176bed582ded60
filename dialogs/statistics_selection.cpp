// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/statistics_selection.h"

#include <cstdio>

#include "process/handles.h"
#include "resources/resource_ids.h"
#include "universe/cell_box.h"
#include "universe/cell_grid.h"

void showSelection(HWND dialog, LPARAM lParam) {
    char format[64];
    char text[64];
    if (lParam == SELECTION_LINE_NONE) {
        LoadStringA(appInstance, IDS_SELECTION_NONE, text, sizeof text);
        SetDlgItemTextA(dialog, IDC_SELECTION_TEXT, text);
        SetDlgItemTextA(dialog, IDC_SELECTION_SIZE, "");
        return;
    }
    const auto bits = static_cast<std::uint64_t>(lParam);
    const auto field = [bits](int index) {
        return static_cast<int>(bits >> (index * SELECTION_FIELD_BITS) & ((1u << SELECTION_FIELD_BITS) - 1));
    };
    const int left = field(0);
    const int top = field(1);
    const int width = field(2);
    const int height = field(3);
    // Cut to the universe of now: the post may come from before a change of its side.
    const CellBox box = clipBox(CellBox{left, top, left + width - 1, top + height - 1});
    LoadStringA(appInstance, IDS_SELECTION_PLACE, format, sizeof format);
    std::snprintf(text, sizeof text, format, left, top);
    SetDlgItemTextA(dialog, IDC_SELECTION_TEXT, text);
    LoadStringA(appInstance, IDS_SELECTION_SIZE, format, sizeof format);
    std::snprintf(text, sizeof text, format, width, height, liveCellsInBox(currentGrid, box));
    SetDlgItemTextA(dialog, IDC_SELECTION_SIZE, text);
}
