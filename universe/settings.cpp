#include "universe/settings.h"

#include "resources/resource_ids.h"

Settings initialSettings() {
    return Settings{
        .untitled = 1,
        .processMode = MODE_EDIT,
        .birthTable = {0, 0, 0, 1, 0, 0, 0, 0, 0},
        .surviveTable = {0, 0, 1, 1, 0, 0, 0, 0, 0},
        .conwayBirthPreset = {0, 0, 0, 1, 0, 0, 0, 0, 0},
        .conwaySurvivePreset = {0, 0, 1, 1, 0, 0, 0, 0, 0},
        .fredkinPreset = {0, 1, 0, 1, 0, 1, 0, 1, 0},
        .threeFourPreset = {0, 0, 0, 1, 1, 0, 0, 0, 0},
        .borderMode = BORDER_WARP,
        .neighborhood = NEIGHBORHOOD_CONWAY,
        .liveCellBitmapId = BMP_CELL_RED,
        .deadCellBitmapId = BMP_CELL_GREY,
        .leftButtonAction = ACTION_PLACE_CELL,
        .middleButtonAction = ACTION_TOGGLE_CELL,
        .rightButtonAction = ACTION_ERASE_CELL,
        .statisticsOpen = 0,
        .generationCount = 0,
        .showDeadCells = 1,
        .showGrid = 1,
    };
}

Settings settings = initialSettings();
