// The ending: who wins the heroine by each heroine's thresholds and her
// affection, what a human win keeps in the progress file, and the ending
// played through: the text and end picture by the winner, the stand-still
// without one, the credits' four season cards, the waits for a held button
// with their help line, and the logo after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "DataBuilder/EndingContent.h"
#include "GameSupport/Screen.h"
#include "Shell/Ending.h"
#include "Shell/WeekendFixture.h"
#include "Support/HelpLines.h"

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
    // A wait for a button says how to go on: the line at the screen's foot,
    // over nothing but the black ground.
    static testing::AssertionResult SaysHowToGoOn()
    {
        gScreen->Present();
        IMAGE* line = GetEndingLinePicture();
        testing::AssertionResult shown = TestSupport::ShowsHelpLine(TestSupport::ComposedFrame(), line, kEndingHelpLine);
        if (!shown)
            return shown;
        return TestSupport::CoversOnlyGround(TestSupport::FrameWithout(line), *line, 1);
    }
    // Frames until the end of the credits waits; whether a line showed on
    // the way (none should while the credits scroll).
    bool PlayToTheEndWait()
    {
        bool line = false;
        Play([&](const ENDINGSTATE& e) {
            if (WaitingAtTheEnd(e))
                return false;
            line = line || GetEndingLinePicture() != nullptr;
            return true;
        });
        return line;
    }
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
    EXPECT_FALSE(PlayToTheEndWait());
    ASSERT_TRUE(WaitingAtTheEnd(GetEndingState()));
    Frames(5);
    EXPECT_EQ(Current(), STATE_ENDING);
    EXPECT_TRUE(SaysHowToGoOn());
    Frame(0, BUTTON_2);
    Frame();
    EXPECT_EQ(Current(), STATE_LOGO);
    EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), nullptr);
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
    EXPECT_TRUE(SaysHowToGoOn());
    Frame(0, BUTTON_1);
    Frame();
    EXPECT_EQ(GetEndingState().subStep, 2);
    EXPECT_FALSE(PlayToTheEndWait());
    ASSERT_TRUE(WaitingAtTheEnd(GetEndingState()));
    EXPECT_TRUE(SaysHowToGoOn());
    Frame(0, BUTTON_1);
    Frame();
    EXPECT_EQ(Current(), STATE_LOGO);
    EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), nullptr);
    EXPECT_EQ(Progress()[84], 1);
}

// What the credits showed of one season card.
struct CARDSEEN {
    int32_t inAt = 0;      // the credit counter when it came into its slot
    bool whole = false;    // a frame showed it whole at its place
    int32_t goneAt = 0;    // the counter when its slot was emptied (0 never)
};

TEST_F(EndingTest, EachOfTheFourSeasonCardsComesAndGoesBeforeTheCreditsStop)
{
    constexpr int32_t kShown[4] = {127, 417, 707, 997};
    constexpr int32_t kBack[4] = {327, 617, 907, 1197};
    constexpr int32_t kCardSlot = 8;
    constexpr int kCardX = 5, kCardY = 40;  // the last frame's place
    struct Case {
        const char* name;
        uint32_t heroine;
        int winner;  // a human seat, -1 none
    };
    for (const Case& c : {Case{"without a winner", 2, -1}, Case{"after a human winner", 3, 1}}) {
        SCOPED_TRACE(c.name);
        MakeCharacters(c.heroine);
        if (c.winner >= 0) {
            QualifyForEnding(c.winner, c.heroine, 40);
            gPlayers[c.winner]->controlType = CONTROL_HUMAN;
        }
        Enter(STATE_ENDING);
        Play([](const ENDINGSTATE& e) { return e.stage < 3; });
        if (c.winner >= 0) {
            Frames(3);
            Frame(0, BUTTON_1);  // past the end picture
        }
        // Each card as the game draws it, whole, in the frame's pixels.
        std::vector<uint16_t> cards[4];
        int cardWidth = 0, cardHeight = 0;
        for (int k = 0; k < 4; ++k) {
            IMAGE* picture = LoadImage(gInterjPack, DataBuilder::CreditCardImage(static_cast<int>(c.heroine), k));
            ASSERT_NE(picture, nullptr);
            cardWidth = picture->width;
            cardHeight = picture->height;
            IMAGE* clean = CreateImage(picture->width, picture->height, 0);
            DrawWholeImage(clean, picture);
            cards[k] = Pixels(clean);
            FreeImage(clean);
            FreeImage(picture);
        }
        CARDSEEN seen[4];
        for (int frame = 0; frame < 4000 && Current() == STATE_ENDING && !WaitingAtTheEnd(GetEndingState());
             ++frame) {
            Frame();
            gScreen->Present();
            const ENDINGSTATE& e = GetEndingState();
            const std::vector<uint16_t>& shown = backend.FrameStore().LastFrame();
            ASSERT_EQ(shown.size(), 640u * 480u);
            std::vector<uint16_t> place;
            for (int y = kCardY; y < kCardY + cardHeight; ++y)
                for (int x = kCardX; x < kCardX + cardWidth; ++x)
                    place.push_back(shown[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]);
            const bool held = gScreen->GetSlotObject(kCardSlot) != nullptr;
            for (int k = 0; k < 4; ++k) {
                CARDSEEN& s = seen[k];
                if (held && e.creditIndex == k && s.inAt == 0)
                    s.inAt = e.creditCounter;
                s.whole = s.whole || (held && e.creditIndex == k && place == cards[k]);
                if (s.inAt != 0 && s.goneAt == 0 && (!held || e.creditIndex > k))
                    s.goneAt = e.creditCounter;
            }
        }
        ASSERT_TRUE(WaitingAtTheEnd(GetEndingState()));
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(seen[k].inAt, kShown[k]);
            EXPECT_TRUE(seen[k].whole);
            EXPECT_GE(seen[k].goneAt, kBack[k]);
        }
        EXPECT_EQ(gScreen->GetSlotObject(kCardSlot), nullptr) << "the last card stays";
        machine.Stop();  // the leave deletes the game
    }
}

} // namespace
