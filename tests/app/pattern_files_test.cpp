// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern files through Open, Save and Save As, the clipboard commands, a
// dropped file and `life FILE`, on real files with scripted answers.

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "storage/pattern_file.h"
#include "storage/pattern_read.h"
#include "tests/app/storage_fixture.h"

using program_test::runUntilIdle;
using program_test::sendCommand;
using storage_test::CAPTION_PREFIX;
using storage_test::caption;
using storage_test::Cells;
using storage_test::cellsIn;
using storage_test::setBoard;

namespace {

constexpr UINT MESSAGE_BOX = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT NOTE_BOX = MB_OK | MB_ICONINFORMATION;
constexpr UINT QUESTION_BOX = MB_YESNO | MB_ICONQUESTION;
constexpr char WRONG_LENGTH_TEXT[] = "That's not a REAL Life file...  Well, ya wanna load it anywayz?";

// The glider's 3 x 3 box centred: its top-left cell at 1 + floor(117 / 2) = 59.
const Cells CENTRED_GLIDER{{60, 59}, {61, 60}, {59, 61}, {60, 61}, {61, 61}};

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readText(const std::string& path) {
    const auto bytes = test_files::readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The live cells a pattern text gives when placed as Open places it.
Cells cellsOfText(const std::string& text) {
    const PatternReadResult read = readPattern(text);
    EXPECT_TRUE(read.ok) << read.what << " in:\n" << text;
    CellGrid grid{};
    layPattern(grid, read.pattern, centrePattern(read.pattern));
    Cells cells;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (grid[x][y] == CELL_LIVE) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PatternFiles : public storage_test::StorageTest {
protected:
    // Open through the dialog, with the boxes answered in order.
    void open(const std::string& name, std::initializer_list<int> answers = {}) {
        headless::answerNextFileDialog(folder.file(name));
        for (int answer : answers) {
            headless::answerNextMessageBox(answer);
        }
        sendCommand(CMD_OPEN);
        runUntilIdle();
    }
    static headless::MessageBoxCall lastBox() {
        const auto& calls = headless::messageBoxCalls();
        return calls.empty() ? headless::MessageBoxCall{} : calls.back();
    }
};

// Without a place a pattern is centred; with one (relative to the centre
// cell, 61 61) it lands there.
TEST_F(PatternFiles, EachFormatOpensAtItsPlaceOrCentredAsTheOpenedFile) {
    struct Row {
        const char* name;
        const char* text;
        int untitled;  // 1 for the formats Save cannot write back
        Cells cells;
    };
    const Row rows[] = {
        {"glider.rle", "#N Glider\r\nx = 3, y = 3, rule = B3/S23\r\nbo$2bo$3o!", 0, CENTRED_GLIDER},
        {"placed.rle", "#CXRLE Pos=-60,57\nx = 3, y = 3\nbo$2bo$3o!", 0, {{2, 118}, {3, 119}, {1, 120}, {2, 120}, {3, 120}}},
        {"glider.cells", "!Name: Glider\n.O\n..O\nOOO\n", 0, CENTRED_GLIDER},
        {"glider-cr.cells", "!Name: Glider\r.O\r..O\rOOO\r", 0, CENTRED_GLIDER},
        {"glider105.lif", "#Life 1.05\n#D a glider\n#N\n#P -1 -1\n.*\n..*\n***\n", 1,
         {{61, 60}, {62, 61}, {60, 62}, {61, 62}, {62, 62}}},
        {"bare105.lif", "#Life 1.05\n#P\n.*\n..*\n***\n", 1, {{62, 61}, {63, 62}, {61, 63}, {62, 63}, {63, 63}}},
        {"glider106.lif", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2", 1, {{62, 61}, {63, 62}, {61, 63}, {62, 63}, {63, 63}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setBoard({{1, 1}});
        settings.untitled = 1 - row.untitled;
        writeText(folder.file(row.name), row.text);
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        open(row.name, {IDNO});  // the change check: go on without saving
        EXPECT_EQ(cellsIn(CELL_LIVE), row.cells);
        EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + row.name);
        EXPECT_EQ(settings.untitled, row.untitled);
        EXPECT_FALSE(colonyChanged()) << "the opened pattern is the saved colony";
        EXPECT_EQ(headless::messageBoxCalls().size(), boxesBefore + 1) << "only the change check asked";
        EXPECT_EQ(settings.processMode, MODE_EDIT);
    }
}

TEST_F(PatternFiles, MalformedFileNamesFileAndLineAndChangesNothing) {
    writeText(folder.file("colony.rle"), "x = 1, y = 1\no!");
    open("colony.rle");
    const Cells before = cellsIn(CELL_LIVE);
    const std::string beforeCaption = caption();
    writeText(folder.file("bad.rle"), "#C fine\nx = 3, y = 3\nbo$2bo$3o$%!\n");
    open("bad.rle", {IDOK});
    ASSERT_FALSE(headless::messageBoxCalls().empty());
    EXPECT_EQ(lastBox().type, MESSAGE_BOX);
    EXPECT_TRUE(contains(lastBox().text, folder.file("bad.rle"))) << lastBox().text;
    EXPECT_TRUE(contains(lastBox().text, "Line 3:")) << lastBox().text;
    EXPECT_EQ(cellsIn(CELL_LIVE), before);
    EXPECT_EQ(caption(), beforeCaption);
    EXPECT_EQ(std::string(filePath), folder.file("colony.rle")) << "Save still goes to the file that was open";
    EXPECT_EQ(settings.untitled, 0);
    EXPECT_EQ(readText(folder.file("bad.rle")), "#C fine\nx = 3, y = 3\nbo$2bo$3o$%!\n");
}

// Wider than the largest universe, so no universe holds it whole: only its middle is offered.
TEST_F(PatternFiles, TooLargeAsksWithBothSizesAndYesOpensTheMiddle) {
    writeText(folder.file("wide.rle"), "x = 5000, y = 1\n5000o!\n");
    open("wide.rle", {IDNO});
    ASSERT_FALSE(headless::messageBoxCalls().empty());
    EXPECT_EQ(lastBox().type, QUESTION_BOX);
    EXPECT_EQ(lastBox().text, "The pattern in " + folder.file("wide.rle") +
                                  " is 5000 x 1 cells, larger than the 120 x 120 universe.\n\nOpen its middle part?");
    EXPECT_TRUE(cellsIn(CELL_LIVE).empty()) << "No leaves the board";
    EXPECT_EQ(settings.untitled, 1) << "and the untitled start";

    open("wide.rle", {IDYES});
    Cells row;
    for (int x = 1; x <= universeSize(); ++x) {
        row.insert({x, 60});
    }
    EXPECT_EQ(cellsIn(CELL_LIVE), row);
    EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + "wide.rle");
}

TEST_F(PatternFiles, RulesAreTakenOverOrTheUserHearsWhyNot) {
    struct Row {
        const char* rule;
        std::optional<UINT> box;  // the note shown, if any
        const char* mustSay;      // in the note
        int birth6;               // birthTable[6] afterwards
        std::int32_t border;
        std::int32_t neighborhood;
    };
    const Row rows[] = {
        {"B36/S23", std::nullopt, "", 1, BORDER_WARP, NEIGHBORHOOD_CONWAY},
        {"B3/S23:P120,120", std::nullopt, "", 0, BORDER_BLANK, NEIGHBORHOOD_CONWAY},
        {"B2/S01V", std::nullopt, "", 0, BORDER_WARP, NEIGHBORHOOD_VON_NEUMANN},
        {"B36/S23:T60,60", NOTE_BOX, "another size", 1, BORDER_WARP, NEIGHBORHOOD_CONWAY},
        {"B2a/S12", NOTE_BOX, "B3/S23", 0, BORDER_WARP, NEIGHBORHOOD_CONWAY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // The start's rule; the board keeps the last row's opened cells, so
        // the change check has nothing to ask.
        const Settings start = initialSettings();
        std::memcpy(settings.birthTable, start.birthTable, sizeof(settings.birthTable));
        std::memcpy(settings.surviveTable, start.surviveTable, sizeof(settings.surviveTable));
        settings.borderMode = start.borderMode;
        settings.neighborhood = start.neighborhood;
        writeText(folder.file("rule.rle"), std::string("x = 3, y = 1, rule = ") + row.rule + "\n3o!\n");
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        open("rule.rle", row.box ? std::initializer_list<int>{IDOK} : std::initializer_list<int>{});
        EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{59, 60}, {60, 60}, {61, 60}}));
        EXPECT_EQ(headless::messageBoxCalls().size(), boxesBefore + (row.box ? 1u : 0u));
        if (row.box) {
            EXPECT_EQ(lastBox().type, *row.box);
            EXPECT_TRUE(contains(lastBox().text, row.rule)) << lastBox().text;
            EXPECT_TRUE(contains(lastBox().text, row.mustSay)) << lastBox().text;
        }
        EXPECT_EQ(settings.birthTable[6], row.birth6);
        EXPECT_EQ(settings.borderMode, row.border);
        EXPECT_EQ(settings.neighborhood, row.neighborhood);
    }
}

