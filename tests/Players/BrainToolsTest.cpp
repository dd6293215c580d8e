// The brain's tool choice on a board of one row of lots along a road: the
// point gates, the order of the weights, the kinds never scored, each
// kind's row, what a positive score alone does, the target rules, the
// office blocks' term and the one kind the factory lets a computer use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "Players/BrainFixture.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

namespace BrainToolsTest {

using TestSupport::Giving;
using TestSupport::ProfileWith;

// Lots (1-10, 1) along the road at y 2; the asker stands at (3, 2), the
// lot (3, 1) beside him.
const std::vector<std::string> kToolRows = {
    "................",
    ".oooooooooo.....",
    "################",
    "................",
    "................",
};
constexpr uint32_t kAsker = 2;
constexpr int32_t kAskerX = 3, kAskerY = 2, kSiteX = 3, kSiteY = 1;
// A profile type outside 1-7 leaves every weight at 0.
constexpr std::pair<uint32_t, int32_t> kPlainType{PW_TYPE, 8};
constexpr int32_t kBig = 1000;

class BrainToolsTest : public TestSupport::BrainFixture {
protected:
    void SetUp() override
    {
        BrainFixture::SetUp();
        BuildRows(kToolRows);
        for (PLAYEROBJ* p : gPlayers) {
            p->toolPoints = 0;
            for (uint32_t& count : p->toolCounts)
                count = 0;
        }
        Asker()->toolPoints = 99;
    }
    static PLAYEROBJ* Asker() { return gPlayers[kAsker]; }
    void Brain(std::initializer_list<std::pair<uint32_t, int32_t>> words)
    {
        AIPROFILE profile = ProfileWith(words);
        profile.words[kPlainType.first] = static_cast<uint32_t>(kPlainType.second);
        brain = std::make_unique<AIOBJ>(&profile);
    }
    // Every player out of the tools' reach (condition 5), so that a kind
    // aimed at a player is passed over while the heroine's is not.
    static void UntargetablePlayers()
    {
        for (PLAYEROBJ* p : gPlayers)
            p->SetCondition(5);
    }
    void Hold(std::initializer_list<uint32_t> kinds)
    {
        for (uint32_t k : kinds)
            Asker()->toolCounts[k] = 1;
    }
    // The command question of the asker at his cell, the heroine beside.
    AIQUERY Ask(uint8_t months = 0)
    {
        AIQUERY q = Query(AIQ_COMMAND, kAsker, kAskerX, kAskerY, 500, 10000.0f);
        q.months = months;
        q.heroineX = kAskerX + 1;
        q.heroineY = kAskerY;
        q.toolCounts = Asker()->GetToolCounts();
        brain->DecideTool(&q);
        return q;
    }
    // The asker's office blocks (type 7) on the first n lots of the row.
    void Offices(int n)
    {
        for (int i = 0; i < n; ++i)
            SetCell(1 + i + (1 + i >= kSiteX ? 1 : 0), 1, static_cast<int>(kAsker), 7);
    }
    std::unique_ptr<AIOBJ> brain;
};

TEST_P(BrainToolsTest, TooFewPointsForFortyOrTheTopKindUseNoTool)
{
    struct GATECASE {
        int32_t points;
        uint32_t topKind;  // weighted above the rest
        int32_t answer;
    } const cases[] = {
        {39, 23, 0},  // below 40
        {40, 23, 1},
        {89, 28, 0},  // below the cost of kind 28 (90), which he does not hold
        {90, 28, 1},
    };
    for (const GATECASE& c : cases) {
        SCOPED_TRACE(c.points * 100 + static_cast<int32_t>(c.topKind));
        Brain({{215, kBig}});
        Hold({23});
        brain->weights[c.topKind] = 5;
        Asker()->toolPoints = c.points;
        AIQUERY q = Query(AIQ_USETOOL, kAsker, kAskerX, kAskerY);
        q.heroineX = kAskerX;
        q.heroineY = kAskerY;
        q.toolCounts = Asker()->GetToolCounts();
        q.answer = 7;
        brain->DecideTool(&q);
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(brain->weights[23], (c.topKind == 23 ? 5 : 0) + c.answer) << "a gain only when scored";
    }
}

TEST_P(BrainToolsTest, EqualWeightsAreTriedInNumericOrder)
{
    struct ORDERCASE {
        std::array<int32_t, 3> weights;  // of kinds 4, 23 and 25
        std::array<int32_t, 3> after;
    } const cases[] = {
        {{0, 0, 0}, {1, 1, 0}},  // 4, then 23 chosen; 25 never reached
        {{0, 1, 0}, {0, 2, 0}},  // 23 first
        {{0, 0, 1}, {1, 1, 2}},  // 25, then 4, then 23
    };
    for (const ORDERCASE& c : cases) {
        Brain({{100, kBig}, {215, kBig}, {228, kBig}});
        Hold({4, 23, 25});
        UntargetablePlayers();
        brain->weights[4] = c.weights[0];
        brain->weights[23] = c.weights[1];
        brain->weights[25] = c.weights[2];
        const AIQUERY q = Ask();
        EXPECT_EQ(q.answer, 1);
        EXPECT_EQ(q.choice, 23u);
        EXPECT_EQ(brain->weights[4], c.after[0]);
        EXPECT_EQ(brain->weights[23], c.after[1]);
        EXPECT_EQ(brain->weights[25], c.after[2]);
    }
}

TEST_P(BrainToolsTest, KindsThirteenToFifteenAreNeverScored)
{
    Brain({});
    Hold({13, 14, 15});
    for (uint32_t k : {13u, 14u, 15u})
        brain->weights[k] = 9;
    Offices(8);
    const AIQUERY q = Ask();
    EXPECT_EQ(q.answer, 0);
    EXPECT_EQ(q.score, -20);
    for (uint32_t k : {13u, 14u, 15u})
        EXPECT_EQ(brain->weights[k], 9) << k;
}

TEST_P(BrainToolsTest, EachKindsRowScoresItsWordsAndNamesItsTarget)
{
    constexpr int32_t kNone = -1;
    struct ROWCASE {
        uint32_t kind;
        std::vector<std::pair<uint32_t, int32_t>> words;
        int site;       // the lot beside: -1 bare, else its owner seat
        uint32_t level;
        int32_t target;  // the target byte afterwards
        bool cell;       // the site beside as the target cell
        int32_t weight;  // 1 when the score came out above 0
    };
    const ROWCASE cases[] = {
        {0, {{71, kBig}}, kNone, 0, 0, false, 1},   // rule 0: the most resented, seat 0
        {0, {{71, kBig}, {70, 2}}, kNone, 0, 3, false, 0},  // the poorest, at money position 3: w72
        {1, {{79, kBig}}, kNone, 0, 0, false, 1},
        {2, {{87, kBig}}, kNone, 0, 0, false, 1},
        {3, {{93, kBig}}, kNone, 0, 0, false, 1},
        {4, {{100, kBig}}, kNone, 0, 0, false, 1},
        {5, {{105, kBig}}, kNone, 0, 0, false, 1},
        {6, {{109, kBig}}, kNone, 0, 0, false, 1},  // months 0-2: the rule's own word
        {7, {{115, kBig}}, kNone, 0, 0, false, 1},
        {12, {{115, kBig}}, kNone, 0, 0, false, 1},
        {16, {{147, kBig}}, kNone, 0, static_cast<int32_t>(kAsker), false, 0},  // no lot beside him
        {16, {{147, kBig}}, static_cast<int>(kAsker), 0, static_cast<int32_t>(kAsker), false, 1},  // his own lot
        {16, {{149, kBig}}, static_cast<int>(kAsker), 2, static_cast<int32_t>(kAsker), false, 1},
        {16, {{148, kBig}}, static_cast<int>(kAsker), 2, static_cast<int32_t>(kAsker), false, 0},  // w149's level
        {16, {{153, kBig}}, 0, 2, static_cast<int32_t>(kAsker), false, 1},  // another's: the tool refuses it
        {17, {{162, kBig}}, 0, 0, 0, true, 1},
        {17, {{162, kBig}}, 1, 0, 0, false, 0},  // the site is not the target's
        {18, {{168, kBig}}, static_cast<int>(kAsker), 1, static_cast<int32_t>(kAsker), true, 1},
        {18, {{172, kBig}, {171, 3}}, 0, 1, 0, true, 0},  // another's: rule 171, and no 9-11 share
        {19, {{175, kBig}}, 0, 0, 0, true, 1},
        {19, {{175, kBig}}, static_cast<int>(kAsker), 0, 0, true, 1},  // his own: 1000 - 50
        {20, {{199, kBig}, {205, kBig}}, kNone, 0, static_cast<int32_t>(kAsker), false, 0},
        {22, {{199, kBig}, {205, kBig}}, kNone, 0, static_cast<int32_t>(kAsker), false, 0},
        {24, {{221, kBig}, {222, kBig}}, kNone, 0, 4, false, 1},
        {25, {{228, kBig}}, kNone, 0, 0, false, 1},  // rule 3: the favourite, seat 0
        {26, {{234, kBig}}, kNone, 0, 0, false, 1},  // rule 1; the asker at money position 2
        {27, {{236, kBig}}, kNone, 0, static_cast<int32_t>(kAsker), false, 1},
        {28, {{237, kBig}}, kNone, 0, 0, false, 1},
        {28, {{237, kBig}, {242, 1}}, kNone, 0, 0, false, 0},
    };
    for (const ROWCASE& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.words.front().first);
        gPlayers[0]->attributes[c.kind >= 7 && c.kind <= 12 ? c.kind - 7 : 0] = 100;
        if (c.site >= 0)
            SetCell(kSiteX, kSiteY, c.site, 7, c.level);
        Brain({});
        for (const auto& [w, v] : c.words)
            brain->profile->words[w] = static_cast<uint32_t>(v);
        brain->survey[SC_COUNTED] = 4;  // a survey that counted cells
        Hold({c.kind});
        const AIQUERY q = Ask();
        // Chosen for any kind but the keepsakes.
        const bool runs = c.kind < 13 || c.kind > 15;
        EXPECT_TRUE(q.answer == 0 || (runs && q.choice == c.kind)) << q.answer << " " << int(q.choice);
        EXPECT_EQ(brain->weights[c.kind], c.weight);
        EXPECT_EQ(q.target, c.target);
        if (c.cell) {
            EXPECT_EQ(q.targetX, kSiteX);
            EXPECT_EQ(q.targetY, kSiteY);
        }
        Asker()->toolCounts[c.kind] = 0;
        if (c.site >= 0)
            SetCell(kSiteX, kSiteY, -1, 0);
    }
}

