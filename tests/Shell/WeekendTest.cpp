// The weekend: the date contest's judgement of each player's gift,
// attribute and standing, its totals, qualifiers, winner and next screen;
// the new week's changes and where it leads; the heroine's reaction; the
// date picture's seasons, answers and progress-file byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SaveFiles.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "Panels/Portrait.h"
#include "Players/CharacterSave.h"
#include "GameSupport/Blob.h"
#include "Shell/ControllerSetup.h"
#include "Shell/Ending.h"
#include "Shell/SaveFormat.h"
#include "Shell/SetupRecords.h"
#include "Shell/WeekendFixture.h"
#include "Support/InputFixture.h"
#include "Support/ScriptedBackend.h"

namespace {

uint32_t gWeekendTestOpened = 0;

template <uint32_t Id>
uint32_t WeekendTestOverlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        gWeekendTestOpened = Id;
    return 1;
}

class WeekendTest : public TestSupport::WeekendFixture {
protected:
    void SetUp() override
    {
        WeekendFixture::SetUp();
        weekend.Register(RunNewWeekState, STATE_NEWWEEK);
        weekend.Register(RunWeekendDateState, STATE_WEEKENDDATE);
        weekend.Register(WeekendTestOverlay<STATE_DATEPICTURE>, STATE_DATEPICTURE);
        weekend.Register(WeekendTestOverlay<STATE_HEROINEREACTION>, STATE_HEROINEREACTION);
        weekend.Register(WeekendTestOverlay<STATE_FADE>, STATE_FADE);
        gWeekendTestOpened = 0;
        SeedRandom(7);
    }
    void TearDown() override
    {
        weekend.Stop();
        DeletePortraits();
        WeekendFixture::TearDown();
    }
    // The contest from its first step until it opens the next screen.
    uint32_t RunContest()
    {
        gWeekendTestOpened = 0;
        weekend.Enter(STATE_WEEKENDDATE);
        for (int frame = 0; frame < 20 && gWeekendTestOpened == 0; ++frame)
            weekend.Step();
        return gWeekendTestOpened;
    }
    // Seats 1-3 out of play: they are only measured against.
    void OnlySeatZeroInPlay()
    {
        for (int seat = 1; seat < kPlayerCount; ++seat)
            gPlayers[seat]->SetFlags(PSF_INACTIVE);
    }

    STATEMACHINE weekend{8};
};

TEST(WeekendTables, TheGiftWorthAndTheMarksAreTheHeroinesOwn)
{
    EXPECT_EQ(GiftWorth(0, 6), 10);
    EXPECT_EQ(GiftWorth(9, 12), 10);
    EXPECT_EQ(GiftWorth(41, 5), 10);
    EXPECT_EQ(GiftWorth(8, 0), 8);
    EXPECT_EQ(GiftWorth(1, 3), 0);
    // Outside the table: no worth, never an index past it.
    for (auto [gift, wish] : {std::pair{-1, 0}, {42, 0}, {0, -1}, {0, 13}, {1000, 1000}})
        EXPECT_EQ(GiftWorth(gift, wish), 0) << gift << " " << wish;
    EXPECT_EQ(ContestMark(0), 180);
    EXPECT_EQ(ContestMark(1), 150);
    EXPECT_EQ(ContestMark(2), 120);
    EXPECT_EQ(ContestMark(3), 210);
}

