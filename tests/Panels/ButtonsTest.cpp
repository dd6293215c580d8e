// Buttons and hints: navigation by distance and by neighbour table, the
// callbacks' events, choosing, the hint's timing and placement, redraws and
// animations, and a panel without a controller.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataBuilder/PanelContent.h"
#include "Panels/Buttons.h"
#include "Panels/FixtureButtons.h"
#include "Panels/PanelFixture.h"

namespace {

using TestSupport::Button;
using TestSupport::TestController;

// Tests share one controller and one result. The panel gets the address of `pad`, so the fixture
// keeps it as a member that outlives the panels the tests create as locals.
class ButtonsTest : public TestSupport::PanelFixture {
protected:
    // `first` is the index selected at the start. Tests often pass a temporary list that is gone
    // after the call, so the panel has to work without the records once it is built.
    std::unique_ptr<BUTTONPANELOBJ> Make(const std::vector<BUTTON>& records, int32_t first = 0)
    {
        auto panel = std::make_unique<BUTTONPANELOBJ>(static_cast<uint32_t>(records.size()), records.data(), first,
                                                      &pad, gSprite2Pack, nullptr);
        // Reading the sounds also empties the record, so a test hears only what its own frames
        // play.
        SoundsPlayed();
        return panel;
    }
    // One frame with the given input; the selected index.
    int32_t Frame(BUTTONPANELOBJ& panel, uint32_t pressed = 0)
    {
        pad.Press(pressed);
        const int32_t selected = panel.Update(&result);
        // Letting go after the update keeps this press out of the next frame; a later
        // `Frame(panel)` without a direction runs with no input.
        pad.Release();
        return selected;
    }
    TestController pad;
    BUTTONRESULT result{};
};

// Each case starts on button 0, so an `expected` of 0 means that the selection stays where it is.
struct NearestCase {
    const char* name;
    std::vector<BUTTON> buttons;
    uint32_t direction;
    int32_t expected;
};

TEST_F(ButtonsTest, NavigationGoesToTheNearestEnabledButtonStrictlyInTheDirection)
{
    // Distance is measured in a straight line: from (100, 100), the button at (200, 150) is about
    // 112 pixels away and beats the one at (300, 100), 200 away. In the second case the button
    // below shares x 100 and does not count as right, which leaves index 2. In the third both
    // candidates are 50 across and 50 up or down, so the lower index wins. The reach ends just
    // short of 1000 pixels.
    const std::vector<NearestCase> cases = {
        {"nearest right", {Button(100, 100), Button(300, 100), Button(200, 150), Button(400, 100)}, PAD_RIGHT, 2},
        {"ties go to the first record", {Button(100, 100), Button(100, 200), Button(200, 100)}, PAD_RIGHT, 2},
        {"equal distance, earlier wins", {Button(100, 100), Button(150, 150), Button(150, 50)}, PAD_RIGHT, 1},
        {"disabled skipped", {Button(100, 100), Button(150, 100, true), Button(250, 100)}, PAD_RIGHT, 2},
        {"same x is not to the left", {Button(100, 100), Button(100, 300)}, PAD_LEFT, 0},
        {"up means a smaller y", {Button(100, 100), Button(100, 60), Button(100, 140)}, PAD_UP, 1},
        {"999 pixels are reached", {Button(0, 0), Button(999, 0)}, PAD_RIGHT, 1},
        {"1000 pixels are not", {Button(0, 0), Button(1000, 0)}, PAD_RIGHT, 0},
        {"two directions at once move nothing", {Button(100, 100), Button(200, 50)}, PAD_RIGHT | PAD_UP, 0},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = Make(c.buttons);
        EXPECT_EQ(Frame(*panel, c.direction), c.expected);
        const std::vector<int> sounds = SoundsPlayed();
        // Staying put must also be silent; the move sound belongs to a real change of selection.
        if (c.expected == 0)
            EXPECT_TRUE(sounds.empty());
        else
            EXPECT_EQ(sounds, std::vector<int>{kDefaultMoveSound});
    }
}

TEST_F(ButtonsTest, TheNeighbourRingWrapsAndStepsOverDisabledButtons)
{
    std::vector<BUTTON> buttons;
    std::vector<BUTTONNEIGHBOURS> ring;
    for (int32_t i = 0; i < 6; ++i) {
        buttons.push_back(Button(100, 100 + 30 * i));
        // The order is up, down, then the two sideways neighbours, with -1 for none. For button 5
        // that gives up 4 and down (5 + 1) % 6 = 0, which closes the ring.
        ring.push_back({(i + 5) % 6, (i + 1) % 6, -1, -1});
    }
    auto panel = Make(buttons, 5);
    panel->SetNeighbours(6, ring.data());
    EXPECT_EQ(Frame(*panel, PAD_DOWN), 0);
    EXPECT_EQ(Frame(*panel, PAD_UP), 5);
    EXPECT_EQ(Frame(*panel, PAD_LEFT), 5);  // nothing that way
    panel->EnableButton(0, 0);
    panel->EnableButton(1, 0);
    // Down from 5 passes the disabled 0 and 1 and lands on 2; up from 2 passes the same two and
    // comes back to 5.
    EXPECT_EQ(Frame(*panel, PAD_DOWN), 2);
    EXPECT_EQ(Frame(*panel, PAD_UP), 5);
    // With every other button disabled nothing moves and nothing sounds.
    for (uint32_t i = 0; i < 5; ++i)
        panel->EnableButton(i, 0);
    // Drops the sounds of the moves above, so the check for silence covers only the next frame.
    SoundsPlayed();
    // The walk goes through 0 to 4, finds them all disabled and has to stop when it is back at 5,
    // not circle on.
    EXPECT_EQ(Frame(*panel, PAD_DOWN), 5);
    EXPECT_TRUE(SoundsPlayed().empty());
    // A damaged table pointing past the buttons moves nothing either.
    panel->EnableButton(1, 1);
    // Button 1 is enabled again, so an enabled button exists. Valid indices are 0 to 5, and the 17
    // has to be refused, not followed.
    panel->SetNeighbour(5, {-1, 17, -1, -1});
    EXPECT_EQ(Frame(*panel, PAD_DOWN), 5);
}

// Stands in for a button's callback. Its own address travels as the callback argument, so it has
// to be alive during any update or redraw that may call it.
struct Recorder {
    std::vector<BUTTONEVENT> events;
    // With 1 the panel goes on to handle the direction itself; with 0 the selection stays. It is
    // read at each call, so a test can change it between frames.
    int32_t answer = 1;
    static int32_t Call(intptr_t argument, BUTTONEVENT* event)
    {
        auto* self = reinterpret_cast<Recorder*>(argument);
        // Stores the event by value, so it can still be examined after the panel's call has
        // returned.
        self->events.push_back(*event);
        return self->answer;
    }
    // Gives the codes in the order they arrived, so one comparison checks both which events came
    // and their sequence.
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> out;
        for (const BUTTONEVENT& e : events)
            out.push_back(e.code);
        return out;
    }
};

