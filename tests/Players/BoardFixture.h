// A small board for the characters' tests: roads and lots drawn as rows of
// characters, written by the data builder with a building pack of cell
// animations, made the game's board (gMap) with the four players.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "Map/MapFixture.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Shell/StartupOptions.h"

namespace TestSupport {

class BoardFixture : public MapFixture {
protected:
    void TearDown() override
    {
        players.clear();
        gMap = nullptr;
        map.reset();
        for (ARCHIVEOBJ** pack : {&gBuildingPack, &gSprite2Pack, &gAnimePack, &gFontsPack}) {
            delete *pack;
            *pack = nullptr;
        }
        MapFixture::TearDown();
    }
    // '#' a road, anything else plain ground; row y is line y. Map area 3
    // lies off the board unless a test sets it.
    static DataBuilder::BoardFile Roads(const std::vector<std::string>& rows)
    {
        const auto h = static_cast<int32_t>(rows.size()), w = static_cast<int32_t>(rows[0].size());
        DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (rows[y][x] == '#')
                    board.At(x, y).flags |= TILE_ROAD;
        board.setup.area[3] = MAPAREA{1000, 1000, 0, 1001, 1001, 0};
        return board;
    }
    // A play-once sequence of frames frames, with event code at frame at
    // (none when code is 0).
    static std::vector<uint8_t> Sequence(uint16_t frames, uint16_t code = 0, uint16_t at = 0)
    {
        std::vector<DataBuilder::FrameRecord> records;
        for (uint16_t f = 0; f < frames; ++f) {
            records.push_back(DataBuilder::ImageRecord(f, 0));
            if (code != 0 && f == at)
                records.push_back(DataBuilder::EventRecord(f, code));
        }
        return DataBuilder::BuildSequence(frames, {kCellSpritePicture}, records);
    }
    // The board, a building pack (sequence n of entries[n], empty when
    // building is false: every animation then lacks its frames) and the
    // house canvas, then the map and the four players (computer seats).
    void Build(const DataBuilder::BoardFile& board, bool building = true)
    {
        std::vector<DataBuilder::SolidBuilding> pictures(1000, DataBuilder::SolidBuilding{20, 20, 0x1234});
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, pictures));
        WriteBoard(1, board, &elements);
        std::vector<std::vector<uint8_t>> pack(kCellSpritePicture + 1, DataBuilder::SolidPicture(1, 1, 0x7FFF));
        if (building) {
            for (uint16_t s = 0; s <= 38; ++s)
                pack[s] = Sequence(4, s == 25 || s == 38 ? 111 : 0, 2);
            pack[kCellSpritePicture] = DataBuilder::SolidPicture(30, 30, 0x03E0);
        }
        WriteBytes(folders.Root() / "data" / "VynBuilding.dat", DataBuilder::BuildPack(pack));
        std::vector<std::vector<uint8_t>> sprite2(339, DataBuilder::SolidPicture(1, 1, 0x7FFF));
        sprite2[338] = DataBuilder::BuildKeyedEntry(40, 40, std::vector<uint16_t>(40 * 40, 0x7FFF));
        WriteBytes(folders.Root() / "data" / "VynSprite2.Dat", DataBuilder::BuildPack(sprite2));
        Start();
        gBuildingPack = new ARCHIVEOBJ;
        ASSERT_EQ(gBuildingPack->Open("VynBuilding.dat", 0, 0), 1);
        gSprite2Pack = new ARCHIVEOBJ;
        ASSERT_EQ(gSprite2Pack->Open("VynSprite2.Dat", 0, 0), 1);
        std::string error;
        map = Open(1, &error);
        ASSERT_NE(map, nullptr) << error;
        gMap = map.get();
        // A new game's values, whatever ran before, in a program started
        // with no switches and no debugging.
        ResetGameCalendar();
        ResetGameState();
        ResetStartupOptions();
        for (uint32_t seat = 0; seat < 4; ++seat)
            players.emplace_back(CreatePlayer(seat, CONTROL_COMPUTER, seat));
    }
    // Makes the cell a lot of the seat's; the node copies it.
    MAPCELL& Lot(uint32_t seat, int32_t x, int32_t y, uint32_t type, uint32_t level = 0, uint32_t k0 = 0,
                 uint32_t k1 = 0, uint32_t k2 = 0)
    {
        MAPCELL& cell = *gMap->GetCell(x, y);
        cell.owner = players[seat].get();
        cell.type = type;
        cell.level = level;
        cell.kinds[0] = k0, cell.kinds[1] = k1, cell.kinds[2] = k2;
        cell.picture = static_cast<int32_t>(players[seat]->GetPieceImage(type == 12 ? 5 + k0 : type - 6));
        players[seat]->AppendOwnedCell(NewOwnedCell(x, y, cell));
        return cell;
    }

    static constexpr uint32_t kCellSpritePicture = 100;
    std::unique_ptr<MAPOBJ> map;
    std::vector<std::unique_ptr<PLAYEROBJ>> players;
};

} // namespace TestSupport
