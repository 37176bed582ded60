// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files and universes of other sides than 120 through Open, Save and Save
// As: the side a rule line names, the question about a pattern larger than
// the universe, a LIF file in a larger universe and the refusal to save one
// as LIF.

#include <fstream>
#include <string>

#include "platform/presenter.h"
#include "app/board.h"
#include "resources/resource_ids.h"
#include "storage/pattern_file.h"
#include "storage/pattern_read.h"
#include "storage/colony_image.h"
#include "tests/app/storage_fixture.h"

using program_test::runUntilIdle;
using program_test::sendCommand;
using storage_test::CAPTION_PREFIX;
using storage_test::caption;
using storage_test::Cells;
using storage_test::cellsIn;
using storage_test::setBoard;

namespace {

constexpr UINT NOTE_BOX = MB_OK | MB_ICONINFORMATION;
constexpr UINT MESSAGE_BOX = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT GROW_QUESTION = MB_YESNOCANCEL | MB_ICONQUESTION;

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readText(const std::string& path) {
    const auto bytes = test_files::readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

Cells rowOf(int first, int last, int y) {
    Cells cells;
    for (int x = first; x <= last; ++x) {
        cells.insert({x, y});
    }
    return cells;
}

class SizedFiles : public storage_test::StorageTest {
protected:
    // The universe at `side`, emptied, as the saved colony (an empty file of
    // that side opened): no change check asks afterwards.
    void startAt(int side) {
        setUniverseSize(side);
        const std::string size = std::to_string(side);
        const std::string name = "empty" + size + ".rle";
        writeText(folder.file(name), "x = 0, y = 0, rule = B3/S23:T" + size + "," + size + "\n!\n");
        if (colonyChanged()) {
            headless::answerNextMessageBox(IDNO);
        }
        open(name);
        ASSERT_FALSE(colonyChanged());
    }
    // Open through the dialog, with the boxes answered in order.
    void open(const std::string& name, std::initializer_list<int> answers = {}) {
        headless::answerNextFileDialog(folder.file(name));
        for (int answer : answers) {
            headless::answerNextMessageBox(answer);
        }
        sendCommand(CMD_OPEN);
        runUntilIdle();
    }
    static std::size_t boxCount() { return headless::messageBoxCalls().size(); }
    static headless::MessageBoxCall lastBox() {
        const auto& calls = headless::messageBoxCalls();
        return calls.empty() ? headless::MessageBoxCall{} : calls.back();
    }
};

// A square torus or plane of 120 to 4096 in the rule line gives the
// universe that side and border as the file opens, in every format that
// has a rule; any other grid keeps the side and border with today's note.
TEST_F(SizedFiles, TheRuleLinesGridSetsTheSideAndBorder) {
    const struct {
        const char* name;
        const char* text;
        int startSide;
        int side;  // afterwards
        std::int32_t border;
        bool note;  // the grid-of-another-size note
        Cells cells;
    } rows[] = {
        {"gun.rle", "x = 3, y = 3, rule = B3/S23:P480,480\nbo$2bo$3o!\n", 120, 480, BORDER_BLANK, false,
         {{240, 239}, {241, 240}, {239, 241}, {240, 241}, {241, 241}}},
        {"odd.rle", "#CXRLE Pos=-60,-60\nx = 1, y = 1, rule = B3/S23:T121,121\no!\n", 120, 121, BORDER_WARP, false,
         {{1, 1}}},
        {"life106.lif", "#Life 1.06\n#R B3/S23:P200,200\n0 0\n", 120, 200, BORDER_BLANK, false, {{101, 101}}},
        {"life105.lif", "#Life 1.05\n#R 23/3:T1000,1000\n#P 0 0\n*\n", 120, 1000, BORDER_WARP, false, {{501, 501}}},
        {"back.rle", "x = 1, y = 1, rule = B3/S23:P120,120\no!\n", 480, 120, BORDER_BLANK, false, {{60, 60}}},
        {"plain.rle", "x = 1, y = 1, rule = B3/S23\no!\n", 480, 480, BORDER_WARP, false, {{240, 240}}},
        {"toolarge.rle", "x = 1, y = 1, rule = B3/S23:P5000,5000\no!\n", 120, 120, BORDER_WARP, true, {{60, 60}}},
        {"oblong.rle", "x = 1, y = 1, rule = B3/S23:P480,200\no!\n", 120, 120, BORDER_WARP, true, {{60, 60}}},
        {"small.rle", "x = 1, y = 1, rule = B3/S23:T100,100\no!\n", 480, 480, BORDER_WARP, true, {{240, 240}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startAt(row.startSide);
        settings.borderMode = BORDER_WARP;
        writeText(folder.file(row.name), row.text);
        const std::size_t before = boxCount();
        if (row.note) {
            headless::answerNextMessageBox(IDOK);
        }
        open(row.name);
        EXPECT_EQ(universeSize(), row.side);
        EXPECT_EQ(settings.borderMode, row.border);
        EXPECT_EQ(cellsIn(CELL_LIVE), row.cells);
        EXPECT_EQ(boxCount(), before + (row.note ? 1 : 0));
        if (row.note) {
            EXPECT_EQ(lastBox().type, NOTE_BOX);
            EXPECT_TRUE(contains(lastBox().text, "another size")) << lastBox().text;
        }
        EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + row.name);
        EXPECT_FALSE(colonyChanged()) << "the opened pattern is the saved colony";
    }
}

// A pattern larger than the universe that a universe up to 4096 holds: Yes
// grows the universe to the smallest side that holds it and opens it whole,
// No keeps its middle as before, Cancel changes nothing.
TEST_F(SizedFiles, TheOversizeQuestionOffersTheSideThatHoldsThePattern) {
    writeText(folder.file("wide.rle"), "x = 130, y = 1\n130o!\n");
    const std::string question = "The pattern in " + folder.file("wide.rle") +
                                 " is 130 x 1 cells, larger than the 120 x 120 universe.\n\n"
                                 "Yes opens it whole in a universe of 130 x 130 cells; No opens its middle part.";
    const struct {
        int answer;
        int side;
        Cells cells;
        bool opened;
    } rows[] = {
        {IDCANCEL, 120, {{7, 7}}, false},
        {IDNO, 120, rowOf(1, 120, 60), true},
        {IDYES, 130, rowOf(1, 130, 65), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        startAt(DEFAULT_UNIVERSE_SIZE);
        setBoard({{7, 7}});
        settings.untitled = 1;
        open("wide.rle", {IDNO, row.answer});
        EXPECT_EQ(lastBox().type, GROW_QUESTION);
        EXPECT_EQ(lastBox().text, question);
        EXPECT_EQ(universeSize(), row.side);
        EXPECT_EQ(cellsIn(CELL_LIVE), row.cells);
        EXPECT_EQ(settings.untitled, row.opened ? 0 : 1);
    }

    // Every format holds any size: Yes opens each whole.
    const struct {
        const char* name;
        std::string text;
        int side;
        Cells cells;
    } formats[] = {
        {"wide.cells", std::string(125, 'O') + "\n", 125, rowOf(1, 125, 63)},
        {"wide106.lif", "#Life 1.06\n-100 0\n99 0\n", 200, {{1, 101}, {200, 101}}},
        {"wide105.lif", "#Life 1.05\n#P 0 0\n*\n#P 0 299\n*\n", 300, {{150, 1}, {150, 300}}},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        startAt(DEFAULT_UNIVERSE_SIZE);
        writeText(folder.file(format.name), format.text);
        open(format.name, {IDYES});
        EXPECT_EQ(lastBox().type, GROW_QUESTION);
        EXPECT_EQ(universeSize(), format.side);
        EXPECT_EQ(cellsIn(CELL_LIVE), format.cells);
    }

    // A 480 plane of its own asks against 480; grown past it, the plane's
    // border is not the grown universe's, and the note says so.
    writeText(folder.file("wider.rle"), "x = 500, y = 1, rule = B3/S23:P480,480\n500o!\n");
    settings.borderMode = BORDER_WARP;
    open("wider.rle", {IDYES, IDOK});
    const auto& calls = headless::messageBoxCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_TRUE(contains(calls[calls.size() - 2].text, "larger than the 480 x 480 universe")) << calls[calls.size() - 2].text;
    EXPECT_TRUE(contains(calls[calls.size() - 2].text, "500 x 500 cells")) << calls[calls.size() - 2].text;
    EXPECT_TRUE(contains(lastBox().text, "another size")) << lastBox().text;
    EXPECT_EQ(universeSize(), 500);
    EXPECT_EQ(settings.borderMode, BORDER_WARP);
    EXPECT_EQ(cellsIn(CELL_LIVE), rowOf(1, 500, 250));
}

// The LIF colony lands in the middle of a larger universe, which keeps its
// side; saving that universe as LIF would lose it, so Save refuses and
// names RLE, and Save As offers RLE, which keeps the side.
TEST_F(SizedFiles, ALifFileLiesInTheMiddleAndALargerUniverseSavesAsRle) {
    const Cells lifCells{{1, 1}, {120, 120}, {60, 2}};
    const auto image = storage_test::imageOf(lifCells);  // at 120: a LIF file's 1800 bytes
    ASSERT_EQ(image.size(), COLONY_IMAGE_SIZE);
    startAt(480);
    const std::string lifPath = folder.file("colony.lif");
    writeText(lifPath, std::string(image.begin(), image.end()));
    open("colony.lif");
    EXPECT_EQ(universeSize(), 480);
    EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{181, 181}, {300, 300}, {240, 182}}));
    EXPECT_FALSE(colonyChanged());
    EXPECT_EQ(settings.untitled, 0);

    setCellLive(480, 480);
    const std::size_t before = boxCount();
    headless::answerNextMessageBox(IDOK);
    sendCommand(CMD_SAVE);
    ASSERT_EQ(boxCount(), before + 1);
    EXPECT_EQ(lastBox().type, MESSAGE_BOX);
    EXPECT_EQ(lastBox().text, lifPath +
                                  " is a LIF colony file, which holds a 120 x 120 universe only, and this universe "
                                  "is 480 x 480.\n\nUse Save As and choose RLE, which keeps the universe's size.");
    EXPECT_EQ(readText(lifPath), std::string(image.begin(), image.end())) << "the file is left as it was";
    EXPECT_TRUE(colonyChanged());

    // Closing asks, and a save that is refused keeps the window open.
    headless::answerNextMessageBox(IDYES);
    headless::answerNextMessageBox(IDOK);
    SendMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(mainWindow));