TEST_P(BrainToolsTest, KindTwentyCannotBePlacedYet)
{
    Brain({{199, kBig}});
    brain->survey[SC_COUNTED] = 1;
    Hold({20});
    const AIQUERY q = Ask();
    EXPECT_EQ(brain->weights[20], 0) << "the trial kind 22 refuses the cell ahead: -9999";
    EXPECT_EQ(q.targetX, kAskerX);
    EXPECT_EQ(q.targetY, kAskerY - 1) << "facing 0: the cell at y - 1";
}

TEST_P(BrainToolsTest, APositiveScoreWithoutTheTargetBitOnlyRaisesTheWeight)
{
    Brain({{215, kBig}, {100, kBig}});
    Hold({4, 23});
    UntargetablePlayers();
    brain->weights[23] = 1;
    gHeroine->actionMask &= ~AM_TARGETABLE;
    const AIQUERY q = Ask();
    EXPECT_EQ(q.answer, 0);
    EXPECT_EQ(brain->weights[23], 2);
    EXPECT_EQ(brain->weights[4], 1) << "the walk went on";
}

TEST_P(BrainToolsTest, TheTargetRulesResolveToAPlayerAndNeverTheAsker)
{
    struct RULECASE {
        uint8_t rule;
        std::vector<int> draws;
        int32_t result;
        uint8_t target;
    } const cases[] = {
        {0, {}, 1, 0},  {1, {}, 1, 1},  {2, {}, 0, 2},   // the poorest is the asker
        {3, {}, 1, 3},  {4, {}, 1, 0},  {9, {}, 1, 0},   // 6-14 as 0
        {5, {Giving(15, 5), Giving(15, 4)}, 1, 0},       // drawn again until not 5
        {5, {Giving(15, 2)}, 0, 2},
    };
    for (const RULECASE& c : cases) {
        SCOPED_TRACE(c.rule * 100 + c.target);
        Brain({});
        // The richest 1, the poorest the asker; the favourite 3, the least
        // favourite 0; the most resented 0.
        const int8_t money[4] = {1, 3, 0, 2}, affection[4] = {3, 1, 2, 0}, grudge[4] = {0, 3, 1, 2};
        std::copy(std::begin(money), std::end(money), brain->moneyRanking);
        std::copy(std::begin(affection), std::end(affection), brain->affectionRanking);
        std::copy(std::begin(grudge), std::end(grudge), brain->grudgeRanking);
        AIQUERY q = Query(AIQ_USETOOL, kAsker);
        q.target = c.rule;
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(brain->ScoreToolCase(&q), c.result);
        EXPECT_EQ(q.target, c.target);
        EXPECT_EQ(q.score, c.result == 0 ? -9999 : 0);
    }
}

