// Buying a free lot and deciding what stands on it: the purchase question,
// the choice between a building and a house, and the two choices of which
// building or which house kind. Each question is a window the state keeps
// open over its frames; the lot is paid on yes, and the building or house
// goes up with its animation when chosen.
#include "Players/LotStates.h"

#include <algorithm>
#include <cmath>

#include "GameSupport/Controllers.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/StateWindow.h"
#include "Players/TurnStates.h"

namespace {

constexpr uint32_t kHouseLot = 12;
constexpr uint32_t kHouseKinds = 6;
constexpr int32_t kFullHouseKind = 15;

// Entries of string pack 0.
constexpr int32_t kBuyEntry = 4;
constexpr int32_t kBuyEndEntry = 5;
constexpr int32_t kLotAskEntry = 36;
constexpr int32_t kBuildingEntry = 37;
constexpr int32_t kHouseEntry = 38;

constexpr int32_t kChoiceWidth = 33;
constexpr int32_t kChoiceHeight = 28;

// A button of the building and house rows: animated from its normal
// picture to the one before its selected picture.
STATECHOICE RowChoice(int32_t x, int32_t y, int32_t normal, int32_t selected, int32_t hint)
{
    return {x, y, kChoiceWidth, kChoiceHeight, normal, selected, normal, selected - 1, hint};
}

struct BUYLOTSTATE {
    STATEWINDOW window;
    uint32_t done = 0;
};
struct LOTASKSTATE {
    STATEWINDOW window;
    uint32_t done = 0;
};
BUYLOTSTATE gBuyLot;
LOTASKSTATE gLotAsk;
STATEWINDOW gLotBuildingWindow;
STATEWINDOW gLotHouseWindow;

// The building and house question; the house is closed when every kind
// is full.
void OpenLotAsk(PLAYEROBJ* player)
{
    CHOICES choices = StateChoices({{263, 72, kChoiceWidth, kChoiceHeight, 273, 277, 273, 276, 42},
                                    {301, 72, kChoiceWidth, kChoiceHeight, 278, 282, 278, 281, 43}});
    if (player->HasAllHouseKinds() != 0) {
        choices.buttons[1].x |= kButtonDisabled;
        choices.buttons[1].marked = 1;
        choices.firstSelected = 0;
    }
    gLotAsk.window.Open(player, choices, EntryText(kLotAskEntry));
}

// Button 2 held: back to the lot question, which is asked again.
bool BackHeld(const PLAYEROBJ* player)
{
    CONTROLLEROBJ* controller = player->GetController();
    return controller != nullptr && (controller->GetButtons() & BUTTON_2) != 0;
}

// The new lot of the character on the cell: the cell and its node, the
// build animation of level 0, the building put on.
void RaiseNewLot(PLAYEROBJ* player, int32_t x, int32_t y, MAPCELL& cell)
{
    cell.owner = player;
    cell.level = 0;
    cell.sprite = nullptr;
    player->AppendOwnedCell(NewOwnedCell(x, y, cell));
    player->PlayBuildAnimation(x, y, 0, 0);
    gMap->SetBuilding(cell.picture, x, y);
    gMap->Redraw(1);
}

} // namespace

void PutBuildingLot(PLAYEROBJ* player, int32_t x, int32_t y, MAPCELL& cell, uint32_t type)
{
    cell.type = type;
    cell.kinds[0] = cell.kinds[1] = cell.kinds[2] = 0;
    cell.picture = LotPicture(player, type, 0, x, y);
    RaiseNewLot(player, x, y, cell);
}

void PutHouseLot(PLAYEROBJ* player, int32_t x, int32_t y, MAPCELL& cell, uint32_t kind)
{
    cell.owner = player;
    cell.type = kHouseLot;
    cell.level = 0;
    cell.kinds[0] = kind;
    cell.kinds[1] = cell.kinds[2] = 0;
    // A fresh plot holds no house slot: the ready-made picture of the kind
    // goes on.
    cell.picture = -1;
    cell.picture = static_cast<int32_t>(gMap->ComposeHouse(x, y, player, 0));
    RaiseNewLot(player, x, y, cell);
}

