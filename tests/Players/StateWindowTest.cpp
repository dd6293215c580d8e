// The window a turn state keeps over its frames: its frame by the layout
// mode, its place, buttons, hints, sounds and colours; a choice read from
// one step; out of sight; closing; the amounts written in its text.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Panels/MessageWindow.h"
#include "Players/SpeechFixture.h"
#include "Players/StateWindow.h"

namespace {

// Exercises one STATEWINDOW member that each fixture test opens on a seat's character, usually
// with the two buttons of TwoChoices. The window does not read input by itself between frames:
// StepUntilChosen polls the scripted pad, which also moves virtual time on, and then steps the
// window, so a script entry's number is the step that sees it. Choices come back as button
// indices, with -1 for none yet. The last test needs no window and checks only the text made from
// an amount.
class StateWindowTest : public TestSupport::SpeechFixture {
protected:
    void TearDown() override
    {
        // Closed before the base TearDown deletes the characters and the map, while the player and
        // controller the window was opened with still exist. Tests that closed it themselves, or
        // never opened it, pass here too, since closing without a window does nothing.
        window.Close();
        SpeechFixture::TearDown();
    }
    // Steps the window until a choice (or the step limit); the index.
    int32_t StepUntilChosen(int steps = 200)
    {
        for (int i = 0; i < steps; ++i) {
            pad.Poll();
            const int32_t chosen = window.Step();
            if (chosen != -1)
                return chosen;
        }
        // The step limit ran out, so -1 here means that no step gave a choice.
        return -1;
    }
    STATEWINDOW window;
};

CHOICES TwoChoices()
{
    // In each row the fifth and sixth numbers are the normal and selected pictures, the next two
    // the animation's first and last, and the ninth the hint. The first button thus rests on 273,
    // shows 277 when selected and animates 273 to 276.
    return StateChoices({{263, 72, 33, 28, 273, 277, 273, 276, 42}, {301, 72, 33, 28, 278, 282, 278, 281, 43}});
}

struct FRAMECASE {
    uint32_t layout;
    int32_t sprite;
    TEXTRECT rect;
};

TEST_F(StateWindowTest, TheWideFrameFollowsTheLayoutModeAndStandsAtPositionZero)
{
    const FRAMECASE cases[] = {
        {0, 62, {50, 24, 351, 102}}, {3, 62, {50, 24, 351, 102}}, {5, 62, {50, 24, 351, 102}},
        {8, 62, {50, 24, 351, 102}}, {1, 63, {34, 24, 335, 102}}, {2, 63, {34, 24, 335, 102}},
        {6, 63, {34, 24, 335, 102}},
    };
    PLAYEROBJ* p = gPlayers[0];
    for (const FRAMECASE& c : cases) {
        SCOPED_TRACE(c.layout);
        // Set before GetWindowPos and Open, so that the expected place and the window both come
        // from the same layout.
        p->windowLayout = c.layout;
        int32_t x = 0, y = 0;
        p->GetWindowPos(0, &x, &y);
        window.Open(p, TwoChoices(), "Which?");
        MESSAGEWINDOWOBJ* w = window.Get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetFrameSprite()->GetSequenceId(), c.sprite);
        EXPECT_EQ(gScreen->GetSlotObject(kMessageFrameSlot), w->GetFrameSprite());
        EXPECT_EQ(w->GetWindowPicture()->x, x);
        EXPECT_EQ(w->GetWindowPicture()->y, y);
        // The text rectangle is relative to the window's corner; only its left and top are
        // compared.
        EXPECT_EQ(w->GetTextPicture()->x, x + c.rect.left);
        EXPECT_EQ(w->GetTextPicture()->y, y + c.rect.top);
        EXPECT_EQ(w->GetController(), p->GetController());
        EXPECT_EQ(w->GetChooseSound(), kWindowChooseSound);
        EXPECT_EQ(w->GetMoveSound(), kWindowMoveSound);
        EXPECT_EQ(w->GetColour(), kWindowInk);
        window.Close();
        EXPECT_FALSE(window.IsOpen());
    }
}

