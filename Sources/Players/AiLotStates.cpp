// The computer's lot states: buying a free lot and what goes on it, a level
// more on its building, a strike from its strike building, a storey or an
// activity on its house lot. Each asks the brain where a human answers a
// window, and pays and builds as the human states do.
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/ActivityTable.h"
#include "Players/AiStates.h"
#include "Players/Brain.h"
#include "Players/FeeStates.h"
#include "Players/LotStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Players/TurnStates.h"

namespace {

constexpr uint32_t kHouseLot = 12;
constexpr uint32_t kTopLevel = 2;
// With this many house levels over the kinds the lot gets a building.
constexpr int32_t kHouseLevelsEnough = 90;
constexpr int32_t kStrikePoints = 10;
constexpr int32_t kBuildVoiceClip = 51;

bool gBuyLotResumed = false;
bool gLotAskResumed = false;
bool gSiteAskResumed = false;
struct ASKBUILDVALUES {
    LOT lot;
    bool finished = false;
};
ASKBUILDVALUES gAiAskBuild;

// The site beside the character's cell, or the parameter block's cell
// when there is none.
void QuestionCell(const PLAYEROBJ* p, STATEMACHINE* machine, int32_t* x, int32_t* y)
{
    int32_t cell[2] = {};
    p->GetCell(cell);
    if (gMap != nullptr && gMap->FindSiteBeside(cell[0], cell[1], x, y, 1) != 0)
        return;
    *x = static_cast<int32_t>(TurnWord(machine, 0));
    *y = static_cast<int32_t>(TurnWord(machine, 1));
}

AIQUERY* AskAboutLot(PLAYEROBJ* p, STATEMACHINE* machine, uint8_t kind, uint32_t price)
{
    int32_t x = 0, y = 0;
    QuestionCell(p, machine, &x, &y);
    return p->AskBrain(kind, x, y, price);
}

int32_t AnswerOf(const AIQUERY* q)
{
    return q != nullptr ? q->answer : 0;
}

// A lot still free for the character to build on (words 0 and 1).
MAPCELL* FreeLot(const PLAYEROBJ* p, STATEMACHINE* machine)
{
    LOT lot;
    lot.Read(machine);
    MAPCELL* cell = lot.Cell();
    return cell != nullptr && (cell->owner == nullptr || cell->owner == p) ? cell : nullptr;
}

// A strike building's target type: 7 for type 9, 8 for 10, house lots for 11.
uint32_t StrikeTargetType(uint32_t ownType)
{
    return ownType == 9 ? 7 : ownType == 10 ? 8 : kHouseLot;
}

} // namespace

uint32_t PLAYEROBJ::RunAiBuyLotState(STATEMACHINE* machine)
{
    if (QuestionPhase(machine, gBuyLotResumed))
        return 1;
    if (AnswerOf(AskAboutLot(this, machine, AIQ_BUYLOT, TurnWord(machine, 2))) == 1)
        GoToState(machine, TURN_LOTASK);
    else
        ReturnToOpener(machine);
    return 1;
}

uint32_t PLAYEROBJ::RunAiLotAskState(STATEMACHINE* machine)
{
    if (QuestionPhase(machine, gLotAskResumed))
        return 1;
    int32_t answer = AnswerOf(AskAboutLot(this, machine, AIQ_LOTASK, TurnWord(machine, 2)));
    int32_t levels = 0;
    for (uint32_t kind = 1; kind <= 6; ++kind)
        levels += CountOwnedCells(kHouseLot, kind);
    if (levels >= kHouseLevelsEnough)
        answer = 1;
    if (answer == 1 || answer == 2)
        GoToState(machine, answer == 1 ? TURN_LOTBUILDING : TURN_LOTHOUSE, SM_NOLEAVE);
    else
        ReturnToOpener(machine);
    return 1;
}

uint32_t PLAYEROBJ::RunAiLotBuildingState(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    ReturnToOpener(machine);
    MAPCELL* cell = FreeLot(this, machine);
    if ((GetActionMask() & AM_BUYLOT) == 0 || cell == nullptr)
        return 1;
    const AIQUERY* q = AskBrainAgain(AIQ_LOTBUILDING);
    uint32_t type = 7;
    if (AnswerOf(q) == 1)
        type = 8;
    else if (AnswerOf(q) == 2 && q->choice <= 2)
        type = 9 + q->choice;
    PayOut(static_cast<float>(LandPrice(TurnWord(machine, 2))));
    ClampMoney();
    PutBuildingLot(this, static_cast<int32_t>(TurnWord(machine, 0)), static_cast<int32_t>(TurnWord(machine, 1)), *cell,
                   type);
    TurnWord(machine, kBuiltWord) = 1;
    return 1;
}

