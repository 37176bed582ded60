// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and step back in universes other than 120 x 120: each colony
// comes back whole, far columns and rows included, with its side; and the
// byte budget that keeps a history of large colonies within bounds.

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "app/history.h"
#include "tests/app/program_fixture.h"

using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;

namespace {

// The interior and the rule: what an undo step brings back.
struct Shown {
    int side = 0;
    std::vector<CellState> cells;
    GenerationRule rule{};
    bool operator==(const Shown& other) const {
        return side == other.side && cells == other.cells && sameGenerationRule(rule, other.rule);
    }
};

Shown shown() {
    Shown taken{universeSize(), {}, currentGenerationRule()};
    taken.cells.reserve(static_cast<std::size_t>(universeSize()) * static_cast<std::size_t>(universeSize()));
    for (int x = 1; x <= universeSize(); ++x) {
        taken.cells.insert(taken.cells.end(), currentGrid[x] + 1, currentGrid[x] + 1 + universeSize());
    }
    return taken;
}

void command(WORD id) {
    sendCommand(id, 1);
    runUntilIdle();
}

void tick() {
    headless::advanceClock(1);
    runUntilIdle();
}

void withDialog(WORD id, const std::function<void(HWND)>& script) {
    headless::onNextModalDialog([script](HWND dialog) {
        script(dialog);
        platform::controlClicked(dialog, IDOK);
    });
    command(id);
}

// Cells in the far column and row (in the last, partial word of a column at
// 121 and 1000), a blinker across the corner of the torus, a glider, dead
// cells, and a field of still blocks: with them each entry is kept as the
// change from the next one, as the entries of ash are.
void placeFarColony() {
    const int n = universeSize();
    for (int x = 35; x + 1 <= n - 30; x += 10) {
        for (int y = 45; y + 1 <= n - 30; y += 10) {
            for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                setCellLive(x + dx, y + dy);
            }
        }
    }
    for (auto [x, y] : {std::pair{n, n}, {1, n}, {2, n}, {n - 3, n - 5}, {n - 2, n - 4}, {n - 4, n - 3},
                        {n - 3, n - 3}, {n - 2, n - 3}, {20, 20}, {21, 20}, {22, 20}}) {
        setCellLive(x, y);
    }
    setCellDead(n, 1);
    setCellDead(n - 1, n - 1);
    setCellDead(64, 65);
}

class HistorySides : public ProgramTest {
protected:
    void useSide(int side) {
        resetHistory();
        setUniverseSize(side);
        placeFarColony();
        command(CMD_EDIT_MODE);
    }
};

struct ChangeRow {
    const char* name;
    std::function<void()> change;
    int generations;  // computed by the change in one undo step; Backspace goes back through them
};

}  // namespace

TEST_F(HistorySides, EachChangeUndoesRedoesAndStepsBackWithItsFarCells) {
    const ChangeRow rows[] = {
        {"key edit", [] { program_test::pointAtCell(60, 60); command(CMD_KEY_PLACE); }, 0},
        {"shift left", [] { command(CMD_SHIFT_LEFT); }, 0},
        {"clear dead cells", [] { command(CMD_CLEAR_DEAD_CELLS); }, 0},
        {"rule change", [] {
             withDialog(CMD_RULES, [](HWND dialog) {
                 platform::controlClicked(dialog, IDC_PRESET_FREDKIN);
                 platform::controlClicked(dialog, IDC_BORDER_REFLECT_ODD);
             });
         }, 0},
        {"one generation", [] { command(CMD_NEXT_GENERATION); }, 1},
        {"a run of three ticks", [] {
             command(CMD_RUN_MODE);
             for (int i = 0; i < 3; ++i) {
                 tick();
             }
             command(CMD_EDIT_MODE);
         }, 3},
        {"a fast tick of eight", [] {
             for (int i = 0; i < 3; ++i) {
                 command(CMD_FASTER);
             }
             command(CMD_RUN_MODE);
             tick();
             command(CMD_EDIT_MODE);
             command(CMD_NORMAL_SPEED);
         }, 8},
        {"Step N of five", [] {
             withDialog(CMD_STEP_GENERATIONS,
                        [](HWND dialog) { platform::controlTextEdited(dialog, IDC_STEP_COUNT, "5"); });
             tick();
         }, 5},
    };
    for (const int side : {121, 1000}) {
        for (const ChangeRow& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << " at side " << side);
            useSide(side);
            const Shown before = shown();
            // The generations one at a time, as the reference for Backspace.
            std::vector<Shown> generations{before};
            for (int g = 1; g < row.generations; ++g) {
                command(CMD_NEXT_GENERATION);
                generations.push_back(shown());
            }
            for (int g = 1; g < row.generations; ++g) {
                command(CMD_UNDO);
            }
            ASSERT_TRUE(shown() == before) << "single steps undone";
            row.change();
            const Shown after = shown();
            ASSERT_FALSE(after == before) << "the change changes nothing";
            command(CMD_UNDO);
            EXPECT_TRUE(shown() == before) << "undo";
            command(CMD_REDO);
            EXPECT_TRUE(shown() == after) << "redo";
            if (row.generations > 1) {
                for (int g = row.generations - 1; g >= std::max(1, row.generations - 3); --g) {
                    command(CMD_STEP_BACK);
                    EXPECT_TRUE(shown() == generations[static_cast<std::size_t>(g)]) << "Backspace to generation " << g;
                    EXPECT_EQ(settings.generationCount, static_cast<std::uint32_t>(g));
                }
                command(CMD_REDO);
                EXPECT_TRUE(shown() == after) << "redo after Backspace goes to the end";
            }
            command(CMD_UNDO);
            EXPECT_TRUE(shown() == before) << "undo from the end";
            EXPECT_EQ(settings.generationCount, 0u);
        }
    }
}