TEST_P(BrainToolsTest, ARuleGivingTheAskerScoresNothing)
{
    Brain({{99, 2}, {100, kBig}, {101, kBig}});
    brain->moneyRanking[3] = static_cast<int8_t>(kAsker);
    brain->moneyRanking[2] = 3;
    Hold({4});
    const AIQUERY q = Ask();
    EXPECT_EQ(q.target, kAsker);
    EXPECT_EQ(brain->weights[4], 0) << "-9999 whatever the words";
}

TEST_P(BrainToolsTest, OfficeBlocksBelowEightAddThreeEachLessTwentyOne)
{
    // Kind 27 scores -20 + w236 before the office blocks' term.
    struct OFFICECASE {
        int offices;
        int32_t w236;
        int32_t weight;
    } const cases[] = {
        {0, 41, 0}, {0, 42, 1},  // -21
        {7, 20, 0}, {7, 21, 1},  // 0
        {8, 20, 0}, {8, 21, 1},  // eight and more: no term
    };
    for (const OFFICECASE& c : cases) {
        SCOPED_TRACE(c.offices * 100 + c.w236);
        for (int32_t x = 1; x <= 10; ++x)
            SetCell(x, 1, -1, 0);
        Offices(c.offices);
        Brain({{236, c.w236}});
        Hold({27});
        Ask();
        EXPECT_EQ(brain->weights[27], c.weight);
        EXPECT_EQ(Asker()->CountOwnedCellsOfType(7), c.offices);
    }
}