    // Save As offers RLE; LIF chosen all the same is refused as Save was.
    headless::answerNextFileDialog(folder.file("again.lif"), 1);
    headless::answerNextMessageBox(IDOK);
    sendCommand(CMD_SAVE_AS);
    EXPECT_TRUE(contains(lastBox().text, "choose RLE")) << lastBox().text;
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, FILTER_INDEX_RLE);
    EXPECT_FALSE(std::ifstream(folder.file("again.lif")).good());
    EXPECT_EQ(std::string(filePath), lifPath);
    EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + "colony.lif");

    settings.borderMode = BORDER_BLANK;
    headless::answerNextFileDialog(folder.file("big"));
    sendCommand(CMD_SAVE_AS);
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, FILTER_INDEX_RLE);
    const std::string rle = readText(folder.file("big.rle"));
    EXPECT_TRUE(contains(rle, "rule = B3/S23:P480,480\n")) << rle;
    EXPECT_FALSE(colonyChanged());

    // Opened again at 120, the rule line brings the side back with every cell.
    startAt(DEFAULT_UNIVERSE_SIZE);
    settings.borderMode = BORDER_WARP;
    open("big.rle");
    EXPECT_EQ(universeSize(), 480);
    EXPECT_EQ(settings.borderMode, BORDER_BLANK);
    EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{181, 181}, {300, 300}, {240, 182}, {480, 480}}));
}

