// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The File menu's colony commands, the change check and the caption.

#include "platform/windowing.h"

// ---- The file dialogs' data, set up at window creation ------------------------
extern char filePath[1024];          // full path of the colony file, as a dialog last returned it
extern char fileTitle[256];          // its name without the folder
extern char fileFilter[64];          // filter pairs, each string NUL-ended, one more NUL at the end
extern char defaultExtension[4];     // added to a name typed without an extension
extern OPENFILENAMEA openFileRecord; // shared by Open and Save As, so each opens on the last choice

void setUpFileDialogs(HWND window);  // WM_CREATE step 2
// The colony differs from the one last loaded or saved, in its cells or in its universe's side.
bool colonyChanged();
// The change question of Open, for another command that replaces the colony:
// true when it may go on (nothing changed, No, or Yes and the save went
// through), false when the user stopped it there.
bool mayReplaceChangedColony(WPARAM wParam, LPARAM lParam);
void openColonyFile(WPARAM wParam, LPARAM lParam);    // CMD_OPEN
void saveColonyFile(WPARAM wParam, LPARAM lParam);    // CMD_SAVE
void saveColonyFileAs(WPARAM wParam, LPARAM lParam);  // CMD_SAVE_AS
void closeMainWindow(HWND window);                    // WM_CLOSE

// Open without the dialog, for a path from outside: the same checks,
// messages and end as Open; `checkChange` asks about a changed colony first.
void openNamedFile(const char* path, bool checkChange);
void openStartFile(const char* commandLine);  // `life FILE`, after start-up; nothing for an empty line
void openDroppedFile(HDROP drop);             // WM_DROPFILES: the first file, after the change check
