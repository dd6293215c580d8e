// The data builder's check of which lots a walking figure is ever offered:
// small boards where a lot is lost to the order of the sites beside a
// road, to a side road too short or too soon after a turn to walk into, to
// the hospital lane, or to another roll of the dice; and the default data
// set's three towns, where no lot may be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "DataBuilder/LotReach.h"
#include "Map/MapFixture.h"
#include "Support/BuiltOnce.h"

using DataBuilder::BoardFile;
using DataBuilder::LotCell;

namespace {

class LotReachTest : public TestSupport::MapFixture {};

std::string Cells(const std::vector<LotCell>& cells)
{
    std::ostringstream s;
    for (const LotCell& c : cells)
        s << " (" << c.x << ", " << c.y << ")";
    return s.str();
}

// '#' a road, 'T' a turnabout, 'D' another roll and 'M' a money road cell,
// 'L' a lot, 'S' a shop, anything else plain ground. Every seat starts on
// (startX, startY) facing direction; area 3 is the lane rectangle, off the
// board when it is empty.
struct ReachCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t startX, startY;
    uint32_t direction;
    MAPAREA lane;
    std::vector<LotCell> unoffered;
};

BoardFile ReachBoard(const ReachCase& c, uint32_t elementFile)
{
    const auto h = static_cast<int32_t>(c.rows.size()), w = static_cast<int32_t>(c.rows[0].size());
    BoardFile board = BoardFile::Blank(w, h);
    board.setup.elementFile = elementFile;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            MAPTILE& t = board.At(x, y);
            switch (c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
            case 'T': t.cellClass = CELLCLASS_TURNABOUT; t.flags |= TILE_ROAD; break;
            case 'D': t.cellClass = CELLCLASS_DICE; t.flags |= TILE_ROAD; break;
            case 'M': t.cellClass = CELLCLASS_MONEY; t.flags |= TILE_ROAD; break;
            case '#': t.flags |= TILE_ROAD; break;
            case 'L': t.siteCode = 500; break;
            case 'S': t.cellClass = CELLCLASS_SHOP; break;
            default: break;
            }
        }
    for (uint32_t i = 0; i < kStartRecords; ++i) {
        board.setup.start[i] = MAPSTARTRECORD{c.startX, c.startY, 0};
        board.setup.startDirection[i] = c.direction;
    }
    const bool noLane = c.lane.x1 < c.lane.x0;
    board.setup.area[3] = noLane ? MAPAREA{1000, 1000, 0, 1001, 1001, 0} : c.lane;
    return board;
}

TEST_P(LotReachTest, NamesTheLotsNoWalkingFigureIsOffered)
{
    constexpr MAPAREA kNoLane{0, 0, 0, -1, -1, 0};
    // A loop walked one way round: the side road at (4, 4) leaves it one
    // step after a turn, where a figure may not turn again, for a figure
    // coming from the right; only one coming from the left walks into it.
    const std::vector<std::string> loop = {
        "######",  //
        "#....#",  //
        "#....#",  //
        "######",  //
        "....#.",  //
        "...L#.",  //
    };
    std::vector<std::string> turnabout = loop;
    turnabout[0][3] = 'T';
    const ReachCase cases[] = {
        // The site answered beside a road cell is the first of y - 1,
        // y + 1, x - 1, x + 1: across the road from a lot, or behind a
        // shop, a lot is never the answer.
        {"far side and behind a shop", {"L.S.L", "#####", "LLLL."}, 0, 1, kDirRight, kNoLane, {{0, 2}, {2, 2}}},
        // A side road of one cell is no branch of the road.
        {"a stub", {"..L..", "..#..", "#####"}, 0, 2, kDirRight, kNoLane, {{2, 0}}},
        // No figure turns into the hospital lane; the same side road
        // outside it is walked.
        {"the hospital lane", {"L.#", "###", "..#"}, 2, 0, kDirDown, MAPAREA{0, 1, 0, 1, 1, 0}, {{0, 0}}},
        {"a side road", {"L.#", "###", "..#"}, 2, 0, kDirDown, kNoLane, {}},
        {"one way round", loop, 2, 0, kDirRight, kNoLane, {{3, 5}}},
        // A figure that lands on a turnabout cell walks the other way.
        {"turned about", turnabout, 2, 0, kDirRight, kNoLane, {}},
        // Another roll sends the figure on before the site beside is looked
        // at; a money bonus, like every other, comes back to it.
        {"beside another roll only", {".L.", "#D#"}, 0, 1, kDirRight, kNoLane, {{1, 0}}},
        {"beside another roll and a road", {"###", "#L#", "#D#"}, 0, 2, kDirRight, kNoLane, {}},
        {"beside a money bonus", {".L.", "#M#"}, 0, 1, kDirRight, kNoLane, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        WriteBoard(static_cast<int>(200 + i), ReachBoard(cases[i], static_cast<uint32_t>(200 + i)));
        WriteElements(static_cast<uint32_t>(200 + i), DataBuilder::SolidElements({0x03E0}, {}));
    }
    Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ReachCase& c = cases[i];
        SCOPED_TRACE(c.name);
        std::string error;
        auto map = Open(static_cast<int>(200 + i), &error);
        ASSERT_NE(map, nullptr) << error;
        const DataBuilder::LotReach reach = DataBuilder::FindUnofferedLots(*map);
        int32_t lots = 0;
        for (const std::string& row : c.rows)
            lots += static_cast<int32_t>(std::count(row.begin(), row.end(), 'L'));
        EXPECT_EQ(reach.lots, lots);
        EXPECT_EQ(reach.unoffered, c.unoffered) << "named:" << Cells(reach.unoffered);
    }
}

TEST_P(LotReachTest, EveryLotOfTheThreeTownsIsOfferedToAWalkingFigure)
{
    std::string error;
    ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-boards", folders.Root() / "data", DataBuilder::WriteDefaultBoards, error))
        << error;
    Start();
    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        SCOPED_TRACE(number);
        auto map = Open(number, &error);
        ASSERT_NE(map, nullptr) << error;
        const DataBuilder::LotReach reach = DataBuilder::FindUnofferedLots(*map);
        EXPECT_GT(reach.lots, 60);
        EXPECT_TRUE(reach.unoffered.empty()) << reach.unoffered.size() << " of " << reach.lots
                                             << " lots offered to no walking figure:" << Cells(reach.unoffered);
    }
}

INSTANTIATE_TEST_SUITE_P(Rgb565, LotReachTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
