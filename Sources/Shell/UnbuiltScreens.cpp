// The screens the title reaches whose work is not built yet: each says in
// the system font what is missing and goes back to the title on a new
// press of a button.
#include <string>

#include "GameSupport/Controllers.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Shell/ControllerSetup.h"
#include "Shell/Screens.h"
#include "Shell/SetupRecords.h"
#include "Shell/TurnList.h"

namespace {

constexpr uint32_t kInk = 0x7BDE;  // light grey (white is the colour key)

const char* MissingText(uint32_t id)
{
    switch (id) {
    case STATE_LOADSLOTS: return "The load screen is not built yet.";
    case STATE_ALBUM: return "The album is not built yet.";
    case STATE_SLIDESHOW: return "The slide show is not built yet.";
    default: return "This screen is not built yet.";
    }
}

} // namespace

uint32_t RunUnbuiltScreenState(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        FillImage(gCanvas, 0);
        BLITRECT box{0, 0, 40, 224, 560, 32};
        DrawTextBox(gCanvas, MissingText(machine->CurrentId()), &box, kInk, 0);
        UpdateImageCopy(gCanvas);
        DrawWholeImage(gBackCanvas, gCanvas);
    } else if (machine->phase == SM_FRAME) {
        machine->request = 0;
        gControllerMgr->Poll();
        uint32_t fresh = 0;
        gControllerMgr->ReadButtons(&fresh);
        if (fresh != 0) {
            machine->request = SM_GOTO;
            machine->nextId = STATE_TITLE;
        }
    }
    return 1;
}

namespace {

// The stand-in's game: the default town, seat 0 human on its own
// controller, seats 1-3 computer, the chosen heroine, the turn list from
// the heroine, the start cells and a new calendar.
bool SetUpStandInGame()
{
    std::string error;
    gMap = OpenBoard(0, error);
    if (gMap == nullptr)
        return false;
    gMapNumber = 0;
    for (uint32_t seat = 0; seat < kPlayerCount; ++seat) {
        gPlayers[seat] = CreatePlayer(seat, seat == 0 ? CONTROL_HUMAN : CONTROL_COMPUTER, seat);
        if (gPlayers[seat] == nullptr)
            return false;
        CONTROLLEROBJ* own = gControllers[0].get();
        gPlayers[seat]->SetController(seat == 0 && own != nullptr ? own : gControllerMgr.get());
    }
    gHeroineIndex = gHeroineChoice >= 0 && gHeroineChoice < 4 ? static_cast<uint32_t>(gHeroineChoice) : 0;
    gHeroine = CreatePlayer(CHAR_GIRLA + gHeroineIndex, CONTROL_HEROINE, kHeroineIndex);
    if (gHeroine == nullptr)
        return false;
    gHeroine->SetController(gControllerMgr.get());
    ClearTurnList(&gTurnList);
    AppendTurnListNode(&gTurnList, gHeroine);
    for (PLAYEROBJ* p : gPlayers)
        AppendTurnListNode(&gTurnList, p);
    for (uint32_t c = 0; c < kCharacterCount; ++c) {
        MAPSTARTRECORD start{};
        uint32_t direction = 0;
        gMap->GetStartCell(c, &start);
        gMap->GetStartDirection(c, &direction);
        const float pos[2] = {static_cast<float>(start.x), static_cast<float>(start.y)};
        CharacterSlot(static_cast<int>(c))->SetBoardPos(pos);
        CharacterSlot(static_cast<int>(c))->SetFacing(direction);
    }
    gTextSpeed = -1;
    gGeneralFlags |= GF_NORMALSPEED | GF_VOICE;
    ResetGameCalendar();
    gFrameTicks = 1;
    gCurrentPlayer = GetTurnListNode(&gTurnList, 0);
    return true;
}

} // namespace

// Stand-in of the new game's start until it makes the game from the set-up.
uint32_t RunNewGameState(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER && !SetUpStandInGame()) {
        ClearTurnList(&gTurnList);
        DeleteCharacters();
        delete gMap;
        gMap = nullptr;
    }
    if (machine->phase == SM_FRAME) {
        machine->request = SM_GOTO;
        machine->nextId = gMap != nullptr ? STATE_BOARD : STATE_TITLE;
    }
    return 1;
}
