// The road searches of a walking figure on a crossing of two roads: the
// directions open at a step and the end cells of a dice total, with the
// kept-clear area 3 over the crossing's upper arm.
#include <gtest/gtest.h>

#include "Players/BoardFixture.h"
#include "Players/OwnedCells.h"

namespace {

class RoadSearchTest : public TestSupport::BoardFixture {
protected:
    void Town()
    {
        DataBuilder::BoardFile board = Roads({
            "....#....",  // 0
            "....#....",  // 1
            "#########",  // 2
            "....#....",  // 3
            "....#....",  // 4
        });
        board.setup.area[3] = MAPAREA{4, 0, 0, 4, 1, 0};
        Build(board);
    }
    struct End {
        float x, y;
        uint32_t direction;
        bool operator==(const End&) const = default;
    };
    std::vector<End> Ends(float x, float y, uint32_t d, int32_t steps, float speed, float stepValue)
    {
        LISTOBJ list;
        const int32_t n = walker().FindDestinations(x, y, d, steps, speed, stepValue, &list);
        std::vector<End> out;
        for (LISTNODE* node = list.head; node != nullptr; node = node->next) {
            const auto* a = static_cast<AREANODE*>(node);
            out.push_back({a->x, a->y, a->direction});
        }
        EXPECT_EQ(n, static_cast<int32_t>(out.size()));
        FreeAreaList(&list);
        return out;
    }
    PLAYEROBJ& walker() { return *players[0]; }
};

TEST_P(RoadSearchTest, OpenDirectionsAtJunctionsDeadEndsAndHalfCells)
{
    Town();
    struct Case {
        float x, y;
        uint32_t d;
        float speed, stepValue;
        bool restrained;
        uint32_t open;
    } const cases[] = {
        // The crossing from the left: on, and down; up leads into area 3.
        {4, 2, 3, 1.0f, 1.0f, false, 8 | 2},
        {4, 2, 3, 1.0f, 1.0f, true, 8 | 2 | 1},
        // Just turned: straight on only.
        {4, 2, 3, 1.0f, 0.5f, false, 8},
        {4, 2, 3, 1.0f, 0.0f, true, 8},
        // Straight on into the area stays open.
        {4, 2, 0, 1.0f, 1.0f, false, 1 | 4 | 8},
        // A T seen from its foot (coming up the lower arm is a crossing
        // too; the arm's own cells go only on).
        {4, 4, 0, 1.0f, 1.0f, false, 1},
        // Dead end at the board's edge: nothing, never straight back.
        {8, 2, 3, 1.0f, 1.0f, false, 0},
        // A small figure on a half cell goes straight on only.
        {4.5f, 2, 3, 0.5f, 1.0f, true, 8},
        {4, 2.5f, 1, 0.5f, 1.0f, true, 2},
        // On a whole cell it has the branches.
        {4, 2, 3, 0.5f, 1.0f, true, 8 | 2 | 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " d" << c.d << " s" << c.stepValue);
        if (c.restrained)
            walker().SetFlags(PSF_RESTRAINED);
        else
            walker().ClearFlags(PSF_RESTRAINED);
        EXPECT_EQ(walker().GetOpenDirections(c.x, c.y, c.d, c.speed, c.stepValue), c.open);
    }
}

TEST_P(RoadSearchTest, EndCellsOfATotalOncePerRouteInTheBranchOrder)
{
    Town();
    using V = std::vector<End>;
    EXPECT_EQ(Ends(0, 2, 3, 3, 1.0f, 1.0f), (V{{3, 2, 3}}));
    // At the crossing: up (into area 3, not offered), down, on.
    EXPECT_EQ(Ends(0, 2, 3, 5, 1.0f, 1.0f), (V{{4, 3, 1}, {5, 2, 3}}));
    walker().SetFlags(PSF_RESTRAINED);
    EXPECT_EQ(Ends(0, 2, 3, 5, 1.0f, 1.0f), (V{{4, 1, 0}, {4, 3, 1}, {5, 2, 3}}));
    // Just turned: no turn at the next step.
    // One straight step later it may turn again.
    EXPECT_EQ(Ends(3, 2, 3, 2, 1.0f, 0.0f), (V{{4, 1, 0}, {4, 3, 1}, {5, 2, 3}}));
    EXPECT_EQ(Ends(4, 2, 3, 1, 1.0f, 0.0f), (V{{5, 2, 3}}));
    // A dead end: reached exactly, or not at all.
    EXPECT_EQ(Ends(6, 2, 3, 2, 1.0f, 1.0f), (V{{8, 2, 3}}));
    EXPECT_EQ(Ends(6, 2, 3, 3, 1.0f, 1.0f), V{});
    // Half cells: from a half cell only straight on; from a whole one the
    // branches by half steps.
    EXPECT_EQ(Ends(4.5f, 2, 3, 1, 0.5f, 1.0f), (V{{5, 2, 3}}));
    EXPECT_EQ(Ends(4, 2, 3, 1, 0.5f, 1.0f), (V{{4, 1.5f, 0}, {4, 2.5f, 1}, {4.5f, 2, 3}}));
    // Nothing starts inside area 3 without the flag.
    walker().ClearFlags(PSF_RESTRAINED);
    EXPECT_EQ(Ends(4, 1, 1, 1, 1.0f, 1.0f), V{});
}

INSTANTIATE_TEST_SUITE_P(Rgb565, RoadSearchTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
