// The target picker: the faces it shows, the cursor's moves between the
// pickable characters with the line that says how, a refused and a
// confirmed choice, nobody to pick, and an opening and a closing that end
// whatever their sequence.
#include <gtest/gtest.h>

#include <vector>

#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/WaitSteps.h"
#include "Players/SpeechFixture.h"
#include "Support/HelpLines.h"
#include "Support/WaitSequences.h"

namespace {

class PickTargetTest : public TestSupport::SpeechFixture {
protected:
    // Steps the picker (a poll of the controller first, as the turn does)
    // until it answers or the steps run out; the steps taken.
    int StepUntilDone(PLAYEROBJ* picker, PLAYEROBJ** chosen, int limit = 200)
    {
        for (int step = 1; step <= limit; ++step) {
            pad.Poll();
            const int done = picker->PickTarget(0, chosen, nullptr, nullptr);
            gScreen->Present();
            if (done != 0)
                return step;
        }
        return -1;
    }
    // Sound members played since the last call (the panels' bank: 2 (n + 1) bytes).
    std::vector<int> Sounds()
    {
        std::vector<int> out;
        for (int64_t bytes : Created())
            out.push_back(static_cast<int>(bytes / 2 - 1));
        return out;
    }
    static IMAGE* Slot(int n) { return static_cast<IMAGE*>(gScreen->GetSlotObject(n)); }
    static bool Shown(int n) { return gScreen->GetSlotObject(n) != nullptr && (gScreen->GetSlotFlags(n) & SLOT_SHOWN) != 0; }
};

// Seats 1 and 3 and the heroine may be picked.
int OddSeatsAndHeroine(PLAYEROBJ* c, void* argument)
{
    EXPECT_EQ(argument, reinterpret_cast<void*>(0x1234));
    return c->GetIndex() == 1 || c->GetIndex() == 3 || c->GetIndex() == 4;
}

int Nobody(PLAYEROBJ*, void*)
{
    return 0;
}

TEST_F(PickTargetTest, TheCursorMovesBetweenThePickableAndConfirmsOne)
{
    PLAYEROBJ* chosen = nullptr;
    PLAYEROBJ* user = gPlayers[0];
    ASSERT_EQ(user->PickTarget(1, &chosen, OddSeatsAndHeroine, reinterpret_cast<void*>(0x1234)), 0);
    ASSERT_NE(gScreen->GetSlotObject(62), nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(Slot(63 + i), nullptr);
        ASSERT_NE(Slot(68 + i), nullptr);
        EXPECT_EQ(Slot(63 + i)->x, (std::vector<int>{47, 148, 256, 353, 462})[i]);
        EXPECT_EQ(Slot(63 + i)->y, 150);
    }
    // Nothing shows before the opening has played.
    for (int n : {63, 64, 65, 66, 67, 68, 69, 70, 71, 72, kHintSlot})
        EXPECT_FALSE(Shown(n)) << n;

    // Step 0 waits for the opening, then shows the faces with the cursor on
    // seat 1, the first pickable one.
    int steps = 0;
    while (steps < 20 && user->PickTarget(0, &chosen, nullptr, nullptr) == 0 &&
           !Shown(63)) {
        gScreen->Present();
        ++steps;
    }
    ASSERT_LT(steps, 20);
    // With the faces, the line that says how to pick, under them and over
    // nothing of the picker.
    IMAGE* line = Slot(kHintSlot);
    gScreen->Present();
    EXPECT_TRUE(TestSupport::ShowsHelpLine(TestSupport::ComposedFrame(), line, kPickTargetHelpLine));
    ASSERT_NE(line, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(line->y, Slot(63 + i)->y + Slot(63 + i)->height) << i;
    EXPECT_TRUE(TestSupport::CoversOnlyGround(TestSupport::FrameWithout(line), *line, 1));
    Sounds();
    auto press = [&](uint32_t directions, uint32_t buttons) {
        pad.script[pad.polls + 1] = {directions, buttons};
        pad.Poll();
        const int done = user->PickTarget(0, &chosen, nullptr, nullptr);
        gScreen->Present();
        return done;
    };
    // Left of the first pickable: nothing, no sound.
    EXPECT_EQ(press(PAD_LEFT, 0), 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Shown(69));
    // Right skips seat 2 to seat 3.
    EXPECT_EQ(press(PAD_RIGHT, 0), 0);
    EXPECT_EQ(Sounds(), std::vector<int>{3});
    EXPECT_FALSE(Shown(69));
    EXPECT_TRUE(Shown(71));
    // Confirm: sound 4, the faces go, the frame closes, seat 3 is answered.
    EXPECT_EQ(press(0, BUTTON_1), 0);
    EXPECT_EQ(Sounds(), std::vector<int>{4});
    EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), nullptr);
    EXPECT_GT(StepUntilDone(user, &chosen), 0);
    EXPECT_EQ(chosen, gPlayers[3]);
    EXPECT_FALSE(Shown(63));
    user->PickTarget(2, &chosen, nullptr, nullptr);
    for (int n = 62; n < 73; ++n)
        EXPECT_EQ(gScreen->GetSlotObject(n), nullptr) << n;
}

