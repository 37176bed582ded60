// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Population window. It redraws at most 30 times a second, on a timer
// armed by the first new sample after a redraw, so that a run at any speed
// costs one drawing per 33 ms however many samples came.

#include "dialogs/population_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "process/handles.h"
#include "process/population_history.h"
#include "resources/resource_ids.h"
#include "storage/lif_file.h"
#include "storage/population_csv.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

HWND populationWindow = nullptr;

namespace {

constexpr UINT_PTR REDRAW_TIMER_ID = 1;
constexpr UINT REDRAW_INTERVAL_MS = 34;  // under 30 redraws a second

// The plot's frame in client pixels; labels go round it.
constexpr int PLOT_LEFT = 56;
constexpr int PLOT_TOP = 22;
constexpr int PLOT_RIGHT_MARGIN = 14;
constexpr int PLOT_BOTTOM_MARGIN = 64;

constexpr COLORREF BACKGROUND = RGB(255, 255, 255);
constexpr COLORREF AXIS_COLOUR = RGB(0, 0, 0);
constexpr COLORREF LINE_COLOUR = RGB(0, 96, 192);
constexpr COLORREF MARK_COLOUR = RGB(208, 32, 32);
constexpr COLORREF TEXT_COLOUR = RGB(0, 0, 0);

bool redrawArmed = false;         // the timer runs: a redraw is due
// A recount came with no generation counted after it: the colony was edited
// (a step's recount is followed at once by its count, which takes the sample).
bool editPending = false;
bool markShown = false;           // a clicked point is marked
std::uint32_t markGeneration = 0;

// What the axes span: the kept generations across, 0 to a round top up.
struct Scale {
    std::uint32_t firstGeneration;
    std::uint32_t lastGeneration;
    std::uint32_t top;
};

int textWidth(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The population labels stand right of the window's edge and 6 pixels left
// of the frame; the frame starts further right only where the top label
// needs it (from 10,000,000 on, which a universe of 3163 x 3163 reaches).
constexpr int LABEL_EDGE = 4;
constexpr int LABEL_GAP = 6;

RECT plotArea(HWND dialog, HDC dc, const Scale& scale) {
    RECT client{};
    GetClientRect(dialog, &client);
    const int left = std::max(PLOT_LEFT, LABEL_EDGE + textWidth(dc, std::to_string(scale.top)) + LABEL_GAP);
    return RECT{left, PLOT_TOP, std::max<LONG>(left + 1, client.right - PLOT_RIGHT_MARGIN),
                std::max<LONG>(PLOT_TOP + 1, client.bottom - PLOT_BOTTOM_MARGIN)};
}

Scale currentScale() {
    const std::size_t count = populationSampleCount();
    if (count == 0) {
        return Scale{0, 0, 1};
    }
    std::uint32_t largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        largest = std::max(largest, populationSample(i).population);
    }
    return Scale{populationSample(0).generation, populationSample(count - 1).generation, axisTop(largest)};
}

void drawText(HDC dc, int x, int y, const std::string& text) { TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size())); }

void drawLabels(HDC dc, const RECT& plot, const Scale& scale) {
    SetTextColor(dc, TEXT_COLOUR);
    SetBkMode(dc, TRANSPARENT);
    drawText(dc, 4, 4, "Population");
    const std::string top = std::to_string(scale.top);
    const std::string middle = std::to_string(scale.top / 2);
    drawText(dc, plot.left - LABEL_GAP - textWidth(dc, top), plot.top - 6, top);
    if (scale.top >= 2) {
        drawText(dc, plot.left - LABEL_GAP - textWidth(dc, middle), (plot.top + plot.bottom) / 2 - 6, middle);
    }
    drawText(dc, plot.left - LABEL_GAP - textWidth(dc, "0"), plot.bottom - 8, "0");
    const std::string first = std::to_string(scale.firstGeneration);
    const std::string last = std::to_string(scale.lastGeneration);
    drawText(dc, plot.left, plot.bottom + 3, first);
    if (scale.lastGeneration != scale.firstGeneration) {
        drawText(dc, plot.right - textWidth(dc, last), plot.bottom + 3, last);
    }
    const std::string axis = "Generation";
    drawText(dc, (plot.left + plot.right - textWidth(dc, axis)) / 2, plot.bottom + 3, axis);
}

