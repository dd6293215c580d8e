// The instant types that move money or change the game-wide values.
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "Events/InstantEvents.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Platform/Files.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Shell/GameValues.h"
#include "Shell/SaveFormat.h"

namespace {

// Pays, charges or evens out the players' cash and changes shared values such as the bank
// interest, the shop discount and the bank's closing time. Random draws are made in the
// constructors, so an object keeps one amount or one spread flag for both its text and its effect.
// CanApplyTo refuses an event that would change nothing, and in two types it also stores what
// Apply reads later, the count of built lots and the snapshot slot, so it has to run first on the
// same object. Apply then acts on the character, on the players in visiting order or on the
// globals, and returns 1.
constexpr uint32_t kHouseLotType = 12;
constexpr float kSaleDiscount = 60.0f;
constexpr uint32_t kSaleDays = 10;
constexpr uint32_t kBankClosedDays = 10;
// The snapshot slots follow the six save slots.
constexpr uint32_t kSnapshotSlotBase = 10;
constexpr uint32_t kSnapshotRounds = 5;

// The accounts travel as raw 32-bit words. The first one holds the cash as the bit pattern of a
// float, so it is reinterpreted, not converted as a number.
float CashOf(const PLAYEROBJ* p)
{
    uint32_t accounts[4] = {};
    p->GetAccounts(accounts);
    return std::bit_cast<float>(accounts[0]);
}

// Empty seats and inactive players are skipped before test runs, so a test gets a valid, active
// player. The search stops at the first match.
bool AnyActivePlayer(bool (*test)(PLAYEROBJ*))
{
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p->IsActive() != 0 && test(p))
            return true;
    return false;
}

bool OwnsHouseLot(PLAYEROBJ* p)
{
    return p->CountOwnedCellsOfType(kHouseLotType) != 0;
}

// Entries of type 0 do not count: a player whose list holds nothing else owns no cell here.
bool OwnsAnyCell(PLAYEROBJ* p)
{
    for (const LISTNODE* node = p->GetOwnedCells()->head; node != nullptr; node = node->next)
        if (static_cast<const OWNEDCELL*>(node)->type != 0)
            return true;
    return false;
}

} // namespace

// Gives the upkeep before inflation, which the caller multiplies in. A cell of type 7 or 8 costs
// 20, 30 or 50 at level 0, 1 or 2; higher levels stay at 50, which keeps the index inside the
// table. Types without a case cost nothing.
int32_t UpkeepOfCell(const OWNEDCELL& cell)
{
    constexpr int32_t kHouseUpkeep = 200;
    constexpr int32_t kStrikeUpkeep = 250;
    constexpr int32_t kLevelUpkeep[3] = {20, 30, 50};
    switch (cell.type) {
    case kHouseLotType:
        return kHouseUpkeep;
    case 9:
    case 10:
    case 11:
        return kStrikeUpkeep;
    case 7:
    case 8:
        return cell.level < 3 ? kLevelUpkeep[cell.level] : kLevelUpkeep[2];
    default:
        return 0;
    }
}

// Type 8: money for the character, or for every player.
EVENTMONEYCHANGEOBJ::EVENTMONEYCHANGEOBJ() : INSTANTEVENTOBJ(EVENT_MONEYCHANGE, 0.0f)
{
    // The flag has to be drawn before the text is composed, because it picks the entries: 10 and
    // 11 around the amount when spread, 12 and 13 otherwise.
    spreadFlag = DrawEventSpread(500);
    ComposeText();
}

void EVENTMONEYCHANGEOBJ::ComposeText()
{
    ClearText();
    AppendEntry(spreadFlag != 0 ? 10 : 12);
    AppendNumber(InflatedAmount(1000.0), true);
    AppendEntry(spreadFlag != 0 ? 11 : 13);
}

uint32_t EVENTMONEYCHANGEOBJ::Apply(PLAYEROBJ* character)
{
    // Worked out once before the loop, so each player visited gets the same sum.
    const int32_t amount = InflatedAmount(1000.0);
    for (PLAYEROBJ* c : VisitOrder(character, false, spreadFlag != 0))
        if (c->IsActive() != 0 && PassesVisitChecks(c))
            MoneyDisplay(c, amount, 100, false);
    return 1;
}