TEST_F(PickTargetTest, ConfirmingADimmedFaceIsRefusedAndTheHeroineCanBeReached)
{
    PLAYEROBJ* chosen = nullptr;
    PLAYEROBJ* user = gPlayers[2];
    // Seat 1 inactive: only seat 3 and the heroine remain.
    gPlayers[1]->SetFlags(PSF_INACTIVE);
    user->PickTarget(1, &chosen, OddSeatsAndHeroine, reinterpret_cast<void*>(0x1234));
    for (int i = 0; i < 30 && !Shown(63); ++i) {
        user->PickTarget(0, &chosen, nullptr, nullptr);
        gScreen->Present();
    }
    ASSERT_TRUE(Shown(71));
    Sounds();
    pad.script[pad.polls + 1] = {PAD_RIGHT, 0};
    pad.Poll();
    user->PickTarget(0, &chosen, nullptr, nullptr);
    EXPECT_TRUE(Shown(72));
    // Right at the end: no move, no sound.
    pad.script[pad.polls + 1] = {PAD_RIGHT, 0};
    pad.Poll();
    user->PickTarget(0, &chosen, nullptr, nullptr);
    EXPECT_EQ(Sounds(), std::vector<int>{3});
    pad.script[pad.polls + 1] = {0, BUTTON_1};
    EXPECT_GT(StepUntilDone(user, &chosen), 0);
    EXPECT_EQ(chosen, gHeroine);
    user->PickTarget(2, &chosen, nullptr, nullptr);
    gPlayers[1]->ClearFlags(PSF_INACTIVE);
}

TEST_F(PickTargetTest, NobodyToPickAnswersAtOnceWithNoOne)
{
    struct NONE {
        const char* name;
        TARGETTEST test;
    };
    const NONE cases[] = {{"no test", nullptr}, {"nobody passes", Nobody}};
    for (const NONE& c : cases) {
        SCOPED_TRACE(c.name);
        PLAYEROBJ* chosen = gPlayers[1];
        gPlayers[0]->PickTarget(1, &chosen, c.test, nullptr);
        EXPECT_EQ(gPlayers[0]->PickTarget(0, &chosen, nullptr, nullptr), 1);
        EXPECT_EQ(chosen, nullptr);
        gPlayers[0]->PickTarget(2, &chosen, nullptr, nullptr);
        EXPECT_EQ(gScreen->GetSlotObject(62), nullptr);
    }
}

TEST_F(PickTargetTest, TheOpeningAndTheClosingEndWithinTheirBounds)
{
    // The frame's sequence (47 of the interface pack) of one frame or none
    // ends in a step or two, one that holds after the wait's bound. The
    // pack stands in for the interface pack while a case runs.
    struct STANDIN {
        ARCHIVEOBJ* kept = gInterfacePack;
        ARCHIVEOBJ sequences;
        ~STANDIN() { gInterfacePack = kept; }
    };
    for (const TestSupport::WAITCASE& c : TestSupport::kWaitCases) {
        SCOPED_TRACE(c.name);
        const int bound = TestSupport::EndsAtOnce(c) ? 2 : kModalWaitSteps;
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / TestSupport::kTestSequences,
                                            TestSupport::WaitSequencePack(c.sequence, 47), error))
            << error;
        STANDIN standIn;
        ASSERT_EQ(standIn.sequences.Open(TestSupport::kTestSequences, 65536, 0), 1);
        gInterfacePack = &standIn.sequences;
        PLAYEROBJ* chosen = nullptr;
        PLAYEROBJ* user = gPlayers[0];
        user->PickTarget(1, &chosen, OddSeatsAndHeroine, reinterpret_cast<void*>(0x1234));
        // Bounded by the test too: a wait that never ends fails here.
        int opening = 1;
        for (; opening <= 2 * kModalWaitSteps; ++opening) {
            user->PickTarget(0, &chosen, nullptr, nullptr);
            gScreen->Present();
            if (Shown(63))
                break;
        }
        EXPECT_LE(opening, bound);
        pad.script[pad.polls + 1] = {0, BUTTON_1};
        const int closing = StepUntilDone(user, &chosen, 2 * kModalWaitSteps);
        EXPECT_GT(closing, 0);
        // The confirming step and the two that remake the frame come first.
        EXPECT_LE(closing, bound + 3);
        EXPECT_EQ(chosen, gPlayers[1]);
        user->PickTarget(2, &chosen, nullptr, nullptr);
        EXPECT_EQ(gScreen->GetSlotObject(62), nullptr);
    }
}

} // namespace
