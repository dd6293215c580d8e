// The tool box: its rows and pages for the kinds held and the marks of the
// pages there are none of, the cursor and the page turns, both buttons at
// once, the rows that cannot be chosen, and the choose-tool state around
// it: a choice paid for, a cancel that costs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Panels/PanelFixture.h"
#include "Players/OwnTurnMachine.h"
#include "Players/SpeechFixture.h"
#include "Players/TurnStates.h"
#include "Shell/GameValues.h"
#include "Support/ColourContrast.h"
#include "Tools/Tool.h"
#include "Tools/ToolBox.h"

namespace ToolBoxTest {

using TestSupport::TestController;

class ToolBox : public TestSupport::SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        gFrameTicks = 0;
        player = gPlayers[0];
        player->SetController(&keys);
    }
    void TearDown() override
    {
        delete box;
        box = nullptr;
        SpeechFixture::TearDown();
    }
    // The player holds kinds 0 .. n-1 (or the kinds listed) and has points.
    void Hold(std::initializer_list<uint32_t> kinds, int32_t points = 99)
    {
        for (uint32_t k = 0; k < kToolKinds; ++k)
            player->GetToolCounts()[k] = 0;
        for (uint32_t k : kinds)
            player->GetToolCounts()[k] = 1;
        player->toolPoints = points;
    }
    void HoldFirst(uint32_t n, int32_t points = 99)
    {
        for (uint32_t k = 0; k < kToolKinds; ++k)
            player->GetToolCounts()[k] = k < n ? 1 : 0;
        player->toolPoints = points;
    }
    // The box opened for the player and run until it shows its list.
    void OpenBox()
    {
        box = new TOOLBOXOBJ;
        ASSERT_EQ(box->Open(player), 1);
        for (int i = 0; i < 50 && box->GetRunState() != PANEL_OPEN; ++i)
            Frame();
        ASSERT_EQ(box->GetRunState(), PANEL_OPEN);
        Frame();
    }
    // One frame with these newly pressed directions and buttons.
    int Frame(uint32_t directions = 0, uint32_t buttons = 0)
    {
        keys.Set(directions, directions, buttons, buttons);
        const int r = box->Run();
        gScreen->Present();
        keys.Release();
        return r;
    }
    // The choose-tool state between a command state and a use state that
    // stay, run by the player.
    void ChooseStateMachine(STATEMACHINE& machine)
    {
        machine.Register(TestSupport::StayInState, TURN_COMMAND);
        machine.Register(TestSupport::ForwardToOwner<&PLAYEROBJ::RunChooseToolState>, TURN_CHOOSETOOL);
        machine.Register(TestSupport::StayInState, TURN_USETOOL);
        machine.SetOwner(player);
        player->turnMachine = &machine;
    }
    // The one kind held chosen in the box of the choose-tool state and
    // confirmed: whether it went on to be used (paid for) and whether a
    // refusal's line was said (its sound). Refused, the box is left with
    // button 2 twice, and the state is back at the command state.
    struct CONFIRMED {
        bool used = false;
        bool told = false;
    };
    CONFIRMED ChooseAndConfirm(STATEMACHINE& machine)
    {
        auto step = [&](uint32_t buttons) {
            keys.Set(0, 0, buttons, buttons);
            machine.Step();
            gScreen->Present();
            keys.Release();
        };
        machine.Enter(TURN_CHOOSETOOL);
        for (int i = 0; i < 30; ++i)
            step(0);
        SoundsPlayed();
        step(BUTTON_1);  // the kind: the question
        step(BUTTON_1);  // yes: the tool asked whether it can be used now
        for (int i = 0; i < 30 && machine.CurrentId() == TURN_CHOOSETOOL; ++i)
            step(0);
        const std::vector<int> sounds = SoundsPlayed();
        CONFIRMED out;
        out.told = std::count(sounds.begin(), sounds.end(), kRefusalSound) > 0;
        out.used = machine.CurrentId() == TURN_USETOOL;
        if (!out.used) {
            EXPECT_EQ(machine.CurrentId(), TURN_CHOOSETOOL) << "the question stays";
            step(BUTTON_2);
            for (int i = 0; i < 30 && machine.CurrentId() == TURN_CHOOSETOOL; ++i)
                step(i == 0 ? BUTTON_2 : 0);
            EXPECT_EQ(machine.CurrentId(), TURN_COMMAND);
        }
        return out;
    }
    // The sound of a refusal's line (sound kind 16).
    static constexpr int kRefusalSound = 46;
    bool Marked(uint32_t picture, int y) const
    {
        return ShowsPicture(box->GetPicture(), gSprite2Pack, picture, kToolBoxPageMarkX, y);
    }

    // The ink of a row's cost as drawn: the commonest colour of its box (as
    // far as the large picture, which stands over the rest) that is neither
    // transparent nor the black outline.
    static TestSupport::FrameRgb CostInk(IMAGE* picture, uint32_t row)
    {
        const std::vector<uint16_t> box =
            Pixels(picture, kToolBoxCostX, kToolBoxRowY + kToolBoxRowStep * static_cast<int>(row),
                   kToolBoxLargeX - kToolBoxCostX, kToolBoxNameHeight + 2);
        std::map<uint16_t, int> counts;
        for (uint16_t p : box)
            if (p != gColorKey && p != FileToNative(0))
                ++counts[p];
        if (counts.empty())
            return {};
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        return TestSupport::NativeRgb(most->first);
    }
    TestController keys;
    PLAYEROBJ* player = nullptr;
    TOOLBOXOBJ* box = nullptr;
};

