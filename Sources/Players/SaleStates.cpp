// TURN_SELLLOT: a human player picks one of his own lots on the board and
// sells it back for half its land price raised by its level; the buildings
// and houses paid for are not refunded. The sale takes the lot off the
// board whole: its picture, its house slot and its cell record. While he
// picks, the sale's guide marks his lots and says what to do.
#include "Players/SaleStates.h"

#include <algorithm>
#include <cmath>

#include "GameSupport/WaitSteps.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/ModalStep.h"
#include "Players/LotStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/SaleGuide.h"
#include "Players/SpeechWindow.h"
#include "Shell/GameValues.h"

namespace {

constexpr int32_t kSaleQuestionEntry = 258;
constexpr int32_t kYes = 0;
// Picker options of the sale: the cursor kind that can be cancelled, and
// the view scrolls.
constexpr int32_t kSaleCursor = 1;
constexpr int32_t kSaleNoScroll = 0;

// The sale's module state: one sale runs at a time.
struct SALEVALUES {
    bool pickerOpen = false;
    int32_t x = 0;
    int32_t y = 0;
    int64_t price = 0;
};
SALEVALUES gSale;

void SetPointerMode(CONTROLLEROBJ* controller, int32_t flag)
{
    if (controller != nullptr && controller->GetKind() == CTRL_MOUSE)
        static_cast<MOUSECONTROLLEROBJ*>(controller)->SetPointerMode(flag);
}

} // namespace

int64_t SalePrice(int32_t x, int32_t y)
{
    const MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    if (cell == nullptr)
        return 0;
    // The site code comes from the board file: any 32-bit value.
    const double land = std::trunc(static_cast<double>(gMap->GetSiteCode(x, y)) * static_cast<double>(gInflation));
    const double price = std::trunc(land * kLevelMultipliers[std::min<uint32_t>(cell->level, 4)] * 0.5);
    if (!(price > 0.0))
        return 0;
    return static_cast<int64_t>(std::min(price, static_cast<double>(kMoneyLimit)));
}

int OwnCellProc(int32_t x, int32_t y, void* player)
{
    return player != nullptr ? static_cast<PLAYEROBJ*>(player)->IsCellOwner(x, y) : 0;
}

void ClosePickerAndWait(PLAYEROBJ* player)
{
    player->PickCell(2, nullptr, nullptr, nullptr, nullptr, 0, 0);
    for (int step = 0; step < kCellWaitSteps; ++step) {
        if (player->PickCell(0, nullptr, nullptr, nullptr, nullptr, 0, 0) != 0)
            return;
        ModalStep();
    }
    NoteWaitPastBound();
}

uint32_t PLAYEROBJ::RunSellLotState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gSale = SALEVALUES{};
        // The guide first: its marks go under the picker's cursor.
        OpenSaleGuide(this);
        PickCell(1, nullptr, nullptr, OwnCellProc, this, kSaleCursor, kSaleNoScroll);
        gSale.pickerOpen = true;
        return 1;
    case SM_FRAME:
        break;
    case SM_LEAVE:
        CloseSaleGuide();
        if (gSale.pickerOpen)
            ClosePickerAndWait(this);
        gSale.pickerOpen = false;
        return 1;
    default:
        return 1;
    }
    machine->request = 0;
    const int picked = PickCell(0, &gSale.x, &gSale.y, OwnCellProc, this, kSaleCursor, kSaleNoScroll);
    StepSaleGuide();
    if (picked == 2) {
        FocusView();
        machine->request = SM_GOTO | SM_RETURN;
        return 1;
    }
    if (picked != 1)
        return 1;
    gSale.price = SalePrice(gSale.x, gSale.y);
    SetPointerMode(controller, 0);
    HideSaleLine();
    if (ConfirmSale(kSaleQuestionEntry, nullptr, kWindowLayer, static_cast<int32_t>(gSale.price)) != kYes) {
        // Picking goes on.
        SetPointerMode(controller, 1);
        ShowSaleLine();
        return 1;
    }
    UnmarkOwnLots();
    const int32_t x = gSale.x, y = gSale.y;
    if (RemoveOwnedCell(x, y) != 0) {
        PayIn(static_cast<float>(gSale.price));
        ClampMoney();
    }
    // Every sale takes the building and the house slot off, with a road
    // beside the lot or without one.
    ClearLotOnBoard(this, x, y);
    FocusView();
    machine->request = SM_GOTO | SM_RETURN;
    return 1;
}
