// The slider on a button of a panel: its steps at both ends, what it tells
// its owner, where its knob is drawn, and up and down leaving it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Panels/Buttons.h"
#include "Panels/PanelFixture.h"
#include "Panels/PanelPictures.h"
#include "Panels/Slider.h"

namespace SliderTest {

// Make passes this picture for both the third and the fourth constructor argument, so the track
// looks the same whichever of the two the slider draws.
constexpr uint32_t kTrack = 261;
constexpr uint32_t kKnob = 262;

// One call of the listener. The defaulted equality lets a test compare the whole list of calls at
// once, so an extra or repeated call fails as well as a wrong one.
struct Heard {
    uint32_t id;
    int32_t code;
    bool operator==(const Heard&) const = default;
};

// The sliders' callback. The argument carries the address of the fixture's list as an integer, so
// the slider must not call it after the fixture is gone.
int32_t Listen(uint32_t id, int32_t code, intptr_t argument)
{
    reinterpret_cast<std::vector<Heard>*>(argument)->push_back({id, code});
    return 7;  // not used
}

class SliderTest : public TestSupport::PanelFixture {
protected:
    // A slider with id 3, the id that every expected Heard carries. The sixth constructor
    // argument, also 10, is the knob's place and not the step; the step comes last.
    std::unique_ptr<SLIDEROBJ> Make(uint32_t value, uint32_t maximum = 92, uint32_t step = 10)
    {
        auto slider = std::make_unique<SLIDEROBJ>(3, gSprite2Pack, kTrack, kTrack, kKnob, 10, maximum, value, step);
        slider->SetCallback(Listen, reinterpret_cast<intptr_t>(&heard));
        return slider;
    }
    // Calls the button handler directly, without a panel. The picture's place is (40, 60), from
    // which the knob test counts its coordinates, and the direction goes into both input fields of
    // the event.
    static int32_t Send(SLIDEROBJ& slider, int32_t code, uint32_t held, IMAGE* target = nullptr)
    {
        BUTTONEVENT e{0, held, held, 40, 60, 0, 0, code, target};
        return SLIDEROBJ::OnButton(reinterpret_cast<intptr_t>(&slider), &e);
    }
    std::vector<Heard> heard;
};

TEST_F(SliderTest, StepsStopAtBothEndsAndOnlyChangesAreTold)
{
    struct Case {
        uint32_t value;
        uint32_t held;
        uint32_t after;
        int32_t answer;
        bool told;
    };
    // A step is 10 but is cut at the ends: 88 + 10 would be 98 and stops at 92, and 4 - 10 would
    // wrap below 0 in an unsigned value and stops at 0. Left and right answer 0 even when the
    // value cannot move, so the panel does not take them; up and down answer 1.
    const Case cases[] = {
        {88, PAD_RIGHT, 92, 0, true}, {92, PAD_RIGHT, 92, 0, false}, {4, PAD_LEFT, 0, 0, true},
        {0, PAD_LEFT, 0, 0, false},   {50, PAD_LEFT, 40, 0, true},   {50, PAD_RIGHT, 60, 0, true},
        {10, PAD_LEFT, 0, 0, true},   {82, PAD_RIGHT, 92, 0, true},
        // Left wins over right held with it; up and down are the panel's.
        {50, PAD_LEFT | PAD_RIGHT, 40, 0, true}, {50, PAD_UP, 50, 1, false}, {50, PAD_DOWN, 50, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " held " << c.held);
        auto slider = Make(c.value);
        heard.clear();
        EXPECT_EQ(Send(*slider, BUTTON_DIRECTION, c.held), c.answer);
        EXPECT_EQ(slider->GetValue(), c.after);
        const std::vector<Heard> told = c.told ? std::vector<Heard>{Heard{3, SLIDER_CHANGED}} : std::vector<Heard>{};
        EXPECT_EQ(heard, told);
    }
    // A value above the maximum starts at the maximum.
    EXPECT_EQ(Make(500)->GetValue(), 92u);
}

TEST_F(SliderTest, TheKnobStandsAtItsValueAlongTheTrack)
{
    auto knob = Load(gSprite2Pack, kKnob);
    auto track = Load(gSprite2Pack, kTrack);
    ASSERT_NE(knob->image, nullptr);
    ASSERT_NE(track->image, nullptr);
    // Both ends and the middle of the track.
    for (uint32_t value : {0u, 46u, 92u}) {
        SCOPED_TRACE(value);
        auto slider = Make(value);
        // The origin shifts left by half the knob's width, rounded down, so the knob is centred on
        // its point whatever its picture's size.
        EXPECT_EQ(slider->GetKnobOrigin(), 10 - knob->image->width / 2);
        for (int32_t code : {BUTTON_DRAWN_SELECTED, BUTTON_DRAWN_NORMAL}) {
            // A new empty target for each drawing, so no knob from an earlier one can satisfy the
            // check.
            IMAGE* target = TransparentPicture(640, 480, IMAGE_KEYED);
            heard.clear();
            Send(*slider, code, 0, target);
            const Heard drawn{3, code == BUTTON_DRAWN_SELECTED ? SLIDER_DRAWN_SELECTED : SLIDER_DRAWN_NORMAL};
            EXPECT_EQ(heard, std::vector<Heard>{drawn});
            // The knob's middle comes to 40 + 10 + value - 5: 45 for value 0, 91 for 46 and 137
            // for 92, one pixel for each unit of value.
            const int32_t knobX = 40 + slider->GetKnobOrigin() + static_cast<int32_t>(value) - 5;
            const int32_t knobY = 60 + (track->image->height - knob->image->height) / 2;
            EXPECT_TRUE(ShowsPicture(target, gSprite2Pack, kKnob, knobX, knobY));
            // The track shows beside the knob.
            EXPECT_TRUE(ShowsPicturePart(target, gSprite2Pack, kTrack, 40, 60, 0, 0, knobX - 40, -1) || knobX == 40);
            FreeImage(target);
        }
    }
}

TEST_F(SliderTest, UpAndDownLeaveTheSliderLeftAndRightStayOnIt)
{
    // Three rows in a column. The slider goes on the middle one, so that both up and down have a
    // row to go to.
    const BUTTON rows[3] = {{100, 100, 50, 30, 100, 100, -1, -1, -1, 0, 0, nullptr, 0},
                            {100, 140, 50, 30, 100, 140, -1, -1, -1, 0, 0, nullptr, 0},
                            {100, 180, 50, 30, 100, 180, -1, -1, -1, 0, 0, nullptr, 0}};
    TestSupport::TestController pad;
    BUTTONPANELOBJ panel(3, rows, 1, &pad, gSprite2Pack, nullptr);
    auto slider = Make(50);
    slider->Attach(&panel, 1);
    pad.Press(PAD_RIGHT);
    // Update answers the selected row's index: 1 while the slider keeps the input, then 2 and 0
    // once up or down gets past it.
    EXPECT_EQ(panel.Update(nullptr), 1);
    EXPECT_EQ(slider->GetValue(), 60u);
    pad.Set(PAD_RIGHT);  // held: a step in every frame
    panel.Update(nullptr);
    EXPECT_EQ(slider->GetValue(), 70u);
    pad.Press(PAD_DOWN);
    EXPECT_EQ(panel.Update(nullptr), 2);
    pad.Press(PAD_UP);
    EXPECT_EQ(panel.Update(nullptr), 1);
    pad.Press(PAD_UP);
    EXPECT_EQ(panel.Update(nullptr), 0);
    // The value is still 70 from the two right steps, so walking over the slider three times with
    // up and down has not changed it.
    EXPECT_EQ(slider->GetValue(), 70u);
}

} // namespace SliderTest
