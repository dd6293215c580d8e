// The board screen as it stands until the turn loop with its calendar,
// portraits and saves is built: the default town with the four players and
// the heroine, whose turns follow one another, the heroine first. Escape
// ends the program.
#include <string>

#include "GameSupport/Controllers.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Shell/AppGlobals.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameValues.h"
#include "Shell/Screens.h"

namespace {

// The character after the current one: the heroine leads, then seats 0-3.
PLAYEROBJ* NextCharacter(PLAYEROBJ* current)
{
    const int at = current == nullptr ? -1 : current == gHeroine ? 0 : static_cast<int>(current->GetIndex()) + 1;
    for (int k = 0; k < kCharacterCount; ++k) {
        const int order = (at + 1 + k) % kCharacterCount;  // 0 the heroine, 1-4 the seats
        PLAYEROBJ* c = order == 0 ? gHeroine : gPlayers[order - 1];
        if (c != nullptr && c->IsActive() != 0)
            return c;
    }
    return nullptr;
}

void StartNextTurn()
{
    gCurrentPlayer = NextCharacter(gCurrentPlayer);
    if (gCurrentPlayer != nullptr)
        gCurrentPlayer->StartTurn();
}

bool MakeCharacters()
{
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        const uint32_t control = seat == 0 ? CONTROL_HUMAN : CONTROL_COMPUTER;
        gPlayers[seat] = CreatePlayer(static_cast<uint32_t>(seat), control, static_cast<uint32_t>(seat));
        if (gPlayers[seat] == nullptr)
            return false;
        CONTROLLEROBJ* own = gControllers[0].get();
        gPlayers[seat]->SetController(seat == 0 && own != nullptr ? own : gControllerMgr.get());
    }
    gHeroine = CreatePlayer(CHAR_GIRLA + gHeroineIndex, CONTROL_HEROINE, kHeroineIndex);
    if (gHeroine == nullptr)
        return false;
    gHeroine->SetController(gControllerMgr.get());
    return true;
}

// The figures on their start cells and the portraits with their command
// menus, as the board screen makes them.
void PlaceCharacters()
{
    for (int i = 0; i < kCharacterCount; ++i) {
        PLAYEROBJ* c = CharacterSlot(i);
        MAPSTARTRECORD start{};
        uint32_t direction = 0;
        if (c == nullptr || gMap->GetStartCell(static_cast<uint32_t>(i), &start) == 0)
            continue;
        gMap->GetStartDirection(static_cast<uint32_t>(i), &direction);
        const float pos[2] = {static_cast<float>(start.x), static_cast<float>(start.y)};
        c->SetBoardPos(pos);
        c->SetFacing(direction);
        c->CreateFigure();
    }
    CreatePortraits();
}

void ReleaseBoard()
{
    if (gCurrentPlayer != nullptr)
        gCurrentPlayer->StopTurn();
    DeletePortraits();
    DeleteCharacters();
    delete gMap;
    gMap = nullptr;
}

bool EnterBoard()
{
    std::string error;
    gMap = OpenBoard(0, error);
    if (gMap == nullptr) {
        gPlatform->GetDialogs().MessageBox("Notice", error);
        return false;
    }
    gMap->ApplyPalette();
    gMap->Redraw(1);
    if (!MakeCharacters())
        return false;
    PlaceCharacters();
    // What the beginning of play sets.
    gTextSpeed = -1;
    gFrameTicks = 1;
    gGeneralFlags |= GF_VOICE;
    gCurrentPlayer = nullptr;
    StartNextTurn();
    return true;
}

} // namespace

uint32_t BoardScreen(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        if (!EnterBoard()) {
            ReleaseBoard();
            gQuitRequested = 1;
        }
        return 1;
    case SM_LEAVE:
        ReleaseBoard();
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (gPlatform->GetKeyboard().IsDown(Platform::ScanCode::Escape)) {
        gQuitRequested = 1;
        return 1;
    }
    PLAYEROBJ* current = gCurrentPlayer;
    if (current == nullptr)
        return 1;
    current->UpdateTurn();
    if (current->FinishTurn() != 0) {
        current->StopTurn();
        StartNextTurn();
    }
    if (gMap != nullptr && (current->GetFlags() & PSF_NOPOLL) == 0)
        gMap->Animate(0);
    return 1;
}