// Type 9: the bank's interest rises.
EVENTINTERESTUPOBJ::EVENTINTERESTUPOBJ() : INSTANTEVENTOBJ(EVENT_INTERESTUP, 0.0f)
{
    // Drawn here and only added to the rate in Apply. A draw of 4 gives (4 + 1) / 100 = 0.05.
    amount = static_cast<float>(RandomBelow(10) + 1) / 100.0f;
    AppendEntry(14);
}

uint32_t EVENTINTERESTUPOBJ::Apply(PLAYEROBJ*)
{
    gBankInterest += amount;
    return 1;
}

// Type 12: takings for each built lot.
EVENTBUILDINGMONEYOBJ::EVENTBUILDINGMONEYOBJ() : INSTANTEVENTOBJ(EVENT_BUILDINGMONEY, 0.0f) {}

uint32_t EVENTBUILDINGMONEYOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0)
        return 0;
    // Counted afresh on each call, since the object may be asked about different characters. Apply
    // multiplies by this count, so it pays for the character that was checked last.
    built = 0;
    for (const LISTNODE* node = character->GetOwnedCells()->head; node != nullptr; node = node->next)
        built += static_cast<const OWNEDCELL*>(node)->level != 0 ? 1 : 0;
    if (built == 0)
        return 0;
    ClearText();
    AppendEntry(17);
    AppendNumber(InflatedAmount(100.0), true);
    AppendEntry(18);
    return 1;
}

uint32_t EVENTBUILDINGMONEYOBJ::Apply(PLAYEROBJ* character)
{
    // The text names the sum for one lot, but the payment covers them all: with 3 built lots it is
    // InflatedAmount(300). Without a character nothing is paid.
    if (character != nullptr)
        MoneyDisplay(character, InflatedAmount(100.0 * built), 104, false);
    return 1;
}

// Type 13: the goods shop's sale.
EVENTTOOLSALEOBJ::EVENTTOOLSALEOBJ() : INSTANTEVENTOBJ(EVENT_TOOLSALE, 0.0f)
{
    AppendEntry(19);
}

uint32_t EVENTTOOLSALEOBJ::CanApplyTo(PLAYEROBJ* character)
{
    // The exact float comparison works because Apply stores this same constant. While the sale's
    // discount is in force the event is refused, so its countdown is not started again.
    return BaseCanApplyTo(character) != 0 && gToolShopDiscount != kSaleDiscount ? 1 : 0;
}

uint32_t EVENTTOOLSALEOBJ::Apply(PLAYEROBJ* character)
{
    gToolShopDiscount = kSaleDiscount;
    gToolShopDiscountCountdown = kSaleDays;
    React(character, 105);
    return 1;
}

// Type 25: money lost by the character, or by every player.
EVENTMONEYLOSSOBJ::EVENTMONEYLOSSOBJ() : INSTANTEVENTOBJ(EVENT_MONEYLOSS, 800.0f)
{
    spreadFlag = DrawEventSpread(500);
    ComposeText();
}

void EVENTMONEYLOSSOBJ::ComposeText()
{
    ClearText();
    AppendEntry(spreadFlag != 0 ? 35 : 37);
    AppendNumber(InflatedAmount(500.0), true);
    AppendEntry(spreadFlag != 0 ? 36 : 38);
}

uint32_t EVENTMONEYLOSSOBJ::Apply(PLAYEROBJ* character)
{
    // The same amount as in the text, negated to make the payment a loss.
    const int32_t amount = -InflatedAmount(500.0);
    for (PLAYEROBJ* c : VisitOrder(character, true, spreadFlag != 0))
        if (c->IsActive() != 0 && PassesVisitChecks(c))
            MoneyDisplay(c, amount, 123, true, 1);
    return 1;
}

// Types 28 and 31 meet the other players' active effects alike.
namespace {

// Goes through the other active players and attaches the event to those that pass the test,
// showing each one first. The character itself is left out, and the view returns to it at the end
// if there is one.
void MeetOthers(EVENTOBJ* event, PLAYEROBJ* character, uint32_t (*test)(EVENTOBJ*, PLAYEROBJ*))
{
    for (PLAYEROBJ* p : gPlayers) {
        if (p == nullptr || p == character || p->IsActive() == 0 || test(event, p) == 0)
            continue;
        p->FocusView();
        RedrawEventBoard();
        p->AttachEvent(event);
    }
    if (character != nullptr) {
        character->FocusView();
        character->UpdateMoney();
    }
    RedrawEventBoard();
}

} // namespace

