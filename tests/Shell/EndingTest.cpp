// The ending: who wins the heroine by each heroine's thresholds and her
// affection, what a human win keeps in the progress file, and the ending
// played through: the text and end picture by the winner, the stand-still
// without one, the waits for a held button, and the logo after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameSupport/Screen.h"
#include "Shell/Ending.h"
#include "Shell/WeekendFixture.h"

namespace {

// Seat s at the heroine's thresholds, with her affection.
void QualifyForEnding(int s, uint32_t h, int32_t affection)
{
    const ENDINGVALUES& v = gEndingValues[h];
    gPlayers[s]->cash = v.assets;
    gPlayers[s]->bank = 0.0f;
    for (int a = 0; a < kAttributeCount; ++a)
        gPlayers[s]->attributes[a] = v.attributes[a];
    gHeroine->affection[s] = affection;
}

class EndingTest : public TestSupport::WeekendFixture {
protected:
    void TearDown() override
    {
        machine.Stop();
        ReleaseEnding();
        WeekendFixture::TearDown();
    }
    // Frames of the ending, each shown, while the test says so; the frames
    // run.
    template <typename While>
    int Play(While keepOn, uint32_t buttons = 0)
    {
        int frames = 0;
        for (; frames < 20000 && Current() == STATE_ENDING && keepOn(GetEndingState()); ++frames) {
            Frame(0, buttons);
            gScreen->Present();
        }
        return frames;
    }
    static bool WaitingAtTheEnd(const ENDINGSTATE& e) { return e.stage == 3 && e.subStep == 3; }
};

TEST_F(EndingTest, TheWinnerReachesEveryThresholdAndHasTheHighestAffection)
{
    struct Case {
        const char* name;
        void (*set)(uint32_t h);
        int32_t winner;
    };
    const Case cases[] = {
        {"at the thresholds", [](uint32_t h) { QualifyForEnding(1, h, 10); }, 1},
        {"assets just below",
         [](uint32_t h) {
             QualifyForEnding(1, h, 10);
             gPlayers[1]->cash = gEndingValues[h].assets - 10.0f;
         },
         -1},
        {"an attribute just below",
         [](uint32_t h) {
             QualifyForEnding(1, h, 10);
             gPlayers[1]->attributes[4] -= 1;
         },
         -1},
        {"affection 0", [](uint32_t h) { QualifyForEnding(1, h, 0); }, -1},
        {"equal affections",
         [](uint32_t h) {
             QualifyForEnding(2, h, 50);
             QualifyForEnding(1, h, 50);
         },
         1},
        {"the higher affection",
         [](uint32_t h) {
             QualifyForEnding(1, h, 50);
             QualifyForEnding(2, h, 51);
         },
         2},
        {"a qualifier out of play",
         [](uint32_t h) {
             QualifyForEnding(3, h, 5);
             gPlayers[3]->SetFlags(PSF_INACTIVE);
         },
         3},
        {"the bank counts",
         [](uint32_t h) {
             QualifyForEnding(0, h, 5);
             gPlayers[0]->bank = gPlayers[0]->cash / 2;
             gPlayers[0]->cash /= 2;
         },
         0},
        {"nobody", [](uint32_t) {}, -1},
    };
    for (uint32_t h = 0; h < 4; ++h) {
        MakeCharacters(h);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(h) + ": " + c.name);
            for (int s = 0; s < kPlayerCount; ++s) {
                PLAYEROBJ* p = gPlayers[s];
                p->cash = p->bank = 0.0f;
                for (int32_t& a : p->attributes)
                    a = 0;
                p->ClearFlags(PSF_INACTIVE);
                gHeroine->affection[s] = 900;  // affection alone wins nothing
            }
            c.set(h);
            EXPECT_EQ(FindEndingWinner(h), c.winner);
        }
        DeleteCharacters();
    }
}