// Seat 0 judged by heroine 2 (mark 120), who admires attribute 1, wishes
// for kind 3 and ranks by tool points; the others are measured against.
TEST_F(WeekendTest, EachGiftAttributeAndRankGivesItsScoresLinesAndNextScreen)
{
    struct Gift {
        const char* name;
        int32_t gift;
        int32_t answer;
        int32_t score;
        int32_t asked;
        int32_t kept;       // the gift held afterwards
        uint32_t first, last;  // the heroine's answer to it
        bool bad;
    };
    const Gift gifts[] = {
        {"none", -1, 1, 0, 0, -1, 257, 257, true},
        {"refused", 6, 0, 0, 1, 6, 257, 257, true},
        {"worth 0", 1, 1, 0, 1, -1, 232, 236, true},
        {"worth 10", 6, 1, 100, 1, -1, 227, 231, false},
        {"out of range", 42, 1, 0, 0, -1, 232, 236, true},
    };
    struct Attribute {
        const char* name;
        int32_t mine, others[3];
        int32_t score;
    };
    const Attribute attributes[] = {
        {"sole leader", 200, {100, 100, 100}, 100},
        {"tie", 200, {200, 100, 0}, 100},
        {"not", 100, {200, 100, 0}, 0},
        {"all 0", 0, {0, 0, 0}, 0},
    };
    struct Rank {
        const char* name;
        int32_t mine, others[3];
        int32_t score;
    };
    const Rank ranks[] = {
        {"leader", 50, {10, 20, 30}, 100},
        {"middle", 20, {10, 30, 40}, 50},
        {"trailer", 5, {10, 20, 30}, 0},
    };
    MakeCharacters(2);
    OnlySeatZeroInPlay();
    for (const Gift& g : gifts)
        for (const Attribute& a : attributes)
            for (const Rank& r : ranks) {
                SCOPED_TRACE(std::string(g.name) + ", " + a.name + ", " + r.name);
                gHeroine->SetChosenPlayer(3);
                gHeroine->dayChoices[0] = 1;
                gHeroine->dayChoices[1] = 3;
                gHeroine->dayChoices[2] = 11;
                gPlayers[0]->SetGift(g.gift);
                giftAnswer = g.answer;
                askedGifts = 0;
                gPlayers[0]->attributes[1] = a.mine;
                gPlayers[0]->toolPoints = r.mine;
                for (int s = 1; s < kPlayerCount; ++s) {
                    gPlayers[s]->attributes[1] = a.others[s - 1];
                    gPlayers[s]->toolPoints = r.others[s - 1];
                }
                const uint32_t next = RunContest();
                const std::vector<TestSupport::SPOKEN> lines = TakeSpoken();
                const CONTESTSTATE& c = GetContestState();
                const int32_t total = g.score + a.score + r.score;
                const bool wins = total >= 120;
                EXPECT_EQ(next, wins ? STATE_DATEPICTURE : STATE_FADE) << total;
                EXPECT_EQ(GetContestNextScreen(), next);
                EXPECT_EQ(askedGifts, g.asked);
                EXPECT_EQ(gPlayers[0]->GetGift(), g.kept);
                EXPECT_TRUE(Said(lines, 4, g.first, g.last));
                EXPECT_EQ(Said(lines, 4, 166, 170), a.score > 0);  // her admiration of attribute 1
                EXPECT_EQ(Said(lines, 4, 224, 226), r.score == 100);  // her praise of the tool points
                const bool bothBad = a.score == 0 && r.score < 100;
                EXPECT_EQ(Said(lines, 4, 237, 246), bothBad && !g.bad);
                EXPECT_EQ(Said(lines, 4, 247, 256), bothBad && g.bad);
                EXPECT_EQ(Said(lines, 0, 141, 143), wins);
                EXPECT_EQ(Said(lines, 0, 144, 147), !wins);
                EXPECT_EQ(Said(lines, 4, 148, 150), wins);
                EXPECT_EQ(Said(lines, 4, 821, 821), !wins);
                // Only seat 0 spoke of the players; the heroine voiced, he not.
                for (const TestSupport::SPOKEN& s : lines) {
                    EXPECT_TRUE(s.speaker == 0 || s.speaker == 4) << s.speaker;
                    EXPECT_EQ(s.voiced, s.speaker == 4 ? 1 : 0);
                }
                // Reset at its end; the chosen player stays.
                EXPECT_EQ(c.winner, -1);
                EXPECT_EQ(c.step, 0);
                EXPECT_EQ(c.total[0], 0);
                EXPECT_EQ(gHeroine->GetChosenPlayer(), wins ? 0 : 3);
                weekend.Stop();
            }
}