TEST_F(PatternFiles, TextThatIsNoPatternGetsTheWrongLengthQuestionAsBefore) {
    writeText(folder.file("notes.txt"), "shopping list\nmilk\n");
    test_files::writeWholeFile(folder.file("junk.bin"), std::vector<unsigned char>(100, 0xFF));
    for (const char* name : {"notes.txt", "junk.bin"}) {
        SCOPED_TRACE(name);
        setBoard({{5, 5}});
        settings.untitled = 0;
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        open(name, {IDNO, IDNO});  // the change check, then the wrong-length box
        ASSERT_EQ(headless::messageBoxCalls().size(), boxesBefore + 2);
        EXPECT_EQ(lastBox().text, WRONG_LENGTH_TEXT);
        EXPECT_EQ(lastBox().type, QUESTION_BOX);
        EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{5, 5}}));
        EXPECT_EQ(settings.untitled, 1);
    }
}

TEST_F(PatternFiles, SaveAsWritesTheChosenTypeAndSaveKeepsIt) {
    setBoard(CENTRED_GLIDER);
    headless::answerNextFileDialog(folder.file("mine"), FILTER_INDEX_RLE);
    sendCommand(CMD_SAVE_AS);
    const std::string rle = readText(folder.file("mine.rle"));
    EXPECT_EQ(rle.rfind("#C", 0), 0u) << rle;
    EXPECT_TRUE(contains(rle, "x = 3, y = 3, rule = B3/S23")) << rle;
    EXPECT_EQ(cellsOfText(rle), CENTRED_GLIDER);
    EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + "mine.rle");

    // Save keeps the type: the next change goes out as RLE again.
    setBoard({{10, 10}, {11, 10}, {12, 10}});
    sendCommand(CMD_SAVE);
    EXPECT_EQ(cellsOfText(readText(folder.file("mine.rle"))), (Cells{{59, 60}, {60, 60}, {61, 60}}));
    EXPECT_FALSE(colonyChanged());

    headless::answerNextFileDialog(folder.file("mine"), FILTER_INDEX_PLAINTEXT);
    sendCommand(CMD_SAVE_AS);
    const std::string cells = readText(folder.file("mine.cells"));
    EXPECT_EQ(detectPatternFormat(cells), PATTERN_PLAINTEXT) << cells;
    EXPECT_EQ(cellsOfText(cells), (Cells{{59, 60}, {60, 60}, {61, 60}}));

    // The colony type again: 1800 bytes.
    headless::answerNextFileDialog(folder.file("mine.lif"), 1);
    sendCommand(CMD_SAVE_AS);
    EXPECT_EQ(test_files::readWholeFile(folder.file("mine.lif")).size(), COLONY_IMAGE_SIZE);
}

