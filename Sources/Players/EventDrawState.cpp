// TURN_EVENT: the draw of a road mark's random event and its picture, shown
// in the middle of the screen while the event is carried out, then played
// back. The human and the computer machine share it. Each wait for the
// picture gives up after kModalWaitSteps, and there is none without one.
#include <string>

#include "GameSupport/DataPacks.h"
#include "GameSupport/PlayCounters.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/ModalStep.h"
#include "Players/Player.h"
#include "Players/RandomEvents.h"
#include "Players/SpeechWindow.h"
#include "Players/TurnStates.h"
#include "Shell/GameValues.h"

uint32_t gEventDrawStep = 0;
uint32_t gEventDrawDone = 0;
uint32_t gDrawnEvent = 0;
uint32_t gDrawnEventParams[kEventParamCount] = {};
uint32_t gPreviousEventDraw[1 + kEventParamCount] = {};
uint32_t gEventPicture = 0;
SPRITEOBJ* gEventDrawSprite = nullptr;

const uint32_t gEventPictureTable[kRandomEventCount] = {
    5, 5, 5, 5, 5,  // 0-4
    6, 6,           // 5, 6
    0, 0,           // 7, 8
    12, 12,         // 9, 10
    10, 10,         // 11, 12
    11, 11,         // 13, 14
    0, 0, 0, 0, 0,  // 15-19
    5, 10,          // 20, 21
    0, 0,           // 22, 23
};

namespace {

// The limit of each parameter's draw.
constexpr int32_t kParamLimits[kEventParamCount] = {2, 3, 6, 7, 9};
constexpr int32_t kPictureSlot = 59;
constexpr int32_t kSpriteMarkSlot = 8;
constexpr uint8_t kPictureFlags = SLOT_SPRITE | SLOT_TICK_FIRST;
constexpr int32_t kEventLineLayer = 80;
constexpr int32_t kMiniGameEntry = 67;
constexpr int32_t kEventTextPack = 2;
// Numbers from this one on survive one draw in ten.
constexpr uint32_t kRareEvents = 20;

// A value below limit other than the remembered one, which it becomes.
uint32_t DrawAnew(int32_t limit, uint32_t& remembered)
{
    uint32_t value = 0;
    do
        value = static_cast<uint32_t>(RandomBelow(limit));
    while (value == remembered);
    remembered = value;
    return value;
}

bool AnyMiniGamePlayer()
{
    for (const PLAYEROBJ* p : gPlayers)
        if (p != nullptr && (p->GetActionMask() & AM_MINIGAME) != 0)
            return true;
    return false;
}

bool Rejected(uint32_t n)
{
    if (n >= kRareEvents && RandomBelow(10) != 0)
        return true;
    if (n == 5 || n == 6)
        return true;
    if (n == kMiniGameEvent && !AnyMiniGamePlayer())
        return true;
    return n == 16 || n == 21;
}

// One of the girls: the fourth only in a game whose heroine she is.
uint32_t GirlPicture()
{
    return static_cast<uint32_t>(RandomBelow(gHeroineIndex < 3 ? 3 : 4)) + kFirstGirlPicture;
}

uint32_t PictureOf(uint32_t n, const uint32_t p[kEventParamCount])
{
    if (gEventPictureTable[n] != 0)
        return gEventPictureTable[n];
    switch (n) {
    case 7:
    case 8:
        return p[2] + 8;
    case 15:
    case 16: {
        constexpr uint32_t kByP4[7] = {11, 12, 0, 10, 9, 0, 13};
        return kByP4[p[3]] != 0 ? kByP4[p[3]] : GirlPicture();
    }
    case 17: {
        constexpr uint32_t kByP2[3] = {6, 11, 7};
        return kByP2[p[1]];
    }
    case 18: {
        constexpr uint32_t kByP5[3] = {6, 11, 7};
        return p[4] < 3 ? kByP5[p[4]] : p[4] + 5;
    }
    default:
        return GirlPicture();  // 19, 22, 23
    }
}

void RemovePicture()
{
    if (gEventDrawSprite == nullptr)
        return;
    if (gScreen != nullptr)
        gScreen->RemoveObject(gEventDrawSprite);
    gEventDrawSprite->Destroy(1);
    gEventDrawSprite = nullptr;
}

// The picture played once and held at its end, forward or from its last
// frame back.
void ShowPicture(bool backwards)
{
    RemovePicture();
    gEventDrawSprite = new SPRITEOBJ(gEventsPack, gSprite1Pack, static_cast<int32_t>(gEventPicture), gCanvas, 1);
    gEventDrawSprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    if (backwards)
        gEventDrawSprite->SetDirection(0);
    if (gScreen != nullptr) {
        gScreen->AddObject(kPictureSlot, gEventDrawSprite, kPictureFlags);
        gScreen->ShowObject(gEventDrawSprite, 1);
        gScreen->SetSpriteSlot(kSpriteMarkSlot, 0);
    }
}

} // namespace

void DrawRandomEvent()
{
    uint32_t n = 0;
    uint32_t p[kEventParamCount] = {};
    do {
        n = DrawAnew(static_cast<int32_t>(kRandomEventCount), gPreviousEventDraw[0]);
        for (uint32_t i = 0; i < kEventParamCount; ++i)
            p[i] = DrawAnew(kParamLimits[i], gPreviousEventDraw[1 + i]);
    } while (Rejected(n));
    gDrawnEvent = n;
    CountRandomEvent(n);
    for (uint32_t i = 0; i < kEventParamCount; ++i)
        gDrawnEventParams[i] = p[i];
    gEventPicture = PictureOf(n, p);
}

uint32_t PLAYEROBJ::RunEventDrawState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gEventDrawStep = 0;
        gEventDrawDone = 0;
        machine->ParamWord() = 1;
        DrawRandomEvent();
        ShowPicture(false);
        return 1;
    case SM_LEAVE:
        RemovePicture();
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;  // back from the mini-game: the next frame returns
    }
    machine->request = 0;
    if (gEventDrawDone != 0) {
        machine->request = SM_GOTO | SM_RETURN;
        return 1;
    }
    machine->ParamWord() = 1;
    FocusView();
    UpdateMoney();
    if (gMap != nullptr)
        gMap->Redraw(1);
    const uint32_t* p = gDrawnEventParams;
    switch (gEventDrawStep) {
    case 0:
        WaitSpriteEnd(gEventDrawSprite);
        gEventDrawStep = 4;
        break;
    case 4:
        if (gDrawnEvent == kMiniGameEvent) {
            const std::string text = PackText(kEventTextPack, kMiniGameEntry);
            SayEventLine(0, text.c_str(), kEventLineLayer, kMiniGameEntry, 1, static_cast<int32_t>(gEventPicture));
            gEventDrawDone = 1;
            machine->request = SM_GOTO;
            machine->nextId = TURN_MINIGAME;
            break;
        }
        RunEventAction(gDrawnEvent, p[0], p[1], p[2], p[3], p[4], gEventPicture);
        gEventDrawStep = 7;
        break;
    case 7:
        ShowPicture(true);
        WaitSpriteEnd(gEventDrawSprite, true);
        gEventDrawStep = 9;
        break;
    case 9:
        machine->request = SM_GOTO | SM_RETURN;
        gEventDrawStep = 0;
        break;
    default:
        break;
    }
    return 1;
}
