// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/file_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "process/handles.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "storage/colony_image.h"
#include "storage/lif_colony.h"
#include "storage/lif_file.h"
#include "storage/pattern_file.h"
#include "universe/generation.h"
#include "universe/settings.h"

char filePath[1024]{};
char fileTitle[256]{};
char fileFilter[64]{};
char defaultExtension[4]{};
OPENFILENAMEA openFileRecord{};
char fileTypes[160]{};
char openFileTypes[160]{};
char patternPlaces[4096]{};

namespace {

constexpr DWORD OPEN_FLAGS = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
constexpr DWORD SAVE_AS_FLAGS = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
constexpr int CAPTION_TITLE_OFFSET = 24;
// Open's third pair, after string 510's: every type Open reads.
constexpr DWORD FILTER_INDEX_READABLE = COLONY_FILTERS + 1;

bool savedFirst(WORD highWord, LPARAM lParam);
void finishOpen(WPARAM wParam, LPARAM lParam);

// Set by Save once the file is written. Open and closing clear it before the
// save they offer, so that a cancelled Save As or a failed write stops them
// instead of losing the colony.
bool colonySaved = false;
// The universe's side when savedImage was taken: its layout, and a colony of
// its own (a file names the side it was saved at).
int savedSide = DEFAULT_UNIVERSE_SIZE;

void sendCommand(WORD command, WORD highWord, LPARAM lParam) {
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(command, highWord), lParam);
}

int askColonyChanged() {
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, IDS_COLONY_CHANGED, messageText, sizeof messageText);
    return MessageBoxA(mainWindow, messageText, messageCaption, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
}

int askLoadAnyway() {
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, IDS_NOT_LIFE_FILE, messageText, sizeof messageText);
    return MessageBoxA(mainWindow, messageText, messageCaption, MB_YESNO | MB_ICONQUESTION);
}

// Shows string `textId`, a format of the file and the reason. A path too long
// for the box gives way to the file's title, so that the reason still shows.
void reportFileFailure(int textId, const char* reason) {
    char format[128];
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, static_cast<UINT>(textId), format, sizeof format);
    const int length = std::snprintf(messageText, sizeof messageText, format, filePath, reason);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof messageText) {
        std::snprintf(messageText, sizeof messageText, format, fileTitle, reason);
    }
    MessageBoxA(mainWindow, messageText, messageCaption, MB_OK | MB_ICONEXCLAMATION);
}

