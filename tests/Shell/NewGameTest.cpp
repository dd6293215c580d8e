// The new game from the set-up: each seat's controller by its code, the
// characters with their control types and controllers, the turn list from
// the heroine, the board by the choice, the start cells; play begin's
// values and the road objects; a board that cannot be opened; the load
// state's failures; and the start-up's devices, which work the front end
// after a one-player game, quit, played to its ending or loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "GameSupport/CheatInput.h"
#include "GameSupport/InputDevices.h"
#include "Map/Map.h"
#include "MiniGames/MiniGameState.h"
#include "Panels/CalendarPanel.h"
#include "Players/Player.h"
#include "Players/RandomEvents.h"
#include "Shell/AppGlobals.h"
#include "Shell/FrontFixture.h"
#include "Shell/MainLoop.h"
#include "Shell/BoardScreen.h"
#include "Shell/Ending.h"
#include "Shell/SaveGame.h"
#include "Shell/SelectPlayer.h"
#include "Shell/TitleScreen.h"
#include "Shell/TurnList.h"
#include "Support/InputFixture.h"

namespace {

class NewGameTest : public TestSupport::FrontFixture {
protected:
    void SetUp() override
    {
        FrontFixture::SetUp();
        TestSupport::ResetInputDevices();
        gDirectInput = &backend.GetInput();
        InitMouse();
        MakeControllers();
        ResetSetupRecords(-1);
        gHeroineChoice = 1;
        gMapChoice = 1;  // the hill town, board file 0, whose layout the runs here know
        gGeneralFlags = 0;
    }
    void TearDown() override
    {
        machine.Stop();
        DeleteHeldGame();
        DeleteControllers();
        FrontFixture::TearDown();
        TestSupport::ResetInputDevices();
        gGeneralFlags = 0;
        gGeneralData = 0;
        gSetupRecords = {};
        gHeroineChoice = gMapChoice = -1;
        gAppActive = 0;
    }
};

TEST_F(NewGameTest, EachSeatGetsTheControllerOfItsCodeAndItsCharacter)
{
    struct Case {
        int32_t code;
        int32_t kind;  // -1: the seat keeps the controller it had
        int32_t number;
        uint32_t control;
    };
    const Case seats[4] = {
        {SETUP_MOUSE, CTRL_MOUSE, -1, CONTROL_HUMAN},  // the mouse has no number
        {SETUP_COMPUTER, -1, 0, CONTROL_COMPUTER},
        {SETUP_KEYS_WSAD, CTRL_KEYBOARD, 1, CONTROL_HUMAN},
        {SETUP_KEYS_IJKL, CTRL_KEYBOARD, 2, CONTROL_HUMAN},
    };
    CONTROLLEROBJ* before[4];
    for (int i = 0; i < 4; ++i) {
        gSetupRecords[static_cast<size_t>(i)].controllerCode = seats[i].code;
        before[i] = gControllers[static_cast<size_t>(i)].get();
    }
    gSetupRecords[2].attributes[0] = 44;
    Enter(STATE_NEWGAME);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CONTROLLEROBJ* c = gControllers[static_cast<size_t>(i)].get();
        ASSERT_NE(c, nullptr);
        if (seats[i].kind < 0) {
            EXPECT_EQ(c, before[i]);
        } else {
            EXPECT_EQ(c->GetKind(), seats[i].kind);
            EXPECT_EQ(c->GetDeviceNumber(), seats[i].number);
        }
        ASSERT_NE(gPlayers[i], nullptr);
        EXPECT_EQ(gPlayers[i]->GetCharacterId(), static_cast<uint32_t>(i));
        EXPECT_EQ(gPlayers[i]->GetControlType(), seats[i].control);
        EXPECT_EQ(gPlayers[i]->GetController(),
                  seats[i].control == CONTROL_COMPUTER ? static_cast<CONTROLLEROBJ*>(gControllerMgr.get()) : c);
    }
    EXPECT_EQ(gPlayers[2]->attributes[0], 44);  // the set-up record went in
    ASSERT_NE(gHeroine, nullptr);
    EXPECT_EQ(gHeroine->GetCharacterId(), CHAR_GIRLB);
    EXPECT_EQ(gHeroine->GetController(), gControllerMgr.get());
    EXPECT_EQ(gHeroineIndex, 1u);
    EXPECT_EQ(gGameMark, 1u);
    // The heroine leads the turns, then seats 0-3.
    std::vector<PLAYEROBJ*> order;
    for (int32_t n = 0; PLAYEROBJ* p = GetTurnListNode(&gTurnList, n); ++n)
        order.push_back(p);
    EXPECT_EQ(order, (std::vector<PLAYEROBJ*>{gHeroine, gPlayers[0], gPlayers[1], gPlayers[2], gPlayers[3]}));
    // The manager reads the seats' controllers as they are now: a poll
    // touches none that was deleted (the sanitizer build would tell).
    gControllerMgr->Poll();
    // Each character on its start cell, facing its start direction.
    ASSERT_NE(gMap, nullptr);
    for (uint32_t c = 0; c < 5; ++c) {
        MAPSTARTRECORD start{};
        uint32_t direction = 0;
        gMap->GetStartCell(c, &start);
        gMap->GetStartDirection(c, &direction);
        float pos[2];
        CharacterSlot(static_cast<int>(c))->GetBoardPos(pos);
        EXPECT_EQ(pos[0], static_cast<float>(start.x)) << c;
        EXPECT_EQ(pos[1], static_cast<float>(start.y)) << c;
        EXPECT_EQ(CharacterSlot(static_cast<int>(c))->facing, direction) << c;
    }
}

