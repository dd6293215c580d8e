// A stop beside a lot of one's own: the lot's type decides what is asked.
// A building of type 7 or 8 can be raised by a level, a house lot can get
// a further house or lead to an activity, and a strike building lets its
// owner strike at another lot. Each question is a window the state keeps
// open over its frames; a level is paid when it goes up.
#include <algorithm>

#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/LotStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/StateWindow.h"
#include "Players/TurnStates.h"

namespace {

constexpr uint32_t kHouseLot = 12;
constexpr uint32_t kTopLevel = 2;
// A strike needs more tool points than this.
constexpr int32_t kStrikePoints = 10;

// Entries of string pack 0, and of the character's own pack.
constexpr int32_t kAskBuildEntry = 6;
constexpr int32_t kAskBuildEndEntry = 7;
constexpr int32_t kTopLevelOwnEntry = 688;
constexpr int32_t kSiteAskEntry = 55;
constexpr int32_t kSiteAskEndEntry = 56;
constexpr int32_t kSiteRefusedEntry = 57;
constexpr int32_t kChooseHouseEntry = 58;

constexpr STATECHOICE kBuildChoice{263, 72, 33, 28, 709, 710, 709, 712, 290};
constexpr STATECHOICE kHouseChoice{225, 72, 33, 28, 709, 710, 709, 712, 290};
constexpr STATECHOICE kActivityChoice{263, 72, 33, 28, 713, 714, 713, 716, 292};
constexpr STATECHOICE kCancelChoice{301, 67, 33, 33, 154, 155, 154, 157, 291};
constexpr STATECHOICE kBareCancelChoice{301, 67, 33, 33, 154, 155, 154, 157, kNoHint};

struct SITESTATE {
    LOT lot;
    uint32_t done = 0;
};
struct ASKSTATE {
    STATEWINDOW window;
    LOT lot;
    uint32_t done = 0;
    bool refused = false;
    int32_t chosen = 0;  // the index chosen last, selected when asked anew

    // On entry: the lot from the words; false, and done at once, without
    // the build bit.
    bool Begin(STATEMACHINE* machine, uint32_t actionMask)
    {
        done = 0;
        chosen = 0;
        lot.Read(machine);
        if ((actionMask & AM_BUILD) != 0)
            return true;
        done = 1;
        return false;
    }
};
struct BUILDSTATE {
    LOT lot;
    double price = 0.0;
};
struct CHOOSEHOUSESTATE {
    STATEWINDOW window;
    LOT lot;
    double price = 0.0;
    bool refused = false;
};
SITESTATE gSite;
ASKSTATE gAskBuild;
BUILDSTATE gBuild;
ASKSTATE gSiteAsk;
CHOOSEHOUSESTATE gChooseHouse;

CHOICES BuildChoices(int32_t selected)
{
    CHOICES choices = StateChoices({kBuildChoice, kCancelChoice});
    choices.firstSelected = selected;
    return choices;
}

std::string AskBuildText(double price)
{
    return EntryText(kAskBuildEntry) + AmountText(price) + EntryText(kAskBuildEndEntry);
}

} // namespace

void LOT::Read(STATEMACHINE* machine)
{
    x = static_cast<int32_t>(TurnWord(machine, 0));
    y = static_cast<int32_t>(TurnWord(machine, 1));
    priceWord = TurnWord(machine, 2);
}

void LOT::Write(STATEMACHINE* machine) const
{
    TurnWord(machine, 0) = static_cast<uint32_t>(x);
    TurnWord(machine, 1) = static_cast<uint32_t>(y);
    TurnWord(machine, 2) = priceWord;
}

MAPCELL* LOT::Cell() const
{
    return gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
}

uint32_t LOT::Level() const
{
    const MAPCELL* cell = Cell();
    return cell != nullptr ? cell->level : 0;
}

double LOT::Price() const
{
    return LevelPrice(LandPrice(priceWord), Level());
}

void AddStorey(PLAYEROBJ* player, int32_t x, int32_t y, MAPCELL& cell, uint32_t kind, double price)
{
    player->PayOut(static_cast<float>(price));
    player->ClampMoney();
    const uint32_t level = cell.level + 1;
    cell.owner = player;
    cell.type = kHouseLot;
    cell.level = level;
    cell.kinds[level] = kind;
    cell.sprite = nullptr;
    player->PlayBuildAnimation(x, y, level, 0);
    const int32_t picture = static_cast<int32_t>(gMap->ComposeHouse(x, y, player, 0));
    gMap->SetBuilding(picture, x, y);
    gMap->Redraw(1);
    cell.picture = picture;
    UpdateOwnedCell(player, x, y, cell);
}