// One column of pixels at most gets two points (its lowest and highest), so
// that 10,000 samples draw as a few hundred lines.
void drawLine(HDC dc, const RECT& plot, const Scale& scale) {
    const std::size_t count = populationSampleCount();
    if (count == 0) {
        return;
    }
    const int bottom = plot.bottom - 2;
    const int top = plot.top + 1;
    std::vector<POINT> points;
    points.reserve(2 * static_cast<std::size_t>(plot.right - plot.left) + 2);
    int column = -1;
    int low = 0;
    int high = 0;
    auto flush = [&] {
        if (column >= 0) {
            points.push_back(POINT{column, high});
            if (low != high) {
                points.push_back(POINT{column, low});
            }
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        const PopulationSample& sample = populationSample(i);
        const int x = axisPixel(sample.generation, scale.firstGeneration, scale.lastGeneration, plot.left + 1,
                                plot.right - 2);
        const int y = axisPixel(sample.population, 0, scale.top, bottom, top);
        if (x != column) {
            flush();
            column = x;
            low = high = y;
        } else {
            low = std::max(low, y);
            high = std::min(high, y);
        }
    }
    flush();
    HPEN pen = CreatePen(PS_SOLID, 1, LINE_COLOUR);
    HGDIOBJ before = SelectObject(dc, pen);
    if (points.size() == 1) {
        MoveToEx(dc, points[0].x, points[0].y, nullptr);
        LineTo(dc, points[0].x + 1, points[0].y);  // a lone sample shows as a dot
    } else {
        // The last point is left out by the line; it is drawn once more so that it shows.
        points.push_back(POINT{points.back().x + 1, points.back().y});
        Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
    SelectObject(dc, before);
    DeleteObject(pen);
}

void drawMark(HDC dc, const RECT& plot, const Scale& scale) {
    if (!markShown || scale.lastGeneration < markGeneration || markGeneration < scale.firstGeneration) {
        return;
    }
    const int x = axisPixel(markGeneration, scale.firstGeneration, scale.lastGeneration, plot.left + 1, plot.right - 2);
    HPEN pen = CreatePen(PS_SOLID, 1, MARK_COLOUR);
    HGDIOBJ before = SelectObject(dc, pen);
    MoveToEx(dc, x, plot.top + 1, nullptr);
    LineTo(dc, x, plot.bottom - 1);
    SelectObject(dc, before);
    DeleteObject(pen);
}

// An edit's colony becomes the sample of the generation it was made at.
void takeEditedColony() {
    if (editPending) {
        editPending = false;
        recordPopulation(settings.generationCount, currentGrid);
    }
}

void armRedraw() {
    if (populationWindow != nullptr && !redrawArmed && IsWindow(populationWindow)) {
        redrawArmed = SetTimer(populationWindow, REDRAW_TIMER_ID, REDRAW_INTERVAL_MS, nullptr) != 0;
    }
}

void drawPlot(HWND dialog) {
    takeEditedColony();
    HDC dc = GetDC(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    const Scale scale = currentScale();
    const RECT plot = plotArea(dialog, dc, scale);
    HPEN background = CreatePen(PS_SOLID, 1, BACKGROUND);
    HGDIOBJ penBefore = SelectObject(dc, background);
    HGDIOBJ brushBefore = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, client.right, client.bottom);
    HPEN axes = CreatePen(PS_SOLID, 1, AXIS_COLOUR);
    SelectObject(dc, axes);
    Rectangle(dc, plot.left, plot.top, plot.right, plot.bottom);
    SelectObject(dc, penBefore);
    SelectObject(dc, brushBefore);
    DeleteObject(background);
    DeleteObject(axes);
    drawLabels(dc, plot, scale);
    drawLine(dc, plot, scale);
    drawMark(dc, plot, scale);
    ReleaseDC(dialog, dc);
}

// The sample nearest to the clicked column: its generation and population.
void showPointAt(HWND dialog, int x, int y) {
    takeEditedColony();
    const Scale scale = currentScale();
    HDC dc = GetDC(dialog);
    const RECT plot = plotArea(dialog, dc, scale);
    ReleaseDC(dialog, dc);
    const std::size_t count = populationSampleCount();
    if (count == 0 || x < plot.left || x >= plot.right || y < plot.top || y >= plot.bottom) {
        return;
    }
    const double span = static_cast<double>(scale.lastGeneration) - scale.firstGeneration;
    const double wanted = scale.firstGeneration + span * std::clamp(x - (plot.left + 1), 0, static_cast<int>(plot.right - plot.left - 3)) /
                                                      std::max(1, static_cast<int>(plot.right - plot.left - 3));
    std::size_t best = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const double distance = std::abs(populationSample(i).generation - wanted);
        if (distance < std::abs(populationSample(best).generation - wanted)) {
            best = i;
        }
    }
    const PopulationSample& sample = populationSample(best);
    char format[64];
    char text[96];
    LoadStringA(appInstance, IDS_POPULATION_POINT, format, sizeof format);
    std::snprintf(text, sizeof text, format, sample.generation, sample.population);
    SetDlgItemTextA(dialog, IDC_POPULATION_READOUT, text);
    markShown = true;
    markGeneration = sample.generation;
    drawPlot(dialog);
}

void closePopulationWindow(HWND dialog) {
    KillTimer(dialog, REDRAW_TIMER_ID);
    redrawArmed = false;
    populationWindow = nullptr;
    CheckMenuItem(GetMenu(mainWindow), CMD_POPULATION_WINDOW, MF_UNCHECKED);
    DestroyWindow(dialog);
}

// The file dialog's filter pairs, '|' in the string table, NULs for the dialog.
std::string csvFilter() {
    char pairs[128];
    LoadStringA(appInstance, IDS_POPULATION_FILTER, pairs, sizeof pairs);
    std::string filter = pairs;
    std::replace(filter.begin(), filter.end(), '|', '\0');
    return filter;
}

void askAndExport(HWND dialog) {
    char path[1024] = "population.csv";
    const std::string filter = csvFilter();
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog;
    request.hInstance = appInstance;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.lpstrTitle = "Export Population";
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    request.lpstrDefExt = "csv";
    if (GetSaveFileNameA(&request) == 0) {
        // A path that does not fit comes back as a refusal, not a cancel; a
        // cut-off path would name another file, so say why nothing was written.
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
            LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
            LoadStringA(appInstance, IDS_PATH_TOO_LONG, messageText, sizeof messageText);
            MessageBoxA(dialog, messageText, messageCaption, MB_OK | MB_ICONEXCLAMATION);
        }
        return;
    }
    char reason[256] = "";
    if (!exportPopulationCsv(path, reason, sizeof reason)) {
        char format[128];
        char text[1536];
        LoadStringA(appInstance, IDS_POPULATION_SAVE_FAILED, format, sizeof format);
        std::snprintf(text, sizeof text, format, path, reason);
        LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
        MessageBoxA(dialog, text, messageCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

INT_PTR populationCommand(HWND dialog, WORD command) {
    switch (command) {
    case IDC_POPULATION_EXPORT:
        askAndExport(dialog);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        closePopulationWindow(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

void redrawTick(HWND dialog) {
    KillTimer(dialog, REDRAW_TIMER_ID);
    redrawArmed = false;
    drawPlot(dialog);
}

}  // namespace

INT_PTR PopulationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        populationWindow = dialog;
        markShown = false;
        drawPlot(dialog);
        return TRUE;
    case WM_COMMAND:
        return populationCommand(dialog, LOWORD(wParam));
    case WM_TIMER:
        redrawTick(dialog);
        return TRUE;
    case WM_LBUTTONDOWN:
        showPointAt(dialog, static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                    static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam))));
        return TRUE;
    default:
        return FALSE;
    }
}