TEST_F(NewGameTest, TheBoardChoiceNamesItsBoardFileAndPlayBeginLeadsToTheBoard)
{
    gSetupRecords[0].controllerCode = SETUP_MOUSE;
    const uint32_t boards[3] = {2, 0, 1};
    for (int32_t choice = 0; choice < 3; ++choice) {
        SCOPED_TRACE(choice);
        gMapChoice = choice;
        gSnapshotIndex = 4;
        gCheatFlags = CHEAT_CASH;
        // An earlier game's last event draw, which must not steer this one's.
        std::fill(std::begin(gPreviousEventDraw), std::end(gPreviousEventDraw), 1u);
        Enter(STATE_NEWGAME);
        EXPECT_EQ(gMapNumber, boards[choice]);
        for (const uint32_t remembered : gPreviousEventDraw)
            EXPECT_EQ(remembered, 0u);
        EXPECT_EQ(gCheatFlags, 0u);
        // The enter asked for play begin; the frame leaves the request.
        Frame();
        EXPECT_EQ(Current(), STATE_PLAYBEGIN);
        EXPECT_EQ(gFrameTicks, 1u);
        EXPECT_EQ(gTextSpeed, -1);
        EXPECT_EQ(gGeneralFlags & (GF_NORMALSPEED | GF_VOICE), GF_NORMALSPEED | GF_VOICE);
        Frame();
        EXPECT_EQ(Current(), STATE_BOARD);
        EXPECT_EQ(gSnapshotIndex, 0u);
        EXPECT_EQ(gCalendar.daysLeft, 365);
        EXPECT_EQ(gFrameTicks, 1u);
        EXPECT_GT(gMap->GetRoadItems().count, 0);
        EXPECT_GT(gMap->GetRoadMarks().count, 0);
        machine.Stop();
        EXPECT_EQ(gMap, nullptr);
    }
}

