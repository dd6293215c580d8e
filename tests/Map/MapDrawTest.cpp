// Drawing the board: projection, buildings, overlays, the buildings redrawn
// in front of a figure, the cell steps and pixel scrolling. The scrolling
// oracle needs no stored picture: after any scroll the background equals
// the background drawn afresh at the new origin and offset.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "Map/MapFixture.h"
#include "Map/MapScreen.h"

using DataBuilder::BoardFile;

namespace {

constexpr int32_t kSide = 30;
const std::vector<uint16_t> kGroundColours = {0x03E0, 0x7C00, 0x001F, 0x7FE0, 0x03FF, 0x4210};
constexpr uint16_t kColourA = 0x7C1F;
constexpr uint16_t kColourB = 0x2A0A;
constexpr uint16_t kColourC = 0x1555;
constexpr uint16_t kTall = 0x6318;

class MapDrawTest : public TestSupport::MapFixture {
protected:
    void SetUp() override
    {
        gMapInvalidate = [](int32_t x, int32_t y, int32_t w, int32_t h) {
            sInvalidated.push_back({x, y, w, h});
        };
        sInvalidated.clear();
    }
    void TearDown() override
    {
        gMapInvalidate = nullptr;
        map.reset();
        MapFixture::TearDown();
    }

    // A patterned board: six ground colours, buildings of kinds 5 and 7 of
    // several heights, some in layer 1.
    void Build(const std::function<void(BoardFile&)>& change = nullptr)
    {
        BoardFile board = BoardFile::Blank(kSide, kSide, 2);
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) {
                board.At(x, y).ground = static_cast<uint16_t>((x + 2 * y) % 6);
                board.At(x, y, 1).ground = 0xFFFF;  // nothing drawn
                if ((x * 7 + y * 3) % 11 == 0) {
                    board.At(x, y).flags |= (x + y) % 2 == 0 ? TILEKIND_BUILDING : TILEKIND_FRONTBUILDING;
                    board.At(x, y).tag = static_cast<uint16_t>(3 + (x + y) % 2);
                }
            }
        board.At(4, 4, 1).ground = 2;
        if (change)
            change(board);
        const std::vector<uint8_t> elements = DataBuilder::BuildElementFile(DataBuilder::SolidElements(
            kGroundColours,
            {{80, 60, kColourA}, {80, 60, kColourB}, {80, 60, kColourC}, {40, 110, kTall}, {80, 45, kColourC}}));
        WriteBoard(1, board, &elements);
        Start();
        std::string error;
        map = Open(1, &error);
        ASSERT_NE(map, nullptr) << error;
    }
    uint16_t Native(uint16_t fileColour) const { return FileToNative(fileColour); }
    // The background must equal a fresh drawing at the current view.
    void ExpectFreshBackground()
    {
        const std::vector<uint16_t> scrolled = Pixels(map->GetBackground());
        map->Redraw(0);
        const std::vector<uint16_t> fresh = Pixels(map->GetBackground());
        ASSERT_EQ(scrolled.size(), fresh.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < fresh.size(); ++i)
            if (scrolled[i] != fresh[i] && differ++ == 0)
                first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % 640 << ", " << first / 640;
    }
    bool WholeScreenInvalidated() const
    {
        for (const auto& r : sInvalidated)
            if (r == std::array<int32_t, 4>{0, 0, 640, 480})
                return true;
        return false;
    }

    std::unique_ptr<MAPOBJ> map;
    static inline std::vector<std::array<int32_t, 4>> sInvalidated;
};