// A dialog returns 0 also when the chosen path or title does not fit its
// buffer; a cut-off path would name another file, so say so instead.
bool refusedAsTooLong() {
    if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL) {
        return false;
    }
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, IDS_PATH_TOO_LONG, messageText, sizeof messageText);
    MessageBoxA(mainWindow, messageText, messageCaption, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void updateCaption() {
    std::memcpy(windowCaption + CAPTION_TITLE_OFFSET, fileTitle, sizeof fileTitle);
    windowCaption[sizeof windowCaption - 1] = '\0';
    SetWindowTextA(mainWindow, windowCaption);
}

// What Open records of the colony it brought onto the board: the copy the
// change check compares with, and the caption.
void recordOpenedColony() {
    packColony(ioImage);
    std::memcpy(savedImage, ioImage, colonyImageSize());
    savedSide = universeSize();
    updateCaption();
}

void loadIoImage() {
    if (!lifHoldsSide(universeSize())) {
        // A larger universe keeps its side and takes the file's colony in its middle.
        layLifImage(nextGrid, ioImage, universeSize());
        commitNextGrid();
        recordOpenedColony();
        return;
    }
    unpackColony(ioImage);
    commitNextGrid();
    std::memcpy(savedImage, ioImage, colonyImageSize());
    savedSide = universeSize();
    updateCaption();
}

// A universe larger than a LIF file holds is not saved as one: the user
// hears so, and Save As offers RLE.
bool refusedAsLif() {
    const int side = universeSize();
    if (fileType != FILE_TYPE_LIF || lifHoldsSide(side)) {
        return false;
    }
    char format[256];
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, IDS_LIF_SIDE, format, sizeof format);
    const auto sideText = static_cast<long long>(side);
    const int length = std::snprintf(messageText, sizeof messageText, format, filePath, sideText, sideText);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof messageText) {
        std::snprintf(messageText, sizeof messageText, format, fileTitle, sideText, sideText);
    }
    MessageBoxA(mainWindow, messageText, messageCaption, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Every separator of the first `length` characters becomes a NUL; the last
// character is the separator.
void splitFilterPairs(char* pairs, int length) {
    if (length <= 0) {
        return;
    }
    const char separator = pairs[length - 1];
    for (int i = 0; i < length; ++i) {
        if (pairs[i] == separator) {
            pairs[i] = '\0';
        }
    }
}

// Both dialogs list string 510's pairs first. Open adds one pair showing
// every type it reads and offers the pattern folders; Save As adds the
// pattern types it writes, since the type chosen there decides the writer.
// Past the first two pairs an index means a pattern type in either dialog.
void prepareFileDialog(DWORD flags, bool open) {
    openFileRecord.Flags = flags;
    openFileRecord.lpstrFilter = open ? openFileTypes : fileTypes;
    openFileRecord.lpstrPlaces = open && patternPlaces[0] != '\0' ? patternPlaces : nullptr;
    if (open && openFileRecord.nFilterIndex > COLONY_FILTERS) {
        openFileRecord.nFilterIndex = FILTER_INDEX_READABLE;
    }
    // A LIF file cannot hold a larger universe: Save As offers the type that can.
    if (!open && !lifHoldsSide(universeSize()) && fileTypeForFilter(openFileRecord.nFilterIndex) == FILE_TYPE_LIF) {
        openFileRecord.nFilterIndex = FILTER_INDEX_RLE;
    }
}

// The current file's name, flag and type, for a step that may not keep the new ones.
struct KeptFile {
    char path[sizeof filePath];
    char title[sizeof fileTitle];
    std::int32_t untitled;
    std::int32_t type;
    DWORD filterIndex;
};

void keepFile(KeptFile& kept) {
    std::memcpy(kept.path, filePath, sizeof filePath);
    std::memcpy(kept.title, fileTitle, sizeof fileTitle);
    kept.untitled = settings.untitled;
    kept.type = fileType;
    kept.filterIndex = openFileRecord.nFilterIndex;
}

void restoreFile(const KeptFile& kept) {
    std::memcpy(filePath, kept.path, sizeof filePath);
    std::memcpy(fileTitle, kept.title, sizeof fileTitle);
    settings.untitled = kept.untitled;
    fileType = kept.type;
    openFileRecord.nFilterIndex = kept.filterIndex;
}

// Open's steps once filePath and fileTitle name the file chosen; `kept` is
// the file before, which a refused pattern leaves in place.
void loadChosenFile(const KeptFile& kept) {
    const LifFileResult read = readLifFile(filePath);
    if (read.ok && read.count == COLONY_IMAGE_SIZE) {
        settings.untitled = 0;
        noteFileType(FILE_TYPE_LIF);
        loadIoImage();
        return;
    }
    if (read.ok) {
        switch (openPatternFile()) {
        case PatternOpen::Loaded: recordOpenedColony(); return;
        case PatternOpen::Refused: restoreFile(kept); return;
        case PatternOpen::NotAPattern: break;
        }
    }
    // Untitled either way, so that the next Save asks for a name rather
    // than writing over a file that was not a colony.
    settings.untitled = 1;
    if (openFileRecord.nFilterIndex > COLONY_FILTERS) {
        openFileRecord.nFilterIndex = kept.filterIndex;  // Open's own pair names no type Save As offers
    }
    if (!read.ok) {
        reportFileFailure(IDS_READ_FAILED, read.reason);
    } else if (askLoadAnyway() == IDYES) {
        noteFileType(FILE_TYPE_LIF);
        loadIoImage();
    }
}

// The change check of Open: false when the user stopped it there.
bool mayReplaceColony(WPARAM wParam, LPARAM lParam) {
    if (!colonyChanged()) {
        return true;
    }
    const int answer = askColonyChanged();
    return answer == IDYES ? savedFirst(HIWORD(wParam), lParam) : answer == IDNO;
}

// Puts a path from outside the dialogs (the command line, a drop) where the
// dialog would have put it: absolute, with its title. False, with the
// message the dialog gives, when it does not fit.
bool takeNamedPath(const char* path) {
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        char folder[sizeof filePath];
        if (getcwd(folder, sizeof folder) == nullptr) {
            folder[0] = '\0';
        }
        absolute = std::string(folder) + "/" + absolute;
    }
    const std::size_t slash = absolute.find_last_of('/');
    const std::string title = absolute.substr(slash + 1);
    if (absolute.size() + 1 > sizeof filePath || title.size() + 1 > sizeof fileTitle) {
        LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
        LoadStringA(appInstance, IDS_PATH_TOO_LONG, messageText, sizeof messageText);
        MessageBoxA(mainWindow, messageText, messageCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::memcpy(filePath, absolute.c_str(), absolute.size() + 1);
    std::memcpy(fileTitle, title.c_str(), title.size() + 1);
    return true;
}

// The save offered by the changed-colony box; false when it was cancelled or
// failed, and the colony on the board is still the only copy.
bool savedFirst(WORD highWord, LPARAM lParam) {
    colonySaved = false;
    sendCommand(CMD_SAVE, highWord, lParam);
    return colonySaved;
}

// Every Open ends here, whichever way it went.
void finishOpen(WPARAM wParam, LPARAM lParam) {
    sendCommand(CMD_EDIT_MODE, HIWORD(wParam), lParam);
    postStatisticsRequest(IDC_RESET_GENERATION, 0);
}

}  // namespace

static_assert(sizeof windowCaption == CAPTION_TITLE_OFFSET + sizeof fileTitle);

void setUpFileDialogs(HWND window) {
    LoadStringA(appInstance, IDS_DEFAULT_EXTENSION, defaultExtension, sizeof defaultExtension);
    const int length = LoadStringA(appInstance, IDS_FILE_FILTER, fileFilter, sizeof fileFilter);
    // The string ends in its own separator; each one becomes a NUL, which
    // gives the pairs and the extra NUL after the last.
    splitFilterPairs(fileFilter, length);
    // The dialogs show the same pairs followed by the pattern types.
    std::memset(fileTypes, 0, sizeof fileTypes);
    const int colonyLength = LoadStringA(appInstance, IDS_FILE_FILTER, fileTypes, sizeof fileTypes);
    const int patternLength =
        LoadStringA(appInstance, IDS_PATTERN_FILE_TYPES, fileTypes + colonyLength,
                    static_cast<int>(sizeof fileTypes) - colonyLength - 1);
    splitFilterPairs(fileTypes, colonyLength);
    splitFilterPairs(fileTypes + colonyLength, patternLength);
    std::memset(openFileTypes, 0, sizeof openFileTypes);
    const int openColonyLength = LoadStringA(appInstance, IDS_FILE_FILTER, openFileTypes, sizeof openFileTypes);
    const int readableLength =
        LoadStringA(appInstance, IDS_READABLE_FILE_TYPES, openFileTypes + openColonyLength,
                    static_cast<int>(sizeof openFileTypes) - openColonyLength - 1);
    splitFilterPairs(openFileTypes, openColonyLength);
    splitFilterPairs(openFileTypes + openColonyLength, readableLength);
    std::memset(patternPlaces, 0, sizeof patternPlaces);
    std::size_t placesUsed = 0;
    for (const std::string& folder : patternFolders(runningExecutable())) {
        if (placesUsed + folder.size() + 2 > sizeof patternPlaces) {
            break;
        }
        std::memcpy(patternPlaces + placesUsed, folder.c_str(), folder.size() + 1);
        placesUsed += folder.size() + 1;
    }
    fileType = FILE_TYPE_LIF;
    savedSide = universeSize();  // with the empty savedImage of start-up
    openFileRecord = OPENFILENAMEA{};
    openFileRecord.lStructSize = sizeof openFileRecord;
    openFileRecord.hwndOwner = window;
    openFileRecord.lpstrFilter = fileFilter;
    openFileRecord.nFilterIndex = 1;
    openFileRecord.lpstrFile = filePath;
    openFileRecord.nMaxFile = sizeof filePath;
    openFileRecord.lpstrFileTitle = fileTitle;
    openFileRecord.nMaxFileTitle = sizeof fileTitle;
    openFileRecord.lpstrDefExt = defaultExtension;
}

bool colonyChanged() {
    if (savedSide != universeSize()) {
        return true;
    }
    packColony(ioImage);
    return std::memcmp(ioImage, savedImage, colonyImageSize()) != 0;
}

bool mayReplaceChangedColony(WPARAM wParam, LPARAM lParam) { return mayReplaceColony(wParam, lParam); }

void openColonyFile(WPARAM wParam, LPARAM lParam) {
    if (!mayReplaceColony(wParam, lParam)) {
        finishOpen(wParam, lParam);
        return;
    }
    KeptFile kept{};
    keepFile(kept);
    prepareFileDialog(OPEN_FLAGS, true);
    if (GetOpenFileNameA(&openFileRecord) == 0) {
        openFileRecord.nFilterIndex = kept.filterIndex;  // Save As goes on offering the file's type
        refusedAsTooLong();
        finishOpen(wParam, lParam);
        return;
    }
    loadChosenFile(kept);
    finishOpen(wParam, lParam);
}

void openNamedFile(const char* path, bool checkChange) {
    const WPARAM wParam = MAKEWPARAM(CMD_OPEN, INTERNAL_NOTIFY);
    if (checkChange && !mayReplaceColony(wParam, 0)) {
        finishOpen(wParam, 0);
        return;
    }
    KeptFile kept{};
    keepFile(kept);
    if (takeNamedPath(path)) {
        loadChosenFile(kept);
    }
    finishOpen(wParam, 0);
}

void openStartFile(const char* commandLine) {
    if (commandLine != nullptr && commandLine[0] != '\0') {
        openNamedFile(commandLine, false);
    }
}

void openDroppedFile(HDROP drop) {
    // One file at a time opens; the first of several is the one meant.
    char path[sizeof filePath + 1];
    const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
    const bool fits = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) > 0 && length < sizeof path - 1;
    if (fits) {
        DragQueryFileA(drop, 0, path, sizeof path);
    }
    DragFinish(drop);
    if (fits) {
        openNamedFile(path, true);
    }
}