TEST_F(NewGameTest, ABoardThatCannotBeOpenedGoesBackToTheTitleWithNoGameLeft)
{
    gSetupRecords[0].controllerCode = SETUP_MOUSE;
    gMapChoice = 3;  // board file 3 is not in the data set
    const size_t messages = backend.Messages().size();
    Enter(STATE_NEWGAME);
    EXPECT_EQ(gMap, nullptr);
    EXPECT_EQ(gPlayerObjCount, 0);
    EXPECT_EQ(gTurnList.head, nullptr);
    ASSERT_EQ(backend.Messages().size(), messages + 1);
    EXPECT_NE(backend.Messages().back().text.find("board 3"), std::string::npos) << backend.Messages().back().text;
    EXPECT_NE(backend.Messages().back().text.find("map0003.dat"), std::string::npos);
    Frame();
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(NewGameTest, AFailedLoadDuringPlayIsToldAndTheTitleFollows)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;  // empty: no file
        bool folder;                // a folder of the slot file's name
        const char* reason;
    };
    const Case cases[] = {
        {"no file", {}, false, "it holds no saved game"},
        {"a damaged file", {1, 2, 3}, false, "too short"},
        {"a folder named like the slot's file", {}, true, "is a folder or another kind of entry"},
    };
    const std::filesystem::path slotFile = folders.Root() / "user" / "Save0003.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(slotFile);
        if (!c.file.empty()) {
            std::string error;
            std::filesystem::create_directories(folders.Root() / "user");
            ASSERT_TRUE(DataBuilder::WriteBytes(slotFile, c.file, error));
        }
        if (c.folder)
            std::filesystem::create_directories(slotFile);
        gGeneralFlags = GF_LOADSLOT;
        gGeneralData = 3;
        const size_t messages = backend.Messages().size();
        Enter(STATE_LOADGAME);
        EXPECT_EQ(gGeneralFlags & GF_LOADSLOT, 0u);
        ASSERT_EQ(backend.Messages().size(), messages + 1);
        EXPECT_EQ(backend.Messages().back().text.rfind("SAVE D cannot be loaded: ", 0), 0u);
        EXPECT_NE(backend.Messages().back().text.find(c.reason), std::string::npos) << backend.Messages().back().text;
        Frame();
        EXPECT_EQ(Current(), STATE_TITLE);
        machine.Stop();
    }
}

TEST_F(NewGameTest, AGameSavedDuringPlayLoadsIntoTheBoard)
{
    gSetupRecords[0].controllerCode = SETUP_MOUSE;
    Enter(STATE_NEWGAME);
    Frames(2);
    ASSERT_EQ(Current(), STATE_BOARD);
    ASSERT_EQ(SaveGame(2), 1) << GetSaveError();
    const uint32_t items = static_cast<uint32_t>(gMap->GetRoadItems().count);
    machine.Stop();
    gGeneralFlags = GF_LOADSLOT;
    gGeneralData = 2;
    Enter(STATE_LOADGAME);
    EXPECT_EQ(gPlayerObjCount, 5);
    EXPECT_EQ(gCurrentPlayer, gHeroine);
    EXPECT_EQ(static_cast<uint32_t>(gMap->GetRoadItems().count), items);
    Frame();
    EXPECT_EQ(Current(), STATE_BOARD);
}

// What a game reads and no save holds stays as the last game of the
// program left it unless a game's start sets it: a new game and a load
// both start it as a fresh program would. A new game shows its texts whole
// and has no turn time limit; a loaded game types its texts (no save holds
// their speed) as in a program just started, whatever the last game chose,
// and keeps its own time limit.
TEST_F(NewGameTest, ANewGameAndALoadStartWhatNoSaveHoldsAsInAFreshProgram)
{
    gSetupRecords[0].controllerCode = SETUP_MOUSE;
    Enter(STATE_NEWGAME);
    Frames(2);
    ASSERT_EQ(Current(), STATE_BOARD);
    gTurnTimeLimit = 1;
    ASSERT_EQ(SaveGame(2), 1) << GetSaveError();
    machine.Stop();
    // A game in the middle of its year: a hidden sequence half typed and
    // one done, a random event drawn, mini-games and dates had, a turn's
    // time run out, a player's form open, typed texts, a time limit and
    // the ending's result of a game played to its end.
    const auto leftByALastGame = [] {
        gCheatKeyCount = 3;
        gCheatFlags = CHEAT_DICE;
        std::fill(std::begin(gPreviousEventDraw), std::end(gPreviousEventDraw), 1u);
        gMiniGamesPlayed = 0x5;
        gMiniGameChoice = 2;
        std::fill(std::begin(gDatePicturesShown), std::end(gDatePicturesShown), 1);
        gTurnTimerRunning = 1;
        gTurnTimeUp = 1;
        gTurnGaugeFrames = 3;
        gShownPlayer = 2;
        gTurnTimeLimit = 1;
        gEndingHeroine = 3;
        gEndingWinner = 2;
        gEndingHumanWin = 1;
        gEndingPending = 1;
    };
    const auto expectAsInAFreshProgram = [] {
        EXPECT_EQ(gCheatKeyCount, 0);
        EXPECT_EQ(gCheatFlags, 0u);
        EXPECT_EQ(std::vector<uint32_t>(std::begin(gPreviousEventDraw), std::end(gPreviousEventDraw)),
                  std::vector<uint32_t>(std::size(gPreviousEventDraw), 0u));
        EXPECT_EQ(gMiniGamesPlayed, 0u);
        EXPECT_EQ(gMiniGameChoice, 0);
        EXPECT_EQ(std::vector<int32_t>(std::begin(gDatePicturesShown), std::end(gDatePicturesShown)),
                  std::vector<int32_t>(std::size(gDatePicturesShown), 0));
        EXPECT_EQ(GetLastDate().picture, -1);
        EXPECT_EQ(gTurnTimerRunning, 0u);
        EXPECT_EQ(gTurnTimeUp, 0u);
        EXPECT_EQ(gTurnGaugeFrames, 0u);
        EXPECT_EQ(gShownPlayer, 0);
        EXPECT_EQ(gEndingHeroine, 0);
        EXPECT_EQ(gEndingWinner, -1);
        EXPECT_EQ(gEndingHumanWin, 0);
        EXPECT_EQ(gEndingPending, 0u);
    };
    {
        SCOPED_TRACE("a new game");
        leftByALastGame();
        gTextSpeed = 15;
        Enter(STATE_NEWGAME);
        Frame();
        ASSERT_EQ(Current(), STATE_PLAYBEGIN);
        expectAsInAFreshProgram();
        EXPECT_EQ(gTextSpeed, -1);
        EXPECT_EQ(gTurnTimeLimit, 0u);
        machine.Stop();
    }
    {
        SCOPED_TRACE("a load");
        leftByALastGame();
        gTextSpeed = -1;
        gTurnTimeLimit = 0;
        gGeneralFlags = GF_LOADSLOT;
        gGeneralData = 2;
        Enter(STATE_LOADGAME);
        ASSERT_NE(gMap, nullptr);
        expectAsInAFreshProgram();
        EXPECT_EQ(gTextSpeed, 15);
        EXPECT_EQ(gTurnTimeLimit, 1u);
    }
}