TEST_F(PatternFiles, AnOpenedPatternSavesBackInItsFormatAndAsTheDialogOffersIt) {
    writeText(folder.file("glider.cells"), ".O\n..O\nOOO\n");
    open("glider.cells");
    sendCommand(CMD_SHIFT_RIGHT);
    sendCommand(CMD_SAVE);
    const std::string saved = readText(folder.file("glider.cells"));
    EXPECT_EQ(saved.find("x ="), std::string::npos) << "still plaintext:\n" << saved;
    Cells shifted;
    for (auto [x, y] : CENTRED_GLIDER) {
        shifted.insert({x + 1, y});
    }
    EXPECT_EQ(cellsIn(CELL_LIVE), shifted);
    EXPECT_EQ(cellsOfText(saved), CENTRED_GLIDER) << "the box is written from its corner and opens centred";

    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_SAVE_AS);
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, FILTER_INDEX_PLAINTEXT);
}

TEST_F(PatternFiles, TheOpenDialogOffersThePatternFolders) {
    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_OPEN);
    runUntilIdle();
    EXPECT_EQ(headless::fileDialogCalls().back().places, patternFolders(runningExecutable()));

    // Installed: <prefix>/bin/life finds <prefix>/share/<id>/patterns.
    const std::string prefix = folder.file("prefix");
    std::filesystem::create_directories(prefix + "/bin");
    std::filesystem::create_directories(prefix + "/share/io.github.lifecolony.Life/patterns");
    const auto folders = patternFolders(prefix + "/bin/life");
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), std::filesystem::canonical(prefix + "/share/io.github.lifecolony.Life/patterns").string());
    // A build folder offers the checkout's collection.
    std::filesystem::create_directories(folder.file("build"));
    writeText(folder.file("build/CMakeCache.txt"), "");
    const auto buildFolders = patternFolders(folder.file("build/life"));
    ASSERT_FALSE(buildFolders.empty());
    EXPECT_TRUE(std::filesystem::exists(buildFolders.front() + "/oscillators")) << buildFolders.front();
    const auto elsewhere = patternFolders(folder.file("elsewhere/life"));
    EXPECT_EQ(std::count(elsewhere.begin(), elsewhere.end(), buildFolders.front()), 0)
        << "no checkout is offered outside a build folder";
}