TEST_F(WeekendTest, TheTotalsQualifiersAndWinnerStandBeforeTheReset)
{
    // Two equal seats (total and match score) both qualify: the lower wins,
    // the other says a losing line; a computer winner gets the reaction.
    MakeCharacters(1);
    gPlayers[0]->controlType = CONTROL_COMPUTER;
    gHeroine->dayChoices[0] = 2;
    gHeroine->dayChoices[1] = 3;
    gHeroine->dayChoices[2] = 11;
    for (int s : {1, 2}) {
        gPlayers[s]->SetGift(6);
        gPlayers[s]->attributes[2] = 300;
        gPlayers[s]->toolPoints = 40;
    }
    gPlayers[3]->SetFlags(PSF_INACTIVE);
    gPlayers[3]->attributes[2] = 900;  // measured against, never judged
    gPlayers[3]->toolPoints = 99;  // the leader; seat 0 (none) trails
    weekend.Enter(STATE_WEEKENDDATE);
    for (int frame = 0; frame < 3; ++frame)
        weekend.Step();
    const CONTESTSTATE& c = GetContestState();
    EXPECT_EQ(c.step, 3);
    // Attribute 2: nobody in play leads (seat 3 holds the most).
    EXPECT_EQ(c.attribute[1], 0);
    EXPECT_EQ(c.gift[1], 100);
    EXPECT_EQ(c.gift[2], 100);
    EXPECT_EQ(c.rank[1], 50);
    EXPECT_EQ(c.rank[0], 0);
    EXPECT_EQ(c.total[3], 0);
    TakeSpoken();
    weekend.Step();
    EXPECT_EQ(c.qualified, 2);
    EXPECT_EQ(c.total[1], c.total[2]);
    EXPECT_EQ(c.winner, 1);
    EXPECT_EQ(gHeroine->GetChosenPlayer(), 1);
    const std::vector<TestSupport::SPOKEN> lines = TakeSpoken();
    EXPECT_TRUE(Said(lines, 2, 144, 147));
    EXPECT_TRUE(Said(lines, 0, 144, 147));
    EXPECT_FALSE(Said(lines, 1, 144, 147));
    EXPECT_FALSE(Said(lines, 3, 0, 1000));
    for (int frame = 0; frame < 4 && gWeekendTestOpened == 0; ++frame)
        weekend.Step();
    EXPECT_EQ(gWeekendTestOpened, STATE_HEROINEREACTION);
}

TEST_F(WeekendTest, DayChoicesOutsideTheirRangesLeadNobodyAndTrailNobody)
{
    for (int32_t choice : {-1, 99}) {
        SCOPED_TRACE(choice);
        MakeCharacters(2);
        OnlySeatZeroInPlay();
        for (int32_t& c : gHeroine->dayChoices)
            c = choice;
        gPlayers[0]->SetGift(6);
        gPlayers[0]->attributes[0] = 500;
        gPlayers[0]->toolPoints = 99;
        weekend.Enter(STATE_WEEKENDDATE);
        for (int frame = 0; frame < 4; ++frame)
            weekend.Step();
        const CONTESTSTATE& c = GetContestState();
        EXPECT_EQ(c.gift[0], 0);       // a wish of no kind: no worth
        EXPECT_EQ(c.attribute[0], 0);  // no attribute admired
        EXPECT_EQ(c.rank[0], 50);      // neither leader nor trailing
        EXPECT_EQ(gPlayers[0]->GetGift(), -1);
        EXPECT_FALSE(Said(TakeSpoken(), 4, 161, 226));
        weekend.Stop();
        DeleteCharacters();
    }
}

