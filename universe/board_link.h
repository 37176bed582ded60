#pragma once
// How the engine reaches the board without knowing of windows. The program
// fills this in at start-up; with nothing filled in the client area is 0 x 0
// (every cell is stored, none drawn) and nothing is posted.

#include <cstdint>

struct BoardLink {
    // Width and height of the main window's client area in pixels.
    void (*clientSize)(int* width, int* height) = nullptr;
    // Draw the cell, then store its state in currentGrid.
    void (*putLiveCell)(int x, int y) = nullptr;
    void (*putDeadCell)(int x, int y) = nullptr;
    void (*putEmptyCell)(int x, int y) = nullptr;
    // Hand a request to the Statistics window; called only while settings.statisticsOpen is 1.
    void (*postStatistics)(std::uint16_t request, std::intptr_t lParam) = nullptr;
};

extern BoardLink boardLink;