// The NUL-separated pairs a filter holds, up to the empty string that ends it.
std::vector<std::string> filterPairs(const char* filter) {
    std::vector<std::string> pairs;
    for (const char* p = filter; p != nullptr && *p != '\0'; p += std::strlen(p) + 1) {
        pairs.emplace_back(p);
    }
    return pairs;
}

// Open keeps the colony types alone, as it always had them (patterns show
// under All Files); only Save As, where the type picks the writer, adds the
// pattern types. A pattern type chosen in Save As is not carried into Open.
// Open lists one more pair that shows every type it reads; Save As lists the
// types it writes. Past the colony pairs, an index is a pattern type in both.
TEST_F(PatternFiles, OpenOffersEveryTypeItReadsAndSaveAsTheTypesItWrites) {
    const std::vector<std::string> colonyTypes{"Life Files (*.LIF)", "*.LIF", "All Files (*.*)", "*.*"};
    auto readable = colonyTypes;
    readable.insert(readable.end(), {"Life and Pattern Files (*.LIF;*.rle;*.cells)", "*.LIF;*.rle;*.cells;*.life"});
    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_OPEN);
    runUntilIdle();
    EXPECT_EQ(filterPairs(openFileRecord.lpstrFilter), readable);
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, 1u) << "Open starts on Life Files";

    // A file Open chose under its own pair but did not load leaves Save As on the type it had.
    const std::string junk = folder.file("junk.txt");
    writeText(junk, "no pattern here\n");
    headless::answerNextFileDialog(junk, 3);
    headless::answerNextMessageBox(IDNO);
    sendCommand(CMD_OPEN);
    runUntilIdle();
    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_SAVE_AS);
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, 1u) << "Open's own pair is no type to save as";

    headless::answerNextFileDialog(folder.file("saved.rle"), FILTER_INDEX_RLE);
    sendCommand(CMD_SAVE_AS);
    auto withPatterns = colonyTypes;
    withPatterns.insert(withPatterns.end(), {"RLE pattern (*.rle)", "*.rle", "Plaintext pattern (*.cells)", "*.cells"});
    EXPECT_EQ(filterPairs(openFileRecord.lpstrFilter), withPatterns);

    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_OPEN);
    runUntilIdle();
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, 3u) << "the RLE file shows under the readable types";
    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_SAVE_AS);
    EXPECT_EQ(headless::fileDialogCalls().back().filterIndex, FILTER_INDEX_RLE) << "Save As still offers the file's type";
}