uint32_t PLAYEROBJ::RunSiteState(STATEMACHINE* machine)
{
    SITESTATE& s = gSite;
    switch (machine->phase) {
    case SM_ENTER:
        s.done = 0;
        if ((GetActionMask() & AM_BUILD) != 0)
            s.lot.Read(machine);
        else
            s.done = 1;
        break;
    case SM_RESUME:
        // A state it opened has come back: whatever its words say, the stop
        // is over (word 0 is left as the lot's x, which may be 0).
        s.done = 1;
        break;
    case SM_FRAME: {
        machine->request = 0;
        const MAPCELL* cell = s.lot.Cell();
        if (s.done != 0 || cell == nullptr) {
            ReturnToOpener(machine);
            break;
        }
        switch (cell->type) {
        case 7:
        case 8:
            GoToState(machine, TURN_ASKBUILD);
            break;
        case 9:
        case 10:
        case 11:
            if (GetPoints() > kStrikePoints)
                GoToState(machine, TURN_SEEKSITE);
            else
                ReturnToOpener(machine);
            break;
        case kHouseLot:
            GoToState(machine, TURN_SITEASK);
            break;
        default:
            ReturnToOpener(machine);
            break;
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunAskBuildState(STATEMACHINE* machine)
{
    ASKSTATE& s = gAskBuild;
    switch (machine->phase) {
    case SM_ENTER: {
        if (!s.Begin(machine, GetActionMask()))
            break;
        const double price = s.lot.Price();
        s.refused = s.lot.Level() >= kTopLevel || price > cash;
        if (s.refused)
            s.window.Open(this, StateChoices({kBareCancelChoice}),
                          PackText(3 + static_cast<int32_t>(GetCharacterId()), kTopLevelOwnEntry));
        else
            s.window.Open(this, BuildChoices(0), AskBuildText(price));
        break;
    }
    case SM_RESUME:
        s.done = TurnWord(machine, 0);
        if (s.done == 0)
            s.window.Reset(this, BuildChoices(s.chosen), EntryText(kAskBuildEntry));
        break;
    case SM_LEAVE:
        s.window.Close();
        break;
    case SM_FRAME: {
        const int32_t chosen = AskFrame(machine, s.window, s.done);
        if (chosen < 0)
            break;
        if (s.refused) {
            ReturnToOpener(machine);
            break;
        }
        s.chosen = chosen;
        s.lot.Write(machine);
        if (chosen == 0) {
            s.window.PutOutOfSight();
            GoToState(machine, TURN_BUILD, SM_NOLEAVE);
        } else {
            ReturnToOpener(machine);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunBuildState(STATEMACHINE* machine)
{
    BUILDSTATE& s = gBuild;
    switch (machine->phase) {
    case SM_ENTER:
        s.lot.Read(machine);
        s.price = s.lot.Price();
        break;
    case SM_FRAME: {
        TurnWord(machine, 0) = 1;
        ReturnToOpener(machine);
        const int32_t x = s.lot.x, y = s.lot.y;
        MAPCELL* cell = s.lot.Cell();
        // Only a building of this character's below the top level goes up.
        if (cell == nullptr || cell->owner != this || cell->type < 7 || cell->type > 11 || cell->level >= kTopLevel)
            break;
        PayOut(static_cast<float>(s.price));
        ClampMoney();
        cell->level += 1;
        cell->picture = LotPicture(this, cell->type, cell->level, x, y);
        UpdateOwnedCell(this, x, y, *cell);
        PlayBuildAnimation(x, y, cell->level, 0);
        gMap->SetBuilding(cell->picture, x, y);
        gMap->Redraw(1);
        break;
    }
    default:
        break;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunSiteAskState(STATEMACHINE* machine)
{
    ASKSTATE& s = gSiteAsk;
    switch (machine->phase) {
    case SM_ENTER: {
        if (!s.Begin(machine, GetActionMask()))
            break;
        // A house needs its price below the cash.
        const double price = s.lot.Price();
        s.refused = s.lot.Level() >= kTopLevel || price >= cash || HasAllHouseKinds() != 0;
        if (s.refused)
            s.window.Open(this, StateChoices({kActivityChoice, kCancelChoice}), EntryText(kSiteRefusedEntry));
        else
            s.window.Open(this, StateChoices({kHouseChoice, kActivityChoice, kCancelChoice}),
                          EntryText(kSiteAskEntry) + AmountText(price) + EntryText(kSiteAskEndEntry));
        break;
    }
    case SM_RESUME:
        s.done = 1;
        break;
    case SM_LEAVE:
        s.window.Close();
        break;
    case SM_FRAME: {
        const int32_t chosen = AskFrame(machine, s.window, s.done);
        if (chosen < 0)
            break;
        s.lot.Write(machine);
        // Refused, the house is not offered: the choices start at activity.
        const int32_t choice = s.refused ? chosen + 1 : chosen;
        if (choice == 0 || choice == 1) {
            s.window.PutOutOfSight();
            GoToState(machine, choice == 0 ? TURN_CHOOSEHOUSE : TURN_ACTIVITY);
        } else {
            ReturnToOpener(machine);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunChooseHouseState(STATEMACHINE* machine)
{
    CHOOSEHOUSESTATE& s = gChooseHouse;
    switch (machine->phase) {
    case SM_ENTER: {
        s.lot.Read(machine);
        s.price = s.lot.Price();
        // Only an own house lot below the top level, with a kind left to
        // choose, gets a house; otherwise nothing is paid and the state
        // returns.
        const MAPCELL* cell = s.lot.Cell();
        s.refused = cell == nullptr || cell->owner != this || cell->type != kHouseLot || cell->level >= kTopLevel ||
                    HasAllHouseKinds() != 0;
        if (!s.refused)
            s.window.Open(this, HouseChoices(this), EntryText(kChooseHouseEntry));
        break;
    }
    case SM_LEAVE:
        s.window.Close();
        break;
    case SM_FRAME: {
        machine->request = 0;
        if (s.refused) {
            TurnWord(machine, 0) = 1;
            ReturnToOpener(machine);
            break;
        }
        const int32_t chosen = s.window.Step();
        const uint32_t kind = static_cast<uint32_t>(chosen) + 1;
        MAPCELL* cell = s.lot.Cell();
        if (chosen < 0 || chosen > 5 || cell == nullptr || !HouseKindFree(this, kind))
            break;
        s.window.PutOutOfSight();
        AddStorey(this, s.lot.x, s.lot.y, *cell, kind, s.price);
        TurnWord(machine, 0) = 1;
        ReturnToOpener(machine);
        break;
    }
    default:
        break;
    }
    return 1;
}
