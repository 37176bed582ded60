// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clean headless layer for every test, a tiny resource module, and
// recording windows whose messages land in the message log.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/support/message_log.h"

namespace layer_test {

constexpr int MENU_TEST = 1;
constexpr int ACCEL_TEST = 2;
constexpr int DLG_CHOICES = 3;
constexpr int DLG_TOOL = 4;
constexpr int BMP_TEST = 5;
constexpr int DLG_FIELD = 6;
constexpr int DLG_COMBO = 7;

constexpr UINT CMD_ALPHA = 101;
constexpr UINT CMD_BETA = 102;
constexpr UINT CMD_GAMMA = 103;

constexpr int IDC_FIRST_RADIO = 201;  // 201..203 one group, 204..205 the next
constexpr int IDC_CHECK = 210;
constexpr int IDC_VALUE = 211;
constexpr int IDC_APPLY = 212;
constexpr int IDC_FIELD = 213;       // a number field
constexpr int IDC_TEXT_FIELD = 214;  // a field of any text
constexpr int IDC_COMBO = 215;       // an editable drop-down list

inline constexpr MenuItemTemplate fileItems[] = {
    {CMD_ALPHA, "&Alpha\tF2", 0},
    {0, nullptr, MF_SEPARATOR},
    {CMD_BETA, "&Beta", MF_CHECKED},
};
inline constexpr MenuItemTemplate helpItems[] = {{CMD_GAMMA, "&Gamma", 0}};
inline constexpr MenuPopupTemplate popups[] = {
    {"&File", MF_POPUP, fileItems},
    {"\b&Help", MF_POPUP | MF_HELP, helpItems},
};
inline constexpr MenuTemplate menus[] = {{MENU_TEST, popups}};

inline constexpr AcceleratorEntry accelerators[] = {
    {FVIRTKEY, VK_F2, CMD_ALPHA},
    {FVIRTKEY | FSHIFT, VK_F2, CMD_BETA},
    {FVIRTKEY | FCONTROL | FALT, VK_F4, CMD_GAMMA},
    {FVIRTKEY | FCONTROL, 'X', CMD_BETA},
};
inline constexpr AcceleratorTable acceleratorTables[] = {{ACCEL_TEST, accelerators}};

inline constexpr StringResource strings[] = {{7, "Conway"}, {8, ""}};

inline constexpr DialogControl choiceControls[] = {
    {ControlKind::GroupBox, -1, "Border", 4, 0, 60, 40},
    {ControlKind::AutoRadioButton, 201, "Warp", 8, 10, 50, 8, WS_GROUP | WS_TABSTOP},
    {ControlKind::AutoRadioButton, 202, "Blank", 8, 20, 50, 8},
    {ControlKind::AutoRadioButton, 203, "Reflect", 8, 30, 50, 8},
    {ControlKind::AutoRadioButton, 204, "Conway", 70, 10, 50, 8, WS_GROUP | WS_TABSTOP},
    {ControlKind::AutoRadioButton, 205, "Diagonal", 70, 20, 50, 8},
    {ControlKind::AutoCheckBox, IDC_CHECK, "Dead cells", 8, 45, 60, 10, WS_GROUP | WS_TABSTOP},
    {ControlKind::Static, IDC_VALUE, "", 70, 45, 30, 8, SS_RIGHT},
    {ControlKind::DefaultPushButton, IDC_APPLY, "Apply", 8, 60, 40, 14, WS_GROUP | WS_TABSTOP},
    {ControlKind::PushButton, IDOK, "Okey-Dokey", 50, 60, 40, 14, WS_TABSTOP},
    {ControlKind::PushButton, IDCANCEL, "Whoops!", 92, 60, 40, 14, WS_TABSTOP},
};
inline constexpr DialogControl toolControls[] = {
    {ControlKind::Static, 290, "", 48, 12, 24, 8, SS_RIGHT},
    {ControlKind::PushButton, IDOK, "Close", 4, 160, 72, 16, WS_TABSTOP},
};
inline constexpr DialogControl fieldControls[] = {
    {ControlKind::Static, -1, "Count:", 4, 4, 30, 8},
    {ControlKind::Edit, IDC_FIELD, "12", 36, 4, 40, 12, WS_GROUP | WS_TABSTOP | ES_NUMBER},
    {ControlKind::Edit, IDC_TEXT_FIELD, "", 36, 18, 40, 12, WS_TABSTOP},
    {ControlKind::DefaultPushButton, IDOK, "Go", 4, 34, 40, 14, WS_GROUP | WS_TABSTOP},
    {ControlKind::PushButton, IDCANCEL, "Cancel", 48, 34, 40, 14, WS_TABSTOP},
};
inline constexpr DialogControl comboControls[] = {
    {ControlKind::ComboBox, IDC_COMBO, "", 4, 4, 60, 12, WS_GROUP | WS_TABSTOP | CBS_DROPDOWN},
    {ControlKind::DefaultPushButton, IDOK, "Go", 4, 20, 40, 14, WS_GROUP | WS_TABSTOP},
};
inline constexpr DialogTemplate dialogs[] = {
    {DLG_COMBO, "Combo", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 70, 40, "Times New Roman", 10,
     comboControls},
    {DLG_FIELD, "Field", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 92, 52, "Times New Roman", 10,
     fieldControls},
    {DLG_CHOICES, "Choices", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 140, 80, "Times New Roman", 10,
     choiceControls},
    {DLG_TOOL, "Tool", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 414, -10, 81, 180, "Times New Roman", 10,
     toolControls},
};

// A 2 x 2 bitmap, 24 bits a pixel, bottom-up: red, green over blue, white.
inline constexpr unsigned char smallBmp[] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                      // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,       // info header
    16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,                                  // bottom row: blue, white
    0, 0, 0xFF, 0, 0xFF, 0, 0, 0,                                        // top row: red, green
};
inline constexpr ImageResource bitmaps[] = {{BMP_TEST, smallBmp, sizeof smallBmp}};

inline const ResourceModule module{menus, acceleratorTables, strings, dialogs, bitmaps, {}};
inline const ResourceModule* const instance = &module;

constexpr const char* RECORDING_CLASS = "recording";

inline void registerRecordingClass(UINT style = CS_OWNDC, int menuId = 0, WNDPROC procedure = msglog::recordingProcedure) {
    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.menuId = menuId;
    windowClass.lpszClassName = RECORDING_CLASS;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
}

// Takes and dispatches what is there now, no accelerators.
inline void pump() { headless::dispatchAvailable(); }

// A visible window of the recording class, outer size as given, with its
// first paint done and the log emptied.
inline HWND makeWindow(int width = 108, int height = 96, HWND owner = nullptr) {
    HWND window = CreateWindowExA(0, RECORDING_CLASS, "test", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                  owner, nullptr, instance, nullptr);
    pump();
    msglog::clear();
    return window;
}

class LayerTest : public testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        msglog::clear();
    }
    void TearDown() override {
        EXPECT_EQ(headless::failures().size(), expectedFailures) << "unexpected loud failures of the layer";
    }
    std::size_t expectedFailures = 0;
};

}  // namespace layer_test