TEST_F(PatternFiles, CopyPutsRleOnTheClipboardAndPasteLaysItOverTheBoard) {
    setBoard(CENTRED_GLIDER);
    sendCommand(CMD_COPY_COLONY_RLE);
    const std::optional<std::string> copied = headless::clipboardText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(detectPatternFormat(*copied), PATTERN_RLE);
    EXPECT_EQ(cellsOfText(*copied), CENTRED_GLIDER);
    EXPECT_FALSE(headless::clipboardIsOpen());

    // Over a board with other cells: the pasted live cells on top, the rest kept.
    setBoard({{1, 1}}, {{2, 2}, {60, 59}});
    sendCommand(CMD_PASTE_PATTERN);
    runUntilIdle();
    Cells expected = CENTRED_GLIDER;
    expected.insert({1, 1});
    EXPECT_EQ(cellsIn(CELL_LIVE), expected);
    EXPECT_EQ(cellsIn(CELL_DEAD), (Cells{{2, 2}}));
    EXPECT_EQ(settings.processMode, MODE_EDIT);

    // Plaintext and Life 1.06 from other programs paste too, the latter at its place.
    for (const char* text : {".O\n..O\nOOO\n", "#Life 1.06\n-1 -2\n0 -1\n-2 0\n-1 0\n0 0\n"}) {
        setBoard({});
        headless::setClipboardText(text);
        sendCommand(CMD_PASTE_PATTERN);
        EXPECT_EQ(cellsIn(CELL_LIVE), CENTRED_GLIDER) << text;
    }
}

TEST_F(PatternFiles, PasteOfNoPatternSaysSoAndChangesNothing) {
    for (const std::optional<std::string>& text :
         {std::optional<std::string>("hello there"), std::optional<std::string>(), std::optional<std::string>("x = 2, y = 1\n2o$%!")}) {
        setBoard({{7, 7}});
        headless::setClipboardText(text);
        headless::answerNextMessageBox(IDOK);
        sendCommand(CMD_PASTE_PATTERN);
        runUntilIdle();
        ASSERT_FALSE(headless::messageBoxCalls().empty());
        EXPECT_EQ(lastBox().type, MESSAGE_BOX);
        EXPECT_TRUE(contains(lastBox().text, "clipboard")) << lastBox().text;
        EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{7, 7}}));
    }
    EXPECT_FALSE(headless::clipboardIsOpen());
}

// A glider in the corner under Blank, through Save As RLE and Open, and
// through Copy and Paste: back in the corner, so it runs into the border as
// it would have; a centred copy would fly on.
TEST_F(PatternFiles, RleKeepsTheColonysPlaceThroughSaveOpenAndCopy) {
    const Cells corner{{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
    settings.borderMode = BORDER_BLANK;
    setBoard(corner);
    headless::answerNextFileDialog(folder.file("corner.rle"), FILTER_INDEX_RLE);
    sendCommand(CMD_SAVE_AS);
    EXPECT_TRUE(contains(readText(folder.file("corner.rle")), "#CXRLE Pos=-60,-60\n"));
    sendCommand(CMD_COPY_COLONY_RLE);
    ASSERT_TRUE(headless::clipboardText().has_value());
    EXPECT_TRUE(contains(*headless::clipboardText(), "#CXRLE Pos=-60,-60\n")) << *headless::clipboardText();

    settings.borderMode = BORDER_WARP;
    setBoard({});
    open("corner.rle", {IDNO});  // the cleared board counts as changed
    EXPECT_EQ(cellsIn(CELL_LIVE), corner);
    EXPECT_EQ(settings.borderMode, BORDER_BLANK) << "the rule line brings the border back";
    EXPECT_FALSE(colonyChanged());

    // A paste lands in the middle, the place of the copy notwithstanding.
    setBoard({});
    sendCommand(CMD_PASTE_PATTERN);
    EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{60, 59}, {61, 60}, {59, 61}, {60, 61}, {61, 61}}));
}