TEST_P(MapDrawTest, CellsBuildingsAndOverlaysStandWhereTheProjectionPutsThem)
{
    Build([](BoardFile& b) {
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x)
                b.At(x, y).flags &= static_cast<uint8_t>(~TILE_KIND_MASK);
        b.At(8, 6).flags |= TILEKIND_FRONTBUILDING;
        b.At(8, 6).tag = 0;
    });
    map->SetViewOrigin(2, 1);
    map->SetOverlay(9, 3, 0, 1);  // overlay picture 3
    ASSERT_EQ(map->Redraw(1), 1);
    EXPECT_TRUE(WholeScreenInvalidated());
    IMAGE* bg = map->GetBackground();
    const std::vector<uint16_t> pixels = Pixels(bg);
    auto at = [&](int32_t x, int32_t y) { return pixels.at(static_cast<size_t>(y) * 640 + x); };

    for (auto [x, y] : {std::array<int32_t, 2>{5, 3}, {9, 4}, {3, 2}, {10, 8}}) {
        int32_t sx, sy;
        map->Project(x, y, 0, &sx, &sy);
        EXPECT_EQ(sx, ((x - y) - 1) * 40 - 40);
        EXPECT_EQ(sy, ((x + y) - 3) * 20 - 20);
        EXPECT_EQ(at(sx + 40, sy + 30), Native(kGroundColours[(x + 2 * y) % 6])) << x << " " << y;
    }
    // The overlay stands over its cell's ground.
    int32_t ox, oy;
    map->Project(9, 3, 0, &ox, &oy);
    EXPECT_NE(at(ox + 40, oy + 20), Native(kGroundColours[(9 + 6) % 6]));
    // A layer-1 cell is drawn a step higher.
    int32_t lx, ly;
    map->Project(4, 4, 1, &lx, &ly);
    int32_t gx, gy;
    map->Project(4, 4, 0, &gx, &gy);
    EXPECT_EQ(ly, gy - 20);
    EXPECT_EQ(lx, gx);
    // The building's foot sits on its cell's foot: 60 rows, bottom at the
    // ground picture's bottom.
    int32_t bx, by;
    map->Project(8, 6, 0, &bx, &by);
    EXPECT_EQ(at(bx + 40, by + 39), Native(kColourA));
    EXPECT_EQ(at(bx + 40, by - 20), Native(kColourA));
    EXPECT_NE(at(bx + 40, by - 21), Native(kColourA));

    map->SetActive(0);
    EXPECT_EQ(map->Redraw(1), 0);
    map->SetActive(1);
    map->ClearAllOverlays();
    EXPECT_EQ(map->GetTile(9, 3, 0)->Overlay(), kNoOverlay);
}

TEST_P(MapDrawTest, BuildingsInFrontOfAFigureAreRedrawnInsideItsRectangle)
{
    // Figure on (5, 5); buildings at (6, 6), (6, 4) and (4, 5).
    Build([](BoardFile& b) {
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x)
                b.At(x, y).flags &= static_cast<uint8_t>(~TILE_KIND_MASK);
        const std::array<std::array<int, 3>, 3> buildings = {{{6, 6, 0}, {6, 4, 1}, {4, 5, 2}}};
        for (auto [x, y, picture] : buildings) {
            b.At(x, y).flags |= TILEKIND_FRONTBUILDING;
            b.At(x, y).tag = static_cast<uint16_t>(picture);
        }
    });
    map->SetViewOrigin(-3, 0);
    auto centre = [&](int32_t x, int32_t y) {
        int32_t sx, sy;
        map->Project(x, y, 0, &sx, &sy);
        return std::array<int32_t, 2>{sx + 40, sy + 10};
    };
    struct Case {
        int32_t facing;
        std::array<int32_t, 4> rect;  // x, y, w, h
        bool a, aLeft, b, c;           // which buildings show (aLeft: just left of a's centre)
    };
    const auto a = centre(6, 6);
    const Case cases[] = {
        {0, {0, 0, 640, 480}, true, true, true, false},
        {3, {0, 0, 640, 480}, true, true, false, false},  // the figure counts as standing on (6, 5)
        {1, {0, 0, 640, 480}, true, true, false, false},  // (6, 4) lies behind the rows looked at
        {0, {0, 0, a[0], 480}, false, true, false, false},  // the rectangle ends at (6, 6)'s centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        IMAGE* canvas = CreateImage(640, 480, 0);
        ASSERT_NE(canvas, nullptr);
        map->DrawBuildingsInFront(5, 5, c.facing, c.rect[0], c.rect[1], c.rect[2], c.rect[3], canvas);
        const std::vector<uint16_t> pixels = Pixels(canvas);
        auto at = [&](std::array<int32_t, 2> p) { return pixels.at(static_cast<size_t>(p[1]) * 640 + p[0]); };
        EXPECT_EQ(at(a) == Native(kColourA), c.a);
        EXPECT_EQ(at({a[0] - 1, a[1]}) == Native(kColourA), c.aLeft);
        EXPECT_EQ(at(centre(6, 4)) == Native(kColourB), c.b);
        EXPECT_EQ(at(centre(4, 5)) == Native(kColourC), c.c);
        EXPECT_EQ(canvas->clip.width, 640);
        FreeImage(canvas);
    }
}