TEST_P(BrainToolsTest, KindTwentyThreeIsChosenForTheHeroine)
{
    struct FLOWERCASE {
        uint32_t mood;
        uint32_t condition;
        int32_t answer;
    } const cases[] = {
        {0, 0, 1},
        {1, 0, 0},  // already in a good mood: -20
        {0, 4, 0},  // the asker's condition 4 uses no tool
    };
    for (const FLOWERCASE& c : cases) {
        SCOPED_TRACE(c.mood * 10 + c.condition);
        gHeroine->mood = c.mood;
        Asker()->condition = c.condition;
        Brain({{215, kBig}, {217, 5}});
        Hold({23});
        const uint32_t pointsBefore = static_cast<uint32_t>(Asker()->GetPoints());
        const AIQUERY q = Ask();
        EXPECT_EQ(q.answer, c.answer);
        if (c.answer == 1) {
            EXPECT_EQ(q.choice, 23u);
            EXPECT_EQ(q.target, 4u) << "the heroine";
            EXPECT_EQ(q.score, -20 + kBig + 5 - 21);
        }
        EXPECT_EQ(static_cast<uint32_t>(Asker()->GetPoints()), pointsBefore) << "paid by the computer state";
        Asker()->condition = 0;
        gHeroine->mood = 0;
    }
}