TEST_F(ToolBox, TheRowsAndPagesFollowTheKindsHeldAndTheMarksShowThePagesMissing)
{
    struct Case {
        uint32_t held;
        uint32_t lastPage, nextPage;
    } const cases[] = {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {11, 1, 1}, {20, 1, 1}, {29, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        HoldFirst(c.held);
        OpenBox();
        for (uint32_t i = 0; i < kToolKindCount; ++i) {
            EXPECT_EQ(box->GetRow(i).used, i < c.held ? 1u : 0u) << i;
            if (i < c.held) {
                EXPECT_EQ(box->GetRow(i).kind, i);
                EXPECT_EQ(box->GetRow(i).cost, static_cast<uint32_t>(gToolCosts[i]));
            }
        }
        EXPECT_EQ(box->GetLastPage(), c.lastPage);
        EXPECT_EQ(box->HasNextPage(), c.nextPage);
        EXPECT_EQ(box->HasPreviousPage(), 0u);
        EXPECT_TRUE(Marked(kToolBoxNoPreviousPicture, kToolBoxNoPreviousY));
        EXPECT_EQ(Marked(kToolBoxNoNextPicture, kToolBoxNoNextY), c.nextPage == 0);
        // The first held kind's large picture stands beside the list.
        if (c.held != 0) {
            EXPECT_TRUE(ShowsPicture(box->GetPicture(), gSprite2Pack, kToolPictureFirst, kToolBoxLargeX,
                                     kToolBoxLargeY));
        }
        box->Close();
        delete box;
        box = nullptr;
    }
}

TEST_F(ToolBox, ARowThePlayerCannotPayForIsPlainlyGreyBesideOneHeCan)
{
    // With 20 points: kind 0 costs 30 (row 0, grey), kind 4 costs 15 and
    // kind 2 costs 20 (rows 1 and 2, lit alike).
    ASSERT_EQ(gToolCosts[0], 30);
    ASSERT_EQ(gToolCosts[2], 20);
    ASSERT_EQ(gToolCosts[4], 15);
    Hold({0, 2, 4}, 20);
    OpenBox();
    const TestSupport::FrameRgb grey = CostInk(box->GetPicture(), 0);
    const TestSupport::FrameRgb lit = CostInk(box->GetPicture(), 2);
    ASSERT_NE(grey, TestSupport::FrameRgb{});
    EXPECT_EQ(CostInk(box->GetPicture(), 1), lit);
    EXPECT_GE(TestSupport::ContrastRatio(grey, lit), 4.5) << grey << " beside " << lit;
}

TEST_F(ToolBox, WithNothingHeldTheConfirmationTakesNoChoiceAndGoesBack)
{
    HoldFirst(0);
    OpenBox();
    EXPECT_EQ(Frame(0, BUTTON_1), 0);
    EXPECT_EQ(box->GetStep(), 1u);
    EXPECT_EQ(Frame(0, BUTTON_1), 0);
    EXPECT_EQ(box->GetStep(), 1u);
    EXPECT_EQ(box->IsChosen(), 0u);
    EXPECT_EQ(Frame(0, BUTTON_2), 0);
    EXPECT_EQ(box->GetStep(), 0u);
    EXPECT_EQ(box->GetRunState(), PANEL_OPEN);
}

TEST_F(ToolBox, TheCursorWrapsOnItsPageAndThePagesTurnFromRowsFiveAndFour)
{
    HoldFirst(29);
    OpenBox();
    SoundsPlayed();
    struct Step {
        const char* name;
        uint32_t press;
        uint32_t page, row;
    } const steps[] = {
        {"up from row 0", PAD_UP, 0, 9},
        {"down from row 9", PAD_DOWN, 0, 0},
        {"down", PAD_DOWN, 0, 1},
        {"down", PAD_DOWN, 0, 2},
        {"down", PAD_DOWN, 0, 3},
        {"down", PAD_DOWN, 0, 4},
        {"down", PAD_DOWN, 0, 5},
        {"the next page from row 5", PAD_RIGHT, 1, 4},
        {"the page before from row 4", PAD_LEFT, 0, 5},
        {"no page before the first", PAD_LEFT, 0, 5},
        {"to the last page", PAD_RIGHT, 1, 4},
        {"to the last page", PAD_RIGHT, 2, 4},
        {"no page after the last", PAD_RIGHT, 2, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Frame(s.press);
        EXPECT_EQ(box->GetPage(), s.page);
        EXPECT_EQ(box->GetCursorRow(), s.row);
        EXPECT_EQ(box->GetSelected(), s.page * 10 + s.row);
        EXPECT_EQ(SoundsPlayed(), std::vector<int>{kToolBoxMoveSound});
    }
    // The marks follow the page.
    EXPECT_FALSE(Marked(kToolBoxNoPreviousPicture, kToolBoxNoPreviousY));
    EXPECT_TRUE(Marked(kToolBoxNoNextPicture, kToolBoxNoNextY));
}

TEST_F(ToolBox, BothButtonsAtOnceDoNothingInEitherStep)
{
    HoldFirst(29);
    OpenBox();
    EXPECT_EQ(Frame(0, BUTTON_1 | BUTTON_2), 0);
    EXPECT_EQ(box->GetStep(), 0u);
    EXPECT_EQ(box->GetRunState(), PANEL_OPEN);
    Frame(0, BUTTON_1);
    ASSERT_EQ(box->GetStep(), 1u);
    EXPECT_EQ(Frame(0, BUTTON_1 | BUTTON_2), 0);
    EXPECT_EQ(box->GetStep(), 1u);
    EXPECT_EQ(box->IsChosen(), 0u);
}

TEST_F(ToolBox, OnlyAKindThePlayerCanPayForAndUseNowEndsTheBoxWithItsChoice)
{
    // Rows: kind 0 (30 points, not usable yet), kind 13 (never usable),
    // kind 20 (15 points).
    struct Case {
        const char* name;
        int32_t points;
        uint32_t row;
        bool chosen;
    } const cases[] = {
        {"too dear", 20, 0, false},
        {"refused by the tool", 99, 1, false},
        {"too dear by five", 10, 2, false},
        {"paid and usable", 15, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({0, 13, 20}, c.points);
        OpenBox();
        for (uint32_t r = 0; r < c.row; ++r)
            Frame(PAD_DOWN);
        Frame(0, BUTTON_1);
        ASSERT_EQ(box->GetStep(), 1u);
        int closed = Frame(0, BUTTON_1);
        if (!c.chosen) {
            EXPECT_NE(gScreen->GetSlotFlags(kToolBoxConfirmSlot) & SLOT_SHOWN, 0) << "the confirmation stays";
        }
        for (int i = 0; i < 20 && closed == 0 && c.chosen; ++i)
            closed = Frame();
        EXPECT_EQ(closed, c.chosen ? 1 : 0);
        EXPECT_EQ(box->IsChosen(), c.chosen ? 1u : 0u);
        if (c.chosen) {
            EXPECT_EQ(box->GetChosenKind(), 20u);
        } else {
            EXPECT_EQ(box->GetStep(), 1u);
        }
        EXPECT_EQ(player->GetPoints(), c.points) << "the box takes nothing";
        box->Close();
        delete box;
        box = nullptr;
    }
}

TEST_F(ToolBox, TheChooseStatePaysForAChoiceAndACancelCostsNothing)
{
    STATEMACHINE machine(8);
    ChooseStateMachine(machine);
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> presses;  // directions, buttons
        uint32_t state;
        int32_t points;
    } const cases[] = {
        {"cancelled", {{0, BUTTON_2}}, TURN_COMMAND, 20},
        {"kind 20 on the third page", {{PAD_RIGHT, 0}, {PAD_RIGHT, 0}, {0, BUTTON_1}, {0, BUTTON_1}}, TURN_USETOOL, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldFirst(29, 20);
        // Entered afresh, the state returns to state 0, the command state.
        machine.Enter(TURN_CHOOSETOOL);
        for (int i = 0; i < 30; ++i) {
            machine.Step();
            gScreen->Present();
        }
        for (auto [directions, buttons] : c.presses) {
            keys.Set(directions, directions, buttons, buttons);
            machine.Step();
            gScreen->Present();
            keys.Release();
        }
        for (int i = 0; i < 30 && machine.CurrentId() == TURN_CHOOSETOOL; ++i) {
            machine.Step();
            gScreen->Present();
        }
        EXPECT_EQ(machine.CurrentId(), c.state);
        EXPECT_EQ(player->GetPoints(), c.points);
        if (c.state == TURN_USETOOL) {
            EXPECT_EQ(machine.ParamWord(), 20u);
        }
        // Every picture of the box has left the screen.
        for (int32_t slot : {kToolBoxOpeningSlot, kToolBoxPictureSlot, kToolBoxConfirmSlot})
            EXPECT_EQ(gScreen->GetSlotObject(slot), nullptr) << slot;
    }
    machine.Stop();
    player->turnMachine = nullptr;
}

TEST_F(ToolBox, AKindAimedAtACharacterTheTargetPickerWouldNotOfferIsRefusedBeforeItIsPaid)
{
    STATEMACHINE machine(8);
    ChooseStateMachine(machine);
    enum Rivals { NoneInPlay, SeatOneShielded, SeatOneInPlay };
    struct Case {
        const char* name;
        uint32_t kind;
        Rivals rivals;
        bool userTargetable;  // the timed kinds may be cast on the user himself
        bool used;
    } const cases[] = {
        {"the target tool, no rival in play", 6, NoneInPlay, true, false},
        {"the target tool, a rival in play", 6, SeatOneInPlay, true, true},
        {"an attribute tool, no rival in play", 7, NoneInPlay, true, false},
        {"the last attribute tool, no rival in play", 12, NoneInPlay, true, false},
        {"the affections tool, no rival in play", 25, NoneInPlay, true, false},
        {"the cash tool, no rival in play", 26, NoneInPlay, true, false},
        {"the downgrade, no rival in play", 28, NoneInPlay, true, false},
        {"a timed tool on the user himself", 3, NoneInPlay, true, true},
        {"a timed tool, the user untargetable and nobody else in play", 3, NoneInPlay, false, false},
        // Seat 1 in play and in no condition, but an active kind 4 keeps
        // kind 3 off him.
        {"a timed tool, the only rival shielded", 3, SeatOneShielded, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({c.kind}, 99);
        for (int seat = 1; seat < kPlayerCount; ++seat) {
            gPlayers[seat]->DeleteActiveTools();
            if (seat == 1 && c.rivals != NoneInPlay)
                gPlayers[seat]->ClearFlags(PSF_INACTIVE);
            else
                gPlayers[seat]->SetFlags(PSF_INACTIVE);
        }
        if (c.rivals == SeatOneShielded)
            gPlayers[1]->AttachTool(CreateTool(4));
        player->condition = c.userTargetable ? 0 : 3;
        const CONFIRMED confirmed = ChooseAndConfirm(machine);
        EXPECT_EQ(confirmed.used, c.used);
        EXPECT_EQ(confirmed.told, !c.used) << "line 644, why not";
        EXPECT_EQ(player->GetPoints(), c.used ? 99 - gToolCosts[c.kind] : 99);
    }
    for (int seat = 1; seat < kPlayerCount; ++seat) {
        gPlayers[seat]->DeleteActiveTools();
        gPlayers[seat]->ClearFlags(PSF_INACTIVE);
    }
    player->condition = 0;
    machine.Stop();
    player->turnMachine = nullptr;
}

TEST_F(ToolBox, TheCalendarGoesBackOnlyWhileTheGameStaysWithinItsYearAndTwoMonths)
{
    STATEMACHINE machine(8);
    ChooseStateMachine(machine);
    const CALENDAR saved = gCalendar;
    struct Case {
        const char* name;
        int32_t day, month, elapsed, left;
        bool used;
    } const cases[] = {
        {"a new game", 14, 11, 0, 365, true},
        {"once back, on its first day", 14, 11, 0, 396, true},
        {"twice back", 14, 11, 0, 427, false},
        {"half-way through its year", 14, 5, 180, 185, true},
        {"half-way, once back", 14, 5, 180, 216, true},
        {"half-way, twice back", 14, 5, 180, 247, false},
        {"its last day", 14, 11, 364, 1, true},
        // Back from 31 March to 28 February gives 34 days: 396 + 34 is
        // too many, 393 + 34 the most.
        {"31 March, once back by 31", 31, 3, 100, 296, false},
        {"31 March, 34 days to the most", 31, 3, 100, 293, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCalendar = CALENDAR{c.month, c.day, 2001, 3, 0, c.elapsed, c.elapsed / 7, c.elapsed, c.left};
        Hold({27}, 99);
        const CONFIRMED confirmed = ChooseAndConfirm(machine);
        EXPECT_EQ(confirmed.used, c.used);
        EXPECT_EQ(confirmed.told, !c.used) << "why not";
        EXPECT_EQ(player->GetPoints(), c.used ? 99 - gToolCosts[27] : 99) << "nothing paid for a refusal";
        // A computer is refused in silence.
        TOOLOBJ* probe = CreateTool(27);
        gPlayers[1]->controlType = CONTROL_COMPUTER;
        SoundsPlayed();
        EXPECT_EQ(probe->CanUse(gPlayers[1]), c.used ? 1 : 0);
        const std::vector<int> sounds = SoundsPlayed();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kRefusalSound), 0);
        probe->Delete(1);
    }
    gCalendar = saved;
    machine.Stop();
    player->turnMachine = nullptr;
}

} // namespace ToolBoxTest