TEST_F(WeekendTest, ThePortraitsComeInForTheContestAndGoAtItsEnd)
{
    MakeCharacters(0);
    gPlayers[2]->SetFlags(PSF_INACTIVE);
    CreatePortraits();
    EXPECT_EQ(RunContest(), STATE_FADE);
    // While she spoke first the heroine and the players in play were
    // shown, seat 2 not; at the end every portrait has gone.
    const std::vector<TestSupport::SPOKEN> lines = TakeSpoken();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].speaker, 4);
    EXPECT_EQ(lines[0].shown, 0b11011u);
    for (int i = 0; i < kPortraitCount; ++i)
        EXPECT_EQ(gPortraits[i]->IsShown(), 0u) << i;
}

TEST_F(WeekendTest, TheNewWeekPassesTheSundayLowersTheMetersAndOpensTheFadeOrTheContest)
{
    for (int32_t weeks : {0, 1, 2}) {
        SCOPED_TRACE(weeks);
        MakeCharacters(3);
        OnlySeatZeroInPlay();
        gCalendar.weekday = 0;
        gCalendar.weeks = weeks;
        const int32_t meters[4] = {50, 10, 100, 39};
        for (int s = 0; s < kPlayerCount; ++s) {
            gPlayers[s]->meter = meters[s];
            gPlayers[s]->SetCondition(3);
        }
        gPlayers[0]->controlType = CONTROL_COMPUTER;  // his report goes on by itself
        gWeekendTestOpened = 0;
        weekend.Enter(STATE_NEWWEEK);
        EXPECT_EQ(gCalendar.weekday, 1);
        for (int s = 0; s < kPlayerCount; ++s) {
            SCOPED_TRACE(s);
            const int32_t lowered = meters[s] - gPlayers[s]->meter;
            EXPECT_TRUE(gPlayers[s]->meter == 0 || (lowered >= 20 && lowered <= 39)) << lowered;
            EXPECT_GE(gPlayers[s]->meter, 0);
            EXPECT_EQ(gPlayers[s]->GetCondition(), 0u);
        }
        for (int frame = 0; frame < 2000 && weekend.CurrentId() == STATE_NEWWEEK; ++frame)
            weekend.Step();
        EXPECT_EQ(weekend.CurrentId(), weeks <= 1 ? STATE_FADE : STATE_WEEKENDDATE);
        weekend.Stop();
        DeleteCharacters();
    }
}

TEST_F(WeekendTest, TheReactionRaisesHerAffectionTowardHerChoiceWithinItsLimit)
{
    struct Case {
        int32_t r;
        int32_t low, high;
        uint32_t mood, face;
    };
    for (const Case& c : {Case{0, 0, 2, 2, 3}, Case{1, 10, 14, 0, 0}, Case{2, 20, 24, 1, 2}, Case{3, 20, 24, 1, 2}}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 60; ++i) {
            const REACTION r = HeroineReaction(c.r);
            EXPECT_GE(r.affection, c.low);
            EXPECT_LE(r.affection, c.high);
            EXPECT_EQ(r.mood, c.mood);
            EXPECT_EQ(r.face, c.face);
            seen.insert(r.affection);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.r;
    }
    STATEMACHINE reaction{4};
    reaction.Register(RunHeroineReactionState, STATE_HEROINEREACTION);
    for (int32_t chosen : {1, 7}) {
        SCOPED_TRACE(chosen);
        MakeCharacters(0);
        gHeroine->affection[1] = 999;
        gHeroine->affection[2] = 500;
        gHeroine->SetChosenPlayer(chosen);
        reaction.Enter(STATE_HEROINEREACTION);
        reaction.Step();
        EXPECT_EQ(gHeroine->GetAffection(1), 999);
        EXPECT_EQ(gHeroine->GetAffection(2), 500);
        reaction.Stop();
        DeleteCharacters();
    }
}

