// The random event's draw and TURN_EVENT: values drawn again while they
// repeat the previous attempt's, the numbers rejected (5, 6, 16, 21; 20 and
// above but one time in ten; 19 without a player of the mini-games; 15
// only while its timed tool can be made), the pictures by number and
// parameter with the fourth girl only in her own game; the state's picture
// played forward and back around the event, its waits bounded and none
// without a picture, and number 19 handed to the mini-game.
#include <gtest/gtest.h>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/WaitSteps.h"
#include "Players/EventFixture.h"

namespace {

class EventDrawTest : public TestSupport::EventFixture {
protected:
    // Events pictures 0-5 that hold their first frame for ever, and picture
    // 6 with no frame at all.
    void WriteTestData(const std::filesystem::path& data) override
    {
        const std::vector<DataBuilder::FrameRecord> hold = {DataBuilder::ImageRecord(0, 0),
                                                            DataBuilder::EventRecord(0, SPRITE_EVENT_HOLD),
                                                            DataBuilder::ImageRecord(1, 0)};
        std::vector<std::vector<uint8_t>> pictures(6, DataBuilder::BuildSequence(2, {1000}, hold));
        pictures.emplace_back();
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "eventhold.dat", DataBuilder::BuildPack(pictures), error)) << error;
    }
    // One draw from the remembered attempt with these draws; every draw
    // taken.
    void Draw(const std::vector<int>& draws, std::initializer_list<uint32_t> previous = {})
    {
        std::copy(previous.begin(), previous.end(), gPreviousEventDraw);
        TestSupport::ScriptedDraws scripted;
        scripted.Assign(draws.begin(), draws.end());
        DrawRandomEvent();
        EXPECT_EQ(scripted.Left(), 0u) << "every draw taken";
    }
    void ExpectDrawn(uint32_t number, std::initializer_list<uint32_t> params, uint32_t picture)
    {
        EXPECT_EQ(gDrawnEvent, number);
        EXPECT_TRUE(std::equal(params.begin(), params.end(), gDrawnEventParams));
        EXPECT_EQ(gEventPicture, picture);
        // What is remembered for the next draw.
        EXPECT_EQ(gPreviousEventDraw[0], number);
        EXPECT_TRUE(std::equal(params.begin(), params.end(), gPreviousEventDraw + 1));
    }
};

TEST_F(EventDrawTest, ARepeatOfThePreviousAttemptIsDrawnAgain)
{
    // Each value equal to the remembered one is drawn once more.
    Draw(Join({Below({{24, 3}, {24, 7}}), Below({{2, 1}, {2, 0}}), Below({{3, 2}, {3, 0}}), Below({{6, 3}, {6, 4}}),
               Below({{7, 4}, {7, 1}}), Below({{9, 5}, {9, 8}})}),
         {3, 1, 2, 3, 4, 5});
    ExpectDrawn(7, {0, 0, 4, 1, 8}, 12);  // 7 and 8: the picture of p3
    // The first draw of a run cannot give 0 anywhere: the memory starts at 0.
    ForgetDraws();
    Draw(Join({Below({{24, 0}, {24, 2}, {2, 0}, {2, 1}, {3, 1}, {6, 5}, {7, 6}, {9, 0}, {9, 3}})}));
    ExpectDrawn(2, {1, 1, 5, 6, 3}, 5);
}

TEST_F(EventDrawTest, TheRejectedNumbersAreDrawnAgainFromTheStart)
{
    // 5, 6, 16 and 21 never; 20 and above only when a tenth draw gives 0.
    Draw(Join({Attempt(5, {1, 1, 1, 1, 1}), Attempt(6, {0, 0, 0, 0, 0}), Attempt(16, {1, 1, 1, 1, 1}),
               Attempt(21, {0, 0, 0, 0, 0}), Below({{10, 0}}), Attempt(20, {1, 1, 1, 1, 1}), Below({{10, 3}}),
               Attempt(16, {0, 0, 0, 0, 0}), Attempt(20, {1, 1, 1, 1, 1}), Below({{10, 0}})}));
    ExpectDrawn(20, {1, 1, 1, 1, 1}, 5);
    // 23 survives its tenth draw; a girl tells it.
    Draw(Join({Attempt(23, {0, 0, 0, 0, 0}), Below({{10, 0}, {3, 2}})}));
    ExpectDrawn(23, {0, 0, 0, 0, 0}, 3);
    // 15 with the timed tool of its row, which the factory makes.
    Draw(Join({Attempt(15, {1, 1, 1, 1, 1})}));
    ExpectDrawn(15, {1, 1, 1, 1, 1}, 12);
}