TEST_F(NewGameTest, TheFirstWeekendPassesTheSundayAndTheEndingGoesToTheLogo)
{
    // A game of computers only, greeted already, entered on a Saturday; the
    // heroine's first turn ends where it stands and she may not roll
    // afterwards, so that every turn ends at once.
    Enter(STATE_NEWGAME);
    Frames(2);
    ASSERT_EQ(Current(), STATE_BOARD);
    for (int i = 0; i < kCharacterCount; ++i)
        CharacterSlot(i)->SetFlags(PSF_GREETED);
    gHeroine->actionMask &= ~AM_MOVE;
    gHeroine->turnOver = 1;
    gCalendar.weekday = 6;
    auto playWhile = [this](uint32_t state, uint32_t buttons = 0) {
        for (int frame = 0; frame < 40000 && Current() == state; ++frame) {
            Frame(0, buttons);
            gScreen->Present();
        }
    };
    // The computers play out the round: Sunday, the weekend opens.
    playWhile(STATE_BOARD);
    EXPECT_EQ(Current(), STATE_NEWWEEK);
    EXPECT_EQ(gCalendar.weekday, 1);  // it passed the Sunday
    // The first week: the report, then a fade, and back to the board.
    for (int frame = 0; frame < 40000 && Current() != STATE_BOARD; ++frame)
        Frame();
    EXPECT_EQ(Current(), STATE_BOARD);
    EXPECT_EQ(gCurrentPlayer, gHeroine);
    EXPECT_TRUE(std::filesystem::exists(folders.Root() / "user" / "Save0005.dat"));
    // The last day: the ending, which keeps the game until it has played,
    // waits at the credits for a button, deletes the game and goes to the
    // logo.
    gCalendar.daysLeft = 1;
    playWhile(STATE_BOARD);
    EXPECT_EQ(Current(), STATE_ENDING);
    EXPECT_NE(gMap, nullptr);
    auto waiting = [] { return GetEndingState().stage == 3 && GetEndingState().subStep == 3; };
    for (int frame = 0; frame < 40000 && Current() == STATE_ENDING && !waiting(); ++frame) {
        Frame();
        gScreen->Present();
    }
    ASSERT_TRUE(waiting());
    Frames(3);
    EXPECT_EQ(Current(), STATE_ENDING);  // still waiting for a button
    gControllerMgr->Attach({&pad, nullptr, nullptr, nullptr});
    playWhile(STATE_ENDING, BUTTON_1);
    EXPECT_EQ(Current(), STATE_LOGO);
    EXPECT_EQ(gMap, nullptr);
    EXPECT_EQ(gPlayerObjCount, 0);
    EXPECT_EQ(gEndingPending, 0u);
}

