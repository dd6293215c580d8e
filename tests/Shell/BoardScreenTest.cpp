// The board screen's turn loop with characters whose turns pass at once:
// the order of the turns, an extra turn, rounds and days, the weekend and
// its return, the ending, the automatic saves, the F11 and F12 keys (which
// leave the calendar at home), the hidden requests, and the title and load
// requests ending the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SaveFiles.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Blob.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/CheatInput.h"
#include "Events/Event.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/CalendarPanel.h"
#include "Panels/PanelFixture.h"
#include "Panels/Portrait.h"
#include "Players/CharacterSave.h"
#include "Players/PassingSeat.h"
#include "Players/Player.h"
#include "Players/ToolStates.h"
#include "Players/TurnStates.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameChecks.h"
#include "Shell/GameValues.h"
#include "Shell/ProgressFile.h"
#include "Shell/SaveGame.h"
#include "Shell/Screens.h"
#include "Shell/TurnList.h"
#include "Support/FramePixels.h"
#include "Tools/Tool.h"

namespace {

// The states the board goes to, each counting its calls; the weekend
// returns at its first frame after passing the Sunday.
struct Visits {
    int weekend = 0;
    int ending = 0;
    int title = 0;
    int load = 0;
};
Visits gVisits;

uint32_t FakeWeekend(STATEMACHINE* m)
{
    if (m->phase == SM_ENTER)
        ++gVisits.weekend;
    if (m->phase == SM_FRAME) {
        AdvanceCalendarDay();
        m->request = SM_GOTO | SM_RETURN;
    }
    return 1;
}

template <int Visits::*Counter>
uint32_t CountingState(STATEMACHINE* m)
{
    if (m->phase == SM_ENTER)
        ++(gVisits.*Counter);
    m->request = 0;
    return 1;
}

class BoardScreenTest : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        // Short quiet tracks, so that the music played is recorded.
        for (int track = 2; track <= 23; ++track) {
            std::string error;
            ASSERT_TRUE(DataBuilder::WriteMusicTrack(folders.Root() / "data", track, std::vector<int16_t>(1000, 100),
                                                     1000, Platform::MusicFileKind::Wav, error))
                << error;
        }
        PanelFixture::SetUp();
        OpenMusic(0);
        gVisits = {};
        gControllerMgr = std::make_unique<CONTROLLERMGR>();
        gControllerMgr->Attach({&pad, nullptr, nullptr, nullptr});
        if (machine.Find(STATE_BOARD) == 0) {
            machine.Register(RunBoardState, STATE_BOARD);
            machine.Register(FakeWeekend, STATE_NEWWEEK);
            machine.Register(CountingState<&Visits::ending>, STATE_ENDING);
            machine.Register(CountingState<&Visits::title>, STATE_TITLE);
            machine.Register(CountingState<&Visits::load>, STATE_LOADGAME);
        }
        std::string error;
        gMap = OpenBoard(0, error);
        ASSERT_NE(gMap, nullptr) << error;
        for (uint32_t seat = 0; seat < 4; ++seat)
            gPlayers[seat] = TestSupport::MakePassingSeat(seat);
        gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
        gHeroine->actionMask &= ~AM_MOVE;  // she may not roll: her turns end at once
        for (int i = 0; i < kCharacterCount; ++i) {
            CharacterSlot(i)->SetController(gControllerMgr.get());
            CharacterSlot(i)->SetFlags(PSF_GREETED);  // no greeting windows
        }
        AppendTurnListNode(&gTurnList, gHeroine);
        for (PLAYEROBJ* p : gPlayers)
            AppendTurnListNode(&gTurnList, p);
        ResetGameCalendar();
        ResetGameState();
        gCalendar.weekday = 1;  // a Monday, far from the week end
        gHeroineIndex = 1;
        gGeneralFlags = GF_VOICE;
        gCurrentPlayer = GetTurnListNode(&gTurnList, 0);
    }
    void TearDown() override
    {
        machine.Stop();
        DeleteHeldGame();
        gSaveRecords = DefaultSaveRecords();
        gControllerMgr.reset();
        gGeneralFlags = 0;
        CloseMusic();
        PanelFixture::TearDown();
    }
    // The board entered, then n frames: who plays after each frame (null
    // between rounds).
    std::vector<PLAYEROBJ*> Play(int n)
    {
        std::vector<PLAYEROBJ*> who;
        if (!machine.IsRunning())
            machine.Enter(STATE_BOARD);
        for (int i = 0; i < n; ++i) {
            machine.Step();
            who.push_back(gCurrentPlayer);
        }
        return who;
    }
    std::filesystem::path AutoSavePath() const { return folders.Root() / "user" / SaveFileName(kAutoSaveSlot); }
    std::vector<std::string> MusicPlayed()
    {
        std::vector<std::string> out;
        for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("music-play"))
            out.push_back(std::to_string(call.value));
        return out;
    }

    TestSupport::TestController pad;
    STATEMACHINE machine{16};
};