TEST_P(BrainToolsTest, TheDefaultSuitorGivesFlowersNearTheHeroineAndTheSaverKeepsHisPoints)
{
    const std::vector<DataBuilder::Profile> boys = DataBuilder::DefaultProfiles();
    struct BOYCASE {
        uint32_t boy;
        int32_t answer;
    } const cases[] = {{4, 1}, {2, 0}};
    for (const BOYCASE& c : cases) {
        SCOPED_TRACE(c.boy);
        AIPROFILE profile{};
        std::memcpy(profile.words, boys[c.boy].data(), sizeof profile.words);
        brain = std::make_unique<AIOBJ>(&profile);
        Hold({23});
        const AIQUERY q = Ask();
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(q.choice, c.answer == 1 ? 23u : 0u);
    }
}

TEST_P(BrainToolsTest, TheCalendarToolIsNoUseOnceTheCalendarMayNotGoBack)
{
    const CALENDAR saved = gCalendar;
    struct Case {
        int32_t elapsed, left;
        bool chosen;
    } const cases[] = {{0, 365, true}, {0, 396, true}, {0, 427, false}, {200, 227, false}, {200, 196, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elapsed) + " + " + std::to_string(c.left));
        gCalendar = CALENDAR{11, 14, 2001, 3, 0, c.elapsed, c.elapsed / 7, c.elapsed, c.left};
        Offices(8);
        Brain({{236, kBig}});
        Hold({27});
        const AIQUERY q = Ask();
        EXPECT_EQ(q.answer == 1 && q.choice == 27, c.chosen);
        EXPECT_EQ(brain->weights[27], c.chosen ? 1 : 0) << "scored as no use: its weight stays";
        Asker()->toolCounts[27] = 0;
    }
    gCalendar = saved;
}

// Kind 27 reads the same month count it turns back, so wherever a profile
// scores it the calendar can go back again a month later: the default
// profiles keep it to the saver while the poorest and the striker while
// the richest, places each seldom holds (the price of their kind 28).
TEST_P(BrainToolsTest, TheDefaultProfilesTurnTheCalendarBackOnlyInNarrowCases)
{
    const std::vector<DataBuilder::Profile> boys = DataBuilder::DefaultProfiles();
    Offices(8);
    for (uint32_t boy = 0; boy < boys.size(); ++boy) {
        for (int32_t place = 0; place < 4; ++place) {
            for (const uint8_t months : {1, 2, 6, 10, 11, 12}) {
                SCOPED_TRACE(boy * 1000 + static_cast<uint32_t>(place) * 100 + months);
                AIPROFILE profile{};
                std::memcpy(profile.words, boys[boy].data(), sizeof profile.words);
                brain = std::make_unique<AIOBJ>(&profile);
                // The asker at money place `place`, the others in seat order.
                for (int32_t i = 0, other = 0; i < 4; ++i) {
                    if (other == static_cast<int32_t>(kAsker))
                        ++other;
                    brain->moneyRanking[i] = static_cast<int8_t>(i == place ? kAsker : other++);
                }
                Hold({27});
                const AIQUERY q = Ask(months);
                const bool expected = months >= 2 && ((boy == 2 && place == 3) || (boy == 3 && place == 0));
                EXPECT_EQ(q.answer == 1 && q.choice == 27, expected) << q.score << " " << brain->weights[27];
                Asker()->toolCounts[27] = 0;
            }
        }
    }
}