// The front end answers to every device it answered to at start-up after
// any number of games: a one-player game puts seat 0 on the mouse, and
// after a quit from the board, after the ending and after a load of that
// game the arrows, W A S D, I J K L and the mouse each move the title's
// cursor, and the arrows with Delete and Page Down work the load screen.
// The devices are those of the real start-up (no joystick: the arrows, the
// mouse, W A S D, I J K L), driven by scripted input.
class FrontEndDevices : public NewGameTest {
protected:
    void SetUp() override
    {
        NewGameTest::SetUp();
        // The start-up's own manager instead of the fixture's pad.
        DeleteControllers();
        gControllerMgr.reset();
        MakeControllers();
    }

    // One line of input at the virtual time now, played at once.
    void Input(const std::string& line)
    {
        const uint64_t tick = backend.VirtualClock().NowMs() / Platform::kScriptTickMs + 1;
        std::string error;
        ASSERT_TRUE(backend.LoadScript(std::to_string(tick) + " " + line + "\n", error)) << error;
        backend.VirtualClock().AdvanceTo(tick * Platform::kScriptTickMs);
        backend.GetEvents().Peek();
    }
    void Key(bool down, uint8_t scanCode)
    {
        char line[24];
        std::snprintf(line, sizeof line, "%s 0x%02X", down ? "keydown" : "keyup", scanCode);
        Input(line);
    }
    // A key pressed for one frame of the screens and let go for the next.
    void Tap(uint8_t scanCode)
    {
        Key(true, scanCode);
        machine.Step();
        Key(false, scanCode);
        machine.Step();
    }
    // Frames until the screen is another, at most n.
    void StepWhile(uint32_t state, int n)
    {
        for (int i = 0; i < n && Current() == state; ++i) {
            machine.Step();
            gScreen->Present();
        }
    }

    // A new game of one player, seat 0 on the mouse (or the device of the
    // code), on the board; every character greeted already and the
    // heroine's first turn over, so the board's frames pass her turn at once.
    void StartOnePlayerGame(int32_t code = SETUP_MOUSE)
    {
        machine.Stop();  // the screen before it left as the set-up leaves it
        ResetSetupRecords(-1);
        gSetupRecords[0].controllerCode = code;
        Enter(STATE_NEWGAME);
        StepWhile(STATE_NEWGAME, 5);
        StepWhile(STATE_PLAYBEGIN, 5);
        ASSERT_EQ(Current(), STATE_BOARD);
        if (code == SETUP_MOUSE) {
            ASSERT_EQ(gControllers[0]->GetKind(), CTRL_MOUSE);
        }
        PassTheHeroinesTurn();
    }
    void PassTheHeroinesTurn()
    {
        for (int i = 0; i < kCharacterCount; ++i)
            CharacterSlot(i)->SetFlags(PSF_GREETED);
        gHeroine->actionMask &= ~AM_MOVE;
        gHeroine->turnOver = 1;
    }
    // The system menu's return to the title.
    void QuitToTitle()
    {
        gGeneralFlags |= GF_TOTITLE;
        StepWhile(STATE_BOARD, 5);
        ASSERT_EQ(Current(), STATE_TITLE);
    }

    // Each device moves the title's cursor one item to the right; then the
    // arrows take it to the load item, Delete opens the load screen and
    // Page Down brings the title back.
    void ExpectEveryDeviceWorksTheTitle()
    {
        ASSERT_EQ(Current(), STATE_TITLE);
        machine.Step();
        struct Device {
            const char* name;
            uint8_t right;  // the key for right, 0 for the mouse
        };
        constexpr uint8_t kD = 0x20, kL = 0x26;
        const Device devices[] = {
            {"the arrows", Platform::ScanCode::Right}, {"W A S D", kD}, {"I J K L", kL}, {"the mouse", 0}};
        for (const Device& d : devices) {
            SCOPED_TRACE(d.name);
            const int32_t before = gTitle.selected;
            if (d.right != 0) {
                Tap(d.right);
            } else {
                Input("mousemove 60 0");
                machine.Step();
                machine.Step();
            }
            EXPECT_EQ(gTitle.selected, (before + 1) % kTitleItems);
        }
        for (int i = 0; i < kTitleItems && gTitle.selected != 2; ++i)
            Tap(Platform::ScanCode::Left);
        ASSERT_EQ(gTitle.selected, 2);
        Tap(Platform::ScanCode::Delete);
        StepWhile(STATE_TITLE, 5);
        ASSERT_EQ(Current(), STATE_LOADSLOTS);
        for (int i = 0; i < 60; ++i)  // the opening plays
            machine.Step();
        Key(true, Platform::ScanCode::PageDown);
        StepWhile(STATE_LOADSLOTS, 200);
        Key(false, Platform::ScanCode::PageDown);
        EXPECT_EQ(Current(), STATE_TITLE);
    }
};