void switchPopulationWindow() {
    if (populationWindow != nullptr && IsWindow(populationWindow)) {
        closePopulationWindow(populationWindow);
        return;
    }
    editPending = true;  // the colony as it stands now, to start from
    populationWindow = CreateDialogParamA(appInstance, DLG_POPULATION, mainWindow, PopulationDialogProc, 0);
    if (populationWindow != nullptr) {
        CheckMenuItem(GetMenu(mainWindow), CMD_POPULATION_WINDOW, MF_CHECKED);
    }
}

void resetPopulationWindow() {
    clearPopulationHistory();
    populationWindow = nullptr;
    redrawArmed = false;
    markShown = false;
    editPending = false;
}

void notePopulationSample() {
    editPending = false;
    recordPopulation(settings.generationCount, currentGrid);
    armRedraw();
}

void notePopulationGenerations(int generations) {
    editPending = false;
    recordGenerations(settings.generationCount, generations, currentGrid);
    armRedraw();
}

void notePopulationReturn() {
    editPending = false;
    returnToGeneration(settings.generationCount, currentGrid);
    armRedraw();
}

void notePopulationRecount() {
    editPending = true;
    armRedraw();
}

bool exportPopulationCsv(const char* path, char* reason, int reasonSize) {
    takeEditedColony();
    std::vector<PopulationCsvRow> rows;
    rows.reserve(populationSampleCount());
    for (std::size_t i = 0; i < populationSampleCount(); ++i) {
        const PopulationSample& sample = populationSample(i);
        rows.push_back(PopulationCsvRow{sample.generation, sample.population, sample.births, sample.deaths});
    }
    const std::string text = populationCsv(rows);
    const LifFileResult written =
        writeFileBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!written.ok && reason != nullptr && reasonSize > 0) {
        std::snprintf(reason, static_cast<std::size_t>(reasonSize), "%s", written.reason);
    }
    return written.ok;
}