TEST(DatePictureTables, TheSeasonsAndGradesHoldTheirRows)
{
    const DATESEASON winter{15, 5};
    for (int32_t month = 0; month <= 13; ++month) {
        SCOPED_TRACE(month);
        const DATESEASON s = DateSeasonOf(month);
        const DATESEASON want = month >= 3 && month <= 5   ? DATESEASON{0, 4}
                                : month >= 6 && month <= 8 ? DATESEASON{4, 6}
                                : month >= 9 && month <= 11 ? DATESEASON{10, 5}
                                                            : winter;
        EXPECT_EQ(s.first, want.first);
        EXPECT_EQ(s.count, want.count);
    }
    // Every question's answers hold each grade once.
    for (const auto& picture : gDateAnswerGrades)
        for (const auto& question : picture) {
            std::array<uint8_t, 3> g{question[0], question[1], question[2]};
            std::sort(g.begin(), g.end());
            EXPECT_EQ(g, (std::array<uint8_t, 3>{0, 1, 2}));
        }
    const uint8_t given[5][9] = {{1, 2, 0, 2, 1, 0, 1, 0, 2}, {0, 1, 2, 0, 2, 1, 2, 1, 0}, {2, 0, 1, 1, 0, 2, 2, 1, 0},
                                 {0, 2, 1, 0, 1, 2, 2, 0, 1}, {1, 0, 2, 1, 2, 0, 0, 1, 2}};
    const int rows[5] = {0, 1, 20, 40, 79};
    for (int i = 0; i < 5; ++i)
        for (int q = 0; q < 3; ++q)
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(gDateAnswerGrades[rows[i]][q][a], given[i][3 * q + a]) << rows[i];
    EXPECT_EQ(gDateQuestionLines[5] + 1, 354);
    EXPECT_EQ(gDateAnswerLines[19] + 3, 818);
    EXPECT_EQ(DateReplyLine(2, 1, 2), 399u + 18 + 3);
    EXPECT_EQ(DateReplyLine(2, 1, 0), 400u + 18 + 3);
}

TEST_F(WeekendTest, EachSeasonDrawsItsPicturesOnceBeforeAnyAgainWhateverTheHeroine)
{
    std::set<int32_t> spring;
    for (int date = 0; date < 4; ++date)
        spring.insert(DrawDatePicture(date % 2 == 0 ? 3 : 5));
    EXPECT_EQ(spring, (std::set<int32_t>{0, 1, 2, 3}));
    // The fifth spring date starts the range again.
    const int32_t fifth = DrawDatePicture(4);
    EXPECT_GE(fifth, 0);
    EXPECT_LE(fifth, 3);
    EXPECT_EQ(std::count(std::begin(gDatePicturesShown), std::begin(gDatePicturesShown) + 4, 1), 1);
    // December and a month no tool should have set draw from the winter.
    for (int32_t month : {12, 13, 0, -5}) {
        const int32_t n = DrawDatePicture(month);
        EXPECT_GE(n, 15) << month;
        EXPECT_LE(n, 19) << month;
    }
}

TEST_F(WeekendTest, TheDateAsksAnswersGradesAndMarksThePictureSeen)
{
    STATEMACHINE date{4};
    date.Register(RunDatePictureState, STATE_DATEPICTURE);
    for (int32_t answer : {0, 1, 2}) {
        SCOPED_TRACE(answer);
        MakeCharacters(2);
        gHeroine->SetChosenPlayer(0);
        gHeroine->affection[0] = 100;
        gCalendar.month = 7;
        dateAnswer = answer;
        dateLines.clear();
        date.Enter(STATE_DATEPICTURE);
        for (int frame = 0; frame < 4; ++frame)
            date.Step();
        const DATERECORD& d = GetLastDate();
        ASSERT_GE(d.picture, 4);
        ASSERT_LE(d.picture, 9);
        EXPECT_EQ(d.answer, answer);
        EXPECT_EQ(d.grade, gDateAnswerGrades[40 + d.picture][d.question][answer]);
        const uint32_t question = static_cast<uint32_t>(339 + 3 * d.picture + d.question);
        EXPECT_EQ(dateLines, (std::vector<uint32_t>{question, 10000 + question + 420,
                                                    DateReplyLine(d.picture, d.question, d.grade)}));
        const int32_t gained = gHeroine->GetAffection(0) - 100;
        const int32_t low[3] = {0, 10, 20};
        EXPECT_GE(gained, low[d.grade]);
        EXPECT_LE(gained, low[d.grade] + (d.grade == 0 ? 2 : 4));
        EXPECT_EQ(gHeroine->mood, d.grade == 0 ? 0u : 1u);
        // Byte 20 h + n, and nothing else of this date.
        const auto bytes = Progress();
        EXPECT_EQ(bytes[static_cast<size_t>(40 + d.picture)], 1);
        EXPECT_EQ(bytes[80], 0);
        date.Stop();
        DeleteCharacters();
    }
    EXPECT_EQ(std::count(std::begin(gDatePicturesShown) + 4, std::begin(gDatePicturesShown) + 10, 1), 3);
}

} // namespace

