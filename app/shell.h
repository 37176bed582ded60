#pragma once
// The program's entry, its main window and the message loop.

#include "platform/windowing.h"

// ---- Process-wide values of the shell --------------------------------------
extern HINSTANCE appInstance;     // every resource is loaded through it
extern HWND mainWindow;           // 0 until CreateWindowExA returns
extern HMENU mainMenu;            // fetched with GetMenu at each WM_COMMAND; the check-mark handlers use it
extern char windowClassName[32];  // string 500
extern char windowCaption[280];   // string 501 at start; the file title from position 24
extern HACCEL mainAccelerators;   // ACCEL_MAIN, loaded after the window is shown

// The two message-box buffers, filled with LoadStringA just before each use.
extern char messageCaption[64];
extern char messageText[256];

// Size limits of the main window's outer rectangle.
constexpr int MAX_WINDOW_WIDTH = 727;
constexpr int MAX_WINDOW_HEIGHT = 765;
constexpr int MIN_WINDOW_WIDTH = 278;
constexpr int MIN_WINDOW_HEIGHT = 139;

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WinMain in two halves, so that tests can drive the loop themselves.
// Start-up up to and including the accelerator load; false when it failed.
bool startApplication(HINSTANCE instance, int showCommand);
// What the loop does with each message: accelerators for the main window,
// then TranslateMessage and DispatchMessageA.
void dispatchLoopMessage(MSG* message);