// Paste takes over a pattern's rule as Open does, with the same notes, and
// asks the same question about a pattern larger than the universe.
TEST_F(PatternFiles, PasteAppliesTheRuleAndAsksAboutALargePattern) {
    headless::setClipboardText("#N HighLife row\nx = 3, y = 1, rule = B36/S23\n3o!\n");
    sendCommand(CMD_PASTE_PATTERN);
    EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{59, 60}, {60, 60}, {61, 60}}));
    EXPECT_EQ(settings.birthTable[6], 1);
    EXPECT_TRUE(headless::messageBoxCalls().empty());

    headless::setClipboardText("x = 1, y = 1, rule = B2a/S12\no!\n");
    headless::answerNextMessageBox(IDOK);
    sendCommand(CMD_PASTE_PATTERN);
    ASSERT_EQ(headless::messageBoxCalls().size(), 1u);
    EXPECT_EQ(lastBox().type, NOTE_BOX);
    EXPECT_TRUE(contains(lastBox().text, "clipboard")) << lastBox().text;
    EXPECT_TRUE(contains(lastBox().text, "B2a/S12")) << lastBox().text;
    EXPECT_TRUE(contains(lastBox().text, "B36/S23")) << "the rule in force: " << lastBox().text;
    EXPECT_EQ(cellsIn(CELL_LIVE).count({60, 60}), 1u) << "laid under the rule in force";

    setBoard({{5, 5}});
    headless::setClipboardText("x = 130, y = 1\n130o!\n");
    headless::answerNextMessageBox(IDNO);
    sendCommand(CMD_PASTE_PATTERN);
    EXPECT_EQ(lastBox().type, QUESTION_BOX);
    EXPECT_TRUE(contains(lastBox().text, "130 x 1")) << lastBox().text;
    EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{5, 5}})) << "No pastes nothing";
    headless::answerNextMessageBox(IDYES);
    sendCommand(CMD_PASTE_PATTERN);
    EXPECT_EQ(cellsIn(CELL_LIVE).size(), 1u + static_cast<unsigned>(universeSize())) << "Yes pastes the middle over the board";
}

// A paste that would lay no cell says why, and changes nothing.
TEST_F(PatternFiles, APasteThatLaysNoCellSaysWhy) {
    struct Row {
        const char* label;
        std::string text;
        const char* mustSay;
    };
    const Row rows[] = {
        {"every cell outside", "#Life 1.06\n0 0\n300 300\n", "none of them lands inside"},
        {"cut at a NUL", std::string("x = 3, y = 3\n\0bo$2bo$3o!\n", 26), "NUL character after 13 characters"},
        {"cut at a NUL after some cells", std::string("x = 3, y = 3\nbo$2bo\0$3o!\n", 26), "NUL"},
        {"an empty pattern", "x = 0, y = 0\n!\n", "no live cells"},
        {"comments only, old Mac line ends", "!Name: Glider\r!\r", "no cells"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        setBoard({{7, 7}});
        headless::setClipboardText(row.text);
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        headless::answerNextMessageBox(IDOK);
        sendCommand(CMD_PASTE_PATTERN);
        ASSERT_EQ(headless::messageBoxCalls().size(), boxesBefore + 1);
        EXPECT_EQ(lastBox().type, MESSAGE_BOX);
        EXPECT_TRUE(contains(lastBox().text, row.mustSay)) << lastBox().text;
        EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{7, 7}}));
    }
}