TEST_P(MapDrawTest, CellStepsStopAtTheirDiamondLimits)
{
    Build();
    MAPAREA area{};
    map->GetArea(0, &area);
    const int32_t s0 = area.x0 + area.y0, s1 = area.x1 + area.y1, d0 = area.x0 - area.y0, d1 = area.x1 - area.y1;
    struct Case {
        const char* name;
        int (MAPOBJ::*step)();
        bool bySum;        // the limit is on ox + oy, else on ox - oy
        int32_t lastSum;   // the last value that still scrolls
        int32_t beyond;    // the first that does not
        int32_t moveX, moveY;
    };
    const Case cases[] = {
        {"up", &MAPOBJ::ScrollUp, true, s0 + 2, s0 + 1, -1, -1},
        {"down", &MAPOBJ::ScrollDown, true, s1 - 27, s1 - 26, 1, 1},
        {"left", &MAPOBJ::ScrollLeft, false, d0 + 2, d0 + 1, -1, 1},
        {"right", &MAPOBJ::ScrollRight, false, d1 - 19, d1 - 18, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t value : {c.lastSum, c.beyond}) {
            // The other coordinate is chosen near the middle with the same parity.
            const int32_t other = c.bySum ? (value % 2 == 0 ? 0 : 1) : (value % 2 == 0 ? 28 : 29);
            const int32_t sum = c.bySum ? value : other, diff = c.bySum ? other : value;
            map->SetViewOrigin((sum + diff) / 2, (sum - diff) / 2);
            map->Redraw(0);
            sInvalidated.clear();
            const int expected = value == c.lastSum ? 1 : 0;
            EXPECT_EQ((map.get()->*c.step)(), expected);
            int32_t ox, oy;
            map->GetViewOrigin(&ox, &oy);
            EXPECT_EQ(ox, (sum + diff) / 2 + expected * c.moveX);
            EXPECT_EQ(oy, (sum - diff) / 2 + expected * c.moveY);
            EXPECT_EQ(WholeScreenInvalidated(), expected == 1);
            ExpectFreshBackground();
        }
    }
}

TEST_P(MapDrawTest, PixelScrollingMovesTheBackgroundByTheWholeDistance)
{
    Build();
    struct Case {
        int32_t dx, dy;
        int32_t moveX, moveY;
        int32_t restX, restY;
    };
    const Case cases[] = {
        {45, 25, 1, 0, 5, 5},     {0, -25, 0, 0, 0, -5},  {-45, -25, -1, 0, -5, -5}, {-41, 21, 0, 1, -1, 1},
        {41, -21, 0, -1, 1, -1},  {7, 3, 0, 0, 7, 3},     {39, 19, 0, 0, 39, 19},    {0, 0, 0, 0, 0, 0},
    };
    map->SetViewOrigin(10, 8);
    map->Redraw(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        int32_t ox, oy, px, py;
        map->GetViewOrigin(&ox, &oy);
        sInvalidated.clear();
        int32_t dx = c.dx, dy = c.dy;
        map->ScrollPixels(&dx, &dy);
        EXPECT_EQ(dx, c.restX);
        EXPECT_EQ(dy, c.restY);
        int32_t nx, ny;
        map->GetViewOrigin(&nx, &ny);
        EXPECT_EQ(nx - ox, c.moveX);
        EXPECT_EQ(ny - oy, c.moveY);
        map->GetScrollOffset(&px, &py);
        EXPECT_EQ(px, -c.restX);
        EXPECT_EQ(py, -c.restY);
        ExpectFreshBackground();
    }
    // The example: (45, 25) from a whole cell moves the origin's x by one
    // and leaves the offset at (-5, -5).
    map->SetViewOrigin(10, 8);
    map->Redraw(0);
    sInvalidated.clear();
    int32_t dx = 45, dy = 25;
    map->ScrollPixels(&dx, &dy);
    int32_t ox, oy, px, py;
    map->GetViewOrigin(&ox, &oy);
    map->GetScrollOffset(&px, &py);
    EXPECT_EQ(ox, 11);
    EXPECT_EQ(oy, 8);
    EXPECT_EQ(px, -5);
    EXPECT_EQ(py, -5);
    EXPECT_TRUE(WholeScreenInvalidated());
    ExpectFreshBackground();
}

TEST_P(MapDrawTest, APartialCellShiftFollowsAMoveOfTheOrigin)
{
    Build();
    struct Case {
        int32_t offsetDx, offsetDy;  // made with ScrollPixels from a whole cell
        int32_t moveX, moveY;        // then the origin moves one cell
    };
    // The offset's signs are those a figure walking that way leaves behind.
    for (const Case& c : {Case{5, 5, 1, 0}, Case{-5, 5, 0, 1}, Case{-5, -5, -1, 0}, Case{5, -5, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.moveX << ", " << c.moveY);
        map->SetViewOrigin(10, 8);
        map->Redraw(0);
        int32_t dx = c.offsetDx, dy = c.offsetDy;
        map->ScrollPixels(&dx, &dy);
        int32_t sx, sy;
        map->GetScrollOffset(&sx, &sy);
        map->SetViewOrigin(10 + c.moveX, 8 + c.moveY);
        map->BlitScrolled(sx, sy);
        ExpectFreshBackground();
    }
}

INSTANTIATE_TEST_SUITE_P(Rgb565, MapDrawTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