namespace {

class WeekendSaveTest : public WeekendTest {
protected:
    void SetUp() override
    {
        WeekendTest::SetUp();
        TestSupport::ResetInputDevices();
        gDirectInput = &backend.GetInput();
        InitMouse();
        MakeControllers();
    }
    void TearDown() override
    {
        machine.Stop();
        DeleteHeldGame();
        DeleteControllers();
        WeekendTest::TearDown();
        TestSupport::ResetInputDevices();
        gGeneralFlags = 0;
        gGeneralData = 0;
    }
};

TEST_F(WeekendSaveTest, TheNearEndSaveLoadsAGameWhoseHumanSeatWinsTheContestAndTheEnding)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "user" / DataBuilder::kNearEndSaveName,
                                        EncodeSaveFile(DataBuilder::NearEndSave()), error))
        << error;
    gGeneralFlags = GF_LOADSLOT;
    gGeneralData = 1;
    Enter(STATE_LOADGAME);
    ASSERT_NE(gHeroine, nullptr) << (backend.Messages().empty() ? "" : backend.Messages().back().text);
    EXPECT_EQ(gCalendar.month, 3);
    EXPECT_EQ(gCalendar.weekday, 6);
    EXPECT_EQ(gCalendar.weeks, 1);
    EXPECT_EQ(gCalendar.daysLeft, 3);
    EXPECT_EQ(gHeroine->heroineNumber, 2u);
    EXPECT_EQ(gHeroineIndex, 2u);
    ASSERT_NE(gPlayers[0], nullptr);
    EXPECT_EQ(gPlayers[0]->GetControlType(), CONTROL_HUMAN);
    EXPECT_GT(GiftWorth(gPlayers[0]->GetGift(), gHeroine->GetDayChoice(1)), 0);
    EXPECT_EQ(FindEndingWinner(2), 0);
    // The Sunday's contest: seat 0 gives his gift and wins the date.
    gCalendar.weeks = 2;
    giftAnswer = 1;
    EXPECT_EQ(RunContest(), STATE_DATEPICTURE);
    EXPECT_EQ(askedGifts, 1);
    EXPECT_EQ(gHeroine->GetChosenPlayer(), 0);
}


// The date of the near-end save's contest, shown in its windows and
// answered with the arrows' keys as a player gives them (held a few
// ticks), on the game timer: the tap that closes her question leaves her
// three answers waiting for the player, and Down and button 1 choose the
// second one, graded by her table.
namespace DateByKeys {
Platform::HeadlessBackend* gBackend = nullptr;
uint64_t gTalkFrom = 0, gTalkUntil = 0, gQuestionTicks = 0;

uint64_t NowTicks()
{
    return gBackend->VirtualClock().NowMs() / Platform::kScriptTickMs;
}
// Her question, closed by a tap of Delete held three ticks; a while after
// it Down and Delete answer; her reply is closed by a tap too. One script
// for all: the back end closes the window once its script has ended.
void SayDateLine(PLAYEROBJ* heroine, uint32_t line)
{
    namespace Key = Platform::ScanCode;
    const bool question = gTalkFrom == 0;
    if (question)
        TestSupport::ScriptKeysFromNow(
            *gBackend, {{Key::Delete, 8, 3}, {Key::Down, 108, 2}, {Key::Delete, 128, 3}, {Key::Delete, 228, 3}});
    const uint64_t from = NowTicks();
    WindowSpeech().sayDateLine(heroine, line);
    if (question)
        gQuestionTicks = NowTicks() - from;
}
int32_t Talk(PLAYEROBJ* winner, uint32_t line)
{
    gTalkFrom = NowTicks();
    const int32_t answer = WindowSpeech().talkWithHeroine(winner, line);
    gTalkUntil = NowTicks();
    return answer;
}
} // namespace DateByKeys