// Texts that must not open as a colony: each is refused with one box that
// says why, and the board, the caption and the file stay as they were.
TEST_F(PatternFiles, TextsThatCannotBeAColonyAreRefusedWithOneBox) {
    struct Row {
        const char* name;
        std::string text;
        std::uint64_t size;  // the file is made this long, sparse, when larger than the text
        const char* mustSay;
    };
    std::string wide = "\xFF\xFE";
    for (const char c : std::string("x = 3, y = 3\r\nbo$2bo$3o!\r\n")) {
        wide += std::string{c, '\0'};
    }
    const Row rows[] = {
        {"huge.rle", "x = 3, y = 3\nbo$2bo$3o!\n", 100u << 20, "too large"},
        {"huge.bin", "not a pattern", (16u << 20) + 1, "too large"},
        {"wide.rle", wide, 0, "UTF-16"},
        {"comments.cells", "!Name: Glider\r!by someone\r", 0, "no cells"},
        {"apart.lif", "#Life 1.06\n0 0\n5000 5000\n", 0, "none of them lands inside"},
    };
    writeText(folder.file("colony.rle"), "x = 1, y = 1\no!");
    open("colony.rle");
    const Cells before = cellsIn(CELL_LIVE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeText(folder.file(row.name), row.text);
        if (row.size > row.text.size()) {
            ASSERT_EQ(truncate(folder.file(row.name).c_str(), static_cast<off_t>(row.size)), 0);
        }
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        open(row.name, {IDOK});
        ASSERT_EQ(headless::messageBoxCalls().size(), boxesBefore + 1) << "one box, and no wrong-length question";
        EXPECT_EQ(lastBox().type, MESSAGE_BOX);
        EXPECT_TRUE(contains(lastBox().text, row.mustSay)) << lastBox().text;
        EXPECT_EQ(cellsIn(CELL_LIVE), before);
        EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + "colony.rle");
        EXPECT_EQ(std::string(filePath), folder.file("colony.rle"));
        EXPECT_EQ(settings.untitled, 0);
    }
}

TEST_F(PatternFiles, ADroppedFileOpensAfterTheChangeCheck) {
    writeText(folder.file("glider.rle"), "x = 3, y = 3\nbo$2bo$3o!\n");
    EXPECT_TRUE(platform::acceptsFiles(mainWindow));
    setBoard({{1, 1}});
    headless::answerNextMessageBox(IDCANCEL);
    ASSERT_TRUE(platform::filesDropped(mainWindow, {folder.file("glider.rle"), folder.file("other.rle")}));
    runUntilIdle();
    EXPECT_EQ(headless::messageBoxCalls().back().text, "Your colony has changed.  Save it?");
    EXPECT_EQ(cellsIn(CELL_LIVE), (Cells{{1, 1}})) << "Cancel keeps the colony";

    headless::answerNextMessageBox(IDNO);
    platform::filesDropped(mainWindow, {folder.file("glider.rle")});
    runUntilIdle();
    EXPECT_EQ(cellsIn(CELL_LIVE), CENTRED_GLIDER);
    EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + "glider.rle");
    EXPECT_EQ(std::string(filePath), folder.file("glider.rle"));
}

TEST_F(PatternFiles, TheStartFileOpensAsOpenWouldAndNoneLeavesTheStartAlone) {
    openStartFile("");
    EXPECT_TRUE(headless::messageBoxCalls().empty());
    EXPECT_EQ(caption(), "Conway's Game of Life - (untitled)");

    writeText(folder.file("glider.rle"), "x = 3, y = 3\nbo$2bo$3o!\n");
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    openStartFile("glider.rle");  // relative to where the program was started
    ASSERT_EQ(chdir(here), 0);
    runUntilIdle();
    EXPECT_EQ(cellsIn(CELL_LIVE), CENTRED_GLIDER);
    EXPECT_EQ(caption(), std::string(CAPTION_PREFIX) + "glider.rle");
    EXPECT_EQ(std::string(filePath), folder.file("glider.rle"));

    // A missing file gets Open's own message.
    headless::answerNextMessageBox(IDOK);
    openStartFile(folder.file("missing.rle").c_str());
    ASSERT_FALSE(headless::messageBoxCalls().empty());
    EXPECT_TRUE(contains(lastBox().text, "No such file")) << lastBox().text;
}

}  // namespace