// Kind 27 counts word 236 once the months reach 12 less the word: compared
// in full, a word near the bottom of the range never lets them reach it,
// one near the top always does. Words 237-240 make a score that is not
// counted show (the asker stands at money place 2: word 239).
TEST_P(BrainToolsTest, TheCalendarWordIsComparedInFull)
{
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t word;
        uint8_t months;
        int32_t score;  // of the kind chosen; 0 when it is not
    } const cases[] = {
        {kLowest, 2, kBig - 20},      {kLowest, 255, kBig - 20}, {kLowest + 12, 255, kBig - 20},
        {kLowest + 13, 255, kBig - 20}, {-1000, 255, kBig - 20},  {kHighest, 0, kHighest - 20},
        {kHighest, 1, kHighest - 20}, {9, 2, kBig - 20},         {10, 2, kBig - 10},
        {12, 0, 0},  // -20 + 12, and no money word before month 2
    };
    Offices(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.word) + " at " + std::to_string(c.months) + " months");
        Brain({{236, c.word}, {237, kBig}, {238, kBig}, {239, kBig}, {240, kBig}});
        Hold({27});
        const AIQUERY q = Ask(c.months);
        EXPECT_EQ(q.answer, c.score > 0 ? 1 : 0);
        if (c.score > 0) {
            EXPECT_EQ(q.score, c.score);
        }
        EXPECT_EQ(brain->weights[27], c.score > 0 ? 1 : 0);
        Asker()->toolCounts[27] = 0;
    }
}

// A profile pack whose every word is one of the extremes, read as the game
// reads it: each question and the tool choice over every kind held give an
// answer of their own range and a score, whatever the month.
TEST_P(BrainToolsTest, AProfileOfExtremeWordsGivesScores)
{
    const int32_t extremes[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1, -1,
                                std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 11};
    const uint8_t questions[] = {AIQ_BANK,   AIQ_BUYLOT,  AIQ_SEEKSITE, AIQ_LOTHOUSE, AIQ_LOTASK,   AIQ_LOTBUILDING,
                                 AIQ_COMMAND, AIQ_ASKBUILD, AIQ_SHOP,    AIQ_ACTIVITY, AIQ_SITEASK};
    SetCell(kSiteX, kSiteY, static_cast<int>(kAsker), 12, 1);
    std::vector<uint8_t> pack;
    for (const int32_t extreme : extremes) {
        SCOPED_TRACE(extreme);
        DataBuilder::Profile words{};
        words.fill(extreme);
        pack = DataBuilder::ProfilePack(std::vector<DataBuilder::Profile>(5, words));
        gPlatform->GetFiles().ServeDataFromMemory(kProfilePackName, pack);
        brain = std::make_unique<AIOBJ>();
        ASSERT_TRUE(brain->HasProfile());
        for (uint32_t w = 0; w < kProfileWords; ++w)
            ASSERT_EQ(brain->Word(w), extreme) << w;
        for (const uint8_t months : {0, 6, 12, 255}) {
            SCOPED_TRACE(static_cast<int>(months));
            for (const uint8_t kind : questions) {
                AIQUERY q = Query(kind, kAsker, kSiteX, kSiteY, 500, 10000.0f);
                q.bank = 20000.0f;
                q.months = months;
                q.day = 20;
                brain->Decide(&q);
                EXPECT_GE(q.answer, 0) << static_cast<int>(kind);
                EXPECT_LE(q.answer, 9999999) << static_cast<int>(kind);
                EXPECT_TRUE(std::isfinite(q.cashToHold) && std::isfinite(q.bankToHold)) << static_cast<int>(kind);
            }
            for (uint32_t k = 0; k < kToolKindCount; ++k)
                Asker()->toolCounts[k] = 1;
            const AIQUERY q = Ask(months);
            EXPECT_TRUE(q.answer == 0 || (q.answer == 1 && q.choice < kToolKindCount)) << q.answer;
            for (uint32_t k = 0; k < kToolKindCount; ++k)
                Asker()->toolCounts[k] = 0;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneFormat, BrainToolsTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace BrainToolsTest
