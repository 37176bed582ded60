// Message boxes and file dialogs answered by script, print setup and the end
// of the session.

#include <cstring>
#include <string>

#include "tests/platform/layer_fixture.h"

using msglog::Expected;

namespace layer_test {
namespace {

using CommonDialogTest = LayerTest;

TEST_F(CommonDialogTest, MessageBoxesTakeTheScriptedAnswersInOrder) {
    registerRecordingClass();
    HWND window = makeWindow();
    headless::answerNextMessageBox(IDNO);
    headless::answerNextMessageBox(IDYES);
    EXPECT_EQ(MessageBoxA(window, "Save?", "Life", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Sure?", "Logoff", MB_YESNO | MB_DEFBUTTON2), IDYES);
    ASSERT_EQ(headless::messageBoxCalls().size(), 2u);
    const headless::MessageBoxCall& first = headless::messageBoxCalls()[0];
    EXPECT_EQ(first.owner, window);
    EXPECT_EQ(first.text, "Save?");
    EXPECT_EQ(first.caption, "Life");
    EXPECT_EQ(first.type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(MessageBoxA(window, "Unasked", "Life", MB_OK), 0) << "as a box that could not be shown";
    EXPECT_EQ(headless::failures().size(), 1u);
    expectedFailures = 1;
}

TEST_F(CommonDialogTest, FileDialogFillsTheRecordOrRefusesWhatDoesNotFit) {
    struct Row {
        const char* name;
        const char* answer;
        DWORD maxFile;
        DWORD maxTitle;
        const char* defaultExtension;
        BOOL result;
        const char* file;  // as left in the record
        const char* title;
        WORD offset;
        WORD extension;
    };
    const Row rows[] = {
        {"chosen", "/home/u/glider.lif", 256, 64, "lif", TRUE, "/home/u/glider.lif", "glider.lif", 8, 15},
        {"default extension", "/home/u/glider", 256, 64, "lif", TRUE, "/home/u/glider.lif", "glider.lif", 8, 15},
        {"no extension at all", "/home/u/glider", 256, 64, nullptr, TRUE, "/home/u/glider", "glider", 8, 14},
        {"path just fits", "/a/bc.lif", 10, 64, "lif", TRUE, "/a/bc.lif", "bc.lif", 3, 6},
        {"path one too long", "/a/bcd.lif", 10, 64, "lif", FALSE, "old", "oldtitle", 0, 0},
        {"title one too long", "/a/bc.lif", 256, 6, "lif", FALSE, "old", "oldtitle", 0, 0},
        {"cancelled", nullptr, 256, 64, "lif", FALSE, "old", "oldtitle", 0, 0},
    };
    for (const Row& row : rows) {
        char file[256] = "old";
        char title[64] = "oldtitle";
        OPENFILENAMEA request{};
        request.lStructSize = sizeof request;
        request.lpstrFile = file;
        request.nMaxFile = row.maxFile;
        request.lpstrFileTitle = title;
        request.nMaxFileTitle = row.maxTitle;
        request.lpstrDefExt = row.defaultExtension;
        request.Flags = OFN_HIDEREADONLY;
        request.nFilterIndex = 1;
        headless::answerNextFileDialog(row.answer != nullptr ? std::optional<std::string>(row.answer) : std::nullopt);
        EXPECT_EQ(GetOpenFileNameA(&request), row.result) << row.name;
        EXPECT_STREQ(file, row.file) << row.name;
        EXPECT_STREQ(title, row.title) << row.name;
        EXPECT_EQ(request.nFileOffset, row.offset) << row.name;
        EXPECT_EQ(request.nFileExtension, row.extension) << row.name;
        const bool tooSmall = row.answer != nullptr && row.result == FALSE;
        EXPECT_EQ(CommDlgExtendedError(), tooSmall ? FNERR_BUFFERTOOSMALL : 0u) << row.name;
    }
    ASSERT_EQ(headless::fileDialogCalls().size(), std::size(rows));
    EXPECT_FALSE(headless::fileDialogCalls()[0].save);
    EXPECT_EQ(headless::fileDialogCalls()[0].initialPath, "old");
    EXPECT_EQ(headless::fileDialogCalls()[0].flags, OFN_HIDEREADONLY);
}

TEST_F(CommonDialogTest, SaveDialogIsRecordedAsSuchAndUnscriptedFails) {
    char file[64] = "";
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.Flags = OFN_OVERWRITEPROMPT;
    headless::answerNextFileDialog("/tmp/x.lif");
    EXPECT_TRUE(GetSaveFileNameA(&request));
    EXPECT_STREQ(file, "/tmp/x.lif");
    EXPECT_FALSE(GetSaveFileNameA(&request));
    ASSERT_EQ(headless::fileDialogCalls().size(), 2u);
    EXPECT_TRUE(headless::fileDialogCalls()[0].save);
    EXPECT_EQ(headless::failures().size(), 1u);
    expectedFailures = 1;
}

TEST_F(CommonDialogTest, PrintSetupWithAZeroRecordShowsNothing) {
    PRINTDLGA record{};
    EXPECT_FALSE(PrintDlgA(&record));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    EXPECT_TRUE(headless::messageBoxCalls().empty());
    EXPECT_TRUE(headless::fileDialogCalls().empty());
}

TEST_F(CommonDialogTest, ExitWindowsDestroysEveryWindowWithoutClose) {
    registerRecordingClass();
    HWND main = makeWindow();
    HWND owned = makeWindow(50, 50, main);
    HWND other = makeWindow();
    EXPECT_TRUE(ExitWindowsEx(EWX_LOGOFF, 0));
    EXPECT_EQ(headless::exitWindowsCalls(), 1);
    msglog::expectSequence({{WM_DESTROY, 0, 0, 0, owned}, {WM_DESTROY, 0, 0, 0, main}, {WM_DESTROY, 0, 0, 0, other}},
                           "no WM_CLOSE, so nothing can ask first");
    EXPECT_FALSE(IsWindow(main) || IsWindow(owned) || IsWindow(other));
    EXPECT_TRUE(Ctl3dRegister(instance) && Ctl3dAutoSubclass(instance) && Ctl3dColorChange() &&
                Ctl3dUnregister(instance));
}

}  // namespace
}  // namespace layer_test