// The grown universe's grid starts empty, so the commit draws only the new
// colony: what the board showed before must be painted away with it.
TEST_F(SizedFiles, AGrownUniverseLeavesNoPixelOfTheColonyBefore) {
    putLiveCell(5, 5);
    putLiveCell(100, 100);
    packColony(savedImage);
    runUntilIdle();
    ASSERT_EQ(program_test::cellPixel(5, 5), program_test::RED);
    writeText(folder.file("far.rle"), "#CXRLE Pos=100,100\nx = 1, y = 1, rule = B3/S23:P480,480\no!\n");
    openNamedFile(folder.file("far.rle").c_str(), true);
    runUntilIdle();
    ASSERT_EQ(universeSize(), 480);
    EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{341, 341}}));
    EXPECT_EQ(program_test::cellPixel(5, 5), program_test::WHITE);
    EXPECT_EQ(program_test::cellPixel(100, 100), program_test::WHITE);
}

// The memory and the before-run colony outlive an Open that changes the
// side: kept centred, as the cells of a size change move.
TEST_F(SizedFiles, TheMemoryAndTheBeforeRunColonyMoveWithTheSide) {
    const struct {
        int from;
        int to;
        Cells before;
        Cells after;
    } rows[] = {
        {120, 480, {{1, 1}, {60, 60}, {120, 120}}, {{181, 181}, {240, 240}, {300, 300}}},
        {120, 121, {{1, 1}, {120, 120}}, {{1, 1}, {120, 120}}},
        {121, 120, {{1, 1}, {121, 121}, {121, 5}}, {{1, 1}}},
        {480, 120, {{180, 180}, {181, 181}, {300, 300}, {301, 1}}, {{1, 1}, {120, 120}}},
        {4096, 200, {{1948, 1948}, {1949, 1949}, {2148, 2148}, {2149, 5}}, {{1, 1}, {200, 200}}},  // shift -1948
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " to " << row.to);
        startAt(row.from);
        setBoard(row.before);
        packColony(memoryImage);
        packColony(beforeRunImage);
        setBoard({});
        packColony(savedImage);
        const std::string name = "side" + std::to_string(row.to) + ".rle";
        writeText(folder.file(name), "x = 0, y = 0, rule = B3/S23:T" + std::to_string(row.to) + "," +
                                         std::to_string(row.to) + "\n!\n");
        open(name);
        ASSERT_EQ(universeSize(), row.to);
        sendCommand(CMD_POP_COLONY);
        EXPECT_EQ(cellsIn(CELL_LIVE), row.after) << "the memory";
        setBoard({});
        sendCommand(CMD_RESTORE_BEFORE_RUN);
        EXPECT_EQ(cellsIn(CELL_LIVE), row.after) << "the colony before the run";
    }
}

// At 120 Save As offers the file's own type as it always did.
TEST_F(SizedFiles, AtTheDefaultSideSaveAsStaysOnLif) {
    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_SAVE_AS);
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, 1u);
}

}  // namespace
