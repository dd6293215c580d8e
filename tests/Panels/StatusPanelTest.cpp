// The status panel: turning pages and players at the edges, closing on a
// new press only, the bars (at the scale, the meter's, below 0), the gift
// or none, an inactive player's empty page and money beyond the limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Panels/MoneyPanel.h"
#include "Panels/PanelPictures.h"
#include "Panels/ReportPanelFixture.h"
#include "Panels/ReportParts.h"
#include "Panels/StatusPanel.h"
#include "Support/ColourContrast.h"

namespace {

class StatusPanelTest : public ReportPanelSupport::ReportPanelFixture {
protected:
    void TearDown() override
    {
        CloseAndDelete(panel);
        ReportPanelFixture::TearDown();
    }
    // A panel of the seat opened and run to its open state, its controller
    // the test's.
    STATUSPANELOBJ& OpenFor(uint32_t seat)
    {
        gPlayers[seat]->SetController(&keys);
        panel = std::make_unique<STATUSPANELOBJ>();
        EXPECT_EQ(panel->Open(gPlayers[seat]), 1);
        keys.Release();
        for (int i = 0; i < 100 && panel->GetRunState() != PANEL_OPEN; ++i)
            panel->Run();
        EXPECT_EQ(panel->Run(), 0);  // the first page drawn
        SoundsPlayed();
        return *panel;
    }
    // Text as the panel writes it at (x, y) is what its picture shows.
    bool ShowsText(const std::string& text, int x, int y, uint32_t colour = kReportTextColour)
    {
        IMAGE* want = TransparentPicture(kStatusWidth, kStatusHeight, IMAGE_KEYED);
        DrawReportText(want, text, x, y, colour);
        const bool same = InkMatches(Pixels(want, x, y, 120, 16), Pixels(panel->GetPicture(), x, y, 120, 16));
        FreeImage(want);
        return same;
    }
    // Drawn on besides the field the page's frame lays under the rows.
    bool Inked(int x, int y, int w, int h)
    {
        auto frame = Load(gSprite2Pack, kStatusTitleFrame);
        const uint16_t field = frame->image != nullptr && frame->image->height > 100 ? PixelAt(frame->image, 10, 100)
                                                                                     : gColorKey;
        for (uint16_t p : Pixels(panel->GetPicture(), x, y, w, h))
            if (p != gColorKey && p != field)
                return true;
        return false;
    }

    TestSupport::TestController keys;
    std::unique_ptr<STATUSPANELOBJ> panel;
};

TEST_F(StatusPanelTest, OpensOnTheOwnersFirstPageBelowTheScreen)
{
    gPlayers[2]->SetController(&keys);
    STATUSPANELOBJ p;
    ASSERT_EQ(p.Open(gPlayers[2]), 1);
    EXPECT_EQ(p.GetShownPlayer(), 2u);
    EXPECT_EQ(p.GetPage(), 0u);
    ASSERT_NE(p.GetSprite(0), nullptr);
    EXPECT_EQ(p.GetSprite(0)->GetSequenceId(), 10);
    EXPECT_GT(p.GetSprite(0)->GetFrameCount(), 0u);
    const uint8_t flags = gScreen->GetSlotFlags(kStatusOpeningSlot);
    EXPECT_NE(flags & SLOT_SPRITE, 0);
    EXPECT_EQ(flags & SLOT_TICK_FIRST, 0);
    EXPECT_EQ(gScreen->GetSlotObject(kStatusPictureSlot), p.GetPicture());
    EXPECT_EQ(p.GetPicture()->y, kPanelWaitingY);
    EXPECT_EQ(p.GetPicture()->width, kStatusWidth);
    EXPECT_EQ(p.GetBackdrop()->effect, EFFECT_HALF);
    p.Close();
    EXPECT_EQ(gScreen->GetSlotObject(kStatusPictureSlot), nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kStatusBackdropSlot), nullptr);
}

