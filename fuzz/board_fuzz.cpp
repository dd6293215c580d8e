// Fuzz target of the board loader: a small map file made by the data
// builder (two layers, buildings, sites) damaged by the input (cut short,
// bytes overwritten) and loaded over a fixed small element file; a board
// that loads is drawn, scrolled and animated (its animated cells step and
// draw on the canvas). The board draws a small view: a view of the
// screen's size makes each load allocate and fill megabytes.
//
// Input: bytes 0-1 a length to cut the map file to (0xFFFF: none); then
// patches of three bytes: a u16 offset and a value.
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "FuzzData.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"

namespace {

std::vector<uint8_t> BaseBoard()
{
    DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(3, 3, 2);
    board.At(1, 1).flags |= TILEKIND_FRONTBUILDING;
    board.At(1, 1).tag = 1;
    board.At(2, 0).flags |= TILEKIND_BUILDING | TILE_ROAD;
    board.At(0, 2, 1).redirect = 0;
    board.At(1, 2).ground = 1;
    board.At(0, 1).flags |= TILEKIND_ANIMATED;
    board.At(0, 1).cellClass = CELLCLASS_BANK;
    board.At(2, 2, 1).flags |= TILEKIND_ANIMATED;
    MAPSITE site{};
    site.x = 1;
    board.sites.push_back(site);
    return DataBuilder::BuildMapFile(board);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 2)
        return 0;
    static const std::filesystem::path folder = Fuzz::Folder().DataPath();
    static const bool ready = Fuzz::ServeSmallElements(folder) && InitPixelFormat(1) == 1;
    gBoardViewWidth = 64;
    gBoardViewHeight = 48;
    if (!ready)
        return 0;
    if (gCanvas == nullptr)
        gCanvas = CreateImage(640, 480, 0);
    std::vector<uint8_t> bytes = BaseBoard();
    Fuzz::Damage(bytes, data, 0, 2, size);
    // The damaged map file is read from memory too.
    gPlatform->GetFiles().ServeDataFromMemory("map0000.dat", bytes);
    std::string error;
    if (MAPOBJ* map = OpenBoard(0, error)) {
        map->Redraw(1);
        int32_t dx = 45, dy = -25;
        map->ScrollPixels(&dx, &dy);
        map->ScrollDown();
        for (int frame = 0; frame < 4; ++frame)
            map->Animate(0);
        int32_t width = 0, height = 0;
        map->GetSize(&width, &height);
        for (int32_t y = -1; y <= height; ++y)
            for (int32_t x = -1; x <= width; ++x) {
                map->GetFreeRoadTile(x, y, 1);
                map->GetSiteCode(x, y);
            }
        delete map;
    }
    return 0;
}