TEST_F(ButtonsTest, ACallbackAnsweringZeroKeepsTheDirectionsForItself)
{
    auto panel = Make({Button(100, 100), Button(200, 100)});
    Recorder first, second;
    panel->SetCallback(0, Recorder::Call, reinterpret_cast<intptr_t>(&first));
    panel->SetCallback(1, Recorder::Call, reinterpret_cast<intptr_t>(&second));
    first.answer = 0;
    EXPECT_EQ(Frame(*panel, PAD_RIGHT), 0);
    // The held direction also redraws the panel (it has no animations).
    ASSERT_EQ(first.Codes(), (std::vector<int32_t>{BUTTON_DIRECTION, BUTTON_DRAWN_SELECTED}));
    EXPECT_EQ(first.events[0].newDirections, PAD_RIGHT);
    // This panel was made without a background picture, so its buttons are drawn on the back
    // canvas.
    EXPECT_EQ(first.events[0].target, gBackCanvas);
    EXPECT_TRUE(SoundsPlayed().empty());

    // Allowed: the old button hears 4, the new one 3.
    first.answer = 1;
    // Both lists are emptied so that the codes expected below belong to the next frame alone.
    first.events.clear();
    second.events.clear();
    EXPECT_EQ(Frame(*panel, PAD_RIGHT), 1);
    // The old button is asked about the direction first, then told it lost the selection, and only
    // then drawn in its normal look.
    EXPECT_EQ(first.Codes(), (std::vector<int32_t>{BUTTON_DIRECTION, BUTTON_DESELECTED, BUTTON_DRAWN_NORMAL}));
    // The new button gets no direction event, because it was not yet selected when the direction
    // came in.
    EXPECT_EQ(second.Codes(), (std::vector<int32_t>{BUTTON_SELECTED, BUTTON_DRAWN_SELECTED}));
    // A held direction alone reaches the callback but moves nothing.
    second.events.clear();
    // The first argument holds the directions held down, the second those newly pressed. Button 0
    // lies to the left, so staying on 1 shows that only a new press moves the selection.
    pad.Set(PAD_LEFT, 0);
    EXPECT_EQ(panel->Update(&result), 1);
    EXPECT_EQ(second.Codes(), (std::vector<int32_t>{BUTTON_DIRECTION, BUTTON_DRAWN_SELECTED}));
}