// Type 28: the bank's interest falls.
EVENTINTERESTDOWNOBJ::EVENTINTERESTDOWNOBJ() : INSTANTEVENTOBJ(EVENT_INTERESTDOWN, 200.0f)
{
    // Takes a share of the rate as it stands now and keeps it as a fixed amount for Apply. A draw
    // of 5 at a rate of 0.10 gives 25 * 0.10 / 100 = 0.025, a quarter of the rate.
    amount = static_cast<float>(RandomBelow(20) + 20) * gBankInterest / 100.0f;
    AppendEntry(42);
}

uint32_t EVENTINTERESTDOWNOBJ::Apply(PLAYEROBJ* character)
{
    gBankInterest -= amount;
    // The rate falls once for the whole game; the visits to the other players do not lower it
    // again.
    MeetOthers(this, character, [](EVENTOBJ* e, PLAYEROBJ* p) { return e->EVENTOBJ::CanApplyTo(p); });
    return 1;
}

// Type 29: a tax on house lots.
EVENTPROPERTYTAXOBJ::EVENTPROPERTYTAXOBJ() : INSTANTEVENTOBJ(EVENT_PROPERTYTAX, 1000.0f)
{
    AppendEntry(43);
    AppendNumber(InflatedAmount(100.0), false);
    AppendEntry(44);
}

uint32_t EVENTPROPERTYTAXOBJ::CanApplyTo(PLAYEROBJ* character)
{
    // One active owner of a house lot is enough, and it need not be the character, because the tax
    // visits all players.
    return BaseCanApplyTo(character) != 0 && AnyActivePlayer(OwnsHouseLot) ? 1 : 0;
}

uint32_t EVENTPROPERTYTAXOBJ::Apply(PLAYEROBJ* character)
{
    for (PLAYEROBJ* c : VisitOrder(character, true, true)) {
        if (c->IsActive() == 0 || !PassesVisitChecks(c))
            continue;
        const int32_t n = c->CountOwnedCellsOfType(kHouseLotType);
        // Players without a house lot are passed over without a display. An owner of 3 pays
        // InflatedAmount(300) in one sum.
        if (n != 0)
            MoneyDisplay(c, -InflatedAmount(100.0 * n), 127, true);
    }
    return 1;
}

// Type 31: the bank closes for some days.
EVENTBANKCLOSEDOBJ::EVENTBANKCLOSEDOBJ() : INSTANTEVENTOBJ(EVENT_BANKCLOSED, 100.0f)
{
    AppendEntry(47);
}

uint32_t EVENTBANKCLOSEDOBJ::CanApplyTo(PLAYEROBJ* character)
{
    // Refused while a closure is still counting down, so a running one is not extended.
    return BaseCanApplyTo(character) != 0 && gBankClosedCountdown == 0 ? 1 : 0;
}

uint32_t EVENTBANKCLOSEDOBJ::Apply(PLAYEROBJ* character)
{
    gBankClosedCountdown = kBankClosedDays;
    // The qualified call names the base test and bypasses this class's own CanApplyTo. That one
    // would now refuse everybody, since the countdown has just been set.
    MeetOthers(this, character, [](EVENTOBJ* e, PLAYEROBJ* p) { return e->EVENTOBJ::CanApplyTo(p); });
    return 1;
}

// Type 32: the upkeep of every lot.
EVENTUPKEEPOBJ::EVENTUPKEEPOBJ() : INSTANTEVENTOBJ(EVENT_UPKEEP, 1000.0f)
{
    AppendEntry(48);
}

uint32_t EVENTUPKEEPOBJ::CanApplyTo(PLAYEROBJ* character)
{
    return BaseCanApplyTo(character) != 0 && AnyActivePlayer(OwnsAnyCell) ? 1 : 0;
}

