// What a presenter sees of the core and how the core waits on it.

#include <deque>
#include <optional>
#include <vector>

#include "tests/platform/layer_fixture.h"
#include "tests/support/quiet_presenter.h"

namespace layer_test {
namespace {

constexpr UINT SEEN_CREATED = 0x7001;  // logged by the presenter, in line with the messages

// Input the toolkit holds from `at` (microseconds) until the core lets it in.
struct HeldInput {
    std::int64_t at;
    HWND window;
    UINT message;
    WPARAM wParam;
};

class FakePresenter : public test_support::QuietPresenter {
public:
    std::int64_t clock = 0;  // microseconds
    std::vector<std::int64_t> waits;
    std::deque<HeldInput> held;
    std::vector<RECT> drawn;
    std::int64_t answerAt = 0;
    int modalStarts = 0;

    void windowCreated(HWND window) override { msglog::record(window, SEEN_CREATED, 0, 0); }
    void surfaceDrawn(HWND, const platform::DrawnArea& area) override { drawn.push_back(area.bounds); }
    void modalLoopStarted(HWND) override { ++modalStarts; }
    std::int64_t nowMicroseconds() override { return clock; }
    bool waitForInput(std::int64_t timeoutUs) override {
        waits.push_back(timeoutUs);
        const std::int64_t until = clock + (timeoutUs < 0 ? 1'000'000 : timeoutUs);
        clock = !held.empty() && held.front().at < until ? std::max(clock, held.front().at) : until;
        letHeldInputIn();
        return true;
    }
    int polls = 0;  // by the core, not within a wait
    void pollInput() override {
        ++polls;
        letHeldInputIn();
    }
    void letHeldInputIn() {
        while (!held.empty() && held.front().at <= clock) {
            platform::queueInput(held.front().window, held.front().message, held.front().wParam, 0);
            held.pop_front();
        }
    }
    POINT cursorPosition() override { return POINT{11, 12}; }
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
        LayerTest::TearDown();
        headless::reset();  // the scripted presenter again, for what runs next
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
    EXPECT_EQ(fake.waits, std::vector<std::int64_t>{25'000});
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
    fake.answerAt = 35'000;
    EXPECT_EQ(MessageBoxA(window, "?", "Life", MB_YESNO), IDYES);
    int ticks = 0;
    for (const msglog::Entry& entry : msglog::entries()) {
        ticks += entry.message == WM_TIMER ? 1 : 0;
    }
    EXPECT_EQ(ticks, 3) << "ticks at 10, 20 and 30 while the box was up";
}

// A run tick whose handler takes `tickCosts[n]` microseconds of the fake
// clock for its n-th tick (the last one for every later tick).
FakePresenter* slowClock = nullptr;
std::vector<std::int64_t> tickCosts;
std::vector<std::int64_t> tickTimes;

LRESULT slowTickProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    msglog::record(window, message, wParam, lParam);
    if (message == WM_TIMER) {
        tickTimes.push_back(slowClock->clock);
        const std::size_t n = std::min(tickTimes.size(), tickCosts.size()) - 1;
        slowClock->clock += tickCosts[n];
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

struct SlowTickTest : PresenterSeamTest {
    HWND window = nullptr;
    void SetUp() override {
        PresenterSeamTest::SetUp();
        slowClock = &fake;
        tickTimes.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = slowTickProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = "slow";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window = CreateWindowExA(0, "slow", "x", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, instance, nullptr);
        UpdateWindow(window);
        msglog::clear();
    }
    // GetMessageA and DispatchMessageA, as the program's loop does, `count` times.
    void loop(int count) {
        for (int i = 0; i < count; ++i) {
            MSG message{};
            ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
            DispatchMessageA(&message);
        }
    }
};

TEST_F(SlowTickTest, InputTheToolkitHoldsComesBeforeATickThatIsAlwaysDue) {
    tickCosts = {3'000};  // each tick's handler takes three intervals
    SetTimer(window, 1, 1, nullptr);
    fake.held = {{2'500, window, WM_KEYDOWN, VK_ESCAPE}, {2'600, window, WM_LBUTTONDOWN, MK_LBUTTON}};
    loop(4);
    msglog::expectSequence({{WM_TIMER, 1, 0}, {WM_KEYDOWN, VK_ESCAPE, 0}, {WM_LBUTTONDOWN, MK_LBUTTON, 0}, {WM_TIMER, 1, 0}},
                           "input that came during a tick goes before the next one");
}

TEST_F(SlowTickTest, TicksKeepTheirBeatAndALateOneIsNotMadeUp) {
    struct Row {
        const char* name;
        std::vector<std::int64_t> costs;
        std::vector<std::int64_t> times;
    };
    const Row rows[] = {
        // The wait after a 300 us handler is the 700 us left, not a whole interval.
        {"fast handler", {300}, {1'000, 2'000, 3'000, 4'000, 5'000}},
        // Late once by two and a half intervals: one tick at once, then on the beat again.
        {"one slow handler", {300, 300, 2'500, 300}, {1'000, 2'000, 3'000, 5'500, 6'000, 7'000}},
        // Always slower than the interval: back to back, one tick each time, never a burst.
        {"handler outlasts the interval", {1'700}, {1'000, 2'700, 4'400, 6'100}},
    };
    for (const Row& row : rows) {
        fake.clock = 0;
        tickTimes.clear();
        tickCosts = row.costs;
        SetTimer(window, 1, 1, nullptr);
        for (std::size_t i = 0; i < row.times.size(); ++i) {
            loop(1);
        }
        EXPECT_EQ(tickTimes, row.times) << row.name;
    }
}

// A tick on its beat goes round the toolkit's loop once: the wait before it
// takes in the input, and a poll besides would only repeat it. Input still
// comes first, and a tick that is always due still polls (above).
TEST_F(SlowTickTest, ATickOnItsBeatWaitsWithoutPollingBesides) {
    tickCosts = {300};
    SetTimer(window, 1, 1, nullptr);
    fake.held = {{1'500, window, WM_KEYDOWN, VK_ESCAPE}};
    fake.polls = 0;
    loop(4);
    msglog::expectSequence({{WM_TIMER, 1, 0}, {WM_KEYDOWN, VK_ESCAPE, 0}, {WM_TIMER, 1, 0}, {WM_TIMER, 1, 0}},
                           "the input that came between two ticks goes between them");
    EXPECT_EQ(fake.polls, 0);
    EXPECT_EQ(tickTimes, (std::vector<std::int64_t>{1'000, 2'000, 3'000}));

    KillTimer(window, 1);
    fake.held = {{fake.clock + 500, window, WM_KEYDOWN, VK_SPACE}};
    fake.polls = 0;
    loop(1);
    EXPECT_EQ(fake.polls, 1) << "with no timer to end the wait, what the toolkit holds is polled first";
}

}  // namespace
}  // namespace layer_test