TEST_F(ButtonsTest, HoldingButtonOneChoosesOnceWithTheChooseSound)
{
    auto panel = Make({Button(100, 100), Button(200, 100)}, 1);
    Recorder chosen;
    panel->SetCallback(1, Recorder::Call, reinterpret_cast<intptr_t>(&chosen));
    panel->SetChooseSound(12);
    // The last two arguments are the buttons held and the buttons newly pressed; choosing depends
    // on the second.
    pad.Set(0, 0, BUTTON_1, BUTTON_1);
    EXPECT_EQ(panel->Update(&result), 1);
    EXPECT_EQ(result.code, BUTTON_RESULT_CHOSEN);
    EXPECT_EQ(result.selected, 1);
    EXPECT_EQ(chosen.Codes(), std::vector<int32_t>{BUTTON_CHOSEN});
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{12});
    for (int frame = 0; frame < 3; ++frame) {
        // Button one is still down but no longer new, so each of these frames must report 0 and
        // leave the earlier choice unrepeated.
        pad.Set(0, 0, BUTTON_1, 0);
        panel->Update(&result);
        EXPECT_EQ(result.code, 0);
    }
    EXPECT_EQ(chosen.events.size(), 1u);
    // Moving and choosing in one frame: the move comes first.
    pad.Set(PAD_LEFT, PAD_LEFT, BUTTON_1, BUTTON_1);
    // The selection goes from 1 to 0 before the choice is made, so button 0 is the one chosen. The
    // sounds come in the same order.
    EXPECT_EQ(panel->Update(&result), 0);
    EXPECT_EQ(result.code, BUTTON_RESULT_CHOSEN);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{kDefaultMoveSound, 12}));
}

TEST_F(ButtonsTest, APanelWithoutAControllerReadsNoInput)
{
    auto panel = Make({Button(100, 100), Button(200, 100)});
    panel->SetController(nullptr);
    // A marker value: without a controller the update must leave this field as it found it. Once
    // the pad is attached again, the same field receives the pressed direction.
    result.newDirections = 0xABCD;
    EXPECT_EQ(panel->Update(&result), 0);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.newDirections, 0xABCDu);
    panel->SetController(&pad);
    pad.Press(PAD_RIGHT);
    panel->Update(&result);
    EXPECT_EQ(result.newDirections, PAD_RIGHT);
}