void saveColonyFile(WPARAM wParam, LPARAM lParam) {
    if (settings.untitled == 1) {
        sendCommand(CMD_SAVE_AS, HIWORD(wParam), lParam);
        return;
    }
    if (refusedAsLif()) {
        return;  // not saved: an Open or a closing that asked for this save stops
    }
    packColony(ioImage);
    const LifFileResult written =
        fileType == FILE_TYPE_LIF ? writeLifFile(filePath) : writePatternFile(filePath, static_cast<FileType>(fileType));
    if (!written.ok) {
        // The colony stays changed, so closing still asks about it.
        reportFileFailure(IDS_SAVE_FAILED, written.reason);
        return;
    }
    std::memcpy(savedImage, ioImage, colonyImageSize());
    savedSide = universeSize();
    colonySaved = true;
    updateCaption();
}

void saveColonyFileAs(WPARAM wParam, LPARAM lParam) {
    // The dialog writes the new name over the old; a name the save then
    // cannot write is not kept, so the next Save asks again or uses the old one.
    KeptFile kept{};
    keepFile(kept);
    prepareFileDialog(SAVE_AS_FLAGS, false);
    if (GetSaveFileNameA(&openFileRecord) == 0) {
        refusedAsTooLong();
        return;
    }
    settings.untitled = 0;
    // The type chosen in the dialog is the file's from now on.
    fileType = fileTypeForFilter(openFileRecord.nFilterIndex);
    colonySaved = false;
    sendCommand(CMD_SAVE, HIWORD(wParam), lParam);
    if (!colonySaved) {
        restoreFile(kept);
    }
}

void closeMainWindow(HWND window) {
    if (colonyChanged()) {
        const int answer = askColonyChanged();
        if (answer == IDYES ? !savedFirst(INTERNAL_NOTIFY, 0) : answer != IDNO) {
            return;
        }
    }
    DestroyWindow(window);
}