uint32_t FreeHouseKind(const PLAYEROBJ* player, uint32_t wanted)
{
    if (wanted >= 1 && wanted <= kHouseKinds && HouseKindFree(player, wanted))
        return wanted;
    for (uint32_t kind = 1; kind <= kHouseKinds; ++kind)
        if (HouseKindFree(player, kind))
            return kind;
    return 0;
}

double LevelPrice(double landPrice, uint32_t level)
{
    const double price = std::trunc(landPrice * kLevelMultipliers[std::min<uint32_t>(level, 4)]);
    return std::clamp(price, 0.0, static_cast<double>(kMoneyLimit));
}

double LandPrice(uint32_t word)
{
    return std::min(static_cast<double>(word), static_cast<double>(kMoneyLimit));
}

int32_t AskFrame(STATEMACHINE* machine, STATEWINDOW& window, uint32_t done)
{
    machine->request = 0;
    if (done != 0) {
        ReturnToOpener(machine);
        return -1;
    }
    return window.Step();
}

uint32_t& TurnWord(STATEMACHINE* machine, uint32_t i)
{
    return reinterpret_cast<uint32_t*>(machine->params)[i];
}

bool HouseKindFree(const PLAYEROBJ* player, uint32_t kind)
{
    return player->CountOwnedCells(kHouseLot, kind) < kFullHouseKind;
}

CHOICES HouseChoices(const PLAYEROBJ* player)
{
    CHOICES choices = StateChoices({RowChoice(111, 81, 333, 337, 49), RowChoice(149, 81, 313, 317, 50),
                                    RowChoice(187, 81, 308, 312, 51), RowChoice(225, 81, 318, 322, 52),
                                    RowChoice(263, 81, 328, 332, 53), RowChoice(301, 81, 323, 327, 54)});
    int32_t first = -1;
    for (uint32_t i = 0; i < kHouseKinds; ++i) {
        if (HouseKindFree(player, i + 1)) {
            if (first < 0)
                first = static_cast<int32_t>(i);
            continue;
        }
        choices.buttons[i].x |= kButtonDisabled;
        choices.buttons[i].marked = 1;
    }
    choices.firstSelected = first < 0 ? 0 : first;
    return choices;
}

int PLAYEROBJ::IsCellOwner(int32_t x, int32_t y)
{
    if (gMap == nullptr)
        return 0;
    if (gMap->InArea(3, x, y) || gMap->InArea(1, x, y))
        return 0;
    int32_t width = 0, height = 0;
    gMap->GetSize(&width, &height);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const MAPCELL* cell = gMap->GetCell(x, y);
    return cell != nullptr && cell->owner == this ? 1 : 0;
}

