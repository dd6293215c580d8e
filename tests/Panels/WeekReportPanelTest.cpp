// The week report: the house survey's grades, the plots' income by level
// and profile flag, the bonuses by profile choice, a skip at any frame
// paying what the whole report pays, nothing owned, a computer player's
// report advancing by itself, the end after the last active player, and
// the tables beyond 15 houses and 199 plots and land values near 2^32;
// the page's lines read over any board.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GameSupport/Image.h"
#include "Panels/PanelPictures.h"
#include "Panels/ReportPanelFixture.h"
#include "Panels/ReportParts.h"
#include "Panels/WeekReportPanel.h"
#include "Players/Money.h"
#include "Support/ColourContrast.h"

namespace {

constexpr int32_t kReportRow = ReportPanelSupport::kPlotRow;

class WeekReportPanelTest : public ReportPanelSupport::ReportPanelFixture {
protected:
    void SetUp() override
    {
        ReportPanelFixture::SetUp();
        for (PLAYEROBJ* p : gPlayers)
            p->SetController(&keys);
    }
    void TearDown() override
    {
        SetMoneyObserver(nullptr, nullptr);
        CloseAndDelete(panel);
        ReportPanelFixture::TearDown();
    }
    WEEKREPORTPANELOBJ& OpenFor(uint32_t seat)
    {
        panel = std::make_unique<WEEKREPORTPANELOBJ>();
        EXPECT_EQ(panel->Open(gPlayers[seat]), 1);
        keys.Release();
        return *panel;
    }
    // Frames of the report's Process (the base's run is the panels'
    // common part): a new press of button 1 in the frames listed. The
    // frames run; -1 when the report did not end within limit.
    int Run(const std::vector<int>& pressAt, int limit)
    {
        for (int frame = 0; frame < limit; ++frame) {
            const bool press = std::find(pressAt.begin(), pressAt.end(), frame) != pressAt.end();
            if (press)
                keys.PressButton1();
            else
                keys.Release();
            if (panel->Process() != 0) {
                keys.Release();
                return frame;
            }
        }
        keys.Release();
        return -1;
    }
    // Frames until the shown player's report is settled.
    int UntilComplete(int limit = 2000)
    {
        keys.Release();
        for (int frame = 0; frame < limit; ++frame) {
            if (panel->IsComplete() != 0)
                return frame;
            panel->Process();
        }
        return -1;
    }
    // Seat 0's lots: offices at each level, houses of the four kinds of
    // plot in the survey's table.
    static void OwnSome()
    {
        for (uint32_t level = 0; level < 3; ++level)
            Own(0, static_cast<int32_t>(level), kReportRow, 7, level);
        Own(0, 3, kReportRow, 7, 1);
        Own(0, 4, kReportRow, 12, 2, 2, 2, 2);
        Own(0, 5, kReportRow, 12, 2, 2, 3, 2);
        Own(0, 6, kReportRow, 12, 1, 1, 1, 0);
        Own(0, 7, kReportRow, 12, 2, 0, 4, 4);
        Own(0, 8, kReportRow, 8, 2);
    }
    static std::vector<int32_t> Attributes(uint32_t seat)
    {
        return std::vector<int32_t>(gPlayers[seat]->attributes, gPlayers[seat]->attributes + kAttributeCount);
    }