// The size command's contract: wrapped in beginColonyChange and
// endColonyChange, a change of side is one undo step, and undo and redo
// bring back side and colony together, through the restorer when one is set.
TEST_F(HistorySides, UndoAcrossAChangeOfSideBringsBackSideAndColony) {
    for (const bool withRestorer : {false, true}) {
        SCOPED_TRACE(withRestorer ? "with a restorer" : "through setUniverseSize");
        static std::vector<int> restored;
        restored.clear();
        setHistorySideRestorer(withRestorer ? +[](int side) {
            restored.push_back(side);
            setUniverseSize(side);
        }
                                            : nullptr);
        useSide(121);
        const Shown small = shown();
        beginColonyChange();
        setUniverseSize(1000);
        placeFarColony();
        endColonyChange();
        const Shown large = shown();
        command(CMD_UNDO);
        EXPECT_TRUE(shown() == small);
        command(CMD_REDO);
        EXPECT_TRUE(shown() == large);
        command(CMD_UNDO);
        EXPECT_EQ(restored, withRestorer ? std::vector<int>({121, 1000, 121}) : std::vector<int>{});
    }
    setHistorySideRestorer(nullptr);
}

// A fingerprint of the interior, for states too large to keep many of.
std::uint64_t fingerprint() {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (int x = 1; x <= universeSize(); ++x) {
        const CellState* column = currentGrid[x] + 1;
        for (int y = 0; y + 8 <= universeSize(); y += 8) {
            std::uint64_t word;
            std::memcpy(&word, column + y, 8);
            hash = (hash ^ word) * 0x100000001B3u;
        }
    }
    return hash;
}

// A soup of live, dead and empty cells in 4096 x 4096 shifted a row at a
// time: every entry is two whole planes of 2 MB that no change makes shorter, so the budget, not the count
// of entries, decides how many are kept; the newest are, exactly.
TEST_F(HistorySides, OverTheBudgetTheOldestEntriesGoFirst) {
    useSide(MAX_UNIVERSE_SIZE);
    std::mt19937 random(24);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); y += 16) {
            const auto bits = static_cast<std::uint32_t>(random());
            for (int k = 0; k < 16 && y + k <= universeSize(); ++k) {
                const unsigned two = bits >> (2 * k) & 3;
                currentGrid[x][y + k] = two == 0 ? CELL_DEAD : two == 1 ? CELL_EMPTY : CELL_LIVE;
            }
        }
    }
    constexpr std::size_t WHOLE_ENTRY = std::size_t{4} << 20;  // the live and the dead plane
    const int shifts = static_cast<int>(HISTORY_BUDGET_BYTES / WHOLE_ENTRY) + 10;
    std::vector<std::uint64_t> states{fingerprint()};
    for (int i = 0; i < shifts; ++i) {
        command(CMD_SHIFT_DOWN);
        states.push_back(fingerprint());
        ASSERT_LE(historyBytesHeld(), HISTORY_BUDGET_BYTES + WHOLE_ENTRY + 4096) << "after shift " << i + 1;
    }
    EXPECT_LT(historyEntryCount(), shifts) << "the budget dropped entries";
    int undone = 0;
    while (undone < shifts) {
        const std::uint64_t was = fingerprint();
        command(CMD_UNDO);
        if (fingerprint() == was) {
            break;
        }
        ++undone;
        ASSERT_EQ(fingerprint(), states[static_cast<std::size_t>(shifts - undone)]) << "undo " << undone;
    }
    EXPECT_LT(undone, shifts) << "the oldest entries went";
    EXPECT_GE(undone, static_cast<int>(HISTORY_BUDGET_BYTES / WHOLE_ENTRY) - 2) << "as few as the budget needs";
}
