#pragma once
// The File menu's colony commands, the change check and the caption.

#include "platform/windowing.h"

void setUpFileDialogs(HWND window);  // WM_CREATE step 2
bool colonyChanged();
void openColonyFile(WPARAM wParam, LPARAM lParam);    // CMD_OPEN
void saveColonyFile(WPARAM wParam, LPARAM lParam);    // CMD_SAVE
void saveColonyFileAs(WPARAM wParam, LPARAM lParam);  // CMD_SAVE_AS
void closeMainWindow(HWND window);                    // WM_CLOSE
