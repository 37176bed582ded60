// What a presenter sees of the core and how the core waits on it.

#include <optional>
#include <vector>

#include "tests/platform/layer_fixture.h"

namespace layer_test {
namespace {

constexpr UINT SEEN_CREATED = 0x7001;  // logged by the presenter, in line with the messages

class FakePresenter : public platform::Presenter {
public:
    std::int64_t clock = 0;
    std::vector<std::int64_t> waits;
    std::vector<RECT> drawn;
    std::int64_t answerAt = 0;
    int modalStarts = 0;

    void windowCreated(HWND window) override { msglog::record(window, SEEN_CREATED, 0, 0); }
    void windowDestroyed(HWND) override {}
    void windowShown(HWND) override {}
    void windowCaptionChanged(HWND) override {}
    void windowGeometryChanged(HWND) override {}
    void controlChanged(HWND, int) override {}
    void menuChanged(HMENU) override {}
    void surfaceDrawn(HWND, const RECT& area) override { drawn.push_back(area); }
    void modalLoopStarted(HWND) override { ++modalStarts; }
    void modalLoopEnded(HWND) override {}
    std::int64_t nowMilliseconds() override { return clock; }
    void waitForInput(std::int64_t timeoutMs) override {
        waits.push_back(timeoutMs);
        clock += timeoutMs < 0 ? 1000 : timeoutMs;
    }
    POINT cursorPosition() override { return POINT{11, 12}; }
    void setCursorPosition(POINT) override {}
    int beginMessageBox(HWND, const std::string&, const std::string&, UINT) override { return 5; }
    std::optional<int> messageBoxResult(int token) override {
        EXPECT_EQ(token, 5);
        return clock >= answerAt ? std::optional<int>(IDYES) : std::nullopt;
    }
    int beginFileDialog(HWND, OPENFILENAMEA*, bool) override { return 1; }
    std::optional<std::optional<std::string>> fileDialogResult(int) override {
        return std::optional<std::string>("/tmp/a");
    }
};

struct PresenterSeamTest : LayerTest {
    FakePresenter fake;
    void SetUp() override {
        LayerTest::SetUp();
        platform::setPresenter(&fake);
        registerRecordingClass();
    }
    void TearDown() override {
        platform::setPresenter(nullptr);
        LayerTest::TearDown();
    }
};

TEST_F(PresenterSeamTest, PresenterLearnsOfTheWindowBeforeItsCreateMessage) {
    HWND window = CreateWindowExA(0, RECORDING_CLASS, "x", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, instance, nullptr);
    msglog::expectSequence({{SEEN_CREATED, 0, 0, 0, window}, {WM_CREATE, 0, 0, msglog::ANY_LPARAM, window}},
                           "creation as the presenter sees it");
}

TEST_F(PresenterSeamTest, IdleLoopWaitsUntilTheNextTick) {
    HWND window = makeWindow();
    SetTimer(window, 1, 25, nullptr);
    fake.waits.clear();
    MSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(fake.waits, std::vector<std::int64_t>{25});
    POINT point{};
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 11) << "the pointer is the presenter's";
}

// A commit draws thousands of cells; the presenter hears of them once, when
// the loop takes its next message, as one area of plain pixels.
TEST_F(PresenterSeamTest, DrawingIsReportedOncePerBatchAsTheClippedUnion) {
    HWND window = makeWindow(58, 77);  // 50 x 50
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, LoadBitmapA(instance, BMP_TEST));
    fake.drawn.clear();
    BitBlt(dc, 49, 48, 2, 2, memory, 0, 0, SRCCOPY);
    MoveToEx(dc, 45, 3, nullptr);
    LineTo(dc, 60, 3);
    EXPECT_TRUE(fake.drawn.empty()) << "nothing is announced while the batch runs";
    headless::takeMessage();
    ASSERT_EQ(fake.drawn.size(), 1u);
    EXPECT_EQ(fake.drawn[0].left, 45);
    EXPECT_EQ(fake.drawn[0].top, 3);
    EXPECT_EQ(fake.drawn[0].right, 50);
    EXPECT_EQ(fake.drawn[0].bottom, 50);
    headless::takeMessage();
    EXPECT_EQ(fake.drawn.size(), 1u) << "an area is announced once";
}

TEST_F(PresenterSeamTest, MessageBoxLoopKeepsTheTimerTicking) {
    HWND window = makeWindow();
    SetTimer(window, 1, 10, nullptr);
    fake.answerAt = 35;
    EXPECT_EQ(MessageBoxA(window, "?", "Life", MB_YESNO), IDYES);
    int ticks = 0;
    for (const msglog::Entry& entry : msglog::entries()) {
        ticks += entry.message == WM_TIMER ? 1 : 0;
    }
    EXPECT_EQ(ticks, 3) << "ticks at 10, 20 and 30 while the box was up";
}

}  // namespace
}  // namespace layer_test
