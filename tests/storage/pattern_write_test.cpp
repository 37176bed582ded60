// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing colonies as RLE and plaintext: the exact text of small cases, the
// line limit, the notes for settings without a notation, and the round trip
// of random colonies through both formats.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "storage/pattern_read.h"
#include "storage/pattern_write.h"
#include "tests/storage/pattern_cells.h"

namespace {

using pattern_cells::Cells;
using pattern_cells::cellsOf;
using pattern_cells::liveCellsOf;

void clearInterior(CellGrid& grid) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            grid[x][y] = CELL_EMPTY;
        }
    }
}

CellGrid colony;

Pattern gliderColony() {
    clearInterior(colony);
    colony[31][20] = colony[32][21] = colony[30][22] = colony[31][22] = colony[32][22] = CELL_LIVE;
    colony[5][5] = CELL_DEAD;  // dead cells are not live: not written
    return patternFromGrid(colony);
}

TEST(PatternWrite, SmallColoniesGiveTheExpectedText) {
    const Pattern glider = gliderColony();
    // The box's top-left cell (30, 20) is 31 columns and 41 rows before the centre (61, 61).
    EXPECT_EQ(writeRle(glider, initialSettings()),
              "#CXRLE Pos=-31,-41\n"
              "#C Written by Life\n"
              "x = 3, y = 3, rule = B3/S23:T120,120\n"
              "bo$2bo$3o!\n");
    EXPECT_EQ(writePlaintext(glider), "! Written by Life\n.O\n..O\nOOO\n");

    clearInterior(colony);
    colony[10][10] = colony[10][13] = colony[12][13] = CELL_LIVE;
    Pattern gap = patternFromGrid(colony);
    gap.name = "Gap";
    gap.comments = {"three rows apart"};
    EXPECT_EQ(writeRle(gap, initialSettings()),
              "#CXRLE Pos=-51,-51\n#N Gap\n#C Written by Life\n#C three rows apart\n"
              "x = 3, y = 4, rule = B3/S23:T120,120\n"
              "o3$obo!\n");
    EXPECT_EQ(writePlaintext(gap), "!Name: Gap\n! Written by Life\n! three rows apart\nO\n\n\nO.O\n");
}

TEST(PatternWrite, AnEmptyColonyIsAValidEmptyPattern) {
    clearInterior(colony);
    const Pattern empty = patternFromGrid(colony);
    const std::string rle = writeRle(empty, initialSettings());
    EXPECT_NE(rle.find("\nx = 0, y = 0, rule = B3/S23:T120,120\n!\n"), std::string::npos) << rle;
    EXPECT_EQ(rle.find("Pos="), std::string::npos) << "an empty colony has no place" << rle;
    for (const std::string& text : {rle, writePlaintext(empty)}) {
        const PatternReadResult read = readPattern(text);
        ASSERT_TRUE(read.ok) << text;
        EXPECT_TRUE(read.pattern.runs.empty());
    }
}

TEST(PatternWrite, SettingsWithoutANotationAreSaidSoAndStillRead) {
    const Pattern glider = gliderColony();
    Settings current = initialSettings();
    current.neighborhood = NEIGHBORHOOD_DIAGONAL;
    current.borderMode = BORDER_REFLECT_EVEN;
    const std::string rle = writeRle(glider, current);
    EXPECT_NE(rle.find("#C The Diagonal neighbourhood"), std::string::npos) << rle;
    EXPECT_NE(rle.find("#C The Reflect Even border"), std::string::npos) << rle;
    EXPECT_NE(rle.find("rule = B3/S23V\n"), std::string::npos) << rle;
    current.borderMode = BORDER_REFLECT_ODD;
    EXPECT_NE(writeRle(glider, current).find("#C The Reflect Odd border"), std::string::npos);
    const PatternReadResult read = readPattern(rle);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(cellsOf(read.pattern).size(), 5u);
}

void expectShortLines(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), RLE_LINE_LIMIT) << line;
    }
}

TEST(PatternWrite, NoRleLineIsLongerThanSeventy) {
    std::mt19937 random(70u);
    clearInterior(colony);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            colony[x][y] = random() % 2 ? CELL_LIVE : CELL_EMPTY;
        }
    }
    Pattern soup = patternFromGrid(colony);
    soup.name = std::string(100, 'n');
    soup.comments = {std::string(50, 'a') + " " + std::string(50, 'b') + " " + std::string(200, 'c')};
    Settings current = initialSettings();
    current.neighborhood = NEIGHBORHOOD_DIAGONAL;
    current.borderMode = BORDER_REFLECT_ODD;
    const std::string rle = writeRle(soup, current);
    expectShortLines(rle);
    const PatternReadResult read = readRle(rle);
    ASSERT_TRUE(read.ok) << read.what;
    static CellGrid reopened;
    layPattern(reopened, read.pattern, centrePattern(read.pattern));
    EXPECT_EQ(liveCellsOf(reopened), liveCellsOf(colony));
}

