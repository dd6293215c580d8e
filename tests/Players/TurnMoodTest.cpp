// The heroine's mood: each of her three moods brings its condition (and so
// the standing action and pose her figure shows) and her face; another mood
// is only stored.
#include <gtest/gtest.h>

#include "Players/TurnFixture.h"

namespace {

class TurnMoodTest : public TestSupport::TurnFixture {};

TEST_F(TurnMoodTest, EachMoodSetsItsConditionPoseAndFace)
{
    struct MOODCASE {
        uint32_t mood;
        uint32_t condition;
        uint32_t standing, moving;
        uint32_t face;
    };
    // Before each case: condition 8 (standing 11, moving 23) and face 5.
    const MOODCASE cases[] = {
        {1, 15, 2, 24, 2}, {2, 16, 3, 25, 3}, {0, 0, 0, 18, 0}, {3, 8, 11, 23, 5}, {7, 8, 11, 23, 5},
    };
    ASSERT_NO_FATAL_FAILURE(Board({".##."}));
    PLAYEROBJ* heroine = Placed(4, 1, 0, 3);
    for (const MOODCASE& c : cases) {
        SCOPED_TRACE(c.mood);
        heroine->SetCondition(8);
        heroine->face = 5;
        heroine->SetMood(c.mood);
        EXPECT_EQ(heroine->mood, c.mood);
        EXPECT_EQ(heroine->GetCondition(), c.condition);
        EXPECT_EQ(heroine->standingAction, c.standing);
        EXPECT_EQ(heroine->movingAction, c.moving);
        EXPECT_EQ(heroine->face, c.face);
        int32_t ids[4];
        heroine->GetActionSequences(c.standing, ids);
        EXPECT_EQ(heroine->GetFigure()->GetCurrentSprite()->GetSequenceId(), ids[3]) << "her figure shows it";
        // The face a reset gives agrees with the mood.
        if (c.mood <= 2) {
            heroine->face = 9;
            heroine->ResetFace();
            EXPECT_EQ(heroine->face, c.face);
        }
    }
}

} // namespace
