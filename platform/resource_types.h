// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forms in which the program hands its resources to the windowing layer:
// menus, accelerator tables, strings, dialog templates and images, declared
// as plain data. An instance handle is a pointer to one ResourceModule.

#include <cstddef>
#include <cstdint>
#include <span>

// ---- Menus --------------------------------------------------------------
struct MenuItemTemplate {
    std::uint32_t id;     // command identifier; 0 for a separator
    const char* text;     // "&Open...\tF2": '&' marks the mnemonic, '\t' starts the key hint; nullptr for a separator
    std::uint32_t flags;  // MF_SEPARATOR, MF_CHECKED, MFT_RADIOCHECK
};

struct MenuPopupTemplate {
    const char* text;     // "&File"; the Help popup starts with '\b'
    std::uint32_t flags;  // MF_POPUP, and MF_HELP for the popup at the right end
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
    int id;
    std::span<const MenuPopupTemplate> popups;
};

// ---- Accelerators -------------------------------------------------------
struct AcceleratorEntry {
    std::uint8_t flags;    // FVIRTKEY with FSHIFT, FCONTROL, FALT as the modifiers that must be down
    std::uint16_t key;     // virtual key
    std::uint16_t command; // WM_COMMAND low word
};

struct AcceleratorTable {
    int id;
    std::span<const AcceleratorEntry> entries;
};

// ---- Strings ------------------------------------------------------------
struct StringResource {
    std::uint32_t id;
    const char* text;
};

// ---- Dialog templates ---------------------------------------------------
enum class ControlKind : std::uint8_t {
    Static,             // one line or word-wrapped text; SS_RIGHT aligns it right
    GroupBox,           // a frame with a title; hidden when `visible` is false
    PushButton,
    DefaultPushButton,  // the button Enter presses
    AutoCheckBox,       // toggles itself when clicked
    AutoRadioButton,    // checks itself and unchecks the rest of its group when clicked
    Icon,               // shows icon `iconId`
    Edit,               // one line the user types in (the classic "EDIT" class); ES_NUMBER takes digits only
    ComboBox,           // CBS_DROPDOWN: a line the user types in, with a list to pick its text from;
                        // the template's height is the closed box's, the list drops below it
};

struct DialogControl {
    ControlKind kind;
    int id;              // -1 for controls nobody addresses
    const char* text;    // "" for none
    int x, y, width, height;  // dialog units
    std::uint32_t style = 0;  // WS_GROUP, WS_TABSTOP, SS_RIGHT, ES_NUMBER
    bool visible = true;
    int iconId = 0;           // ControlKind::Icon only
};

struct DialogTemplate {
    int id;
    const char* title;
    std::uint32_t style;  // WS_POPUP / WS_CAPTION / WS_SYSMENU / DS_MODALFRAME / WS_VISIBLE
    int x, y, width, height;  // dialog units; x, y from the owner's client origin
    const char* fontName;     // "Times New Roman"
    int pointSize;            // 10
    std::span<const DialogControl> controls;
};

// ---- Images (bitmaps and icons) -----------------------------------------
// The bytes of a .bmp file, embedded from resources/ at build time.
struct ImageResource {
    int id;
    const unsigned char* bytes;
    std::size_t size;
};

// ---- The whole module -----------------------------------------------------
struct ResourceModule {
    std::span<const MenuTemplate> menus;
    std::span<const AcceleratorTable> accelerators;
    std::span<const StringResource> strings;
    std::span<const DialogTemplate> dialogs;
    std::span<const ImageResource> bitmaps;
    std::span<const ImageResource> icons;
};

// The entry of one table of a module with this id, or null: every kind is
// looked up the same way, the first of two with one id winning.
template <typename Resource, typename Id>
const Resource* findResource(std::span<const Resource> table, Id id) {
    for (const Resource& entry : table) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}