uint32_t EVENTUPKEEPOBJ::Apply(PLAYEROBJ* character)
{
    for (PLAYEROBJ* c : VisitOrder(character, false, true)) {
        if (c->IsActive() == 0 || !PassesVisitChecks(c))
            continue;
        // Summed wide, each step cut to a whole number, within the limit.
        double total = 0.0;
        // Cutting at each step can give less than cutting once at the end. With an inflation of
        // 1.25, two cells of 30 give 37.5, cut to 37, then 74.5, cut to 74, where a single cut
        // would leave 75.
        for (const LISTNODE* node = c->GetOwnedCells()->head; node != nullptr; node = node->next)
            total = std::trunc(total + UpkeepOfCell(*static_cast<const OWNEDCELL*>(node)) *
                                           static_cast<double>(gInflation));
        // The cap has to come before the cast below, because converting a double that does not fit
        // an int32_t is undefined.
        total = std::min(total, static_cast<double>(kMoneyLimit));
        if (total != 0.0)
            MoneyDisplay(c, -static_cast<int32_t>(total), 130, true);
    }
    return 1;
}

// Type 33: a snapshot of an earlier round is loaded.
EVENTRELOADOBJ::EVENTRELOADOBJ() : INSTANTEVENTOBJ(EVENT_RELOAD, 0.0f)
{
    AppendEntry(49);
}

uint32_t EVENTRELOADOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0)
        return 0;
    // An index above 5 falls back to 0, so the slot lies between 10 and 15: index 3 gives slot 13,
    // index 6 gives slot 10.
    const uint32_t round = gSnapshotIndex > kSnapshotRounds ? 0 : gSnapshotIndex;
    const uint32_t wanted = round + kSnapshotSlotBase;
    // Cleared before the file is probed, so that a failed probe leaves Apply with nothing to load.
    slot = -1;
    if (gPlatform == nullptr || gPlatform->GetFiles().OpenUser(SaveFileName(wanted)) == nullptr)
        return 0;
    slot = static_cast<int32_t>(wanted);
    return 1;
}

uint32_t EVENTRELOADOBJ::Apply(PLAYEROBJ*)
{
    if (slot == -1)
        return 1;
    // Only leaves a request: the flag asks for a load and gGeneralData names the slot. Nothing is
    // loaded inside this call.
    gGeneralFlags |= GF_LOADSLOT;
    gGeneralData = static_cast<uint32_t>(slot);
    return 1;
}

// Type 34: the players' cash is shared out equally.
EVENTSHAREMONEYOBJ::EVENTSHAREMONEYOBJ() : INSTANTEVENTOBJ(EVENT_SHAREMONEY, 1000.0f)
{
    AppendEntry(50);
}

uint32_t EVENTSHAREMONEYOBJ::CanApplyTo(PLAYEROBJ* character)
{
    return BaseCanApplyTo(character) != 0 && AnyActivePlayer([](PLAYEROBJ* p) { return CashOf(p) > 0.0f; }) ? 1 : 0;
}

uint32_t EVENTSHAREMONEYOBJ::Apply(PLAYEROBJ* character)
{
    double sum = 0.0;
    int n = 0;
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p->IsActive() != 0) {
            // A negative balance counts as zero, so debts do not shrink the pot. Cash of 900, 300
            // and -300 makes 1200, and each of the three ends up with 400.
            sum += std::max(0.0, static_cast<double>(CashOf(p)));
            ++n;
        }
    // Without an active player there is nothing to share, and the division below would be by zero.
    if (n == 0)
        return 1;
    const auto share = static_cast<float>(std::min(sum / n, static_cast<double>(kMoneyLimit)));
    for (PLAYEROBJ* p : gPlayers) {
        if (p == nullptr || p->IsActive() == 0)
            continue;
        // Has to be read before the accounts are overwritten, as it picks the reaction: 3 for a
        // player who loses cash, 2 for one who gains or stays level.
        const bool hadMore = CashOf(p) > share;
        uint32_t accounts[4] = {};
        p->GetAccounts(accounts);
        // Only the first word changes; the other accounts are written back as they were read.
        accounts[0] = std::bit_cast<uint32_t>(share);
        p->SetAccounts(accounts);
        p->FocusView();
        p->SayReaction(hadMore ? 3 : 2, kWindowLayer);
    }
    if (character != nullptr) {
        character->FocusView();
        character->UpdateMoney();
    }
    return 1;
}