TEST_F(BoardScreenTest, TurnsFollowTheListFromTheHeroineSkippingThoseNotInPlay)
{
    // Characters by index: 0-3 the seats, 4 the heroine.
    struct Case {
        const char* name;
        std::vector<int> outOfPlay;
        std::vector<int> order;  // the current one after each frame, two rounds
    };
    const Case cases[] = {
        {"everyone", {}, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
        {"seat 1 out", {1}, {0, 2, 3, 4, 0, 2, 3, 4}},
        {"the last seat out", {3}, {0, 1, 2, 4, 0, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int out : c.outOfPlay)
            CharacterSlot(out)->SetFlags(PSF_INACTIVE);
        machine.Enter(STATE_BOARD);
        EXPECT_EQ(gCurrentPlayer, gHeroine);
        std::vector<PLAYEROBJ*> want;
        for (int i : c.order)
            want.push_back(CharacterSlot(i));
        EXPECT_EQ(Play(static_cast<int>(c.order.size())), want);
        machine.Stop();
        ASSERT_EQ(gMap, nullptr);  // the board's leave deletes the game
        TearDown();
        SetUp();
    }
}

TEST_F(BoardScreenTest, AHeadNotInPlayStartsTheNextRoundWithTheNextOne)
{
    machine.Enter(STATE_BOARD);
    gHeroine->SetFlags(PSF_INACTIVE);  // leaves play during the round
    EXPECT_EQ(Play(5), (std::vector<PLAYEROBJ*>{gPlayers[0], gPlayers[1], gPlayers[2], gPlayers[3], gPlayers[0]}));
}

TEST_F(BoardScreenTest, AnExtraTurnPlaysTheSameCharacterAgain)
{
    gPlayers[1]->actionMask |= AM_EXTRATURN;
    EXPECT_EQ(Play(5), (std::vector<PLAYEROBJ*>{gPlayers[0], gPlayers[1], gPlayers[1], gPlayers[2], gPlayers[3]}));
    ASSERT_NE(gPortraits[1], nullptr);
}

TEST_F(BoardScreenTest, ADayPassesAfterItsRoundsAndEachRoundIsSaved)
{
    // Three rounds a day, which the calendar allows though the game never
    // sets it: the days pass after their rounds, and no such game is saved
    // (a load would refuse it), which is told once.
    gRoundsPerDay = 3;
    const CALENDAR start = gCalendar;
    machine.Enter(STATE_BOARD);
    EXPECT_FALSE(std::filesystem::exists(AutoSavePath()));  // no save on entering
    std::vector<uint32_t> snapshots;
    for (int round = 1; round <= 7; ++round) {
        Play(5);
        SCOPED_TRACE(round);
        EXPECT_EQ(gCurrentPlayer, gHeroine);
        EXPECT_EQ(gCalendar.roundsPlayed, round);
        EXPECT_EQ(gCalendar.roundOfDay, round % 3);
        EXPECT_EQ(gCalendar.daysElapsed, round / 3);
        EXPECT_EQ(gCalendar.weekday, start.weekday + round / 3);
        snapshots.push_back(gSnapshotIndex);
    }
    EXPECT_EQ(snapshots, (std::vector<uint32_t>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_FALSE(std::filesystem::exists(AutoSavePath()));
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_NE(backend.Messages()[0].text.find("3 rounds a day"), std::string::npos) << backend.Messages()[0].text;
    // The game's one round a day: each round is saved.
    gRoundsPerDay = 1;
    gRoundCounter = 0;
    for (int round = 8; round <= 9; ++round) {
        Play(5);
        SCOPED_TRACE(round);
        EXPECT_EQ(gCalendar.roundsPlayed, round);
        EXPECT_EQ(gCalendar.daysElapsed, 2 + (round - 7));
        // The save holds the date of the round just ended.
        SAVEFILE file;
        std::string error;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DataBuilder::ReadBytes(AutoSavePath(), bytes, error)) << error;
        ASSERT_TRUE(DecodeSaveFile(bytes, file, error)) << error;
        EXPECT_EQ(file.header.calendar.roundsPlayed, round);
    }
    EXPECT_EQ(backend.Messages().size(), 1u);
}

TEST_F(BoardScreenTest, AutomaticSavesMeetingFileFaultsKeepThePreviousSaveAndAreToldOnce)
{
    // One fault a round, after a round saved; then a round saved again.
    using Faults = Platform::Files::ReplaceFaults;
    const std::pair<const char*, Faults> cases[] = {
        {"a write failing at its first byte", {0, false}},
        {"a write failing at byte 5000", {5000, false}},
        {"a failing sync", {std::nullopt, false, true}},
        {"a failing rename", {std::nullopt, true}},
        {"ended before the rename", {std::nullopt, false, false, true}},
    };
    Play(5);
    std::vector<uint8_t> previous;
    std::string error;
    ASSERT_TRUE(DataBuilder::ReadBytes(AutoSavePath(), previous, error)) << error;
    const size_t messages = backend.Messages().size();
    for (const auto& [name, faults] : cases) {
        SCOPED_TRACE(name);
        Platform::Files::SetReplaceFaults(faults);
        Play(5);
        Platform::Files::SetReplaceFaults({});
        std::vector<uint8_t> now;
        ASSERT_TRUE(DataBuilder::ReadBytes(AutoSavePath(), now, error)) << error;
        EXPECT_EQ(now, previous);
        EXPECT_EQ(CheckSaveSlot(kAutoSaveSlot), 1) << GetSaveError();
    }
    ASSERT_EQ(backend.Messages().size(), messages + 1);
    EXPECT_NE(backend.Messages().back().text.find("could not be saved automatically"), std::string::npos)
        << backend.Messages().back().text;
    Play(5);
    std::vector<uint8_t> now;
    ASSERT_TRUE(DataBuilder::ReadBytes(AutoSavePath(), now, error)) << error;
    EXPECT_NE(now, previous);
    EXPECT_EQ(backend.Messages().size(), messages + 1);
}

TEST_F(BoardScreenTest, SaturdaysRoundOpensTheWeekendAndTheRoundStartsAgainAfterIt)
{
    gCalendar.weekday = 6;
    gCalendar.roundsPlayed = 4;  // a game under way: its music is played again
    gBoardMusic = 5;
    const float inflation = gInflation;
    Play(4);
    EXPECT_EQ(MusicPlayed(), (std::vector<std::string>{"5"}));
    EXPECT_FALSE(std::filesystem::exists(AutoSavePath()));
    Play(1);  // the heroine's turn ends the round on a Sunday: the weekend
    EXPECT_EQ(gVisits.weekend, 1);
    EXPECT_EQ(gCalendar.weekday, 0);
    EXPECT_EQ(gCurrentPlayer, nullptr);
    Play(1);  // the weekend passes to Monday and returns
    EXPECT_EQ(gCalendar.weekday, 1);
    EXPECT_EQ(gCalendar.weeks, 1);
    const float rise = gInflation - inflation;
    EXPECT_TRUE(std::abs(rise - 0.04f) < 1e-6f || std::abs(rise - 0.05f) < 1e-6f) << rise;
    // Back from the weekend: new music, the save, the round from the head.
    EXPECT_EQ(machine.CurrentId(), STATE_BOARD);
    EXPECT_EQ(gCurrentPlayer, gHeroine);
    EXPECT_TRUE(std::filesystem::exists(AutoSavePath()));
    EXPECT_EQ(gSnapshotIndex, 1u);
    const std::vector<std::string> music = MusicPlayed();
    ASSERT_EQ(music.size(), 2u);
    const std::vector<std::string> offered = {"3", "4", "5", "6", "9", "10"};
    EXPECT_NE(std::find(offered.begin(), offered.end(), music[1]), offered.end()) << music[1];
    EXPECT_EQ(std::to_string(gBoardMusic), music[1]);
    EXPECT_EQ(Play(1), (std::vector<PLAYEROBJ*>{gPlayers[0]}));
}

TEST_F(BoardScreenTest, TheLastDayEndsTheGameEvenOnASunday)
{
    gCalendar.weekday = 6;
    gCalendar.daysLeft = 1;
    Play(5);
    EXPECT_EQ(gVisits.ending, 1);
    EXPECT_EQ(gVisits.weekend, 0);
    EXPECT_EQ(gEndingPending, 1u);
    EXPECT_EQ(gCurrentPlayer, nullptr);
    // The ending still has the characters and the map.
    EXPECT_NE(gMap, nullptr);
    EXPECT_EQ(gPlayerObjCount, 5);
    EXPECT_EQ(gCalendarPanel, nullptr);
    EXPECT_EQ(gPortraits[0], nullptr);
    EXPECT_FALSE(std::filesystem::exists(AutoSavePath()));
}

// The last days around a weekend: the days left on a Saturday, the ending
// coming instead of the weekend, after it instead of a Monday, or not.
struct LASTDAYSCASE {
    int32_t daysLeft;
    int weekends, endings;
    int32_t daysLeftAfter;
};
void PrintTo(const LASTDAYSCASE& c, std::ostream* out)
{
    *out << c.daysLeft << " days left on a Saturday";
}
class BoardLastDaysTest : public BoardScreenTest, public testing::WithParamInterface<LASTDAYSCASE> {};

TEST_P(BoardLastDaysTest, NoDayIsPlayedWithoutADayLeft)
{
    const LASTDAYSCASE& c = GetParam();
    gCalendar.weekday = 6;
    gCalendar.daysLeft = c.daysLeft;
    Play(5);  // Saturday's round ends on a Sunday
    Play(2);  // the weekend passes to Monday and the board goes on
    EXPECT_EQ(gVisits.weekend, c.weekends);
    EXPECT_EQ(gVisits.ending, c.endings);
    EXPECT_EQ(gCalendar.daysLeft, c.daysLeftAfter);
    if (c.endings != 0) {
        EXPECT_EQ(gEndingPending, 1u);
        EXPECT_EQ(gCurrentPlayer, nullptr);
        EXPECT_FALSE(std::filesystem::exists(AutoSavePath())) << "no round was started";
    } else {
        EXPECT_EQ(machine.CurrentId(), STATE_BOARD);
        EXPECT_EQ(gCurrentPlayer, gPlayers[0]) << "Monday's round is played";
        EXPECT_TRUE(std::filesystem::exists(AutoSavePath()));
    }
}

INSTANTIATE_TEST_SUITE_P(AroundTheWeekend, BoardLastDaysTest,
                         testing::Values(LASTDAYSCASE{1, 0, 1, 0},   // the last day is the Sunday
                                         LASTDAYSCASE{2, 1, 1, 0},   // the weekend takes the last day
                                         LASTDAYSCASE{3, 1, 0, 1})); // a Monday is left

TEST_F(BoardScreenTest, ANewGameStartsTheHeroinesFirstTrack)
{
    Play(1);
    EXPECT_EQ(MusicPlayed(), (std::vector<std::string>{"9"}));
    EXPECT_EQ(gBoardMusic, 9u);
}

TEST_F(BoardScreenTest, WithNobodyInPlayTheGameEnds)
{
    Play(1);
    for (int i = 0; i < kCharacterCount; ++i)
        CharacterSlot(i)->SetFlags(PSF_INACTIVE);
    Play(4);
    EXPECT_EQ(gVisits.ending, 1);
    EXPECT_EQ(gEndingPending, 1u);
    EXPECT_FALSE(std::filesystem::exists(AutoSavePath()));
}

TEST_F(BoardScreenTest, AFailedAutomaticSaveIsToldOnceAndPlayGoesOn)
{
    gSaveRecords = {};  // the characters cannot be saved
    Play(15);
    EXPECT_EQ(gCalendar.roundsPlayed, 3);
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_NE(backend.Messages()[0].text.find("saved automatically"), std::string::npos);
    EXPECT_EQ(gSnapshotIndex, 3u);
}

TEST_F(BoardScreenTest, F11GivesAHumansTurnsToTheComputerAndF12GivesThemBack)
{
    // Seat 0 was human when the game began; seat 1 was never human, so F12
    // leaves it. A turn is played whole by the kind that began it: a key
    // taken at the menu (the chime once, however long it is held) asks for
    // the change, which comes when the turn ends. The calendar stays at
    // home, where a slide to the left would leave it over seat 0's portrait
    // for the rest of the game.
    PLAYEROBJ* seat0 = gPlayers[0];
    seat0->SetFlags(PSF_HUMANSEAT);
    Platform::Keyboard& keys = backend.GetKeyboard();
    auto calendarAtHome = [] {
        return gCalendarPanel->GetPosition() == CALENDAR_HOME && gCalendarPanel->GetMode() == 0u &&
               gCalendarPanel->GetPanelPicture()->x == kCalendarX &&
               gCalendarPanel->GetPanelPicture()->y == kCalendarY;
    };
    auto chimes = [this] {
        const std::vector<int> sounds = SoundsPlayed();
        return std::count(sounds.begin(), sounds.end(), 24);
    };
    Play(1);
    ASSERT_EQ(gCurrentPlayer, seat0);
    keys.SetKey(Platform::ScanCode::F12, true);
    SoundsPlayed();
    Play(1);  // asked in a computer's turn, which passes: the next is the human's
    EXPECT_EQ(chimes(), 1);
    EXPECT_EQ(seat0->GetControlType(), CONTROL_HUMAN);
    ASSERT_EQ(gCurrentPlayer, gPlayers[1]);
    Play(1);
    EXPECT_EQ(gPlayers[1]->GetControlType(), CONTROL_COMPUTER);
    EXPECT_EQ(gPlayers[1]->GetNextControlType(), CONTROL_COMPUTER);
    keys.SetKey(Platform::ScanCode::F12, false);
    EXPECT_TRUE(calendarAtHome());
    for (int i = 0; i < 10 && gCurrentPlayer != seat0; ++i)
        Play(1);
    ASSERT_EQ(gCurrentPlayer, seat0);
    EXPECT_EQ(seat0->turnMachine, gHumanTurnMachine) << "the next turn is the human's";

    // At the human's menu: F11 held, then F12 takes the ask back, then F11.
    SoundsPlayed();
    keys.SetKey(Platform::ScanCode::F11, true);
    Play(15);  // held long enough for any slide to end
    keys.SetKey(Platform::ScanCode::F11, false);
    EXPECT_EQ(chimes(), 1);
    EXPECT_TRUE(calendarAtHome());
    EXPECT_EQ(gCurrentPlayer, seat0) << "the human's menu waits";
    EXPECT_EQ(seat0->GetControlType(), CONTROL_HUMAN) << "this turn stays the human's";
    EXPECT_EQ(seat0->GetNextControlType(), CONTROL_COMPUTER);
    EXPECT_EQ(seat0->turnMachine, gHumanTurnMachine);
    keys.SetKey(Platform::ScanCode::F12, true);
    Play(3);
    keys.SetKey(Platform::ScanCode::F12, false);
    EXPECT_EQ(chimes(), 1);
    EXPECT_EQ(seat0->GetNextControlType(), CONTROL_HUMAN);
    keys.SetKey(Platform::ScanCode::F11, true);
    Play(1);
    keys.SetKey(Platform::ScanCode::F11, false);
    EXPECT_EQ(chimes(), 1);
    EXPECT_EQ(seat0->GetControlType(), CONTROL_HUMAN);
    seat0->turnOver = 1;  // the human ends his turn
    Play(1);
    EXPECT_NE(gCurrentPlayer, seat0);
    EXPECT_EQ(seat0->GetControlType(), CONTROL_COMPUTER) << "taken when the turn ended";
    for (int i = 0; i < 10 && gCurrentPlayer != seat0; ++i)
        Play(1);
    ASSERT_EQ(gCurrentPlayer, seat0);
    EXPECT_EQ(seat0->turnMachine, gComputerTurnMachine);
    keys.SetKey(Platform::ScanCode::F12, true);
    Play(15);
    keys.SetKey(Platform::ScanCode::F12, false);
    EXPECT_EQ(seat0->GetControlType(), CONTROL_HUMAN);
    EXPECT_TRUE(calendarAtHome());
}

// The key taken at the menu shows a sign over the seat's figure in the
// lettering's gold, the same for F11 and F12; it is gone by itself in
// under a hundred frames, while the menu still waits.
TEST_F(BoardScreenTest, AControlKeyTakenShowsASignThatGoesByItself)
{
    PLAYEROBJ* seat0 = gPlayers[0];
    seat0->controlType = CONTROL_HUMAN;
    seat0->SetFlags(PSF_HUMANSEAT);
    for (int i = 0; i < 10 && gCurrentPlayer != seat0; ++i)
        Play(1);
    ASSERT_EQ(gCurrentPlayer, seat0);
    const TestSupport::FrameRgb gold = TestSupport::FrameColour(DataBuilder::FileRgb(31, 26, 8));
    int goldInFrame = 0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t) {
        goldInFrame = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                goldInFrame += TestSupport::ShownFramePixel(frame, x, y) == gold ? 1 : 0;
    });
    // The board's frames are presented by the program's loop: composed here.
    auto playAndCompose = [this](int n) {
        Play(n);
        gScreen->Present();
    };
    playAndCompose(1);
    const int before = goldInFrame;
    Platform::Keyboard& keys = backend.GetKeyboard();
    for (const auto key : {Platform::ScanCode::F11, Platform::ScanCode::F12}) {
        keys.SetKey(key, true);
        playAndCompose(3);
        keys.SetKey(key, false);
        EXPECT_GT(goldInFrame, before + 100) << "the sign is up";
        playAndCompose(100);
        EXPECT_EQ(goldInFrame, before) << "and gone";
        EXPECT_EQ(gCurrentPlayer, seat0);
    }
    EXPECT_EQ(seat0->GetNextControlType(), CONTROL_HUMAN);
    backend.FrameStore().SetFrameObserver({});
}

// F11 inside a question of a human's turn: the question waits for the human
// and takes his answer, and what follows in the turn is his too; the
// computer plays from the next turn on. A game saved meanwhile starts that
// turn afresh with the computer. The questions: the purchase of a lot, and
// the target of a tool (the row of faces), which a computer's tool answers
// by itself with its brain's choice.
TEST_F(BoardScreenTest, F11InsideAQuestionLeavesTheRestOfTheTurnToTheHuman)
{
    constexpr uint32_t kAimedKind = 0;  // a tool aimed at another character
    PLAYEROBJ* seat0 = gPlayers[0];
    Platform::Keyboard& keys = backend.GetKeyboard();
    // The board's frames, composed as the program's loop presents them, so
    // that the pictures of the question play.
    auto playAndCompose = [this](int n) {
        for (int i = 0; i < n; ++i) {
            Play(1);
            gScreen->Present();
        }
    };
    struct Case {
        const char* name;
        uint32_t state;                      // the state the turn stands in
        uint32_t wordIndex, word;            // the state's parameter word
        std::function<bool()> asking;        // the question is up and unanswered
        std::function<void()> answer;        // his answer, frame by frame until it is taken
        std::function<void()> answerIsHis;   // what his answer did, and what follows
    };
    STATEMACHINE* turn = nullptr;
    // Until a target is chosen the tool's target is its user.
    auto toolAsking = [seat0] {
        return gToolUse.tool != nullptr && gToolUse.tool->GetMachine()->CurrentId() == TOOLSTATE_SELECT &&
               gToolUse.tool->GetTarget() == seat0;
    };
    const Case cases[] = {
        {"the purchase of a free lot of 1,000 beside his walk's end", TURN_BUYLOT, 2, 1000,
         [&] { return turn->CurrentId() == TURN_BUYLOT && seat0->cash == 5000.0f; },
         [&] {
             // Yes.
             for (int i = 0; i < 200 && turn->CurrentId() == TURN_BUYLOT; ++i) {
                 pad.PressButton1();
                 playAndCompose(1);
                 pad.Release();
                 playAndCompose(1);
             }
         },
         [&] {
             EXPECT_EQ(turn->CurrentId(), TURN_LOTASK);
             EXPECT_EQ(seat0->cash, 4000.0f);
             // What stands on it is asked of him too.
             playAndCompose(300);
             EXPECT_EQ(turn->CurrentId(), TURN_LOTASK);
         }},
        {"the target of a tool aimed at another", TURN_USETOOL, 0, kAimedKind, toolAsking,
         [&] {
             // The cursor one face to the right, then button 1, until the
             // row of faces takes them.
             for (int i = 0; i < 200 && gToolUse.tool != nullptr && gToolUse.tool->GetTarget() == seat0; ++i) {
                 for (auto press : {+[](TestSupport::TestController& p) { p.Press(PAD_RIGHT); },
                                    +[](TestSupport::TestController& p) { p.PressButton1(); }}) {
                     press(pad);
                     playAndCompose(1);
                     pad.Release();
                     playAndCompose(1);
                 }
             }
         },
         [&] {
             ASSERT_NE(gToolUse.tool, nullptr);
             // His own face is the first, where the cursor starts.
             EXPECT_EQ(gToolUse.tool->GetTarget(), gPlayers[1]) << "the face right of his own";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seat0->controlType = CONTROL_HUMAN;
        seat0->SetFlags(PSF_HUMANSEAT);
        seat0->cash = 5000.0f;
        for (int i = 0; i < 10 && gCurrentPlayer != seat0; ++i)
            Play(1);
        ASSERT_EQ(gCurrentPlayer, seat0);
        ASSERT_EQ(seat0->turnMachine, gHumanTurnMachine);
        turn = seat0->turnMachine;
        turn->Stop();
        turn->ParamWord() = 0;
        reinterpret_cast<uint32_t*>(turn->params)[c.wordIndex] = c.word;
        turn->Enter(c.state);
        for (int i = 0; i < 200 && !c.asking(); ++i)
            playAndCompose(1);
        ASSERT_TRUE(c.asking());
        keys.SetKey(Platform::ScanCode::F11, true);
        playAndCompose(300);  // some ten seconds: nobody answers for him
        keys.SetKey(Platform::ScanCode::F11, false);
        EXPECT_EQ(gCurrentPlayer, seat0);
        EXPECT_EQ(turn->CurrentId(), c.state);
        EXPECT_TRUE(c.asking()) << "the question waits for him";
        EXPECT_EQ(seat0->GetControlType(), CONTROL_HUMAN);
        EXPECT_EQ(seat0->GetNextControlType(), CONTROL_COMPUTER);
        std::string error;
        const std::vector<uint8_t> record = seat0->Save(error);
        ASSERT_GE(record.size(), kRecordControlOffset + 4) << error;
        EXPECT_EQ(GetU32(&record[kRecordControlOffset]), CONTROL_COMPUTER);
        c.answer();
        c.answerIsHis();
        EXPECT_EQ(seat0->turnMachine, gHumanTurnMachine);
        EXPECT_EQ(seat0->GetControlType(), CONTROL_HUMAN);
        turn->Stop();
        seat0->turnOver = 1;
        Play(1);
        EXPECT_EQ(seat0->GetControlType(), CONTROL_COMPUTER);
    }
}

TEST_F(BoardScreenTest, HiddenRequestsActOnTheCurrentCharacterAndAreCleared)
{
    Play(1);
    PLAYEROBJ* seat0 = gPlayers[0];
    ASSERT_EQ(gCurrentPlayer, seat0);
    seat0->cash = 999'500'000.0f;
    seat0->toolPoints = 20;
    // Seat 0's turn ends in the frame the requests are acted on.
    gCheatFlags = CHEAT_CASH | CHEAT_TOOLPOINTS;
    Play(1);
    EXPECT_EQ(seat0->cash, kMoneyLimit);  // clamped
    EXPECT_EQ(seat0->toolPoints, 99);
    EXPECT_EQ(gCheatFlags, 0u);
    PLAYEROBJ* seat1 = gPlayers[1];
    seat1->cash = -999'500'000.0f;
    gCheatFlags = CHEAT_CASHLOSS | CHEAT_SATURDAY | CHEAT_HEROINE;
    Play(1);
    EXPECT_EQ(seat1->cash, -kMoneyLimit);
    EXPECT_EQ(gCalendar.weekday, 6);
    EXPECT_EQ(gVisits.weekend, 0);  // the board's Sunday rule is not applied
    EXPECT_EQ(gCheatFlags, 0u);
    SYSTEMRECORD progress;
    ASSERT_TRUE(ReadProgressFile(progress));
    EXPECT_EQ(progress.bytes[kProgressUnlocked], 1);
}

TEST_F(BoardScreenTest, TheTitleAndALoadEndTheFrameAtOnce)
{
    struct Case {
        const char* name;
        uint32_t flags;
        bool slotFileGood;
        uint32_t wantState;
    };
    const Case cases[] = {
        {"title", GF_TOTITLE, false, STATE_TITLE},
        {"load", GF_LOADSLOT, true, STATE_LOADGAME},
        {"both: the load wins", GF_LOADSLOT | GF_TOTITLE, true, STATE_LOADGAME},
        {"a refused load: play goes on", GF_LOADSLOT, false, STATE_BOARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.slotFileGood) {
            ASSERT_EQ(SaveGame(2), 1) << GetSaveError();
        } else {
            std::filesystem::create_directories(folders.Root() / "user");
            std::string error;
            ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "user" / "Save0002.dat", std::vector<uint8_t>{1, 2, 3}, error));
        }
        gGeneralData = 2;
        const size_t messages = backend.Messages().size();
        Play(1);
        ASSERT_EQ(gCurrentPlayer, gPlayers[0]);
        gGeneralFlags |= c.flags;
        Play(1);
        EXPECT_EQ(machine.CurrentId(), c.wantState);
        if (c.wantState == STATE_BOARD) {
            // The refusal is told, the request dropped, seat 0's turn ended.
            EXPECT_EQ(backend.Messages().size(), messages + 1);
            EXPECT_EQ(gGeneralFlags & GF_LOADSLOT, 0u);
            EXPECT_EQ(gCurrentPlayer, gPlayers[1]);
        } else {
            // Seat 0's turn over flag was not taken: no next turn began,
            // and the board's leave deleted the game.
            EXPECT_EQ(gCalendarPanel, nullptr);
            EXPECT_EQ(gMap, nullptr);
            EXPECT_EQ(gGeneralFlags & GF_TOTITLE, 0u);
        }
        machine.Stop();
        TearDown();
        SetUp();
    }
}

// A loaded game plays on as the saved one would have: the character whose
// turn comes first counts his lasting tools and events down once a day,
// whether the save was the automatic one before his turn (his count-down
// still due) or one made during it (done already).
TEST_F(BoardScreenTest, ALoadedGameCountsTheFirstCharactersEffectsDownAsTheSavedOneWould)
{
    FindBrokenInvariant();  // the checks look from here
    gSaveRecords = DefaultSaveRecords();
    // The heroine alone in play, her turns passing at once.
    for (PLAYEROBJ* p : gPlayers)
        p->SetFlags(PSF_INACTIVE);
    TOOLOBJ* tool = CreateTool(0);
    ASSERT_NE(tool, nullptr);
    tool->SetUser(gPlayers[1]);
    tool->SetTarget(gHeroine);
    gHeroine->activeTools.Append(tool);
    EVENTOBJ* event = CreateEvent(EVENT_BAN2);
    ASSERT_NE(event, nullptr);
    event->SetRoundsLeft(5);
    // Taken as the game takes it: its badge on her panel.
    ASSERT_EQ(gHeroine->AttachEvent(event), 1);
    using Left = std::pair<uint32_t, uint32_t>;  // the tool's turns, the event's rounds
    const auto left = [] {
        const auto* t = static_cast<const TOOLOBJ*>(gHeroine->activeTools.head);
        const auto* e = static_cast<const EVENTOBJ*>(gHeroine->activeEvents.head);
        return Left{t != nullptr ? t->GetTurnsLeft() : 0u, e != nullptr ? e->GetRoundsLeft() : 0u};
    };
    // A new game's first turn counts nothing down; the second day's does,
    // right after the round's automatic save.
    machine.Enter(STATE_BOARD);
    ASSERT_EQ(left(), (Left{3, 5}));
    Play(1);
    ASSERT_EQ(left(), (Left{2, 4}));
    ASSERT_EQ(gCurrentPlayer, gHeroine);
    ASSERT_EQ(SaveGame(0), 1) << GetSaveError();  // during her turn
    std::vector<uint8_t> before, during;
    std::string error;
    ASSERT_TRUE(DataBuilder::ReadBytes(AutoSavePath(), before, error)) << error;
    ASSERT_TRUE(DataBuilder::ReadBytes(folders.Root() / "user" / SaveFileName(0), during, error)) << error;
    // A day without a load.
    Play(1);
    const Left unloaded = left();
    ASSERT_EQ(unloaded, (Left{1, 3}));
    machine.Stop();

    const struct {
        const char* name;
        uint32_t slot;
        const std::vector<uint8_t>& bytes;
    } saves[] = {{"the automatic save before her turn", kAutoSaveSlot, before}, {"a save during her turn", 0, during}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "user" / SaveFileName(save.slot), save.bytes, error)) << error;
        ASSERT_EQ(LoadGame(save.slot), 1) << GetSaveError();
        ASSERT_EQ(gCurrentPlayer, gHeroine);
        gHeroine->SetController(gControllerMgr.get());
        machine.Enter(STATE_BOARD);  // her turn starts again
        EXPECT_EQ(left(), (Left{2, 4}));
        Play(1);
        EXPECT_EQ(left(), unloaded);
        machine.Stop();
    }
    // Every wait ended and the game held together.
    EXPECT_EQ(FindBrokenInvariant(), "");
}

} // namespace
