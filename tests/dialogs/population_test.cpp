// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The population history, its scale and CSV text, and the Population window
// driven through the whole program on the headless layer.

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/speed.h"
#include "dialogs/population_window.h"
#include "process/handles.h"
#include "process/population_history.h"
#include "storage/population_csv.h"
#include "tests/app/program_fixture.h"
#include "tests/storage/test_folders.h"

using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;

namespace {

CellGrid& gridWith(int liveCells) {
    static CellGrid grid;
    grid.fill(static_cast<CellState>(CELL_EMPTY));
    for (int i = 0; i < liveCells; ++i) {
        grid[1 + i % universeSize()][1 + i / universeSize()] = CELL_LIVE;
    }
    return grid;
}

std::vector<std::uint32_t> generations() {
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i < populationSampleCount(); ++i) {
        kept.push_back(populationSample(i).generation);
    }
    return kept;
}

TEST(PopulationHistory, KeepsTheLastTenThousandOldestDroppedFirst) {
    clearPopulationHistory();
    for (std::uint32_t g = 0; g < POPULATION_HISTORY_SIZE + 50; ++g) {
        recordPopulation(g, gridWith(static_cast<int>(g % 7)));
    }
    ASSERT_EQ(populationSampleCount(), POPULATION_HISTORY_SIZE);
    EXPECT_EQ(populationSample(0).generation, 50u);
    EXPECT_EQ(populationSample(POPULATION_HISTORY_SIZE - 1).generation, POPULATION_HISTORY_SIZE + 49);
    EXPECT_EQ(populationSample(POPULATION_HISTORY_SIZE - 1).population, (POPULATION_HISTORY_SIZE + 49) % 7);
}

// A count that goes back (a reset, an undo) drops what came after it; births
// and deaths count against the sample just before, and are 0 where none is.
TEST(PopulationHistory, ACountGoingBackDropsTheLaterSamples) {
    struct Row {
        std::uint32_t generation;
        int live;
        std::vector<std::uint32_t> kept;
        std::uint32_t births;
        std::uint32_t deaths;
    };
    const Row rows[] = {
        {0, 3, {0}, 0, 0},          {1, 5, {0, 1}, 2, 0},    {2, 4, {0, 1, 2}, 0, 1},
        {8, 4, {0, 1, 2, 8}, 0, 0}, {2, 6, {0, 1, 2}, 0, 0},  // an undo back to 2
        {0, 1, {0}, 0, 0},                                    // the count reset
    };
    clearPopulationHistory();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.generation);
        recordPopulation(row.generation, gridWith(row.live));
        EXPECT_EQ(generations(), row.kept);
        const PopulationSample& last = populationSample(populationSampleCount() - 1);
        EXPECT_EQ(last.population, static_cast<std::uint32_t>(row.live));
        EXPECT_EQ(last.births, row.births);
        EXPECT_EQ(last.deaths, row.deaths);
    }
}

// Going back to a generation (an undo) keeps its sample as it was taken,
// unless the colony there is another (an edit at it undone); a redo forward
// counts against the colony gone back to.
TEST(PopulationHistory, GoingBackKeepsTheSampleOfThatGeneration) {
    struct Row {
        const char* what;
        bool back;  // returnToGeneration, else recordPopulation
        std::uint32_t generation;
        int live;
        std::vector<std::uint32_t> kept;
        std::uint32_t births;  // of the last sample
        std::uint32_t deaths;
    };
    const Row rows[] = {
        {"start", false, 0, 3, {0}, 0, 0},
        {"a step", false, 1, 5, {0, 1}, 2, 0},
        {"steps on", false, 9, 8, {0, 1, 9}, 3, 0},
        {"back to 1", true, 1, 5, {0, 1}, 2, 0},
        {"forward again", true, 9, 8, {0, 1, 9}, 3, 0},
        {"an edit at 9", false, 9, 10, {0, 1, 9}, 0, 0},
        {"the edit undone", true, 9, 8, {0, 1, 9}, 0, 0},
        {"back past a dropped one", true, 4, 6, {0, 1, 4}, 0, 0},
    };
    clearPopulationHistory();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.back) {
            returnToGeneration(row.generation, gridWith(row.live));
        } else {
            recordPopulation(row.generation, gridWith(row.live));
        }
        EXPECT_EQ(generations(), row.kept);
        const PopulationSample& last = populationSample(populationSampleCount() - 1);
        EXPECT_EQ(last.population, static_cast<std::uint32_t>(row.live));
        EXPECT_EQ(last.births, row.births);
        EXPECT_EQ(last.deaths, row.deaths);
    }
}