TEST_F(EventDrawTest, TheMiniGameNeedsAPlayerWhoTakesPart)
{
    for (bool anyone : {false, true}) {
        SCOPED_TRACE(anyone ? "seat 3 takes part" : "nobody takes part");
        ForgetDraws();
        for (PLAYEROBJ* p : gPlayers)
            p->actionMask = kBaseActionMask & ~AM_MINIGAME;
        if (anyone)
            gPlayers[3]->actionMask = kBaseActionMask;
        if (anyone) {
            Draw(Join({Attempt(19, {1, 1, 1, 1, 1}), Below({{3, 0}})}));
            ExpectDrawn(19, {1, 1, 1, 1, 1}, 1);
        } else {
            Draw(Join({Attempt(19, {1, 1, 1, 1, 1}), Attempt(1, {0, 0, 0, 0, 0})}));
            ExpectDrawn(1, {0, 0, 0, 0, 0}, 5);
        }
    }
}

TEST_F(EventDrawTest, ThePictureByNumberAndParameter)
{
    struct Case {
        uint32_t number;
        std::vector<int32_t> params;
        std::vector<std::pair<int32_t, int32_t>> more;  // the girl's draw
        uint32_t picture;
    } const cases[] = {
        {3, {1, 1, 1, 1, 1}, {}, 5},  {4, {0, 0, 0, 0, 0}, {}, 5},  {9, {1, 1, 1, 1, 1}, {}, 12},
        {10, {0, 0, 0, 0, 0}, {}, 12}, {11, {1, 1, 1, 1, 1}, {}, 10}, {12, {0, 0, 0, 0, 0}, {}, 10},
        {13, {1, 1, 1, 1, 1}, {}, 11}, {14, {0, 0, 0, 0, 0}, {}, 11}, {8, {1, 1, 5, 1, 1}, {}, 13},
        {17, {0, 0, 0, 0, 0}, {}, 6},  {17, {1, 1, 1, 1, 1}, {}, 11}, {17, {0, 2, 0, 0, 0}, {}, 7},
        {18, {1, 1, 1, 1, 0}, {}, 6},  {18, {0, 0, 0, 0, 1}, {}, 11}, {18, {1, 1, 1, 1, 2}, {}, 7},
        {18, {0, 0, 0, 0, 3}, {}, 8},  {18, {1, 1, 1, 1, 8}, {}, 13}, {22, {0, 0, 0, 0, 0}, {{10, 0}, {3, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Remembered values apart from the wanted ones: one draw each.
        constexpr int32_t kLimits[5] = {2, 3, 6, 7, 9};
        uint32_t previous[6] = {(c.number + 1) % 24};
        std::vector<int> draws = {TestSupport::DrawGiving(24, static_cast<int32_t>(c.number))};
        for (size_t i = 0; i < 5; ++i) {
            previous[i + 1] = static_cast<uint32_t>((c.params[i] + 1) % kLimits[i]);
            draws.push_back(TestSupport::DrawGiving(kLimits[i], c.params[i]));
        }
        for (const auto& [n, k] : c.more)
            draws.push_back(TestSupport::DrawGiving(n, k));
        std::copy(std::begin(previous), std::end(previous), gPreviousEventDraw);
        Draw(draws);
        EXPECT_EQ(gDrawnEvent, c.number);
        EXPECT_EQ(gEventPicture, c.picture);
    }
}

TEST_F(EventDrawTest, TheFourthGirlOnlyInHerOwnGame)
{
    for (uint32_t heroine : {2u, 3u}) {
        SCOPED_TRACE(heroine);
        gHeroineIndex = heroine;
        ForgetDraws();
        // The last of three, or of four, girls.
        Draw(Join({Attempt(22, {1, 1, 1, 1, 1}), Below({{10, 0}}), Below({{heroine == 3 ? 4 : 3, heroine == 3 ? 3 : 2}})}));
        EXPECT_EQ(gEventPicture, heroine == 3 ? 4u : 3u);
    }
}

TEST_F(EventDrawTest, ThePicturePlaysForwardAroundTheEventAndBack)
{
    // Event 4: the bank's interest rises by 0.04; only its line is said.
    const std::vector<int> draws = Join({Attempt(4, {1, 1, 1, 1, 1}), Below({{2, 0}})});
    TestSupport::ScriptedDraws scripted;
    scripted.Assign(draws.begin(), draws.end());
    OpenEvent(gPlayers[1]);
    ASSERT_EQ(machine.CurrentId(), static_cast<uint32_t>(TURN_EVENT));
    ASSERT_NE(gEventDrawSprite, nullptr);
    EXPECT_EQ(gEventDrawSprite->GetSequenceId(), 5);
    EXPECT_EQ(gScreen->GetSlotObject(59), gEventDrawSprite);
    EXPECT_EQ(gScreen->GetSlotFlags(59) & 0xC1, 0xC1) << "a shown sprite, ticked before it is drawn";
    EXPECT_EQ(machine.ParamWord(), 1u);
    Frame();  // the picture plays to its end
    EXPECT_EQ(gEventDrawStep, 4u);
    EXPECT_EQ(gBankInterest, 1.2f);
    Frame();  // the event
    EXPECT_EQ(gEventDrawStep, 7u);
    EXPECT_FLOAT_EQ(gBankInterest, 1.24f);
    Frame();  // the picture back to its first frame
    EXPECT_EQ(gEventDrawStep, 9u);
    ASSERT_NE(gEventDrawSprite, nullptr);
    EXPECT_EQ(gEventDrawSprite->GetFrame(), 0);
    Frame();
    EXPECT_EQ(machine.CurrentId(), kOpener);
    EXPECT_EQ(gOpenerResumes, 1);
    EXPECT_EQ(gEventDrawSprite, nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(59), nullptr);
    EXPECT_EQ(scripted.Left(), 0u);
}

TEST_F(EventDrawTest, TheWaitsAreBoundedAndNoneWithoutAPicture)
{
    delete gEventsPack;
    gEventsPack = new ARCHIVEOBJ;
    ASSERT_EQ(gEventsPack->Open("eventhold.dat", 0, 0), 1);
    struct Case {
        const char* name;
        uint32_t number, p2;  // the pictures: 5 holds, 6 is empty
        bool held;
    } const cases[] = {{"a held picture", 4, 1, true}, {"an empty sequence", 17, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetDraws();
        gPreviousEventDraw[2] = 2;  // p2 may be 0 at once
        const std::vector<int> draws =
            Join({Attempt(static_cast<int32_t>(c.number), {1, static_cast<int32_t>(c.p2), 1, 1, 1}), Below({{2, 0}})});
        TestSupport::ScriptedDraws scripted;
        scripted.Assign(draws.begin(), draws.end());
        OpenEvent(gPlayers[1]);
        ASSERT_EQ(machine.CurrentId(), static_cast<uint32_t>(TURN_EVENT));
        EXPECT_EQ(gEventPicture, c.held ? 5u : 6u);
        const uint64_t before = backend.FrameStore().FrameCount();
        Frame();
        const uint64_t waited = backend.FrameStore().FrameCount() - before;  // the steps, a frame each
        EXPECT_EQ(gEventDrawStep, 4u);
        if (c.held) {
            EXPECT_EQ(waited, static_cast<uint64_t>(kModalWaitSteps) + 1) << "it waits to its bound, and no longer";
        } else {
            EXPECT_LE(waited, 3u);
        }
        machine.Stop();
    }
    // Without a picture no wait at all.
    ForgetDraws();
    const std::vector<int> draws = Join({Attempt(4, {1, 1, 1, 1, 1}), Below({{2, 0}})});
    TestSupport::ScriptedDraws scripted;
    scripted.Assign(draws.begin(), draws.end());
    OpenEvent(gPlayers[1]);
    gScreen->RemoveObject(gEventDrawSprite);
    gEventDrawSprite->Destroy(1);
    gEventDrawSprite = nullptr;
    const uint64_t before = backend.FrameStore().FrameCount();
    Frame();
    EXPECT_EQ(backend.FrameStore().FrameCount() - before, 1u) << "the frame's own present alone";
    EXPECT_EQ(gEventDrawStep, 4u);
}

TEST_F(EventDrawTest, NineteenSaysItsLineAndHandsTheTurnToTheMiniGame)
{
    const std::vector<int> draws = Join({Attempt(19, {1, 1, 1, 1, 1}), Below({{3, 1}})});
    TestSupport::ScriptedDraws scripted;
    scripted.Assign(draws.begin(), draws.end());
    Created();
    ASSERT_TRUE(RunEvent(gPlayers[2]));
    EXPECT_EQ(gMiniGames, 1);
    EXPECT_EQ(gEventPicture, 2u);
    EXPECT_EQ(gEventDrawSprite, nullptr);
    // The line of entry 67, in the voice of the girl of the picture.
    const std::vector<int64_t> made = Created();
    EXPECT_NE(std::find(made.begin(), made.end(), TestSupport::VoiceClipBytes(1, 1, 67)), made.end());
    EXPECT_EQ(scripted.Left(), 0u);
}

} // namespace
