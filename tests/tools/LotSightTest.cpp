// What a player sees of the lots: on a small board, what stands on the
// cells round a lot and whether the whole picture still shows the roof and
// the front of the lot's tallest building; and the default data set's
// three towns, where every lot's building must show both.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/LotContent.h"
#include "DataBuilder/TownParts.h"
#include "Map/MapFixture.h"
#include "MapView/LotSight.h"
#include "Support/BuiltOnce.h"

using DataBuilder::BoardFile;

namespace {

class LotSightTest : public TestSupport::MapFixture {
protected:
    void StartWithCanvas()
    {
        Start();
        gCanvas = CreateImage(640, 480, 0);
    }
    void TearDown() override
    {
        FreeImage(gCanvas);
        gCanvas = nullptr;
        MapFixture::TearDown();
    }
};

std::string Views(const std::vector<MapView::LotView>& views)
{
    std::ostringstream s;
    for (const MapView::LotView& v : views)
        s << " (" << v.x << ", " << v.y << ": roof " << v.roof << ", front " << v.front << ")";
    return s.str();
}

// A lot at (2, 2) of a 6 x 6 board of grass, and one solid block standing
// on a cell round it (drawn from its cell's left corner, bottom-aligned).
// The lot gets the office block at its third level, drawn from 62 rows
// above the top of the lot's ground picture down to 32 rows below it.
constexpr uint16_t kSightThingColour = 0x001F;
struct SightCase {
    const char* name;
    int32_t x, y;
    uint16_t width, height;  // 0 x 0: nothing, 1 x 1: a second lot
    bool roofShown, frontShown;
};

TEST_P(LotSightTest, FindsTheLotWhoseRoofOrFrontStandsBehindSomethingTall)
{
    const SightCase cases[] = {
        {"nothing round it", 0, 0, 0, 0, true, true},
        // The ground of the cell in front ends 80 rows below the top of
        // the lot's: a wall 40 rows high hides nothing, one of 60 the
        // bottom corners of the front, a block of 80 the whole bottom
        // quarter, a tower over the lot's top the roof too.
        {"a wall in front", 3, 3, 80, 40, true, true},
        {"a higher wall in front", 3, 3, 80, 60, true, true},
        {"a block in front", 3, 3, 80, 80, true, false},
        {"a tower in front", 3, 3, 80, 200, false, false},
        {"a tower two cells in front", 4, 4, 80, 200, false, false},
        // Drawn before the lot, or after it but level with it.
        {"a tower behind", 1, 1, 80, 200, true, true},
        {"a tower beside", 3, 1, 80, 200, true, true},
        // What stands on the other lots is the players' doing.
        {"a lot in front", 3, 3, 1, 1, true, true},
    };
    constexpr uint32_t kSeatPiecesFirst = 200, kSeatPiecesEnd = 272;
    std::vector<DataBuilder::SolidBuilding> solids(std::size(cases), {1, 1, kSightThingColour});
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].width > 1)
            solids[i] = {cases[i].width, cases[i].height, kSightThingColour};
    DataBuilder::ElementFile elements = DataBuilder::SolidElements({0x03E0}, solids);
    const std::vector<uint8_t> block = DataBuilder::LotPicture(7, 2, false, DataBuilder::kLotSeatColours[0]).RunLength();
    for (uint32_t i = kSeatPiecesFirst; i < kSeatPiecesEnd; ++i)
        elements.buildings[i] = block;
    WriteElements(300, elements);
    for (size_t i = 0; i < std::size(cases); ++i) {
        BoardFile board = BoardFile::Blank(6, 6);
        board.setup.elementFile = 300;
        board.At(2, 2).siteCode = 500;
        const SightCase& c = cases[i];
        if (c.width == 1)
            board.At(c.x, c.y).siteCode = 500;
        else if (c.width > 1)
            DataBuilder::PutBuilding(board, c.x, c.y, static_cast<uint16_t>(i), TILEKIND_FRONTBUILDING, 0, 0, 0);
        WriteBoard(static_cast<int>(200 + i), board);
    }
    StartWithCanvas();
    const MapView::LotSeats seats;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SightCase& c = cases[i];
        SCOPED_TRACE(c.name);
        std::unique_ptr<MAPOBJ> map = Open(static_cast<int>(200 + i));
        ASSERT_NE(map, nullptr);
        const MapView::LotSight sight = MapView::FindHiddenLots(*map, seats.Seats());
        ASSERT_FALSE(sight.lots.empty());
        const MapView::LotView& lot = sight.lots[0];
        ASSERT_EQ(lot.x, 2);
        ASSERT_EQ(lot.y, 2);
        EXPECT_EQ(lot.roof >= MapView::kShownEnough, c.roofShown) << Views(sight.lots);
        EXPECT_EQ(lot.front >= MapView::kShownEnough, c.frontShown) << Views(sight.lots);
        EXPECT_EQ(sight.hidden.empty(), c.roofShown && c.frontShown);
    }
}

TEST_P(LotSightTest, EveryLotOfTheThreeTownsShowsTheRoofAndTheFrontOfItsBuilding)
{
    std::string error;
    ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-boards", folders.Root() / "data", DataBuilder::WriteDefaultBoards,
                                            error))
        << error;
    StartWithCanvas();
    const MapView::LotSeats seats;
    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        SCOPED_TRACE(number);
        std::unique_ptr<MAPOBJ> map = Open(number, &error);
        ASSERT_NE(map, nullptr) << error;
        const MapView::LotSight sight = MapView::FindHiddenLots(*map, seats.Seats());
        EXPECT_GT(sight.lots.size(), 60u);
        EXPECT_TRUE(sight.hidden.empty()) << sight.hidden.size() << " of " << sight.lots.size()
                                          << " lots hidden:" << Views(sight.hidden);
    }
}

INSTANTIATE_TEST_SUITE_P(Rgb565, LotSightTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