// The counts of whole boards, against a plain count cell by cell: a full
// board, an empty one, random ones of every state (and a byte that is no
// state), and the ring's bytes, which never count; at 120 and at sides that
// are not a multiple of a word. The Statistics window's count agrees.
TEST(PopulationHistory, CountsEveryCellOfTheBoardAndNothingOfTheRing) {
    for (int side : {DEFAULT_UNIVERSE_SIZE, 121, 1000}) {
        setUniverseSize(side);
        std::vector<CellGrid> grids(5, CellGrid(side));
        grids[0].fill(static_cast<CellState>(CELL_LIVE));
        grids[1].fill(static_cast<CellState>(CELL_EMPTY));
        std::mt19937 random(11);
        for (std::size_t g = 2; g < 5; ++g) {
            for (std::size_t i = 0; i < grids[g].bytes(); ++i) {
                const int pick = static_cast<int>(random() % 7);
                grids[g].data()[i] =
                    static_cast<CellState>(pick < 3 ? CELL_LIVE : pick < 5 ? CELL_DEAD : pick < 6 ? CELL_EMPTY : 0x80);
            }
        }
        for (int x = 0; x < gridSize(); ++x) {
            grids[1][x][0] = grids[1][x][gridSize() - 1] = grids[1][0][x] = grids[1][gridSize() - 1][x] = CELL_LIVE;
        }
        const auto live = [](const CellGrid& grid, int x, int y) { return grid[x][y] == CELL_LIVE; };
        clearPopulationHistory();
        const int order[] = {0, 1, 2, 3, 0, 4, 2};
        for (std::uint32_t generation = 0; generation < std::size(order); ++generation) {
            const CellGrid& grid = grids[static_cast<std::size_t>(order[generation])];
            recordPopulation(generation, grid);
            std::uint32_t population = 0;
            std::uint32_t births = 0;
            std::uint32_t deaths = 0;
            for (int x = 1; x <= universeSize(); ++x) {
                for (int y = 1; y <= universeSize(); ++y) {
                    population += live(grid, x, y);
                    if (generation > 0) {
                        const CellGrid& before = grids[static_cast<std::size_t>(order[generation - 1])];
                        births += live(grid, x, y) && !live(before, x, y);
                        deaths += !live(grid, x, y) && live(before, x, y);
                    }
                }
            }
            const PopulationSample& sample = populationSample(populationSampleCount() - 1);
            EXPECT_EQ(sample.population, population) << "side " << side << ", sample " << generation;
            EXPECT_EQ(sample.births, births) << "side " << side << ", sample " << generation;
            EXPECT_EQ(sample.deaths, deaths) << "side " << side << ", sample " << generation;
            EXPECT_EQ(static_cast<std::uint32_t>(liveCellCount(grid)), population) << "side " << side;
        }
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
    clearPopulationHistory();
}

TEST(PopulationScale, AxisTopIsTheNextOneTwoOrFive) {
    const std::pair<std::uint32_t, std::uint32_t> rows[] = {
        {0, 1}, {1, 1}, {2, 2}, {3, 5}, {5, 5}, {6, 10}, {11, 20}, {101, 200}, {14400, 20000},
    };
    for (const auto& [largest, top] : rows) {
        EXPECT_EQ(axisTop(largest), top) << largest;
    }
    EXPECT_EQ(axisPixel(5, 0, 10, 100, 0), 50) << "an axis may run upwards";
    EXPECT_EQ(axisPixel(7, 7, 7, 12, 90), 12) << "an axis of no length";
    EXPECT_EQ(axisPixel(10, 0, 10, 0, 300), 300);
}

TEST(PopulationCsv, HeaderThenOneLineASampleWithDensityInPercent) {
    const PopulationCsvRow rows[] = {{0, 3, 0, 0}, {1, 144, 141, 0}, {2, 14400, 14256, 0}, {3, 1, 0, 14399}};
    EXPECT_EQ(populationCsv(rows),
              "generation,population,density,births,deaths\n"
              "0,3,0.02,0,0\n"
              "1,144,1.00,141,0\n"
              "2,14400,100.00,14256,0\n"
              "3,1,0.01,0,14399\n");
    EXPECT_EQ(populationCsv({}), "generation,population,density,births,deaths\n");
}

// ---- The window in the program ----------------------------------------------------

constexpr std::uint32_t LINE = 0x0060C0;  // the plot's line, as the surface holds it
constexpr std::uint32_t MARK = 0xD02020;  // the clicked point's mark

const std::vector<std::pair<int, int>> BLINKER{{60, 59}, {60, 60}, {60, 61}};

void runFor(int milliseconds) {
    for (int i = 0; i < milliseconds; ++i) {
        headless::advanceClock(1);
        runUntilIdle();
    }
}

int pixelsOf(HWND window, std::uint32_t colour) {
    int found = 0;
    for (int y = 0; y < window->surface.height; ++y) {
        for (int x = 0; x < window->surface.width; ++x) {
            found += headless::pixel(window, x, y) == colour ? 1 : 0;
        }
    }
    return found;
}

bool drew(HWND window, const std::string& text) {
    for (const headless::TextCall& call : headless::textsDrawn(window)) {
        if (call.text == text) {
            return true;
        }
    }
    return false;
}

std::string readout() {
    char text[96] = {};
    GetDlgItemTextA(populationWindow, IDC_POPULATION_READOUT, text, sizeof text);
    return text;
}

TEST_F(ProgramTest, PopulationWindowOpensWithCtrlF10AndPlotsARun) {
    for (auto [x, y] : BLINKER) {
        putLiveCell(x, y);
    }
    headless::pressKey(mainWindow, VK_F10, false, true);
    runUntilIdle();
    ASSERT_NE(populationWindow, nullptr);
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_POPULATION_WINDOW));
    EXPECT_EQ(populationWindow->caption, "Population");
    EXPECT_TRUE(drew(populationWindow, "Population") && drew(populationWindow, "Generation")) << "axes labelled";

    headless::clearTextsDrawn();
    sendCommand(CMD_RUN_MODE, 1);
    runFor(100);
    sendCommand(CMD_EDIT_MODE, 1);
    runFor(50);  // the last redraw is at most 34 ms behind
    ASSERT_EQ(settings.generationCount, 100u);
    EXPECT_EQ(populationSampleCount(), 101u) << "one sample a generation from 0";
    EXPECT_TRUE(drew(populationWindow, "100")) << "the generation axis reaches the last one";
    EXPECT_TRUE(drew(populationWindow, "5")) << "a blinker of 3 scales the population axis to 5";
    const std::vector<headless::TextCall> texts = headless::textsDrawn(populationWindow);
    const auto redraws = std::count_if(texts.begin(), texts.end(),
                                       [](const headless::TextCall& call) { return call.text == "Population"; });
    EXPECT_GE(redraws, 2);
    EXPECT_LE(redraws, 5) << "at most 30 redraws a second over 150 ms";
    EXPECT_GT(pixelsOf(populationWindow, LINE), 100) << "the line runs across the plot";

    // A click on the plot reads the point under it and marks it.
    RECT client{};
    GetClientRect(populationWindow, &client);
    headless::mouseMessage(populationWindow, WM_LBUTTONDOWN, MK_LBUTTON, (56 + client.right - 14) / 2, 80);
    runUntilIdle();
    EXPECT_EQ(readout(), "Generation 50: population 3");
    EXPECT_GT(pixelsOf(populationWindow, MARK), 50);

    headless::pressKey(mainWindow, VK_F10, false, true);
    runUntilIdle();
    EXPECT_EQ(populationWindow, nullptr) << "Ctrl+F10 again closes it";
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_POPULATION_WINDOW));
}