TEST_F(StatusPanelTest, DirectionsTurnPagesAndPlayersWithinTheirEdges)
{
    const struct {
        uint32_t page, player, fresh;
        uint32_t wantPage, wantPlayer;
        int sound;
    } cases[] = {
        {0, 0, PAD_UP, 0, 0, kStatusPageSound},       {0, 0, PAD_DOWN, 1, 0, kStatusPageSound},
        {3, 0, PAD_DOWN, 3, 0, kStatusPageSound},     {3, 0, PAD_UP, 2, 0, kStatusPageSound},
        {1, 0, PAD_LEFT, 1, 0, kStatusPlayerSound},   {1, 0, PAD_RIGHT, 1, 1, kStatusPlayerSound},
        {1, 3, PAD_RIGHT, 1, 3, kStatusPlayerSound},  {1, 3, PAD_LEFT, 1, 2, kStatusPlayerSound},
        {2, 1, PAD_UP | PAD_LEFT, 2, 1, -1},          {2, 1, PAD_DOWN | PAD_RIGHT, 2, 1, -1},
        {2, 1, 0, 2, 1, -1},
    };
    for (const auto& c : cases) {
        OpenFor(0);
        // Walk to the case's page and player.
        for (uint32_t i = 0; i < c.page; ++i) {
            keys.Press(PAD_DOWN);
            panel->Process();
        }
        for (uint32_t i = 0; i < c.player; ++i) {
            keys.Press(PAD_RIGHT);
            panel->Process();
        }
        ASSERT_EQ(panel->GetPage(), c.page);
        ASSERT_EQ(panel->GetShownPlayer(), c.player);
        SoundsPlayed();
        keys.Set(c.fresh, c.fresh);
        EXPECT_EQ(panel->Process(), 0);
        EXPECT_EQ(panel->GetPage(), c.wantPage) << c.page << " " << c.player << " " << c.fresh;
        EXPECT_EQ(panel->GetShownPlayer(), c.wantPlayer) << c.page << " " << c.player << " " << c.fresh;
        const std::vector<int> sounds = SoundsPlayed();
        EXPECT_EQ(sounds, c.sound < 0 ? std::vector<int>{} : std::vector<int>{c.sound});
        // The marker stands at the page's row.
        EXPECT_EQ(panel->GetMarker() != nullptr ? panel->GetMarker()->y : kStatusMarkerY[c.wantPage],
                  kStatusMarkerY[c.wantPage]);
        CloseAndDelete(panel);
    }
}

TEST_F(StatusPanelTest, OnlyANewPressCloses)
{
    OpenFor(1);
    // A button held from the command menu does not close the panel.
    keys.Set(0, 0, BUTTON_1, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panel->Process(), 0);
    EXPECT_TRUE(SoundsPlayed().empty());
    keys.Press(PAD_RIGHT);
    panel->Process();
    SoundsPlayed();
    keys.Set(0, 0, BUTTON_2, BUTTON_2);
    EXPECT_EQ(panel->Process(), 1);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{kStatusCloseSound});
    // The closing plays the shown player's opening backwards.
    ASSERT_NE(panel->GetSprite(0), nullptr);
    EXPECT_EQ(panel->GetSprite(0)->GetSequenceId(), 8 + 2);
    EXPECT_EQ(gScreen->GetSlotFlags(kStatusBackdropSlot) & SLOT_SHOWN, 0);
}

TEST_F(StatusPanelTest, BarsAreScaledAndNoneBelowZero)
{
    const struct {
        int32_t value, maximum, length;
    } cases[] = {{400, 400, 120}, {200, 400, 60}, {999, 400, 120}, {50, 100, 60}, {100, 100, 120},
                 {0, 100, 0},     {-1, 100, 0},   {-100, 100, 0},  {50, 0, 0},    {50, -5, 0}};
    OpenFor(0);
    for (const auto& c : cases) {
        EXPECT_EQ(BarLength(c.value, c.maximum), c.length) << c.value << " / " << c.maximum;
        FillImage(panel->GetPicture(), kTransparentColour);
        EXPECT_EQ(panel->DrawBar(10, 300, c.value, c.maximum), c.length);
        // Columns 0..length-1 inked, none after.
        EXPECT_EQ(Inked(10, 300, 120, 10), c.length > 0);
        EXPECT_FALSE(Inked(10 + c.length, 300, 130 - c.length, 10)) << c.value;
    }
}

TEST_F(StatusPanelTest, TheMoneyPageShowsValuesAndCapsMoney)
{
    gPlayers[0]->attributes[0] = 399;  // the scale is 400
    gPlayers[0]->meter = -20;          // a meter below 0 draws no bar
    gPlayers[0]->cash = 2.5e9f;
    gPlayers[0]->bank = 1234.0f;
    Own(0, 1, ReportPanelSupport::kPlotRow, 7, 0);
    Own(0, 2, ReportPanelSupport::kPlotRow, 12, 1, 1, 2);
    OpenFor(0);
    EXPECT_TRUE(ShowsText("399", 212, 110));
    EXPECT_TRUE(ShowsText("$999999999", 266, 251));
    EXPECT_TRUE(ShowsText(MoneyAmountText(1234.0f, true), 266, 269));
    EXPECT_TRUE(ShowsText("001", 283, 296));
    EXPECT_TRUE(ShowsText("002", 283, 356));
    // Total assets beyond nine places show the nine places' highest.
    EXPECT_TRUE(ShowsText("999999999", 283, 387));
    EXPECT_TRUE(Inked(247 + 1, 110 + 3, 118, 4));
    EXPECT_FALSE(Inked(247 + 1, 222 + 2, 118, 6));  // the meter's frame only
}