TEST_F(ButtonsTest, TheHintComesAfterItsPauseAndGoesAfterItsTime)
{
    const uintptr_t hint = HintEntry(DataBuilder::kCommandHintFirst);
    auto panel = Make({Button(100, 200, false, hint), Button(300, 200, false, HintText("Other"))});
    // The pause counts from the tick at which the panel was made, so the test sets the clock
    // relative to it.
    const uint32_t made = gTickCount.load();
    // A wait of exactly the delay is not enough; the hint appears one tick later.
    gTickCount.store(made + kHintDelayTicks);
    Frame(*panel);
    EXPECT_EQ(panel->GetHintPicture(), nullptr);
    gTickCount.store(made + kHintDelayTicks + 1);
    Frame(*panel);
    IMAGE* picture = panel->GetHintPicture();
    ASSERT_NE(picture, nullptr);
    // 20 pixels above the button's top, in the hint slot.
    EXPECT_EQ(picture->x, 100);
    EXPECT_EQ(picture->y, 180);
    EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), picture);
    // Its edge is the outline colour 0, its inside the hint background.
    EXPECT_EQ(PixelAt(picture, 0, 0), 0);
    // The background is the upper 16 bits of the colour pair, converted because the picture holds
    // native pixels.
    EXPECT_EQ(PixelAt(picture, 1, 1), FileToNative(kHintColours >> 16));

    // A move hides it and starts a new pause for the other button's hint.
    const uint32_t moved = gTickCount.load();
    Frame(*panel, PAD_RIGHT);
    EXPECT_EQ(panel->GetHintPicture(), nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), nullptr);
    gTickCount.store(moved + kHintDelayTicks + 1);
    Frame(*panel);
    ASSERT_NE(panel->GetHintPicture(), nullptr);
    EXPECT_EQ(panel->GetHintPicture()->x, 300);
    // The hint came up at `moved + kHintDelayTicks + 1`. It is still there after exactly
    // `kHintShowTicks` more and gone one tick later.
    gTickCount.store(moved + kHintDelayTicks + 1 + kHintShowTicks);
    Frame(*panel);
    EXPECT_NE(panel->GetHintPicture(), nullptr);
    gTickCount.store(moved + kHintDelayTicks + 2 + kHintShowTicks);
    Frame(*panel);
    EXPECT_EQ(panel->GetHintPicture(), nullptr);
}

// The hint's place in the panel: a button's own rectangle, the hint's.
bool Overlaps(const IMAGE* hint, const BUTTON& b)
{
    // A disabled button carries its flag inside `x`, so the flag is masked out to get the real
    // position.
    const int32_t x = b.x & ~kButtonDisabled;
    // The comparisons are strict, so rectangles that merely touch do not overlap: a hint ending at
    // x 100 is clear of a button starting at 100.
    return hint->x < x + b.width && x < hint->x + hint->width && hint->y < b.y + b.height &&
           b.y < hint->y + hint->height;
}

struct HintPlaceCase {
    const char* name;
    std::vector<BUTTON> buttons;
    int32_t select;
    // -1: left of every button, 1: right of them, 0: 20 px above its own.
    int side;
};

