// The meeting with the heroine: the backdrop by the site beside the
// meeting cell (each kind of site, its levels and kinds, and none), the
// heroine's sprite, and her one line before the panel closes.
#include <gtest/gtest.h>

#include "Panels/LocationPanel.h"
#include "Panels/ReportPanelFixture.h"

namespace {

using ReportPanelSupport::DrawFor;
using ReportPanelSupport::Draws;

// A road cell of column x meets beside the site of row 2 set up there.
struct MEETINGCASE {
    const char* what;
    uint32_t code;
    int32_t tileClass;
    uint32_t type, level, kind;
    int32_t backdrop;  // -1: the second random draw (beside no site, or a plain site)
};

const MEETINGCASE kMeetingCases[] = {
    {"no site", 0, 0, 0, 0, 0, -2},
    {"a plain site", 500, 0, 0, 0, 0, -1},
    {"the mini-game hall", 0, 4, 0, 0, 0, 23},
    {"a shop", 0, 5, 0, 0, 0, 26},
    {"a bank", 0, 6, 0, 0, 0, 24},
    {"a landmark", 0, 15, 0, 0, 0, -1},
    {"an office at level 0", 500, 0, 7, 0, 0, 30},
    {"an office at level 2", 500, 0, 7, 2, 0, 32},
    {"an office above level 2", 500, 0, 7, 3, 0, -3},
    {"a hall at level 0", 500, 0, 8, 0, 0, 27},
    {"a hall at level 1", 500, 0, 8, 1, 0, 28},
    {"a hall at level 2", 500, 0, 8, 2, 0, 29},
    {"a thunder tower", 500, 0, 9, 0, 0, 25},
    {"a storm mast", 500, 0, 10, 0, 0, 25},
    {"a lightning spire", 500, 0, 11, 0, 0, 25},
    {"a house of kind 1", 500, 0, 12, 0, 1, 39},
    {"a house of kind 4", 500, 0, 12, 0, 4, 42},
    {"a house of kind 6", 500, 0, 12, 2, 6, 44},
    {"a house of kind 7", 500, 0, 12, 0, 7, -3},
    {"a house without a kind", 500, 0, 12, 0, 0, -3},
};
constexpr int kMeetingCaseCount = static_cast<int>(std::size(kMeetingCases));

class LocationPanelTest : public ReportPanelSupport::ReportPanelFixture {
protected:
    LocationPanelTest()
    {
        for (int i = 0; i < kMeetingCaseCount; ++i)
            sites.push_back({i, kMeetingCases[i].code, kMeetingCases[i].tileClass});
    }
};

TEST_F(LocationPanelTest, TheBackdropFitsTheSiteBesideTheMeeting)
{
    for (int i = 0; i < kMeetingCaseCount; ++i) {
        const MEETINGCASE& c = kMeetingCases[i];
        MAPCELL* site = gMap->GetCell(i, ReportPanelSupport::kSiteRow);
        site->type = c.type;
        site->level = c.level;
        site->kinds[0] = c.kind;
        // The first random backdrop, a second one for row 0, the line.
        Draws() = {DrawFor(6, 1), DrawFor(6, 4), DrawFor(5, 3)};
        LOCATIONPANELOBJ panel(static_cast<uint32_t>(i), ReportPanelSupport::kRoadRow);
        ASSERT_EQ(panel.Open(gPlayers[0]), 1);
        // -1 the second draw, -2 no site at all (so no second draw), -3 a
        // level or kind outside the table: the first draw stays.
        const int32_t want = c.backdrop >= 0 ? c.backdrop : c.backdrop == -1 ? 37 : 34;
        EXPECT_EQ(panel.GetBackdrop(), want) << c.what;
        EXPECT_EQ(panel.GetHeroineSprite(), 45) << c.what;
        ASSERT_NE(panel.GetSprite(0), nullptr);
        EXPECT_EQ(panel.GetSprite(0)->GetSequenceId(), want) << c.what;
        EXPECT_GT(panel.GetSprite(0)->GetFrameCount(), 0u) << c.what;
        EXPECT_EQ(panel.GetSprite(1)->GetSequenceId(), 45);
        EXPECT_EQ(panel.GetPicture()->y, kPanelGoneY);
        panel.Close();
        site->type = site->level = site->kinds[0] = 0;
    }
}

TEST_F(LocationPanelTest, TheHeroineSaysOneOfHerLinesAndThePanelCloses)
{
    for (uint32_t n = 0; n < 4; ++n) {
        gHeroine->heroineNumber = n;
        // Beside the bank: no second draw; then line 754 + 2.
        Draws() = {DrawFor(6, 0), DrawFor(5, 2)};
        LOCATIONPANELOBJ panel(4, ReportPanelSupport::kRoadRow);
        panel.Open(gPlayers[0]);
        EXPECT_EQ(LOCATIONPANELOBJ::GetHeroinePicture(), static_cast<int32_t>(n));
        EXPECT_EQ(panel.GetHeroineSprite(), 45 + static_cast<int32_t>(n));
        const int windowsBefore = pad.Windows();
        int calls = 0;
        while (panel.Run() == 0 && ++calls < 200) {
        }
        EXPECT_LT(calls, 200);
        // One window, answered, and both draws taken.
        EXPECT_EQ(pad.Windows(), windowsBefore + 1);
        EXPECT_TRUE(Draws().empty());
        panel.Close();
    }
    // Without a heroine of 0-3 no heroine stands in the scene.
    gHeroine->heroineNumber = 9;
    LOCATIONPANELOBJ panel(4, ReportPanelSupport::kRoadRow);
    panel.Open(gPlayers[0]);
    EXPECT_EQ(LOCATIONPANELOBJ::GetHeroinePicture(), -1);
    EXPECT_EQ(panel.GetSprite(1), nullptr);
    panel.Close();
}

} // namespace
