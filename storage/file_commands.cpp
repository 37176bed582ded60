#include "storage/file_commands.h"

#include <cstdio>
#include <cstring>

#include "process/handles.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "storage/colony_image.h"
#include "storage/lif_file.h"
#include "universe/generation.h"
#include "universe/settings.h"

char filePath[1024]{};
char fileTitle[256]{};
char fileFilter[64]{};
char defaultExtension[4]{};
OPENFILENAMEA openFileRecord{};

namespace {

constexpr DWORD OPEN_FLAGS = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
constexpr DWORD SAVE_AS_FLAGS = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
constexpr int CAPTION_TITLE_OFFSET = 24;

// Set by Save once the file is written. Open and closing clear it before the
// save they offer, so that a cancelled Save As or a failed write stops them
// instead of losing the colony.
bool colonySaved = false;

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

void loadIoImage() {
    unpackColony(ioImage);
    commitNextGrid();
    std::memcpy(savedImage, ioImage, COLONY_IMAGE_SIZE);
    updateCaption();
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
    if (length > 0) {
        const char separator = fileFilter[length - 1];
        for (int i = 0; i < length; ++i) {
            if (fileFilter[i] == separator) {
                fileFilter[i] = '\0';
            }
        }
    }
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
    packColony(ioImage);
    return std::memcmp(ioImage, savedImage, COLONY_IMAGE_SIZE) != 0;
}

void openColonyFile(WPARAM wParam, LPARAM lParam) {
    if (colonyChanged()) {
        const int answer = askColonyChanged();
        if (answer == IDYES ? !savedFirst(HIWORD(wParam), lParam) : answer != IDNO) {
            finishOpen(wParam, lParam);
            return;
        }
    }
    openFileRecord.Flags = OPEN_FLAGS;
    if (GetOpenFileNameA(&openFileRecord) == 0) {
        refusedAsTooLong();
        finishOpen(wParam, lParam);
        return;
    }
    const LifFileResult read = readLifFile(filePath);
    if (read.ok && read.count == COLONY_IMAGE_SIZE) {
        settings.untitled = 0;
        loadIoImage();
    } else {
        // Untitled either way, so that the next Save asks for a name rather
        // than writing over a file that was not a colony.
        settings.untitled = 1;
        if (!read.ok) {
            reportFileFailure(IDS_READ_FAILED, read.reason);
        } else if (askLoadAnyway() == IDYES) {
            loadIoImage();
        }
    }
    finishOpen(wParam, lParam);
}

void saveColonyFile(WPARAM wParam, LPARAM lParam) {
    if (settings.untitled == 1) {
        sendCommand(CMD_SAVE_AS, HIWORD(wParam), lParam);
        return;
    }
    packColony(ioImage);
    const LifFileResult written = writeLifFile(filePath);
    if (!written.ok) {
        // The colony stays changed, so closing still asks about it.
        reportFileFailure(IDS_SAVE_FAILED, written.reason);
        return;
    }
    std::memcpy(savedImage, ioImage, COLONY_IMAGE_SIZE);
    colonySaved = true;
    updateCaption();
}

void saveColonyFileAs(WPARAM wParam, LPARAM lParam) {
    // The dialog writes the new name over the old; a name the save then
    // cannot write is not kept, so the next Save asks again or uses the old one.
    char keptPath[sizeof filePath];
    char keptTitle[sizeof fileTitle];
    std::memcpy(keptPath, filePath, sizeof filePath);
    std::memcpy(keptTitle, fileTitle, sizeof fileTitle);
    const auto keptUntitled = settings.untitled;
    openFileRecord.Flags = SAVE_AS_FLAGS;
    if (GetSaveFileNameA(&openFileRecord) == 0) {
        refusedAsTooLong();
        return;
    }
    settings.untitled = 0;
    colonySaved = false;
    sendCommand(CMD_SAVE, HIWORD(wParam), lParam);
    if (!colonySaved) {
        std::memcpy(filePath, keptPath, sizeof filePath);
        std::memcpy(fileTitle, keptTitle, sizeof fileTitle);
        settings.untitled = keptUntitled;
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