TEST_F(StatusPanelTest, TheProfileShowsTheGiftOrNone)
{
    const struct {
        int32_t gift;
        bool shown;
    } cases[] = {{0, true}, {7, true}, {41, true}, {-1, false}, {42, false}, {1000, false}, {-7, false}};
    for (const auto& c : cases) {
        gPlayers[0]->gift = c.gift;
        OpenFor(0);
        for (int i = 0; i < 3; ++i) {
            keys.Press(PAD_DOWN);
            panel->Process();
        }
        ASSERT_EQ(panel->GetPage(), 3u);
        EXPECT_EQ(Inked(241, 361, 40, 40), c.shown) << c.gift;
        if (c.shown) {
            EXPECT_TRUE(ShowsPicture(panel->GetPicture(), gSprite2Pack, kStatusGifts + static_cast<uint32_t>(c.gift),
                                     241, 361));
        }
        EXPECT_EQ(Inked(287, 373, 100, 16), c.shown) << c.gift;
        CloseAndDelete(panel);
    }
}

TEST_F(StatusPanelTest, AnInactivePlayersPageShowsOnlyItsFrame)
{
    gPlayers[1]->SetFlags(PSF_INACTIVE);
    OpenFor(0);
    EXPECT_TRUE(ShowsPicture(panel->GetPicture(), gSprite2Pack, kStatusTitles[0], 120, 75));
    keys.Press(PAD_RIGHT);
    panel->Process();
    EXPECT_TRUE(ShowsPicture(panel->GetPicture(), gSprite2Pack, kStatusHeadingA + 1, 92, 36));
    EXPECT_TRUE(ShowsPicture(panel->GetPicture(), gSprite2Pack, kStatusTitleFrame, 120, 75));
    // The rows' place shows the title frame's picture and nothing over it.
    IMAGE* frame = TransparentPicture(kStatusWidth, kStatusHeight, IMAGE_KEYED);
    auto title = Load(gSprite2Pack, kStatusTitleFrame);
    ASSERT_NE(title->image, nullptr);
    DrawPictureAt(title->image, frame, 120, 75);
    const std::vector<uint16_t> want = Pixels(frame, 138, 110, 300, 300);
    const std::vector<uint16_t> got = Pixels(panel->GetPicture(), 138, 110, 300, 300);
    ASSERT_EQ(want.size(), got.size());
    size_t differ = 0;
    while (differ < want.size() && want[differ] == got[differ])
        ++differ;
    EXPECT_EQ(differ, want.size()) << "at (" << 138 + differ % 300 << ", " << 110 + differ / 300 << ")";
    FreeImage(frame);
}

// The profile's texts, bright and dim, over a board of any colour: what
// stands round each text's ink and shadow in the shown frame reads against
// the dim colour at 4.5:1 or better.
TEST_F(StatusPanelTest, TheProfilesDimTextsReadOverAnyBoard)
{
    const uint16_t dim = FileToNative(kStatusDimColour), bright = FileToNative(kReportTextColour);
    const TestSupport::FrameRgb dimRgb = TestSupport::NativeRgb(dim);
    // Both sides of the six traits and the four specials' rows.
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < 6; ++k) {
        places.push_back({138, 136 + 18 * k});
        places.push_back({253, 136 + 18 * k});
    }
    for (int y : {281, 299, 317, 335})
        places.push_back({138, y});
    for (uint16_t board : {uint16_t{0x7FFF}, uint16_t{0}, uint16_t{0x3DEF}, uint16_t{0x21DE}, uint16_t{0x03E0}}) {
        SCOPED_TRACE("board colour " + std::to_string(board));
        FillImage(gCanvas, board);
        OpenFor(0);
        for (int i = 0; i < 3; ++i) {
            keys.Press(PAD_DOWN);
            panel->Process();
        }
        ASSERT_EQ(panel->GetPage(), 3u);
        gScreen->Present();
        IMAGE* shown = gScreen->GetBackBuffer();
        int dimInk = 0;
        for (const auto& [x, y] : places) {
            int unreadable = 0;
            for (uint16_t p : Pixels(shown, x, y, 76, 18)) {
                dimInk += p == dim ? 1 : 0;
                if (p == dim || p == bright || p == 0)
                    continue;
                unreadable += TestSupport::ContrastRatio(dimRgb, TestSupport::NativeRgb(p)) < 4.5 ? 1 : 0;
            }
            EXPECT_EQ(unreadable, 0) << "the text at (" << x << ", " << y << ")";
        }
        EXPECT_GT(dimInk, 0);
        CloseAndDelete(panel);
    }
}

} // namespace