// Populations of larger universes, up to every cell of 4096 x 4096: the
// scale's top label stays inside the window (right of the title's margin)
// and a click reads the whole population.
TEST_F(ProgramTest, PopulationScaleOfLargerUniversesKeepsItsLabelsInTheWindow) {
    const struct {
        int side;
        const char* top;
    } rows[] = {{121, "20000"}, {1000, "1000000"}, {4096, "20000000"}};
    for (const auto& row : rows) {
        setUniverseSize(row.side);
        for (int x = 1; x <= row.side; ++x) {
            for (int y = 1; y <= row.side; ++y) {
                currentGrid[x][y] = CELL_LIVE;
            }
        }
        headless::clearTextsDrawn();
        headless::pressKey(mainWindow, VK_F10, false, true);
        runUntilIdle();
        ASSERT_NE(populationWindow, nullptr);
        EXPECT_TRUE(drew(populationWindow, row.top)) << "N = " << row.side;
        for (const headless::TextCall& call : headless::textsDrawn(populationWindow)) {
            EXPECT_GE(call.x, 4) << "N = " << row.side << ": \"" << call.text << "\" starts left of the title";
        }
        RECT client{};
        GetClientRect(populationWindow, &client);
        headless::mouseMessage(populationWindow, WM_LBUTTONDOWN, MK_LBUTTON, client.right / 2, 80);
        runUntilIdle();
        EXPECT_EQ(readout(), "Generation 0: population " + std::to_string(row.side * row.side)) << "N = " << row.side;
        headless::pressKey(mainWindow, VK_F10, false, true);
        runUntilIdle();
    }
}