TEST_F(EndingTest, OnlyAHumanWinKeepsTheEndingAndTheFirstHeroinesUnlocksTheFourth)
{
    struct Case {
        uint32_t h;
        uint32_t control;
        bool human;
    };
    for (const Case& c : {Case{1, CONTROL_COMPUTER, false}, Case{1, CONTROL_HUMAN, true}, Case{0, CONTROL_HUMAN, true},
                          Case{2, CONTROL_HUMAN, true}}) {
        SCOPED_TRACE(c.h);
        MakeCharacters(c.h);
        gPlayers[0]->controlType = c.control;
        QualifyForEnding(0, c.h, 30);
        Enter(STATE_ENDING);
        EXPECT_EQ(gEndingHeroine, static_cast<int32_t>(c.h));
        EXPECT_EQ(gEndingWinner, 0);
        EXPECT_EQ(gEndingHumanWin, c.human ? 1 : 0);
        EXPECT_NE(gGeneralFlags & GF_VOICE, 0u);
        machine.Stop();
        EXPECT_EQ(gHeroine, nullptr);  // the leave deletes the game
    }
    // The computer's win wrote nothing; heroine 1 before heroine 0 sets 82
    // alone; heroine 0 then sets 81 and 80; heroine 2 sets 83, 80 stays.
    const auto bytes = Progress();
    for (int i = 80; i < kProgressBytes; ++i)
        EXPECT_EQ(bytes[static_cast<size_t>(i)], i == 84 ? 0 : 1) << i;
}

TEST_F(EndingTest, WithoutAWinnerTheSceneStandsStillAndOneHeldButtonEndsTheCredits)
{
    MakeCharacters(2);
    Enter(STATE_ENDING);
    EXPECT_EQ(gEndingWinner, -1);
    Play([](const ENDINGSTATE& e) { return e.stage < 1 || (e.stage == 1 && e.subStep == 0); });
    const int still = Play([](const ENDINGSTATE& e) { return e.stage == 1 && e.subStep == 1; });
    EXPECT_EQ(still, 180);
    Play([](const ENDINGSTATE& e) { return e.stage < 3; });
    EXPECT_EQ(GetEndingState().textEntry, 767u + 2);
    EXPECT_EQ(GetEndingState().endEntry, 0u);
    // No end picture: the credits come at once, their animations from 127.
    EXPECT_EQ(Play([](const ENDINGSTATE& e) { return e.creditCounter < 127; }), 128);
    Play([](const ENDINGSTATE& e) { return !WaitingAtTheEnd(e); });
    ASSERT_TRUE(WaitingAtTheEnd(GetEndingState()));
    Frames(5);
    EXPECT_EQ(Current(), STATE_ENDING);
    Frame(0, BUTTON_2);
    Frame();
    EXPECT_EQ(Current(), STATE_LOGO);
    EXPECT_EQ(gPlayerObjCount, 0);
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "user" / kProgressFileName));
}

TEST_F(EndingTest, AHumanWinnerSeesHisTextAndEndPictureAndTwoHeldButtonsEndIt)
{
    MakeCharacters(3);
    QualifyForEnding(2, 3, 40);
    gPlayers[2]->controlType = CONTROL_HUMAN;
    Enter(STATE_ENDING);
    EXPECT_EQ(gEndingWinner, 2);
    Play([](const ENDINGSTATE& e) { return e.stage < 3; });
    EXPECT_EQ(GetEndingState().textEntry, 770u + 1);
    EXPECT_EQ(GetEndingState().endEntry, 778u);
    // The end picture waits for a button.
    Frames(30);
    EXPECT_EQ(GetEndingState().subStep, 0);
    EXPECT_EQ(GetEndingState().creditCounter, -400);
    Frame(0, BUTTON_1);
    Frame();
    EXPECT_EQ(GetEndingState().subStep, 2);
    Play([](const ENDINGSTATE& e) { return !WaitingAtTheEnd(e); });
    ASSERT_TRUE(WaitingAtTheEnd(GetEndingState()));
    Frame(0, BUTTON_1);
    Frame();
    EXPECT_EQ(Current(), STATE_LOGO);
    EXPECT_EQ(Progress()[84], 1);
}

} // namespace
