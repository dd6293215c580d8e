// The counter-option question of a human target: the options he cannot pay
// for (costs 20, 25 and 15) cannot be reached, cancel is selected first,
// and the window opens with its sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSupport/Screen.h"
#include "Players/SpeechFixture.h"
#include "Players/SpeechWindow.h"

namespace ToolOptionTest {

class ToolOption : public TestSupport::SpeechFixture {};

TEST_F(ToolOption, OnlyTheOptionsThePointsPayForCanBeChosen)
{
    struct Case {
        int32_t points;
        int lefts;  // presses of left from cancel before button 1
        int32_t want;
    } const cases[] = {
        {14, 0, 3}, {14, 1, 3}, {14, 3, 3},  // nothing but cancel
        {15, 1, 2}, {15, 3, 2},              // the pass-on alone
        {20, 1, 2}, {20, 2, 0}, {20, 3, 0},  // block and pass on
        {25, 1, 2}, {25, 2, 1}, {25, 3, 0},  // all three
    };
    PLAYEROBJ* target = gPlayers[0];
    for (const Case& c : cases) {
        SCOPED_TRACE("points " + std::to_string(c.points) + ", left " + std::to_string(c.lefts));
        target->toolPoints = c.points;
        pad.polls = 0;
        pad.script.clear();
        for (int i = 0; i < c.lefts; ++i)
            pad.PressAt(2 + i, PAD_LEFT);
        pad.PressButton1At(2 + c.lefts);
        Created();
        EXPECT_EQ(target->AskToolOption(3, 20, 25, 15), c.want);
        const std::vector<int64_t> sounds = Created();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), SoundBytes(16));
        EXPECT_EQ(target->toolPoints, c.points) << "the question takes nothing";
        EXPECT_EQ(gScreen->GetSlotObject(kWindowLayer), nullptr) << "the window is gone";
    }
}

} // namespace ToolOptionTest