TEST_F(ProgramTest, PopulationExportWritesTheKeptHistoryAsCsv) {
    test_files::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    for (auto [x, y] : BLINKER) {
        putLiveCell(x, y);
    }
    sendCommand(CMD_POPULATION_WINDOW, 0);
    runUntilIdle();
    ASSERT_NE(populationWindow, nullptr);
    for (int i = 0; i < 2; ++i) {
        sendCommand(CMD_NEXT_GENERATION, 0);
        runUntilIdle();
    }
    headless::answerNextFileDialog(folder.file("run.csv"));
    platform::controlClicked(populationWindow, IDC_POPULATION_EXPORT);
    runUntilIdle();
    std::ifstream file(folder.file("run.csv"));
    std::stringstream text;
    text << file.rdbuf();
    // The blinker turns: two cells die and two are born at each generation.
    EXPECT_EQ(text.str(),
              "generation,population,density,births,deaths\n"
              "0,3,0.02,0,0\n"
              "1,3,0.02,2,2\n"
              "2,3,0.02,2,2\n");
    ASSERT_FALSE(headless::fileDialogCalls().empty());
    EXPECT_TRUE(headless::fileDialogCalls().back().save);

    headless::answerNextFileDialog(folder.file("missing/run.csv"));
    headless::answerNextFileDialog(std::nullopt);  // the dialog refuses a folder that is not there; then cancel
    platform::controlClicked(populationWindow, IDC_POPULATION_EXPORT);
    runUntilIdle();
    EXPECT_TRUE(headless::messageBoxCalls().empty()) << "a cancel says nothing";

    // A path longer than the dialog's buffer writes nothing, and says why.
    const std::string longPath = folder.file(std::string(1100, 'p') + ".csv");
    headless::answerNextFileDialog(longPath);
    headless::answerNextMessageBox(IDOK);
    platform::controlClicked(populationWindow, IDC_POPULATION_EXPORT);
    runUntilIdle();
    ASSERT_EQ(headless::messageBoxCalls().size(), 1u);
    EXPECT_EQ(headless::messageBoxCalls()[0].text, "That file's path or name is too long. Please choose a shorter one.");
    EXPECT_EQ(headless::messageBoxCalls()[0].owner, populationWindow);
    EXPECT_EQ(test_files::folderEntries(folder.path()), std::vector<std::string>{"run.csv"});
}

// ---- Every generation sampled, and undo keeps what was taken ----------------------

const std::vector<std::pair<int, int>> R_PENTOMINO{{61, 59}, {62, 59}, {60, 60}, {61, 60}, {61, 61}};

std::vector<PopulationSample> samples() {
    std::vector<PopulationSample> kept;
    for (std::size_t i = 0; i < populationSampleCount(); ++i) {
        kept.push_back(populationSample(i));
    }
    return kept;
}

std::string describe(const PopulationSample& sample) {
    return std::to_string(sample.generation) + ": " + std::to_string(sample.population) + " +" +
           std::to_string(sample.births) + " -" + std::to_string(sample.deaths);
}

void expectSameSamples(const std::vector<PopulationSample>& got, const std::vector<PopulationSample>& wanted,
                       const char* what) {
    ASSERT_EQ(got.size(), wanted.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(describe(got[i]), describe(wanted[i])) << what << ", sample " << i;
    }
}

void stepNGenerations(const char* count) {
    headless::onNextModalDialog([count](HWND dialog) {
        platform::controlTextEdited(dialog, IDC_STEP_COUNT, count);
        platform::controlClicked(dialog, IDOK);
    });
    sendCommand(CMD_STEP_GENERATIONS, 1);
    runUntilIdle();
    for (int i = 0; i < 1000 && settings.generationCount == 0; ++i) {
        runFor(1);
    }
    runUntilIdle();
}

