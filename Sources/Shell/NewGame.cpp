// The three screens that lead into the board: the new game's start, which
// turns the set-up into the seats' controllers, the characters, the turn
// list and the board; play begin, which starts the calendar and the
// game-wide values; and the load state, where the board goes to load a
// game during play.
#include <memory>
#include <string>

#include "GameSupport/Controllers.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/Player.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameChecks.h"
#include "Shell/GameValues.h"
#include "Shell/LoadingScreen.h"
#include "Shell/SaveGame.h"
#include "Shell/Screens.h"
#include "Shell/SetupRecords.h"
#include "Shell/SoakReport.h"
#include "Shell/TurnList.h"

namespace {

// The loading picture from the new game's enter to its leave.
std::unique_ptr<LoadingScreen> gNewGameLoading;

// The controller a human seat's code names; null for the computer (0) or a
// code above 8, which leave the seat's own.
std::unique_ptr<CONTROLLEROBJ> ControllerOfCode(int32_t code)
{
    switch (code) {
    case SETUP_MOUSE: return std::make_unique<MOUSECONTROLLEROBJ>(0);
    case SETUP_KEYS_WSAD: return std::make_unique<KEYCONTROLLEROBJ>(1);
    case SETUP_KEYS_IJKL: return std::make_unique<KEYCONTROLLEROBJ>(2);
    case SETUP_KEYS_ARROWS: return std::make_unique<KEYCONTROLLEROBJ>(0);
    case 5:
    case 6:
    case 7:
    case 8: return std::make_unique<JOYCONTROLLEROBJ>(code - SETUP_JOYSTICK_1);
    default: return nullptr;
    }
}

// A human code gives the seat a controller of its own; a computer seat
// keeps the one it has, so every seat has one for the saves. The manager
// is left merging the start-up's controllers, which it keeps alive: the
// menus answer to every device after the game as before it.
void SetSeatControllers()
{
    for (size_t seat = 0; seat < gControllers.size(); ++seat)
        if (std::unique_ptr<CONTROLLEROBJ> c = ControllerOfCode(gSetupRecords[seat].controllerCode))
            gControllers[seat] = std::move(c);
}

bool MakeCharacters(std::string& error)
{
    for (uint32_t seat = 0; seat < kPlayerCount; ++seat) {
        const bool computer = gSetupRecords[seat].controllerCode == SETUP_COMPUTER;
        PLAYEROBJ* p = CreatePlayer(seat, computer ? CONTROL_COMPUTER : CONTROL_HUMAN, seat);
        gPlayers[seat] = p;
        if (p == nullptr) {
            error = "the character of seat " + std::to_string(seat) + " cannot be made";
            return false;
        }
        p->SetController(computer ? gControllerMgr.get() : gControllers[seat].get());
        p->ApplySetupRecord(gSetupRecords[seat]);
        gNewGameLoading->Present();
    }
    const uint32_t heroine = gHeroineChoice >= 0 && gHeroineChoice < 4 ? static_cast<uint32_t>(gHeroineChoice) : 0;
    gHeroine = CreatePlayer(CHAR_GIRLA + heroine, CONTROL_HEROINE, kHeroineIndex);
    if (gHeroine == nullptr) {
        error = "the heroine cannot be made";
        return false;
    }
    gHeroine->SetController(gControllerMgr.get());
    return true;
}

// The game made from the set-up; false with the reason.
bool SetUpGame(std::string& error)
{
    SetSeatControllers();
    if (!MakeCharacters(error))
        return false;
    ClearTurnList(&gTurnList);
    AppendTurnListNode(&gTurnList, gHeroine);
    for (PLAYEROBJ* p : gPlayers)
        AppendTurnListNode(&gTurnList, p);
    gNewGameLoading->Present();
    gGameMark = 1;
    if (gMapChoice >= 0 && gMapChoice < 4)
        gMapNumber = kBoardOfChoice[gMapChoice];
    gHeroineIndex = gHeroine->GetCharacterId() - CHAR_GIRLA;
    // What only looks alive (the board's decorations first) starts as in
    // a fresh program, whatever game ran before; so does all else a game
    // reads (the hidden key sequences with it, the random events' draws,
    // which an earlier game's last draw would otherwise steer, the
    // mini-games' cycle).
    SeedCosmetic(1);
    ResetGameState();
    gMap = OpenBoard(static_cast<int32_t>(gMapNumber), error);
    if (gMap == nullptr)
        return false;
    gNewGameLoading->Present();
    PlaceOnStartCells();
    ReseedMiniGameRandom();
    gNewGameLoading->Present();
    return true;
}

} // namespace

// Every character on its start cell, facing its start direction (0 when
// the board gives none).
void PlaceOnStartCells()
{
    for (uint32_t c = 0; c < kCharacterCount; ++c) {
        MAPSTARTRECORD start{};
        uint32_t direction = 0;
        gMap->GetStartCell(c, &start);
        gMap->GetStartDirection(c, &direction);
        const float pos[2] = {static_cast<float>(start.x), static_cast<float>(start.y)};
        PLAYEROBJ* character = CharacterSlot(static_cast<int>(c));
        character->SetBoardPos(pos);
        character->SetFacing(direction);
    }
}

uint32_t RunNewGameState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER: {
        gNewGameLoading = std::make_unique<LoadingScreen>();
        std::string error;
        machine->request = SM_GOTO;
        machine->nextId = STATE_PLAYBEGIN;
        if (!SetUpGame(error)) {
            // Never the board without its map or characters.
            DeleteHeldGame();
            gPlatform->GetDialogs().MessageBox(
                "Notice", "The game on board " + std::to_string(gMapNumber) + " cannot be started: " + error);
            machine->nextId = STATE_TITLE;
        }
        break;
    }
    case SM_LEAVE:
        gNewGameLoading->Present();
        gNewGameLoading.reset();
        break;
    default:
        break;
    }
    return 1;
}

uint32_t RunPlayBeginState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gTextSpeed = -1;
        gFrameTicks = 1;
        gGeneralFlags |= GF_NORMALSPEED | GF_VOICE;
        break;
    case SM_FRAME:
        DeleteSnapshotFiles();
        ResetGameCalendar();
        StartSoakGame();
        machine->request = SM_GOTO;
        machine->nextId = STATE_BOARD;
        gCurrentPlayer = GetTurnListNode(&gTurnList, 0);
        gMap->ScatterRoadItems(0, 0);
        gMap->ScatterRoadMarks(0, 0);
        NoteGameBegun();
        break;
    default:
        break;
    }
    return 1;
}

uint32_t RunLoadGameState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        // Cleared first: a load that fails must not be asked for again.
        gGeneralFlags &= ~GF_LOADSLOT;
        // A refused file is told by the load itself; a missing one here.
        if (LoadGame(gGeneralData) == 0 && GetSaveError().rfind("there is no saved game", 0) == 0)
            gPlatform->GetDialogs().MessageBox("Notice", NoSaveText(gGeneralData));
        break;
    case SM_FRAME:
        machine->request = SM_GOTO;
        machine->nextId = gMap != nullptr && gCurrentPlayer != nullptr ? STATE_BOARD : STATE_TITLE;
        break;
    default:
        break;
    }
    return 1;
}