TEST_F(WeekendSaveTest, TheTapThatClosesHerQuestionLeavesHerThreeAnswersToThePlayer)
{
    DateByKeys::gBackend = &backend;
    // The menus' manager of the start-up's devices, as the program makes it.
    gControllerMgr.reset();
    MakeControllers();
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "user" / DataBuilder::kNearEndSaveName,
                                        EncodeSaveFile(DataBuilder::NearEndSave()), error))
        << error;
    // On the game timer from the start, so that every wait has a deadline
    // (one without would end the headless run); bounded, so that windows
    // nobody answers cannot hold the test.
    StartGameTimer();
    backend.SetTickLimit(DateByKeys::NowTicks() + 3000);
    gGeneralFlags = GF_LOADSLOT;
    gGeneralData = 1;
    Enter(STATE_LOADGAME);
    ASSERT_NE(gHeroine, nullptr);
    InitKeyboard();
    gAppActive = 1;  // the windows take their input, not only the messages
    gCalendar.weeks = 2;
    ASSERT_EQ(RunContest(), STATE_DATEPICTURE);
    ASSERT_EQ(gHeroine->GetChosenPlayer(), 0);
    DateByKeys::gTalkFrom = 0;
    gWeekendSpeech.sayDateLine = DateByKeys::SayDateLine;
    gWeekendSpeech.talkWithHeroine = DateByKeys::Talk;
    STATEMACHINE date{4};
    date.Register(RunDatePictureState, STATE_DATEPICTURE);
    date.Enter(STATE_DATEPICTURE);
    for (int frame = 0; frame < 4 && GetLastDate().picture < 0; ++frame)
        date.Step();
    date.Stop();
    StopGameTimer();
    const DATERECORD& d = GetLastDate();
    ASSERT_GE(d.picture, 0);
    EXPECT_EQ(DateByKeys::gQuestionTicks, 8u) << "the tap closes her question";
    EXPECT_GE(DateByKeys::gTalkUntil, DateByKeys::gTalkFrom + 100) << "her answers wait for the player";
    EXPECT_EQ(d.answer, 1);
    EXPECT_EQ(d.grade, gDateAnswerGrades[gDatePictureBase[2] + d.picture][d.question][1]);
}