TEST_F(FrontEndDevices, EveryStartUpDeviceWorksTheTitleAfterAQuitTheEndingAndALoad)
{
    {
        SCOPED_TRACE("a quit from the board");
        StartOnePlayerGame();
        QuitToTitle();
        ExpectEveryDeviceWorksTheTitle();
    }
    {
        SCOPED_TRACE("the ending");
        StartOnePlayerGame();
        // Seat 0 handed to the computer, so that the last day passes by itself.
        gPlayers[0]->controlType = CONTROL_COMPUTER;
        gCalendar.weekday = 2;
        gCalendar.daysLeft = 1;
        StepWhile(STATE_BOARD, 40000);
        ASSERT_EQ(Current(), STATE_ENDING);
        auto waiting = [] { return GetEndingState().stage == 3 && GetEndingState().subStep == 3; };
        for (int i = 0; i < 40000 && !waiting(); ++i) {
            machine.Step();
            gScreen->Present();
        }
        ASSERT_TRUE(waiting());
        constexpr uint8_t kQ = 0x10;  // W A S D's button 1
        Key(true, kQ);
        StepWhile(STATE_ENDING, 50);
        Key(false, kQ);
        StepWhile(STATE_LOGO, 10);
        ExpectEveryDeviceWorksTheTitle();
    }
    {
        SCOPED_TRACE("a load");
        StartOnePlayerGame();
        ASSERT_EQ(SaveGame(2), 1) << GetSaveError();
        QuitToTitle();
        machine.Stop();
        ASSERT_EQ(LoadGame(2), 1) << GetSaveError();
        EXPECT_EQ(gControllers[0]->GetKind(), CTRL_MOUSE);  // the save's seats came back
        Enter(STATE_BOARD);
        PassTheHeroinesTurn();
        QuitToTitle();
        ExpectEveryDeviceWorksTheTitle();
    }
}

// The window holds the pointer only while something on screen reads the
// mouse: the title's menus, which merge the start-up's devices, do; a game
// whose one player is on the arrows does not, though its computer seats,
// its heroine and its week report answer to those same menus' devices; a
// game with a seat on the mouse does, and so does a seat handed to it.
TEST_F(FrontEndDevices, TheMouseIsInUseOnlyWhileASeatOrTheFrontEndsMenusReadIt)
{
    Platform::Input& input = backend.GetInput();
    // What the game tells the platform as it waits for input.
    gAppActive = 1;
    auto inUse = [&] {
        EXPECT_TRUE(PumpMessages());
        return input.MouseInUse();
    };
    StartOnePlayerGame(SETUP_KEYS_ARROWS);
    ASSERT_EQ(gControllers[0]->GetKind(), CTRL_KEYBOARD);
    for (int i = 0; i < 60; ++i) {  // the computer seats' turns poll the menus' devices
        machine.Step();
        gScreen->Present();
    }
    EXPECT_FALSE(inUse()) << "a game on the keys";
    // The debugging mode hands seat 1 to a human, on the seat's own device.
    gPlayers[1]->SetController(gControllers[1].get());
    EXPECT_EQ(inUse(), gControllers[1]->GetKind() == CTRL_MOUSE) << "seat 1 on its own device";
    gPlayers[1]->SetController(gControllerMgr.get());
    EXPECT_FALSE(inUse());
    QuitToTitle();
    for (int i = 0; i < 5; ++i)
        machine.Step();
    EXPECT_TRUE(inUse()) << "at the title";

    StartOnePlayerGame();
    EXPECT_TRUE(inUse()) << "a game with a seat on the mouse";
    QuitToTitle();
    EXPECT_TRUE(inUse());
}

} // namespace
