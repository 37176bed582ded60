#pragma once
// The modeless Statistics window and its private request protocol.

#include <cstdint>

#include "platform/windowing.h"

extern HWND statisticsWindow;  // kept when the window closes; test settings.statisticsOpen first

// Posts WM_COMMAND (request, INTERNAL_NOTIFY) with lParam to the window, only
// while settings.statisticsOpen is 1.
void postStatisticsRequest(std::uint16_t request, LPARAM lParam);

INT_PTR StatisticsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void openStatisticsWindow();  // CMD_STATISTICS
