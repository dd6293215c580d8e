// The bank of a human player: the bank counter moves money between cash and
// the bank account while the bank building plays its animation, forward for
// a withdrawal and backward for a deposit. The interest gathered since the
// last visit goes into the account first, so the counter shows it.
#include <bit>
#include <cmath>
#include <cstring>

#include "GameSupport/CdAudio.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/MoneyPanel.h"
#include "Players/FeeStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"

namespace {

// One bank visit at a time.
MONEYPANELOBJ* gBankPanel = nullptr;
MAPSPRITEOBJ* gBankSprite = nullptr;
enum class BANKSTEP { Counter, Withdrawal, Deposit };
BANKSTEP gBankStep = BANKSTEP::Counter;
int gBankWaited = 0;  // frames of the building's animation so far

constexpr uint32_t kBankLandingMark = 17185;
constexpr int32_t kBankMusic = 14;
constexpr uint32_t kMusicFlags = 2;
constexpr int32_t kWithdrawSound = 33;
constexpr int32_t kDepositSound = 32;

void DropPanel()
{
    if (gBankPanel == nullptr)
        return;
    gBankPanel->Close();
    delete gBankPanel;
    gBankPanel = nullptr;
}

// The sprite plays once more from a frame, nothing it reported before
// counting.
void StartSprite(MAPSPRITEOBJ* sprite, int32_t forward, int32_t fromLast)
{
    while (sprite->HasEvent() != 0)
        sprite->TakeEvent();
    sprite->SetDirection(forward);
    sprite->Rewind(fromLast);
    gBankWaited = 0;
}

} // namespace

MONEYPANELOBJ* GetBankCounter()
{
    return gBankPanel;
}

uint32_t PLAYEROBJ::RunBankState(STATEMACHINE* machine)
{
    // The counter's accounts into the character, within the money limit.
    auto storeAccounts = [this] {
        uint32_t raw[kAccountValues];
        for (int i = 0; i < kAccountValues; ++i)
            raw[i] = std::bit_cast<uint32_t>(gBankPanel->GetAccounts()[i]);
        SetAccounts(raw);
        ClampMoney();
    };
    switch (machine->phase) {
    case SM_ENTER: {
        PlayMusic(kBankMusic, kMusicFlags);
        DropPanel();
        gBankPanel = new MONEYPANELOBJ(machine->ParamWord() == kBankLandingMark ? 1 : 0);
        if (index == 1) {
            MovePortrait(this, 4, 1);
        } else {
            MovePortrait(this, 4, 0);
            MovePortrait(this, 5, 0);
        }
        std::memcpy(&gBankSprite, machine->params + sizeof(uint32_t), sizeof gBankSprite);
        PayAccruedInterest();
        gBankPanel->Open(this);
        gBankStep = BANKSTEP::Counter;
        return 1;
    }
    case SM_LEAVE:
        DropPanel();
        gBankSprite = nullptr;
        if (index == 1) {
            MovePortrait(this, 3, 1);
        } else {
            MovePortrait(this, 6, 0);
            MovePortrait(this, 3, 0);
        }
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (gBankPanel == nullptr) {
        ReturnToOpener(machine);
        return 1;
    }
    MAPSPRITEOBJ* sprite = gBankSprite != nullptr && gMap != nullptr && gMap->HasSprite(gBankSprite) != 0
                               ? gBankSprite
                               : nullptr;
    switch (gBankStep) {
    case BANKSTEP::Counter: {
        if (gBankPanel->Run() == 0)
            return 1;
        PlayMusic(static_cast<int32_t>(gBoardMusic), kMusicFlags);
        // Whole amounts compared in floating point, whatever the accounts
        // hold.
        const double newCash = gBankPanel->GetAccounts()[0];
        if (std::trunc(newCash) == std::trunc(static_cast<double>(cash))) {
            ReturnToOpener(machine);
        } else if (sprite == nullptr) {
            // No building to animate: the shift alone.
            storeAccounts();
            ReturnToOpener(machine);
        } else if (newCash > cash) {
            StartSprite(sprite, 1, 0);
            gBankStep = BANKSTEP::Withdrawal;
        } else {
            StartSprite(sprite, 0, 1);
            storeAccounts();
            gBankStep = BANKSTEP::Deposit;
        }
        return 1;
    }
    case BANKSTEP::Withdrawal:
        PlaySfx(kWithdrawSound);
        // An animation that never reports is given up on as if it had.
        if (sprite == nullptr || sprite->HasEvent() != 0 || ++gBankWaited >= kCellWaitSteps) {
            if (sprite != nullptr && sprite->HasEvent() != 0)
                sprite->TakeEvent();
            storeAccounts();
            ReturnToOpener(machine);
        }
        return 1;
    case BANKSTEP::Deposit: {
        PlaySfx(kDepositSound);
        const bool reported = sprite != nullptr && sprite->HasEvent() != 0;
        bool ended = sprite == nullptr || ++gBankWaited >= kCellWaitSteps;
        if (reported && sprite->TakeEvent() == SPRITE_EVENT_END)
            ended = true;
        if (sprite != nullptr && (reported || ended)) {
            // At rest again on its last frame.
            sprite->SetDirection(1);
            sprite->Rewind(1);
        }
        if (ended)
            ReturnToOpener(machine);
        return 1;
    }
    }
    return 1;
}