TEST_F(StateWindowTest, ButtonsCarryTheirPicturesAnimationsAndHints)
{
    const CHOICES c = TwoChoices();
    ASSERT_EQ(c.buttons.size(), 2u);
    EXPECT_EQ(c.buttons[0].normalPicture, 273);
    EXPECT_EQ(c.buttons[0].selectedPicture, 277);
    EXPECT_EQ(c.buttons[0].drawX, 263);
    EXPECT_EQ(c.buttons[0].hint, HintEntry(42));
    EXPECT_EQ(c.animations[1].first, 278);
    EXPECT_EQ(c.animations[1].last, 281);
    // The delay is not in the row; StateChoices supplies it.
    EXPECT_EQ(c.animations[1].delay, 3);
    // Without a ninth number the hint stays 0.
    const CHOICES none = StateChoices({{301, 67, 33, 33, 154, 155, 154, 157}});
    EXPECT_EQ(none.buttons[0].hint, 0u);
    EXPECT_EQ(none.buttons[0].height, 33);
}

TEST_F(StateWindowTest, AStepAnswersTheChoiceOnceAndMinusOneMeanwhile)
{
    gTextSpeed = -1;
    window.Open(gPlayers[0], TwoChoices(), "Which?");
    pad.script.clear();
    pad.polls = 0;
    // Right at poll 3 moves from button 0 to button 1, and the press at poll 5 answers index 1.
    pad.PressAt(3, PAD_RIGHT);
    pad.PressButton1At(5);
    EXPECT_EQ(StepUntilChosen(), 1);
    EXPECT_EQ(pad.polls, 5);
    // Nothing more is chosen without a press.
    EXPECT_EQ(StepUntilChosen(20), -1);
}

TEST_F(StateWindowTest, OutOfSightMovesTheWindowOffTheScreenAndResetBringsItBack)
{
    PLAYEROBJ* p = gPlayers[0];
    int32_t x = 0, y = 0;
    p->GetWindowPos(0, &x, &y);
    window.Open(p, TwoChoices(), "Which?");
    window.PutOutOfSight();
    EXPECT_EQ(window.Get()->GetWindowPicture()->x, 640);
    EXPECT_EQ(window.Get()->GetWindowPicture()->y, 480);
    CHOICES again = TwoChoices();
    again.firstSelected = 1;
    window.Reset(p, again, "Again?");
    EXPECT_EQ(window.Get()->GetWindowPicture()->x, x);
    EXPECT_EQ(window.Get()->GetSelected(), 1);
}

TEST_F(StateWindowTest, CloseWithoutAWindowDoesNothingAndStepAnswersNothing)
{
    window.Close();
    EXPECT_EQ(window.Step(), -1);
    window.PutOutOfSight();
    EXPECT_FALSE(window.IsOpen());
}

struct AMOUNTCASE {
    double amount;
    const char* text;
};

TEST(StateWindowAmounts, AmountsAreWholeAndWide)
{
    // Fractions are cut toward zero, so 1499.9 gives 1499 and -2.5 gives -2. An amount past 32
    // bits is written in full, 1e30 stops at 9200000000000000000, which still fits a signed 64-bit
    // integer, and NaN reads as 0.
    const AMOUNTCASE cases[] = {
        {0.0, "\\C0500\\C000"},
        {1500.0, "\\C0501500\\C000"},
        {1499.9, "\\C0501499\\C000"},
        {-2.5, "\\C050-2\\C000"},
        {3000000000.0, "\\C0503000000000\\C000"},
        {1e30, "\\C0509200000000000000000\\C000"},
        {std::numeric_limits<double>::quiet_NaN(), "\\C0500\\C000"},
    };
    for (const AMOUNTCASE& c : cases)
        EXPECT_EQ(AmountText(c.amount), c.text) << c.amount;
}

} // namespace