    TestSupport::TestController keys;
    std::unique_ptr<WEEKREPORTPANELOBJ> panel;
};

TEST_F(WeekReportPanelTest, TheSurveyGradesHousesByRunsOfKinds)
{
    const struct {
        uint32_t level, a, b, c;
        std::vector<std::vector<uint32_t>> want;  // by kind index 0-5
    } cases[] = {
        {2, 2, 2, 2, {{}, {3}, {}, {}, {}, {}}},
        {2, 2, 3, 2, {{}, {1, 1}, {1}, {}, {}, {}}},
        {1, 1, 1, 0, {{2}, {}, {}, {}, {}, {}}},
        {2, 0, 4, 4, {{}, {}, {}, {2}, {}, {}}},
        {2, 5, 6, 6, {{}, {}, {}, {}, {1}, {2}}},
        {2, 6, 6, 5, {{}, {}, {}, {}, {1}, {2}}},
        {0, 3, 3, 3, {{}, {}, {1}, {}, {}, {}}},  // only level 0 stands
        {1, 3, 3, 3, {{}, {}, {2}, {}, {}, {}}},
        {3, 2, 2, 2, {{}, {}, {}, {}, {}, {}}},   // above level 2: no house
        {2, 7, 7, 7, {{}, {}, {}, {}, {}, {}}},   // kinds outside 1-6: none
        {2, 7, 1, 1, {{2}, {}, {}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        Own(1, 1, kReportRow, 12, c.level, c.a, c.b, c.c);
        WEEKREPORTPANELOBJ p;
        p.Open(gPlayers[0]);
        for (uint32_t k = 0; k < 6; ++k)
            EXPECT_EQ(p.GetHouses(1, k), c.want[k]) << c.level << ": " << c.a << c.b << c.c << " kind " << k;
        p.Close();
        gPlayers[1]->RemoveOwnedCell(1, kReportRow);
    }
    EXPECT_EQ(GetKindIndex(0), -1);
    EXPECT_EQ(GetKindIndex(1), 0);
    EXPECT_EQ(GetKindIndex(6), 5);
    EXPECT_EQ(GetKindIndex(7), -1);
}

TEST_F(WeekReportPanelTest, IncomeByLevelAndTheProfileFlag)
{
    const struct {
        uint32_t level;
        uint32_t flag;
        float bank;
    } cases[] = {{0, 0, 5000.0f}, {1, 0, 11250.0f}, {2, 0, 25312.5f}, {0, 1, 10000.0f}, {2, 1, 50625.0f}};
    for (const auto& c : cases) {
        gPlayers[0]->bank = 100.0f;
        gPlayers[0]->traitFlags[0] = c.flag;
        Own(0, 1, kReportRow, 7, c.level);
        OpenFor(0);
        ASSERT_GE(UntilComplete(), 0);
        EXPECT_FLOAT_EQ(gPlayers[0]->bank, 100.0f + c.bank) << c.level << " " << c.flag;
        CloseAndDelete(panel);
        gPlayers[0]->RemoveOwnedCell(1, kReportRow);
    }
}

TEST_F(WeekReportPanelTest, BonusesByProfileChoice)
{
    const struct {
        uint32_t choice;
        int32_t gain;  // one house of three levels: 50.625, 12.6563, 25.3125
    } cases[] = {{1, 50}, {2, 12}, {0, 25}, {3, 25}};
    for (const auto& c : cases) {
        gPlayers[0]->attributes[2] = 100;
        gPlayers[0]->traitValues[2] = c.choice;
        Own(0, 1, kReportRow, 12, 2, 3, 3, 3);
        OpenFor(0);
        ASSERT_GE(UntilComplete(), 0);
        EXPECT_EQ(gPlayers[0]->attributes[2], 100 + c.gain) << c.choice;
        EXPECT_FLOAT_EQ(panel->GetBonuses()[2], HouseGradeValue(3, c.choice));
        CloseAndDelete(panel);
        gPlayers[0]->RemoveOwnedCell(1, kReportRow);
    }
}

TEST_F(WeekReportPanelTest, ASkipAtAnyFramePaysWhatTheWholeReportPays)
{
    OwnSome();
    gPlayers[0]->bank = 50.0f;
    OpenFor(0);
    const int frames = UntilComplete();
    ASSERT_GT(frames, 20);
    const float bank = gPlayers[0]->bank;
    const std::vector<int32_t> attributes = Attributes(0);
    EXPECT_FLOAT_EQ(bank, 50.0f + 5000.0f + 11250.0f * 2 + 25312.5f);
    EXPECT_NE(attributes, std::vector<int32_t>(kAttributeCount, 0));
    CloseAndDelete(panel);
    // Pressed in any frame, up to the one after the report settled by
    // itself: paid once, the same.
    for (int skipAt = 0; skipAt <= frames + 1; ++skipAt) {
        gPlayers[0]->bank = 50.0f;
        for (int a = 0; a < kAttributeCount; ++a)
            gPlayers[0]->attributes[a] = 0;
        OpenFor(0);
        Run({skipAt}, skipAt + 2);
        ASSERT_GE(UntilComplete(), 0) << skipAt;
        // More presses change nothing of seat 0 (the others are next).
        EXPECT_FLOAT_EQ(gPlayers[0]->bank, bank) << skipAt;
        EXPECT_EQ(Attributes(0), attributes) << skipAt;
        CloseAndDelete(panel);
    }
}

TEST_F(WeekReportPanelTest, ThePagesFrameIsDrawnAgainOnlyWhereSomethingDrewOverIt)
{
    OwnSome();
    OpenFor(0);
    for (int frame = 0; frame < 3; ++frame)
        panel->Process();
    ASSERT_EQ(panel->GetStep(), REPORT_INCOME);
    IMAGE* picture = panel->GetPicture();
    const uint16_t clear = PixelAt(picture, 639, 479);
    // The first attribute's name, left of its value.
    const int x = 64, y = 81, w = 56, h = 16;
    const std::vector<uint16_t> name = Pixels(picture, x, y, w, h);
    ASSERT_TRUE(std::any_of(name.begin(), name.end(), [clear](uint16_t p) { return p != clear; }));
    // Read through a lock, which may have written anything: drawn again.
    panel->DrawPageFrame();
    SURFACECHANGES drawn;
    drawn.Watch(picture);
    panel->DrawPageFrame();
    EXPECT_TRUE(drawn.Rects().empty());
    EXPECT_FALSE(drawn.Whole());
    // A block over the name: the frame is drawn again, the name's ink over
    // the block.
    IMAGE* block = CreateImage(w, h, 0x001F);
    const uint16_t blockColour = PixelAt(block, 0, 0);
    DrawPictureAt(block, picture, x, y);
    FreeImage(block);
    drawn.Clear();
    panel->DrawPageFrame();
    EXPECT_FALSE(drawn.Rects().empty());
    std::vector<uint16_t> want = name;
    for (uint16_t& p : want)
        p = p != clear ? p : blockColour;
    EXPECT_EQ(Pixels(picture, x, y, w, h), want);
}

// The page's lines over a board of any colour, the report settled and
// shown: what stands round each line's ink and shadow in the shown frame
// reads against the ink at 4.5:1 or better.
TEST_F(WeekReportPanelTest, ThePagesLinesReadOverAnyBoard)
{
    OwnSome();
    const uint16_t ink = FileToNative(kReportTextColour);
    const TestSupport::FrameRgb inkRgb = TestSupport::NativeRgb(ink);
    // The attributes' names, the offices' line and the house kinds' names,
    // left of the values beside them.
    std::vector<std::pair<int, int>> places;
    for (int y : {29, 47, 65, 83, 101, 119})
        places.push_back({64, y + 52});
    places.push_back({64, 214});
    for (int y : {190, 218, 246, 274, 302, 330})
        places.push_back({66, y + 51});
    for (uint16_t board : {uint16_t{0x7FFF}, uint16_t{0}, uint16_t{0x3DEF}, uint16_t{0x21DE}, uint16_t{0x03E0}}) {
        SCOPED_TRACE("board colour " + std::to_string(board));
        FillImage(gCanvas, board);
        OpenFor(0);
        for (int frame = 0; frame < 200 && panel->GetRunState() != 3; ++frame)
            panel->Run();
        ASSERT_EQ(panel->GetRunState(), 3);
        // The heading is drawn, then a press settles the report at once.
        panel->Run();
        keys.PressButton1();
        panel->Run();
        keys.Release();
        panel->Run();
        ASSERT_EQ(panel->IsComplete(), 1u);
        gScreen->Present();
        IMAGE* shown = gScreen->GetBackBuffer();
        int inked = 0;
        for (const auto& [x, y] : places) {
            int unreadable = 0;
            for (uint16_t p : Pixels(shown, x, y - 1, 54, 18)) {
                inked += p == ink ? 1 : 0;
                if (p == ink || p == 0)
                    continue;
                unreadable += TestSupport::ContrastRatio(inkRgb, TestSupport::NativeRgb(p)) < 4.5 ? 1 : 0;
            }
            EXPECT_EQ(unreadable, 0) << "the line at (" << x << ", " << y << ")";
        }
        EXPECT_GT(inked, 0);
        CloseAndDelete(panel);
    }
}

TEST_F(WeekReportPanelTest, NothingOwnedPaysNothingAndRaisesNothing)
{
    gPlayers[0]->bank = 77.0f;
    for (int32_t& a : gPlayers[0]->attributes)
        a = 0;
    gPlayers[0]->attributes[4] = 12;
    OpenFor(0);
    ASSERT_GE(UntilComplete(), 0);
    EXPECT_FLOAT_EQ(gPlayers[0]->bank, 77.0f);
    EXPECT_EQ(Attributes(0), std::vector<int32_t>({0, 0, 0, 0, 12, 0}));
}

TEST_F(WeekReportPanelTest, AHeldButtonDoesNotAdvance)
{
    OwnSome();
    gPlayers[0]->bank = 0.0f;
    OpenFor(0);
    keys.Set(0, 0, BUTTON_1, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(panel->Process(), 0);
    EXPECT_EQ(panel->IsComplete(), 0u);
    EXPECT_EQ(panel->GetStep(), REPORT_INCOME);
    EXPECT_FLOAT_EQ(gPlayers[0]->bank, 0.0f);
}

TEST_F(WeekReportPanelTest, AComputerPlayersReportAdvancesByItself)
{
    for (PLAYEROBJ* p : gPlayers)
        p->controlType = CONTROL_COMPUTER;
    gPlayers[2]->SetFlags(PSF_INACTIVE);
    OpenFor(0);
    // Seat 0's report stands until its 100th frame, then seat 1's (seat 2
    // is out of play), then seat 3's, then the end.
    for (int frame = 1; frame < 100; ++frame)
        ASSERT_EQ(panel->Process(), 0);
    EXPECT_EQ(panel->IsComplete(), 1u);
    EXPECT_EQ(panel->GetShownPlayer(), 0u);
    ASSERT_EQ(panel->Process(), 0);
    EXPECT_EQ(panel->GetShownPlayer(), 1u);
    EXPECT_EQ(Run({}, 500), 199);
    EXPECT_EQ(panel->GetShownPlayer(), 3u);
    // A computer's report is skipped in its 100th frame when it is not
    // done by then.
    for (int32_t i = 0; i < 120; ++i)
        Own(0, i % ReportPanelSupport::kBoardWidth, kReportRow, 7, 0);
    panel->Close();
    OpenFor(0);
    for (int frame = 1; frame < 100; ++frame)
        ASSERT_EQ(panel->Process(), 0);
    EXPECT_EQ(panel->IsComplete(), 0u);
    panel->Process();
    EXPECT_EQ(panel->IsComplete(), 1u);
}

TEST_F(WeekReportPanelTest, AComputerAfterAHumanWaitsItsOwnFrames)
{
    gPlayers[1]->controlType = CONTROL_COMPUTER;
    for (int32_t i = 0; i < 120; ++i)
        Own(1, i % ReportPanelSupport::kBoardWidth, kReportRow, 7, 0);
    OpenFor(0);
    // Seat 0 (human) reads his report a long while, then goes on: seat 1's
    // report counts, and is skipped only in its own 100th frame.
    EXPECT_EQ(Run({}, 300), -1);
    EXPECT_EQ(panel->IsComplete(), 1u);
    Run({0}, 1);
    ASSERT_EQ(panel->GetShownPlayer(), 1u);
    for (int frame = 1; frame < 100; ++frame)
        ASSERT_EQ(panel->Process(), 0);
    EXPECT_EQ(panel->IsComplete(), 0u);
    panel->Process();
    EXPECT_EQ(panel->IsComplete(), 1u);
    EXPECT_EQ(panel->GetShownPlayer(), 1u);
}

TEST_F(WeekReportPanelTest, TheLastActivePlayersReportEndsItAtTheNextPress)
{
    gPlayers[2]->SetFlags(PSF_INACTIVE);
    gPlayers[3]->SetFlags(PSF_INACTIVE);
    OpenFor(1);
    ASSERT_GE(UntilComplete(), 0);
    EXPECT_EQ(Run({3}, 10), 3);
    // The closing plays the report's opening of the seat backwards.
    ASSERT_NE(panel->GetSprite(0), nullptr);
    EXPECT_EQ(panel->GetSprite(0)->GetSequenceId(), kReportOpening + 1);
    EXPECT_EQ(gScreen->GetSlotFlags(kReportOverlaySlot) & SLOT_SHOWN, 0);
}

TEST_F(WeekReportPanelTest, ManyHousesAndPlotsAllCount)
{
    // 20 houses of one kind and 250 offices of level 0 (the design's tables
    // held 15 and 199).
    for (int32_t i = 0; i < 20; ++i)
        Own(0, i, kReportRow, 12, 0, 1);
    for (int32_t i = 0; i < 250; ++i)
        Own(0, i % ReportPanelSupport::kBoardWidth, kReportRow, 7, 0);
    gPlayers[0]->traitValues[0] = 1;
    gPlayers[0]->bank = 0.0f;
    gPlayers[0]->attributes[0] = 0;
    OpenFor(0);
    EXPECT_EQ(panel->GetHouses(0, 0).size(), 20u);
    Run({5}, 6);
    ASSERT_GE(UntilComplete(), 0);
    EXPECT_FLOAT_EQ(gPlayers[0]->bank, 250 * 5000.0f);
    EXPECT_EQ(gPlayers[0]->attributes[0], 200);  // 20 x 10.0
}

TEST_F(WeekReportPanelTest, RentFromHugeLandValuesStopsAtTheMoneyLimitAsAPayIn)
{
    struct SEEN {
        std::vector<MONEYEVENT> events;
    } seen;
    SetMoneyObserver([](const MONEYEVENT& e, void* context) { static_cast<SEEN*>(context)->events.push_back(e); },
                     &seen);
    gPlayers[0]->bank = 5.0e8f;
    for (int32_t x = 0; x < 4; ++x)
        gMap->GetTile(x, kReportRow, 0)->siteCode = 0xFFFFFF00u;
    for (int32_t x = 0; x < 4; ++x)
        Own(0, x, kReportRow, 7, 2);
    OpenFor(0);
    Run({1}, 2);
    ASSERT_GE(UntilComplete(), 0);
    EXPECT_FLOAT_EQ(gPlayers[0]->bank, kMoneyLimit);
    ASSERT_FALSE(seen.events.empty());
    EXPECT_EQ(seen.events[0].flow, MONEYFLOW::PayIn);
    EXPECT_DOUBLE_EQ(seen.events[0].bank, 5.0e8);
    EXPECT_EQ(NineDigits(4.0 * 0xFFFFFF00u * 25.3125), "999999999");
    EXPECT_EQ(NineDigits(-5.0e9), "-99999999");
    EXPECT_EQ(NineDigits(1234.9), "000001234");
}

} // namespace
