#pragma once
// The board: the main window's client area, a 5 x 5 cell every 6 pixels.

#include "platform/windowing.h"

constexpr int CELL_PITCH = 6;
constexpr int CELL_SIZE = 5;
constexpr int BOARD_EXTENT = 719;  // 120 cells of 5 pixels and 119 lines of 1

// ---- Drawing resources, made at WM_CREATE ------------------------------------
extern HDC windowDC;             // the main window's own context; all board drawing goes here
extern HDC memoryDC;             // holds the cell bitmap being copied
extern HBITMAP deadCellBitmap;   // from settings.deadCellBitmapId
extern HBITMAP liveCellBitmap;   // from settings.liveCellBitmapId
extern HBITMAP emptyCellBitmap;  // BMP_EMPTY_CELL

void createBoardResources(HWND window);   // WM_CREATE step 1
void releaseBoardResources(HWND window);  // WM_DESTROY
// Gives the engine the client size, the put operations and the posts to the
// Statistics window (universe/board_link.h). WM_CREATE, after the resources.
void connectBoardLink();

// Draw a cell (columns and rows 1..120) at once; no state changes.
void drawLiveCell(int x, int y);
void drawDeadCell(int x, int y);
void drawEmptyCell(int x, int y);
// Draw the cell, then store its state in currentGrid.
void putLiveCell(int x, int y);
void putDeadCell(int x, int y);
void putEmptyCell(int x, int y);

void paintBoard(HWND window);  // WM_PAINT
void toggleGrid();             // CMD_SHOW_GRID

// Replaces a cell bitmap safely: the old one is released only once nothing draws with it.
void replaceCellBitmap(HBITMAP* slot, int bitmapId);
