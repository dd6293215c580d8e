// The bank of a human player: the bank counter moves money between cash and
// the bank account while the bank building plays its animation, forward for
// a withdrawal and backward for a deposit. The interest gathered since the
// last visit goes into the account first, so the counter shows it.
#include <bit>
#include <cmath>
#include <cstring>

#include "GameSupport/WaitSteps.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/MoneyPanel.h"
#include "Players/BankShift.h"
#include "Players/FeeStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"

namespace {

// One bank visit at a time.
MONEYPANELOBJ* gBankPanel = nullptr;
BANKSHIFT gBankShift;
bool gBankCounting = true;  // the counter runs; then the shift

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

} // namespace

void BANKSHIFT::Begin(STATEMACHINE* machine)
{
    std::memcpy(&sprite_, machine->params + sizeof(uint32_t), sizeof sprite_);
    waited_ = 0;
}

MAPSPRITEOBJ* BANKSHIFT::Sprite() const
{
    return sprite_ != nullptr && gMap != nullptr && gMap->HasSprite(sprite_) != 0 ? sprite_ : nullptr;
}

void BANKSHIFT::Store(PLAYEROBJ& player)
{
    player.SetAccounts(accounts_);
    player.ClampMoney();
}

// The sprite plays once more from a frame, nothing it reported before
// counting.
void BANKSHIFT::Play(MAPSPRITEOBJ* sprite, int32_t forward, int32_t fromLast)
{
    while (sprite->HasEvent() != 0)
        sprite->TakeEvent();
    sprite->SetDirection(forward);
    sprite->Rewind(fromLast);
    waited_ = 0;
}

bool BANKSHIFT::Start(PLAYEROBJ& player, const uint32_t accounts[4])
{
    std::memcpy(accounts_, accounts, sizeof accounts_);
    // Whole amounts compared in floating point, whatever the accounts hold.
    const double newCash = std::bit_cast<float>(accounts_[0]);
    if (std::trunc(newCash) == std::trunc(static_cast<double>(player.cash)))
        return true;
    MAPSPRITEOBJ* sprite = Sprite();
    if (sprite == nullptr) {
        // No building to animate: the shift alone.
        Store(player);
        return true;
    }
    deposit_ = newCash <= player.cash;
    if (deposit_) {
        Play(sprite, 0, 1);
        Store(player);
    } else {
        Play(sprite, 1, 0);
    }
    return false;
}

bool BANKSHIFT::Step(PLAYEROBJ& player)
{
    MAPSPRITEOBJ* sprite = Sprite();
    if (!deposit_) {
        PlaySfx(kWithdrawSound);
        // An animation that never reports is given up on as if it had.
        if (sprite == nullptr || sprite->HasEvent() != 0 || StepPastBound(waited_, kCellWaitSteps)) {
            if (sprite != nullptr && sprite->HasEvent() != 0)
                sprite->TakeEvent();
            Store(player);
            return true;
        }
        return false;
    }
    PlaySfx(kDepositSound);
    const bool reported = sprite != nullptr && sprite->HasEvent() != 0;
    bool ended = sprite == nullptr || StepPastBound(waited_, kCellWaitSteps);
    if (reported && sprite->TakeEvent() == SPRITE_EVENT_END)
        ended = true;
    if (sprite != nullptr && (reported || ended)) {
        // At rest again on its last frame.
        sprite->SetDirection(1);
        sprite->Rewind(1);
    }
    return ended;
}

MONEYPANELOBJ* GetBankCounter()
{
    return gBankPanel;
}

uint32_t PLAYEROBJ::RunBankState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        PlayMusic(kBankMusic, kMusicFlags);
        DropPanel();
        gBankPanel = new MONEYPANELOBJ(machine->ParamWord() == kBankLandingMark ? 1 : 0);
        PanelPortraitIn(this);
        gBankShift.Begin(machine);
        PayAccruedInterest();
        gBankPanel->Open(this);
        gBankCounting = true;
        return 1;
    case SM_LEAVE:
        DropPanel();
        gBankShift.End();
        PanelPortraitOut(this);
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
    if (!gBankCounting) {
        if (gBankShift.Step(*this))
            ReturnToOpener(machine);
        return 1;
    }
    if (gBankPanel->Run() == 0)
        return 1;
    PlayMusic(static_cast<int32_t>(gBoardMusic), kMusicFlags);
    // The counter's accounts, within the money limit once stored.
    uint32_t raw[kAccountValues];
    for (int i = 0; i < kAccountValues; ++i)
        raw[i] = std::bit_cast<uint32_t>(gBankPanel->GetAccounts()[i]);
    gBankCounting = false;
    if (gBankShift.Start(*this, raw))
        ReturnToOpener(machine);
    return 1;
}