uint32_t PLAYEROBJ::RunBuyLotState(STATEMACHINE* machine)
{
    BUYLOTSTATE& s = gBuyLot;
    switch (machine->phase) {
    case SM_ENTER:
        s.done = 0;
        s.window.Open(this, YesNoChoices(),
                      EntryText(kBuyEntry) + AmountText(LandPrice(TurnWord(machine, 2))) + EntryText(kBuyEndEntry));
        break;
    case SM_RESUME:
        s.done = 1;  // the lot question has come back
        break;
    case SM_LEAVE:
        s.window.Close();
        break;
    case SM_FRAME: {
        const int32_t chosen = AskFrame(machine, s.window, s.done);
        if (chosen == 0) {
            PlaySfx(kYesSound);
            s.window.PutOutOfSight();
            PayOut(static_cast<float>(LandPrice(TurnWord(machine, 2))));
            ClampMoney();
            GoToState(machine, TURN_LOTASK);
        } else if (chosen > 0) {
            PlaySfx(kNoSound);
            ReturnToOpener(machine);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunLotAskState(STATEMACHINE* machine)
{
    LOTASKSTATE& s = gLotAsk;
    switch (machine->phase) {
    case SM_ENTER:
        s.done = 0;
        OpenLotAsk(this);
        break;
    case SM_RESUME:
        // Built: done. Cancelled: the lot is paid, so the question comes again.
        if (TurnWord(machine, kBuiltWord) != 0)
            s.done = 1;
        else
            OpenLotAsk(this);
        break;
    case SM_LEAVE:
        s.window.Close();
        break;
    case SM_FRAME: {
        const int32_t chosen = AskFrame(machine, s.window, s.done);
        if (chosen == 0 || chosen == 1) {
            s.window.PutOutOfSight();
            GoToState(machine, chosen == 0 ? TURN_LOTBUILDING : TURN_LOTHOUSE);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunLotBuildingState(STATEMACHINE* machine)
{
    STATEWINDOW& window = gLotBuildingWindow;
    switch (machine->phase) {
    case SM_ENTER:
        window.Open(this,
                    StateChoices({RowChoice(131, 72, 303, 307, 44), RowChoice(169, 72, 283, 287, 45),
                                  RowChoice(207, 72, 288, 292, 46), RowChoice(245, 72, 293, 297, 47),
                                  RowChoice(283, 72, 298, 302, 48)}),
                    EntryText(kBuildingEntry));
        break;
    case SM_LEAVE:
        window.Close();
        break;
    case SM_FRAME: {
        const int32_t chosen = AskFrame(machine, window, 0);
        const int32_t x = static_cast<int32_t>(TurnWord(machine, 0));
        const int32_t y = static_cast<int32_t>(TurnWord(machine, 1));
        MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
        if (chosen >= 0 && chosen <= 4 && cell != nullptr) {
            window.PutOutOfSight();
            PutBuildingLot(this, x, y, *cell, 7 + static_cast<uint32_t>(chosen));
            TurnWord(machine, kBuiltWord) = 1;
            ReturnToOpener(machine);
        } else if (chosen < 0 && BackHeld(this)) {
            TurnWord(machine, kBuiltWord) = 0;
            ReturnToOpener(machine);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunLotHouseState(STATEMACHINE* machine)
{
    STATEWINDOW& window = gLotHouseWindow;
    switch (machine->phase) {
    case SM_ENTER: {
        window.Open(this, HouseChoices(this), EntryText(kHouseEntry));
        // Left and right go round the six kinds.
        BUTTONNEIGHBOURS ring[kHouseKinds];
        for (uint32_t i = 0; i < kHouseKinds; ++i)
            ring[i] = {-1, -1, static_cast<int32_t>((i + kHouseKinds - 1) % kHouseKinds),
                       static_cast<int32_t>((i + 1) % kHouseKinds)};
        if (window.IsOpen())
            window.Get()->SetNeighbours(kHouseKinds, ring);
        break;
    }
    case SM_LEAVE:
        window.Close();
        break;
    case SM_FRAME: {
        const int32_t chosen = AskFrame(machine, window, 0);
        const int32_t x = static_cast<int32_t>(TurnWord(machine, 0));
        const int32_t y = static_cast<int32_t>(TurnWord(machine, 1));
        MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
        const uint32_t kind = static_cast<uint32_t>(chosen) + 1;
        if (chosen >= 0 && chosen < static_cast<int32_t>(kHouseKinds) && cell != nullptr &&
            HouseKindFree(this, kind)) {
            window.PutOutOfSight();
            PutHouseLot(this, x, y, *cell, kind);
            TurnWord(machine, kBuiltWord) = 1;
            ReturnToOpener(machine);
        } else if (chosen < 0 && (BackHeld(this) || HasAllHouseKinds() != 0)) {
            // Back to the question; with every kind full there is nothing
            // to choose here.
            TurnWord(machine, kBuiltWord) = 0;
            ReturnToOpener(machine);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}