// The R-pentomino's first 300 generations one step at a time: the reference
// that the batches must match sample for sample.
std::vector<PopulationSample> singleStepped(int generations) {
    sendCommand(CMD_CLEAR_COLONY, 1);
    runUntilIdle();
    for (auto [x, y] : R_PENTOMINO) {
        putLiveCell(x, y);
    }
    sendCommand(CMD_POPULATION_WINDOW, 1);  // takes the colony at 0
    runUntilIdle();
    runFor(40);
    for (int g = 0; g < generations; ++g) {
        sendCommand(CMD_NEXT_GENERATION, 1);
        runUntilIdle();
    }
    return samples();
}

void restartAtTheRPentomino() {
    sendCommand(CMD_POPULATION_WINDOW, 1);  // closed
    sendCommand(CMD_CLEAR_COLONY, 1);
    runUntilIdle();
    for (auto [x, y] : R_PENTOMINO) {
        putLiveCell(x, y);
    }
    sendCommand(CMD_POPULATION_WINDOW, 1);
    runUntilIdle();
    runFor(40);
}

TEST_F(ProgramTest, StepNAndTheFastestSpeedSampleEveryGenerationAsSingleStepsDo) {
    const std::vector<PopulationSample> reference = singleStepped(300);
    ASSERT_EQ(reference.size(), 301u);
    ASSERT_EQ(describe(reference[1]), "1: 6 +2 -1");

    restartAtTheRPentomino();
    stepNGenerations("300");
    ASSERT_EQ(settings.generationCount, 300u);
    expectSameSamples(samples(), reference, "Step N of 300");

    restartAtTheRPentomino();
    for (int i = 0; i < 10; ++i) {
        sendCommand(CMD_FASTER, 1);  // 1024 a tick
    }
    sendCommand(CMD_RUN_MODE, 1);
    for (int i = 0; i < 50 && settings.generationCount < 2048; ++i) {
        runFor(1);
    }
    sendCommand(CMD_EDIT_MODE, 1);
    runUntilIdle();
    const std::vector<PopulationSample> run = samples();
    ASSERT_GE(run.size(), 2049u) << "two ticks of 1,024 at least";
    expectSameSamples(std::vector<PopulationSample>(run.begin(), run.begin() + 301), reference,
                      "the fastest speed's first 300");
    for (std::size_t i = 1; i < run.size(); ++i) {
        ASSERT_EQ(run[i].generation, run[i - 1].generation + 1) << "one sample a generation";
        ASSERT_EQ(run[i].population, run[i - 1].population + run[i].births - run[i].deaths) << describe(run[i]);
    }
}

// Undo of a Step N, a step back into a batch, and a recount that changed no
// cell leave every kept sample as it was taken.
TEST_F(ProgramTest, UndoAndStepBackKeepTheSamplesBeforeThemAsTheyWereTaken) {
    const std::vector<PopulationSample> fiveSteps = singleStepped(5);
    ASSERT_EQ(fiveSteps.size(), 6u);
    ASSERT_GT(fiveSteps[5].births + fiveSteps[5].deaths, 0u);

    stepNGenerations("70");
    ASSERT_EQ(settings.generationCount, 75u);
    const std::vector<PopulationSample> afterStep = samples();
    ASSERT_EQ(afterStep.size(), 76u);
    sendCommand(CMD_UNDO, 1);
    runUntilIdle();
    ASSERT_EQ(settings.generationCount, 5u);
    expectSameSamples(samples(), fiveSteps, "undo of the Step N");

    sendCommand(CMD_REDO, 1);
    sendCommand(CMD_STEP_BACK, 1);
    runUntilIdle();
    ASSERT_EQ(settings.generationCount, 74u);
    // The redo came back as one sample of 75, which the step back dropped for one of 74.
    std::vector<PopulationSample> backInto = samples();
    ASSERT_EQ(backInto.size(), 7u);
    EXPECT_EQ(backInto.back().generation, 74u);
    backInto.pop_back();
    expectSameSamples(backInto, fiveSteps, "redo, then a step back into the batch");
    sendCommand(CMD_UNDO, 1);
    runUntilIdle();

    // Placing a cell where one lives changes nothing: the sample stays.
    sendCommand(CMD_NEXT_GENERATION, 1);
    runUntilIdle();
    const std::vector<PopulationSample> stepped = samples();
    program_test::pointAtCell(R_PENTOMINO[0].first, R_PENTOMINO[0].second);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (currentGrid[x][y] == CELL_LIVE) {
                program_test::pointAtCell(x, y);
            }
        }
    }
    sendCommand(CMD_KEY_PLACE, 1);
    runUntilIdle();
    runFor(40);
    expectSameSamples(samples(), stepped, "a recount that changed no cell");
}

}  // namespace