TEST(PatternWrite, CellsListedTwiceOrOutOfOrderAreWrittenOnce) {
    const PatternReadResult listed = readLife106("#Life 1.06\n3 1\n0 0\n1 0\n0 0\n2 1\n1 1\n");
    ASSERT_TRUE(listed.ok);
    const std::string rle = writeRle(listed.pattern, initialSettings());
    EXPECT_NE(rle.find("\n2o$b3o!\n"), std::string::npos) << rle;
    EXPECT_NE(writePlaintext(listed.pattern).find("\nOO\n.OOO\n"), std::string::npos);
}

// A random colony whose box of live cells is width x height from (left, top).
void randomColony(std::mt19937& random, int left, int top, int width, int height, double density) {
    clearInterior(colony);
    std::bernoulli_distribution live(density);
    for (int x = left; x < left + width; ++x) {
        for (int y = top; y < top + height; ++y) {
            colony[x][y] = live(random) ? CELL_LIVE : CELL_EMPTY;
        }
    }
    // The box must be exactly width x height: its four edges each hold a cell.
    colony[left][top + height / 2] = colony[left + width - 1][top] = CELL_LIVE;
    colony[left + width / 2][top + height - 1] = CELL_LIVE;
}

// Centred, as Save leaves it when the colony was opened from a pattern.
void centredRandomColony(std::mt19937& random, int width, int height, double density) {
    randomColony(random, 1 + (universeSize() - width) / 2, 1 + (universeSize() - height) / 2, width, height, density);
}

// Anywhere: RLE keeps the place, so such a colony opens where it was (near
// a Blank border, a centred copy would evolve otherwise); plaintext has no
// place and opens centred.
TEST(PatternWrite, RleKeepsTheColonysPlaceAndPlaintextCentresIt) {
    std::mt19937 random(20270104u);
    static CellGrid reopened;
    for (int round = 0; round < 150; ++round) {
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 40);
        // The corners and edges first, then anywhere.
        const int left = round < 4 ? (round % 2 ? universeSize() - width + 1 : 1)
                                   : 1 + static_cast<int>(random() % static_cast<unsigned>(universeSize() - width + 1));
        const int top = round < 4 ? (round / 2 ? universeSize() - height + 1 : 1)
                                  : 1 + static_cast<int>(random() % static_cast<unsigned>(universeSize() - height + 1));
        randomColony(random, left, top, width, height, 0.4);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << width << " x " << height << " at " << left
                                        << ", " << top);
        const Pattern saved = patternFromGrid(colony);
        PatternReadResult read = readPattern(writeRle(saved, initialSettings()));
        ASSERT_TRUE(read.ok) << read.what;
        EXPECT_TRUE(read.pattern.placed);
        layPattern(reopened, read.pattern, placePattern(read.pattern));
        ASSERT_EQ(liveCellsOf(reopened), liveCellsOf(colony));

        read = readPattern(writePlaintext(saved));
        ASSERT_TRUE(read.ok) << read.what;
        const PatternPlacement placement = placePattern(read.pattern);
        EXPECT_EQ(placement.left, 1 + (universeSize() - width) / 2);
        EXPECT_EQ(placement.top, 1 + (universeSize() - height) / 2);
    }
}

TEST(PatternWrite, RandomCentredColoniesComeBackAtTheSamePlace) {
    std::mt19937 random(20240613u);
    static CellGrid reopened;
    for (int round = 0; round < 150; ++round) {
        const int width = 1 + static_cast<int>(random() % static_cast<unsigned>(universeSize()));
        const int height = 1 + static_cast<int>(random() % static_cast<unsigned>(universeSize()));
        const double density = (round % 5 + 1) / 6.0;
        centredRandomColony(random, width, height, density);
        const Pattern saved = patternFromGrid(colony);
        Settings current = initialSettings();
        current.borderMode = round % 2 ? BORDER_WARP : BORDER_BLANK;
        current.neighborhood = round % 3 ? NEIGHBORHOOD_CONWAY : NEIGHBORHOOD_VON_NEUMANN;
        for (const bool asRle : {true, false}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << width << " x " << height
                                            << (asRle ? ", RLE" : ", plaintext"));
            const std::string text = asRle ? writeRle(saved, current) : writePlaintext(saved);
            const PatternReadResult read = readPattern(text);
            ASSERT_TRUE(read.ok) << "line " << read.line << ": " << read.what;
            EXPECT_EQ(read.format, asRle ? PATTERN_RLE : PATTERN_PLAINTEXT);
            const PatternPlacement placement = placePattern(read.pattern);
            ASSERT_TRUE(placement.fits);
            layPattern(reopened, read.pattern, placement);
            ASSERT_EQ(liveCellsOf(reopened), liveCellsOf(colony));
            if (asRle) {
                expectShortLines(text);
            }
        }
    }
}

}  // namespace