// Two humans, seat 0 on the arrows and seat 1 on W A S D; seat 0 was
// handed to the computer (F11) when the game was saved, so the load gives
// him the manager of every device. Given back to him (F12), his turns
// answer to the arrows alone, not to seat 1's keys.
TEST_F(WeekendSaveTest, ASeatGivenBackToItsHumanAfterALoadAnswersToItsOwnDeviceAlone)
{
    SAVEFILE file = DataBuilder::NearEndSave();
    PutU32(&file.pieces[1][kRecordControlOffset], CONTROL_COMPUTER);
    std::vector<uint8_t>& seat1 = file.pieces[2];
    PutU32(&seat1[kRecordControlOffset], CONTROL_HUMAN);
    PutU32(&seat1[kRecordStateFlagsOffset], GetU32(&seat1[kRecordStateFlagsOffset]) | PSF_HUMANSEAT);
    file.globals.controllerKinds[1] = CTRL_KEYBOARD;
    file.globals.deviceNumbers[1] = 1;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "user" / DataBuilder::kNearEndSaveName,
                                        EncodeSaveFile(file), error))
        << error;
    gGeneralFlags = GF_LOADSLOT;
    gGeneralData = 1;
    Enter(STATE_LOADGAME);
    PLAYEROBJ* seat0 = gPlayers[0];
    ASSERT_NE(seat0, nullptr);
    ASSERT_EQ(seat0->GetControlType(), CONTROL_COMPUTER);
    ASSERT_EQ(gPlayers[1]->GetController(), gControllers[1].get());
    seat0->AskControlType(CONTROL_HUMAN);
    seat0->StartTurn();
    ASSERT_EQ(seat0->GetControlType(), CONTROL_HUMAN);
    CONTROLLEROBJ* his = seat0->GetController();
    ASSERT_NE(his, nullptr);
    Platform::Keyboard& keys = backend.GetKeyboard();
    struct KEYCASE {
        uint8_t key;
        uint32_t directions, buttons;
    };
    const KEYCASE cases[] = {{Platform::ScanCode::Up, PAD_UP, 0},
                             {Platform::ScanCode::Delete, 0, BUTTON_1},
                             {0x11, 0, 0},   // W: seat 1's up
                             {0x10, 0, 0}};  // Q: seat 1's button 1
    for (const KEYCASE& c : cases) {
        SCOPED_TRACE(int{c.key});
        keys.SetKey(c.key, true);
        his->Poll();
        EXPECT_EQ(his->GetDirections(), c.directions);
        EXPECT_EQ(his->GetButtons(), c.buttons);
        keys.SetKey(c.key, false);
        his->Poll();
    }
    seat0->StopTurn();
}

// The saved games a player may load (makedata's near-end and events saves)
// hold what a played game holds: each figure on a road, the dates in a
// year, the boys' attributes as their default set-up made them (but for
// the near-end leader's grown ones), and the
// greetings said, so that the board opens on no greeting.
TEST_F(WeekendSaveTest, TheSavesAPlayerMayLoadHoldGamesAsPlayed)
{
    struct Case {
        const char* name;
        SAVEFILE (*make)();
        int32_t year, startYear;
        uint32_t grownSeats;  // seats whose attributes grew past the set-up
    };
    const Case cases[] = {
        {"the near-end save", &DataBuilder::NearEndSave, 2028, 2027, 1},
        {"the events save", &DataBuilder::EventsSaveFixture, 2026, 2026, 0},
    };
    ResetSetupRecords(-1);
    const std::array<SETUPRECORD, kSetupSeats> setups = gSetupRecords;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "user" / DataBuilder::kNearEndSaveName,
                                            EncodeSaveFile(c.make()), error))
            << error;
        gGeneralFlags = GF_LOADSLOT;
        gGeneralData = 1;
        Enter(STATE_LOADGAME);
        ASSERT_NE(gHeroine, nullptr) << (backend.Messages().empty() ? "" : backend.Messages().back().text);
        ASSERT_NE(gMap, nullptr);
        EXPECT_EQ(gCalendar.year, c.year);
        EXPECT_EQ(gStartDate.year, c.startYear);
        for (uint32_t i = 0; i < 5; ++i) {
            SCOPED_TRACE("character " + std::to_string(i));
            PLAYEROBJ* p = i < 4 ? gPlayers[i] : gHeroine;
            ASSERT_NE(p, nullptr);
            float at[2] = {};
            p->GetBoardPos(at);
            EXPECT_TRUE(gMap->IsRoad(static_cast<int32_t>(at[0]), static_cast<int32_t>(at[1])))
                << at[0] << ", " << at[1];
            EXPECT_NE(p->GetFlags() & PSF_GREETED, 0u);
            if (i >= 4)
                continue;
            const SETUPRECORD& setup = setups[i];
            if (i >= c.grownSeats) {
                for (int row = 0; row < 6; ++row)
                    EXPECT_EQ(p->attributes[kSetupRowAttribute[row]], setup.attributes[row]) << "row " << row;
            }
        }
        machine.Stop();
        DeleteHeldGame();
    }
}

} // namespace
