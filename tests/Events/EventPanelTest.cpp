// The side panel of event badges tick by tick over the default data set's
// animations: the tab sliding in, the rows, a highlight, the removal of a
// middle and of an only badge, the digit, and the faults the panel must
// survive (a badge freed while listed, an at-once removal, missing
// sprites, a vanish that outlasts the tab's return).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataBuilder/EventBadgeContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "Events/EventBadge.h"
#include "Events/EventPanel.h"
#include "Panels/PanelFixture.h"

namespace {

// Plays EVENTPANELOBJ and its EVENTBADGEOBJ badges tick by tick and compares positions, states and
// the busy count with exact values. A test lists badges in column 1 or 0, starts an animation by
// adding, highlighting or removing one, and then steps until the panel is idle. The last argument
// has opposite senses: 1 makes AddBadge animate, but makes RemoveBadge act at once. The panel does
// not own the badges it lists, so either side may be destroyed first and has to unlink itself from
// the other.
constexpr uint32_t kEvPanelCaption = 328;

class EventPanelTest : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        panel = std::make_unique<EVENTPANELOBJ>(gEventsPack, gSprite1Pack, nullptr);
    }
    void TearDown() override
    {
        // Badges go before the panel, so those still listed take themselves off a living panel
        // here.
        badges.clear();
        panel.reset();
        PanelFixture::TearDown();
    }
    EVENTBADGEOBJ* NewBadge(uint32_t side, ARCHIVEOBJ* sequences = gEventsPack)
    {
        // The caption number is worked out before the badge is stored: the first badge gets 328,
        // the second 329. The returned pointer stays valid when the vector grows, because the
        // vector moves only the owning pointers.
        badges.push_back(std::make_unique<EVENTBADGEOBJ>(sequences, gSprite1Pack, gPicturePack,
                                                         kEvPanelCaption + static_cast<uint32_t>(badges.size()), side));
        return badges.back().get();
    }
    static int32_t Y(const SPRITEOBJ* sprite)
    {
        int32_t x = 0, y = 0;
        sprite->GetPos(&x, &y);
        return y;
    }
    static int32_t X(const SPRITEOBJ* sprite)
    {
        int32_t x = 0, y = 0;
        sprite->GetPos(&x, &y);
        return x;
    }
    // Ticks until the panel is idle (busy 0 and state 0); the ticks taken.
    int TickUntilIdle(int limit = 400)
    {
        int n = 0;
        // Both conditions are needed: a badge appearing under an open tab keeps the panel busy
        // while its state is already idle. The limit only stops an endless loop and reports
        // nothing, so callers check the final state themselves.
        while ((panel->IsBusy() != 0 || panel->GetState() != PANEL_IDLE) && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    // One tick and one draw, as the screen's slot runs the panel.
    void Step()
    {
        panel->Tick();
        panel->SetTarget(gCanvas);
        panel->Draw(1);
    }

    std::unique_ptr<EVENTPANELOBJ> panel;
    std::vector<std::unique_ptr<EVENTBADGEOBJ>> badges;
};

TEST_F(EventPanelTest, FirstAnimatedBadgeSlidesTheTabInAndShowsItsCaption)
{
    EVENTBADGEOBJ* badge = NewBadge(1);
    panel->AddBadge(1, badge, 1);
    EXPECT_EQ(X(badge), kBadgeLeftX);
    EXPECT_EQ(Y(badge), 0);
    // One count for the tab's slide and one for the badge's own appearing. A badge added under an
    // open tab gives 1.
    EXPECT_EQ(panel->IsBusy(), 2);
    EXPECT_EQ(panel->GetState(), PANEL_LEFT_SLIDEIN);
    SPRITEOBJ* tab = panel->GetCurrentTab(1);
    EXPECT_EQ(X(tab), kTabLeftX);
    EXPECT_EQ(Y(tab), kTabHiddenY);
    EXPECT_EQ(badge->IsCaptionVisible(), 0u);
    Step();
    // The tab comes in by two pixels a tick, while closing takes one pixel a tick.
    EXPECT_EQ(Y(tab), kTabHiddenY + 2);
    Step();
    EXPECT_EQ(Y(tab), kTabHiddenY + 4);
    TickUntilIdle();
    EXPECT_EQ(Y(tab), 0);
    EXPECT_EQ(panel->IsBusy(), 0);
    EXPECT_EQ(badge->IsCaptionVisible(), 1u);
    // Once the appearing has played, no animation sprite remains and the badge shows its caption
    // alone.
    EXPECT_EQ(badge->GetCurrentSprite(), nullptr);
    EXPECT_EQ(panel->IsOpen(1), 1u);
    EXPECT_EQ(panel->IsOpen(0), 0u);
}

TEST_F(EventPanelTest, SecondBadgeTakesTheNextRowWithoutASecondSlide)
{
    panel->AddBadge(0, NewBadge(0), 1);
    TickUntilIdle();
    EVENTBADGEOBJ* second = NewBadge(0);
    panel->AddBadge(0, second, 1);
    EXPECT_EQ(X(second), kBadgeRightX);
    EXPECT_EQ(Y(second), kBadgeRowHeight);
    EXPECT_EQ(second->GetRowY(), kBadgeRowHeight);
    // Only the badge's appearing counts here. The tab is already down, so the state stays idle and
    // no slide starts.
    EXPECT_EQ(panel->IsBusy(), 1);
    EXPECT_EQ(panel->GetState(), PANEL_IDLE);
    EXPECT_EQ(Y(panel->GetCurrentTab(0)), 0);
    TickUntilIdle();
    EXPECT_EQ(second->IsCaptionVisible(), 1u);
}

TEST_F(EventPanelTest, RestoredBadgesStandAtOnceWithCaptionDigitAndTab)
{
    EVENTBADGEOBJ* badge = NewBadge(0);
    badge->SetDigit(3);
    panel->AddBadge(0, badge, 0);
    EXPECT_EQ(panel->IsBusy(), 0);
    EXPECT_EQ(badge->IsCaptionVisible(), 1u);
    EXPECT_EQ(Y(panel->GetCurrentTab(0)), 0);
    EXPECT_EQ(X(panel->GetCurrentTab(0)), kTabRightX);
    // Clears the canvas so that the pictures found below can only come from the single draw that
    // follows.
    ClearImage(gCanvas);
    Step();

    // The digit of a harmful badge stands 34 pixels right of the badge.
    int32_t dx = 0, dy = 0;
    badge->GetDigitPos(&dx, &dy);
    EXPECT_EQ(dx, kBadgeRightX + kBadgeHarmfulDigitX);
    // Makes sure the digit's picture exists in the pack, so a failure of the next check points at
    // the drawing.
    auto digit = Load(gFontsPack, kBadgeDigitFirst + 3);
    ASSERT_NE(digit->image, nullptr);
    EXPECT_TRUE(ShowsPicture(gCanvas, gFontsPack, kBadgeDigitFirst + 3, dx, dy));
    // The caption left of where the digit begins.
    EXPECT_TRUE(ShowsPicturePart(gCanvas, gPicturePack, kEvPanelCaption, kBadgeRightX + kBadgeCaptionX,
                                 kBadgeCaptionY + kEventBob[badge->GetPhase()], 0, 0,
                                 kBadgeHarmfulDigitX - kBadgeCaptionX, -1));
}

TEST_F(EventPanelTest, DigitShowsOneFigureAndNothingFromTen)
{
    EVENTBADGEOBJ* favourable = NewBadge(1);
    // The badge is placed by hand, as it is never added to a panel. A favourable digit starts at
    // the badge's own x, without the offset of a harmful one.
    favourable->SetPos(kBadgeLeftX, 0);
    int32_t dx = 0, dy = 0;
    favourable->GetDigitPos(&dx, &dy);
    EXPECT_EQ(dx, kBadgeLeftX);
    favourable->SetDigit(3);
    EXPECT_TRUE(ShowsPicture(favourable->GetDigitPicture(), gFontsPack, kBadgeDigitFirst + 3, 0, 0));
    favourable->SetDigit(12);
    // Every pixel must be the transparent colour, so the 3 drawn before has to be wiped and not
    // just left standing.
    for (uint16_t p : Pixels(favourable->GetDigitPicture()))
        ASSERT_EQ(p, gColorKey);
}

TEST_F(EventPanelTest, HighlightPlaysWithoutChangingTheCaption)
{
    EVENTBADGEOBJ* badge = NewBadge(1);
    panel->AddBadge(1, badge, 0);
    EXPECT_EQ(panel->HighlightBadge(1, badge), 1);
    EXPECT_EQ(panel->IsBusy(), 1);
    EXPECT_EQ(badge->GetCurrentSprite(), badge->GetHighlightSprite());
    int ticks = 0;
    while (panel->IsBusy() != 0 && ticks < 100) {
        Step();
        // Appearing and vanishing switch the caption, so a highlight must leave it on at each tick
        // and not only at the end.
        EXPECT_EQ(badge->IsCaptionVisible(), 1u);
        ++ticks;
    }
    EXPECT_EQ(panel->IsBusy(), 0);
    // More than one tick proves that the highlight really played; a missing sprite would end at
    // once.
    EXPECT_GT(ticks, 1);
}

TEST_F(EventPanelTest, RemovingTheMiddleOfThreeClosesTheGap)
{
    EVENTBADGEOBJ* row[3] = {NewBadge(1), NewBadge(1), NewBadge(1)};
    for (EVENTBADGEOBJ* b : row)
        panel->AddBadge(1, b, 0);
    // The removal only starts here. The badge stays listed while the tab travels to its row, holds
    // there and the vanish plays.
    panel->RemoveBadge(1, row[1], 0);
    EXPECT_EQ(panel->IsBusy(), 2);
    EXPECT_EQ(panel->GetState(), PANEL_LEFT_TOROW);
    // The tab travels down one pixel a tick to the removed row.
    for (int y = 1; y <= kBadgeRowHeight; ++y) {
        Step();
        ASSERT_EQ(Y(panel->GetCurrentTab(1)), y);
    }
    EXPECT_EQ(panel->GetState(), PANEL_LEFT_HOLD);
    EXPECT_EQ(panel->GetCurrentTab(1), panel->GetHoldSprite(1));
    EXPECT_EQ(Y(panel->GetHoldSprite(1)), kBadgeRowHeight);
    // The hold's mark starts the vanish; the third badge glides up once
    // the vanished one has left the column.
    std::vector<int32_t> thirdY;
    int n = 0;
    // Waits for the badge to leave the column. The counter ends the loop if that never happens,
    // and the checks below then fail.
    while (panel->GetBadgeCount(1) == 3 && n++ < 100)
        Step();
    EXPECT_EQ(row[1]->IsCaptionVisible(), 0u);
    EXPECT_EQ(panel->GetBadgeAt(1, 1), row[2]);
    EXPECT_EQ(row[1]->GetPanel(), nullptr);
    // GetRowY gives the row a badge is bound for and changes at once, while its position follows
    // one pixel a tick.
    EXPECT_EQ(row[2]->GetRowY(), kBadgeRowHeight);
    for (int i = 0; i < 5; ++i) {
        thirdY.push_back(Y(row[2]));
        Step();
    }
    // The first value is read after the tick that took the badge out. Twice the row height is
    // even, so 63 means that the glide has already begun by then.
    EXPECT_EQ(thirdY, (std::vector<int32_t>{63, 62, 61, 60, 59}));
    TickUntilIdle();
    // The panel can be idle before the glide is over, so one full row of further steps is given to
    // let the badge arrive.
    for (int i = 0; i < kBadgeRowHeight; ++i)
        Step();
    EXPECT_EQ(Y(row[2]), kBadgeRowHeight);
    EXPECT_EQ(Y(panel->GetCurrentTab(1)), 0);
    // The hold sprite stands in for the tab only during the removal; afterwards the ordinary tab
    // is current again at the top.
    EXPECT_EQ(panel->GetCurrentTab(1), panel->GetTab(1));
    EXPECT_EQ(panel->IsOpen(1), 1u);
    EXPECT_EQ(panel->IsBusy(), 0);
}

TEST_F(EventPanelTest, RemovingTheOnlyBadgeClosesTheTab)
{
    EVENTBADGEOBJ* only = NewBadge(0);
    panel->AddBadge(0, only, 0);
    panel->RemoveBadge(0, only, 0);
    int closingTicks = 0, ticks = 0;
    while ((panel->IsBusy() != 0 || panel->GetState() != PANEL_IDLE) && ticks++ < 400) {
        Step();
        // Counts the steps that end in the closing state.
        closingTicks += panel->GetState() == PANEL_RIGHT_CLOSE ? 1 : 0;
    }
    EXPECT_EQ(panel->IsOpen(0), 0u);
    EXPECT_EQ(panel->GetBadgeCount(0), 0);
    EXPECT_EQ(Y(panel->GetCurrentTab(0)), kTabHiddenY);
    // With one pixel a tick, the way from 0 up to the hidden position takes as many ticks as that
    // position is negative.
    EXPECT_EQ(closingTicks, -kTabHiddenY);
}

TEST_F(EventPanelTest, RemovalOfABadgeNotInTheColumnDoesNothing)
{
    EVENTBADGEOBJ* badge = NewBadge(1);
    panel->AddBadge(1, badge, 0);
    // The first call names a listed badge but the wrong column, the second a badge that was never
    // added. Neither may start the tab moving or change the count.
    panel->RemoveBadge(0, badge, 0);
    panel->RemoveBadge(1, NewBadge(1), 0);
    EXPECT_EQ(panel->GetState(), PANEL_IDLE);
    EXPECT_EQ(panel->IsBusy(), 0);
    EXPECT_EQ(panel->GetBadgeCount(1), 1);
}

TEST_F(EventPanelTest, AtOnceRemovalLetsTheBadgesBelowTakeTheirRows)
{
    EVENTBADGEOBJ* row[3] = {NewBadge(0), NewBadge(0), NewBadge(0)};
    for (EVENTBADGEOBJ* b : row)
        panel->AddBadge(0, b, 0);
    // No tab travel and no vanish: the badge leaves within the call and the two below get their
    // new rows straight away.
    panel->RemoveBadge(0, row[0], 1);
    EXPECT_EQ(panel->GetBadgeCount(0), 2);
    EXPECT_EQ(row[1]->GetRowY(), 0);
    EXPECT_EQ(row[2]->GetRowY(), kBadgeRowHeight);
    // The new rows are set but the badges still have to glide there, which takes one tick for each
    // pixel of the row height.
    for (int i = 0; i < kBadgeRowHeight; ++i)
        Step();
    EXPECT_EQ(Y(row[1]), 0);
    EXPECT_EQ(Y(row[2]), kBadgeRowHeight);
    // A badge added next goes below them, not over the third.
    EVENTBADGEOBJ* next = NewBadge(0);
    panel->AddBadge(0, next, 0);
    // Two badges remain, so the new one belongs in the third row, at twice the row height.
    EXPECT_EQ(Y(next), 2 * kBadgeRowHeight);
}

TEST_F(EventPanelTest, BadgeFreedWhileListedLeavesThePanel)
{
    EVENTBADGEOBJ* a = NewBadge(1);
    EVENTBADGEOBJ* b = NewBadge(1);
    panel->AddBadge(1, a, 1);
    panel->AddBadge(1, b, 0);
    // The removal begins while the badge is still appearing, so the panel has both animations of
    // this badge in hand when it is freed.
    panel->RemoveBadge(1, a, 0);
    badges.front().reset();
    EXPECT_EQ(panel->GetBadgeCount(1), 1);
    // The panel must forget the freed badge here, or its next tick would use a dead pointer.
    EXPECT_EQ(panel->GetActiveBadge(), nullptr);
    TickUntilIdle();
    // The freed badge can no longer report the end of its animations, so its share of the busy
    // count has to be given back without it.
    EXPECT_EQ(panel->IsBusy(), 0);
    EXPECT_EQ(panel->GetBadgeAt(1, 0), b);
    // And a panel going first leaves its badges unlisted.
    panel.reset();
    // TearDown destroys this badge after the panel has gone, so it must no longer point at the
    // panel.
    EXPECT_EQ(b->GetPanel(), nullptr);
}

TEST_F(EventPanelTest, MissingSpritesAreSkippedAndEndAtOnce)
{
    // Without packs neither the panel nor the badge has any sprites to play.
    EVENTPANELOBJ bare(nullptr, nullptr, nullptr);
    EVENTBADGEOBJ badge(nullptr, nullptr, nullptr, kEvPanelCaption, 1);
    EXPECT_EQ(badge.GetCaptionPicture(), nullptr);
    bare.AddBadge(1, &badge, 1);
    bare.SetTarget(gCanvas);
    int ticks = 0;
    while ((bare.IsBusy() != 0 || bare.GetState() != PANEL_IDLE) && ticks++ < 200) {
        bare.Tick();
        bare.Draw(1);
    }
    // Fewer than 200 ticks means that the loop ended because the panel became idle and not because
    // of the limit.
    EXPECT_LT(ticks, 200);
    // The caption must come on although there was no appearing animation to finish.
    EXPECT_EQ(badge.IsCaptionVisible(), 1u);
    bare.RemoveBadge(1, &badge, 0);
    ticks = 0;
    while ((bare.IsBusy() != 0 || bare.GetState() != PANEL_IDLE) && ticks++ < 200) {
        bare.Tick();
        bare.Draw(1);
    }
    EXPECT_LT(ticks, 200);
    EXPECT_EQ(bare.GetBadgeCount(1), 0);
    EXPECT_EQ(bare.IsOpen(1), 0u);
}

TEST_F(EventPanelTest, VanishOutlastingTheReturnLeavesTheCountAtZero)
{
    // A pack whose vanish plays far longer than the tab's way back.
    std::vector<std::vector<uint8_t>> members(kBadgeHighlightSequence + 1, std::vector<uint8_t>(4, 0));
    const uint32_t image = DataBuilder::kEventBadgeImages;
    // The members are indexed by sequence number, and those not replaced stay as four zero bytes.
    // This one carries the toggle event at frame 1, the mark in the hold that starts the vanish.
    members[kPanelTabSequence] = DataBuilder::BuildSequence(
        4, {image},
        {DataBuilder::ImageRecord(0, 0), DataBuilder::ImageRecord(1, 0), DataBuilder::EventRecord(1, kBadgeToggleEvent),
         DataBuilder::ImageRecord(2, 0), DataBuilder::ImageRecord(3, 0)});
    std::vector<DataBuilder::FrameRecord> slow;
    // 200 frames for the vanish, against two for the appearing and the highlight.
    for (uint16_t f = 0; f < 200; ++f)
        slow.push_back(DataBuilder::ImageRecord(f, 0));
    members[kBadgeAppearSequence] = DataBuilder::BuildSimpleSequence(2, {image});
    members[kBadgeVanishSequence] = DataBuilder::BuildSequence(200, {image}, slow);
    members[kBadgeHighlightSequence] = DataBuilder::BuildSimpleSequence(2, {image});
    const std::vector<uint8_t> packBytes = DataBuilder::BuildPack(members);
    gPlatform->GetFiles().ServeDataFromMemory("slowvanish.dat", packBytes);
    ARCHIVEOBJ slowPack;
    ASSERT_EQ(slowPack.Open("slowvanish.dat", 65536, 0), 1);
    // Declared after the pack, so the panel and both badges are destroyed before the sequences
    // they were built from.
    EVENTPANELOBJ slowPanel(&slowPack, gSprite1Pack, nullptr);
    EVENTBADGEOBJ first(&slowPack, gSprite1Pack, gPicturePack, kEvPanelCaption, 0);
    EVENTBADGEOBJ second(&slowPack, gSprite1Pack, gPicturePack, kEvPanelCaption, 0);
    slowPanel.AddBadge(0, &first, 0);
    slowPanel.AddBadge(0, &second, 0);
    // The top badge is removed, so the tab already stands at its row and has no way to go there or
    // back. It is done long before the vanish.
    slowPanel.RemoveBadge(0, &first, 0);
    slowPanel.SetTarget(gCanvas);
    int32_t lowest = 0;
    // A fixed 400 ticks instead of waiting for idle, so the late end of the 200-frame vanish
    // certainly falls within the loop.
    for (int i = 0; i < 400; ++i) {
        slowPanel.Tick();
        slowPanel.Draw(1);
        // Starts from 0, so only a negative count can change it. Taking the lowest of all ticks
        // also catches a count that dips below zero and recovers later.
        lowest = std::min(lowest, slowPanel.IsBusy());
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(slowPanel.IsBusy(), 0);
    EXPECT_EQ(slowPanel.GetBadgeCount(0), 1);
}

TEST_F(EventPanelTest, WaitIdleStepsTheScreenUntilTheAnimationEnds)
{
    // WaitIdle steps the screen, so the panel has to sit in a screen slot to be ticked and drawn
    // at all.
    gScreen->AddObject(kSidePanelSlot, panel.get(), kSidePanelSlotFlags);
    EVENTBADGEOBJ* badge = NewBadge(1);
    panel->AddBadge(1, badge, 1);
    EXPECT_EQ(panel->WaitIdle(), 0);
    EXPECT_EQ(badge->IsCaptionVisible(), 1u);
    // The caption left of the tab drawn over it.
    EXPECT_TRUE(ShowsPicturePart(gScreen->GetBackBuffer(), gPicturePack, kEvPanelCaption,
                                 kBadgeLeftX + kBadgeCaptionX, kBadgeCaptionY + kEventBob[badge->GetPhase()], 0, 0,
                                 kTabLeftX - kBadgeLeftX - kBadgeCaptionX, -1));
    // Taken out before TearDown destroys the panel, so the screen is not left with a pointer to
    // it.
    gScreen->RemoveObject(panel.get());
}

} // namespace