uint32_t PLAYEROBJ::RunAiLotHouseState(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    ReturnToOpener(machine);
    MAPCELL* cell = FreeLot(this, machine);
    if (cell == nullptr)
        return 1;
    const int32_t answer = AnswerOf(AskBrainAgain(AIQ_LOTHOUSE));
    // A kind already full gives way to the first free one; with none the
    // lot stays bare and unpaid.
    const uint32_t kind = FreeHouseKind(this, answer >= 0 && answer <= 5 ? static_cast<uint32_t>(answer) + 1 : 0);
    if (kind == 0)
        return 1;
    PayOut(static_cast<float>(LandPrice(TurnWord(machine, 2))));
    ClampMoney();
    PutHouseLot(this, static_cast<int32_t>(TurnWord(machine, 0)), static_cast<int32_t>(TurnWord(machine, 1)), *cell,
                kind);
    TurnWord(machine, kBuiltWord) = 1;
    return 1;
}

uint32_t PLAYEROBJ::RunAiAskBuildState(STATEMACHINE* machine)
{
    ASKBUILDVALUES& s = gAiAskBuild;
    switch (machine->phase) {
    case SM_ENTER:
        s.lot.Read(machine);
        s.finished = (GetActionMask() & AM_BUILD) == 0 || s.lot.Level() >= kTopLevel || s.lot.Price() >= cash;
        return 1;
    case SM_RESUME:
        s.finished = TurnWord(machine, 0) != 0;
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (s.finished || AnswerOf(AskAboutLot(this, machine, AIQ_ASKBUILD, static_cast<uint32_t>(s.lot.Price()))) != 1) {
        ReturnToOpener(machine);
        return 1;
    }
    // TURN_BUILD pays and builds from the lot's words.
    s.lot.Write(machine);
    GoToState(machine, TURN_BUILD, SM_NOLEAVE);
    StartVoice({VoiceCharacterOf(GetCharacterId()), kVoiceLines, kBuildVoiceClip});
    return 1;
}

uint32_t PLAYEROBJ::RunAiSeekSiteState(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    LOT own;
    own.Read(machine);
    const MAPCELL* cell = own.Cell();
    const uint32_t ownType = cell != nullptr ? cell->type : 0;
    const bool strikes = ownType >= 9 && ownType <= 11 && toolPoints >= kStrikePoints;
    const AIQUERY* q = strikes ? AskBrain(AIQ_SEEKSITE, own.x, own.y, 0) : nullptr;
    if (AnswerOf(q) == 1) {
        PlaySfx(kYesSound);
        StrikeCell(own.x, own.y, StrikeTargetType(ownType), ownType, q->targetX, q->targetY, traitFlags[1] != 0 ? 1 : 0);
        AddToolPoints(-kStrikePoints);
        RefreshPortrait(this);
    } else {
        PlaySfx(kNoSound);
    }
    // A non-zero word 0: the walk that opened the state goes on.
    ReturnToOpener(machine);
    machine->ParamWord() = 1;
    return 1;
}

uint32_t PLAYEROBJ::RunAiSiteAskState(STATEMACHINE* machine)
{
    if (QuestionPhase(machine, gSiteAskResumed))
        return 1;
    LOT lot;
    lot.Read(machine);
    if ((GetActionMask() & AM_BUILD) == 0) {
        ReturnToOpener(machine);
        return 1;
    }
    const double price = lot.Price();
    int32_t answer = AnswerOf(AskAboutLot(this, machine, AIQ_SITEASK, static_cast<uint32_t>(price)));
    // A house needs its price below the cash, a level left and a kind free.
    if (answer == 1 && (lot.Level() >= kTopLevel || price >= cash || HasAllHouseKinds() != 0))
        answer = 0;
    if (answer == 1 || answer == 2)
        GoToState(machine, answer == 1 ? TURN_CHOOSEHOUSE : TURN_ACTIVITY);
    else
        ReturnToOpener(machine);
    return 1;
}

uint32_t PLAYEROBJ::RunAiChooseHouseState(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    LOT lot;
    lot.Read(machine);
    // Word 0 tells the opener the stop is over.
    TurnWord(machine, 0) = 1;
    ReturnToOpener(machine);
    MAPCELL* cell = lot.Cell();
    // Only the character's own house lot below the top level takes a storey.
    if (cell == nullptr || cell->owner != this || cell->type != kHouseLot || cell->level >= kTopLevel)
        return 1;
    const uint32_t choice = query != nullptr ? query->choice : 0;
    const uint32_t kind = FreeHouseKind(this, choice <= 5 ? choice + 1 : 1);
    if (kind != 0)
        AddStorey(this, lot.x, lot.y, *cell, kind, lot.Price());
    return 1;
}

uint32_t PLAYEROBJ::RunAiActivityState(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    ReturnToOpener(machine);
    const AIQUERY* q = AskBrainAgain(AIQ_ACTIVITY);
    DeleteActiveTools();
    const uint32_t choice = q != nullptr ? q->choice : 0;
    const uint32_t kind = choice >= 2 && choice <= 6 ? choice - 1 : 0;
    SetCondition(9 + kind);
    // The kind's regular activity, as the activity panel offers it; it
    // costs the computer nothing.
    const ACTIVITYOPTION& regular = gActivityTable[kind].options[0][0];
    for (int i = 0; i < kAttributeCount; ++i)
        activityValues[i] = regular.changes[i] * kActivityScale;
    activityMeterChange = regular.meter * kActivityScale;
    SetActivityTurns(0, AnswerOf(q));
    return 1;
}