TEST_F(ButtonsTest, AHintCoversNoOtherEntryOfItsPanel)
{
    const uintptr_t text = HintText("A hint of some length");
    // Entries stand 22 pixels apart, so the usual place above gets in the way: for the last one,
    // at y 166, it would start at 146, just under the top of the entry at 144.
    auto column = [&](int32_t x) {
        std::vector<BUTTON> out;
        for (int32_t i = 0; i < 4; ++i)
            out.push_back(Button(x, 100 + 22 * i, false, text));
        return out;
    };
    const std::vector<HintPlaceCase> cases = {
        {"a row keeps the place above", {Button(100, 200, false, text), Button(300, 200, false, text)}, 1, 0},
        {"a column on the left: beside it, towards the middle", column(120), 3, 1},
        {"the same for its first entry", column(120), 0, 1},
        {"a column on the right: left of it", column(480), 2, -1},
        {"a disabled entry is covered no more than an enabled one",
         {Button(480, 100, false, text), Button(480, 125, true, text), Button(480, 150, false, text)},
         2,
         -1},
    };
    for (const HintPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = Make(c.buttons, c.select);
        // Jumps past the whole pause at once, so the single frame that follows brings up the hint.
        gTickCount.store(gTickCount.load() + kHintDelayTicks + 1);
        Frame(*panel);
        const IMAGE* picture = panel->GetHintPicture();
        ASSERT_NE(picture, nullptr);
        for (size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_FALSE(Overlaps(picture, panel->GetButton(static_cast<uint32_t>(i)))) << "entry " << i;
        EXPECT_GE(picture->x, 0);
        EXPECT_LE(picture->x + picture->width, gScreenWidth);
        const BUTTON& own = panel->GetButton(static_cast<uint32_t>(c.select));
        if (c.side == 0) {
            EXPECT_EQ(picture->x, own.x);
            EXPECT_EQ(picture->y, own.y - 20);
            continue;
        }
        // Level with its own entry, on the side towards the screen's middle.
        EXPECT_EQ(picture->y, own.y);
        // The strict comparisons leave at least one pixel between the hint and its entry.
        if (c.side > 0)
            EXPECT_GT(picture->x, own.x + own.width);
        else
            EXPECT_LT(picture->x + picture->width, own.x & ~kButtonDisabled);
    }
}

TEST_F(ButtonsTest, AHintStaysClearOfTheEntriesPicturesAsDrawn)
{
    // Pictures larger than the hit rectangles (the command menu's of the
    // default set stand in for another data set's): the hint stays clear of
    // what is drawn, not only of where the buttons answer.
    const auto loaded = Load(gSprite2Pack, 6);
    const IMAGE* drawn = loaded->image;
    ASSERT_NE(drawn, nullptr);
    std::vector<BUTTON> records;
    for (int32_t i = 0; i < 3; ++i) {
        BUTTON b = Button(40, 100 + 30 * i, false, HintText("Beside"));
        // The hit rectangle ends at x 44. A hint placed by that alone could still cover the
        // picture, which is why the check below uses the picture's width.
        b.width = 4;
        b.height = 4;
        b.normalPicture = b.selectedPicture = 6;
        records.push_back(b);
    }
    auto panel = Make(records, 2);
    gTickCount.store(gTickCount.load() + kHintDelayTicks + 1);
    Frame(*panel);
    const IMAGE* picture = panel->GetHintPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->x, 40 + drawn->width);
}

TEST_F(ButtonsTest, HintsStayOnTheScreenAndAMissingEntryShowsNothing)
{
    HINTOBJ hint;
    hint.ShowHint(HintText("A hint by the right edge"), 630, 200);
    ASSERT_NE(hint.GetHintPicture(), nullptr);
    // Starting at x 630 the text would run off the screen, so the hint is moved left until its
    // right edge is at 640.
    EXPECT_EQ(hint.GetHintPicture()->x + hint.GetHintPicture()->width, 640);
    EXPECT_EQ(hint.GetHintPicture()->y, 230);
    // Near the bottom it goes above the point instead.
    hint.ShowHint(HintText("Low"), 10, 460);
    ASSERT_NE(hint.GetHintPicture(), nullptr);
    // The usual 30 pixels below would give 490; above the point it is 460 - 30 = 430.
    EXPECT_EQ(hint.GetHintPicture()->y, 430);
    EXPECT_EQ(hint.GetHintPicture()->width, GetTextWidth("Low") + 4);
    // A hint is still up from the call before, so an entry that is not there must also take the
    // old picture away.
    hint.ShowHint(HintEntry(30000), 10, 10);
    EXPECT_EQ(hint.GetHintPicture(), nullptr);
    hint.ShowHint(0, 10, 10);
    EXPECT_EQ(hint.GetHintPicture(), nullptr);
}

TEST_F(ButtonsTest, ARedrawDrawsEachButtonsLookAndTellsItsCallback)
{
    IMAGE* menu = CreateImage(120, 60, 0x7FFF);
    menu->kind = IMAGE_KEYED;
    menu->x = 400;
    menu->y = 300;
    BUTTON yes = Button(0, 0);
    yes.normalPicture = 150;
    yes.selectedPicture = 151;
    yes.markedPicture = 152;
    BUTTON no = Button(40, 0);
    // `drawX` is the place inside the background picture and is set apart from the hit position
    // `x`; the two have to agree for the button to answer where it is seen.
    no.drawX = 40;
    no.normalPicture = 154;
    no.selectedPicture = 155;
    no.markedPicture = 156;
    BUTTON third = no;
    third.x = third.drawX = 80;
    const BUTTON records[] = {yes, no, third};
    // Button positions in the records are relative to the background: 40 becomes 400 + 40 = 440 on
    // the screen.
    BUTTONPANELOBJ panel(3, records, 0, &pad, gSprite2Pack, menu);
    // Hit rectangles stand where the background stands on the screen.
    EXPECT_EQ(panel.GetButton(1).x, 440);
    EXPECT_EQ(panel.GetButton(1).y, 300);
    Recorder r1, r2;
    panel.SetCallback(1, Recorder::Call, reinterpret_cast<intptr_t>(&r1));
    panel.SetCallback(2, Recorder::Call, reinterpret_cast<intptr_t>(&r2));
    // Marking gives an unselected button a third look, so button 2 reports the marked drawing
    // where button 1 reports the normal one.
    panel.SetMarked(2, 1);
    panel.Redraw();
    EXPECT_TRUE(ShowsPicture(menu, gSprite2Pack, 151, 0, 0));
    EXPECT_EQ(r1.Codes(), std::vector<int32_t>{BUTTON_DRAWN_NORMAL});
    EXPECT_EQ(r2.Codes(), std::vector<int32_t>{BUTTON_DRAWN_MARKED});
    EXPECT_EQ(r1.events[0].drawX, 40);
    EXPECT_EQ(r1.events[0].target, menu);
    // Select clears the marks and redraws.
    panel.Select(1);
    EXPECT_TRUE(ShowsPicture(menu, gSprite2Pack, 150, 0, 0));
    EXPECT_TRUE(ShowsPicture(menu, gSprite2Pack, 155, 40, 0));
    EXPECT_EQ(panel.GetButton(2).marked, 0);
    // After the picture moves the hit rectangles follow; a disabled button
    // stays disabled.
    panel.EnableButton(2, 0);
    menu->x = 10;
    panel.Reposition();
    EXPECT_EQ(panel.GetButton(0).x, 10);
    EXPECT_FALSE(BUTTONLISTOBJ::IsEnabled(panel.GetButton(2)));
    EXPECT_EQ(panel.GetButton(2).x & ~kButtonDisabled, 90);
    FreeImage(menu);
}

TEST_F(ButtonsTest, TheSelectedButtonAnimatesEachPictureForDelayPlusOneFrames)
{
    IMAGE* menu = CreateImage(80, 40, 0x7FFF);
    menu->kind = IMAGE_KEYED;
    BUTTON yes = Button(0, 0);
    yes.normalPicture = 150;
    BUTTON no = Button(40, 0);
    no.drawX = 40;
    no.normalPicture = 154;
    const BUTTON records[] = {yes, no};
    BUTTONPANELOBJ panel(2, records, 0, &pad, gSprite2Pack, menu);
    // Pictures 150 to 153 with a delay of 1 stay for two frames each. Four pictures take eight
    // frames, so the ninth shows 150 again.
    const BUTTONANIM anims[] = {{150, 153, 150, 1, 1}, {154, 157, 154, 1, 1}};
    panel.SetAnimations(2, anims);
    std::vector<int32_t> shown;
    for (int frame = 0; frame < 9; ++frame) {
        panel.Update(&result);
        // Adds each picture that matches, so the exact list below also proves that no frame
        // matched two of them or none.
        for (int32_t n = 150; n <= 153; ++n)
            if (ShowsPicture(menu, gSprite2Pack, static_cast<uint32_t>(n), 0, 0))
                shown.push_back(n);
        // The button not selected keeps its normal picture throughout, though it has an animation
        // too.
        EXPECT_TRUE(ShowsPicture(menu, gSprite2Pack, 154, 40, 0));
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{150, 150, 151, 151, 152, 152, 153, 153, 150}));
    // Moving away resets the animation of the button left, at its next
    // drawing.
    Frame(panel, PAD_RIGHT);
    // A second frame is needed because the animation left behind goes back to its first picture
    // only when the button is drawn again.
    Frame(panel);
    EXPECT_EQ(panel.GetAnimation(0)->current, 150);
    FreeImage(menu);
}

} // namespace
