/*
 * Watches a running game for broken rules and ends the program with a message on standard error at
 * the first one found. After a frame, CheckAfterFrame has FindBrokenInvariant compare the game
 * with what gChecks kept from the last look, then store the new state for the next.
 * ConfigureGameChecks must come first, as it switches the checks on and connects the money books;
 * NoteGameBegun makes the next look start afresh. Automatic saves are test-loaded, one can be kept
 * aside, and the progress file is compared at the ending with the date pictures seen. ResaveGame
 * stands apart: it loads a game file and writes it out again.
 */
#include "Shell/GameChecks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "GameSupport/List.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/WaitSteps.h"
#include "Events/Event.h"
#include "Map/Map.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/BoardScreen.h"
#include "Shell/GameValues.h"
#include "Shell/ProgressFile.h"
#include "Shell/SaveFormat.h"
#include "Shell/SaveGame.h"
#include "Shell/TurnList.h"
#include "Tools/BoardTools.h"
#include "Tools/Tool.h"

namespace {

// Every character's cash, bank and accrued interest, as a look saw them.
using MONEYACCOUNTS = std::array<float, 3 * kCharacterCount>;

// Three places in a row for each character: number 2 has its cash at 6, bank at 7 and interest at
// 8. The slots are followed without a null test, so GameHeld must have answered true.
MONEYACCOUNTS MoneyAccounts()
{
    MONEYACCOUNTS out{};
    for (int i = 0; i < kCharacterCount; ++i) {
        const PLAYEROBJ& c = *CharacterSlot(i);
        out[3 * i] = c.cash;
        out[3 * i + 1] = c.bank;
        out[3 * i + 2] = c.accruedInterest;
    }
    return out;
}

// How much the money of the game changed: each account's own change,
// summed. The difference of two sums of the whole would round away a
// change finer than the last place of the largest of them.
double MoneyMoved(const MONEYACCOUNTS& before, const MONEYACCOUNTS& after)
{
    // Widened before subtracting, since a float result could lose the small part: from 0.5 to
    // 16777216 is a change of 16777215.5, which a float would round to 16777216.
    double moved = 0.0;
    for (size_t i = 0; i < before.size(); ++i)
        moved += static_cast<double>(after[i]) - before[i];
    return moved;
}

// The checks' settings together with their memory between looks. The counters kept here are copies
// of running global counts, so a look acts on how far a count has moved, not on its size.
struct CHECKS {
    bool on = false;
    int64_t keepRound = -1;
    bool kept = false;  // the save of that round has been kept
    // What the last look saw of the game held (held false: no game then, or
    // one begun since, whose first look starts the books afresh).
    bool held = false;
    // The money observer writes here through a pointer taken in ConfigureGameChecks. The books are
    // emptied by assignment in place, which keeps that pointer good.
    MONEYBOOKS books;
    MONEYACCOUNTS accounts{};
    CALENDAR date{};
    uint32_t turnsBack = 0;
    uint32_t waitsPastBound = 0;
    std::vector<std::pair<int32_t, int32_t>> photos;  // heroine, picture
};

CHECKS gChecks;

// _Exit runs no destructors or exit handlers and need not flush streams, so the message is flushed
// by hand first.
[[noreturn]] void Break(const std::string& what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(kExitInvariantBroken);
}

// True only with a map and every character slot filled. The looks follow the slots without testing
// for null, so they may run only after this.
bool GameHeld()
{
    if (gMap == nullptr)
        return false;
    for (int i = 0; i < kCharacterCount; ++i)
        if (CharacterSlot(i) == nullptr)
            return false;
    return true;
}

std::string Who(int i)
{
    return i == static_cast<int>(kHeroineIndex) ? std::string("the heroine") : "seat " + std::to_string(i);
}

// Compares addresses and never follows p, so a pointer to a character already gone may be passed
// in.
bool IsLiveCharacter(const PLAYEROBJ* p)
{
    for (int i = 0; i < kCharacterCount; ++i)
        if (CharacterSlot(i) == p)
            return true;
    return false;
}

std::string MoneyFault()
{
    for (int i = 0; i < kCharacterCount; ++i) {
        const PLAYEROBJ& c = *CharacterSlot(i);
        // Tested before the limit because every comparison with a NaN is false, so a NaN would
        // pass the test below as if in range.
        if (std::isnan(c.cash) || std::isnan(c.bank) || std::isnan(c.accruedInterest))
            return Who(i) + "'s money is not a number";
        if (std::fabs(c.cash) > kMoneyLimit || std::fabs(c.bank) > kMoneyLimit)
            return Who(i) + "'s cash or bank is beyond the money limit";
    }
    if (gChecks.books.cutInside != 0)
        return "the money limit cut money inside a fee or a bank visit";
    const MONEYACCOUNTS accounts = MoneyAccounts();
    const double moved = MoneyMoved(gChecks.accounts, accounts);
    // On the first look at a game the stored accounts are not its own, so the comparison is
    // skipped and the accounts are only taken over below.
    if (gChecks.held && !gChecks.books.Accounts(0.0, moved))
        return "the money total moved by " + std::to_string(moved) + ", the recorded flows by " +
               std::to_string(gChecks.books.expected) + " (rounding " + std::to_string(gChecks.books.slack) +
               "; pay-ins " + std::to_string(gChecks.books.payIns) + ", pay-outs " +
               std::to_string(gChecks.books.payOuts) + ", transfers " + std::to_string(gChecks.books.transfers) +
               ", accounts " + std::to_string(gChecks.books.accounts) + ", interest " +
               std::to_string(gChecks.books.interest) + ", clamps " + std::to_string(gChecks.books.clamps) + ")";
    gChecks.accounts = accounts;
    return {};
}

// Both ends of each range are allowed. The ranges in the messages are written out as text, so a
// change to one of the limits needs its message changed too.
std::string LimitFault()
{
    for (int i = 0; i < kCharacterCount; ++i) {
        const PLAYEROBJ& c = *CharacterSlot(i);
        for (int32_t a : c.attributes)
            if (a < 0 || a > kAttributeMax)
                return Who(i) + "'s attribute " + std::to_string(a) + " is out of 0-999";
        for (int32_t a : c.affection)
            if (a < 0 || a > kAttributeMax)
                return Who(i) + "'s affection " + std::to_string(a) + " is out of 0-999";
        if (c.meter < 0 || c.meter > kMeterMax)
            return Who(i) + "'s meter " + std::to_string(c.meter) + " is out of 0-100";
        if (c.toolPoints < 0 || c.toolPoints > kPointsMax)
            return Who(i) + "'s tool points " + std::to_string(c.toolPoints) + " are out of 0-99";
        for (int k = 0; k < kToolKinds; ++k)
            if (c.toolCounts[k] > kToolCountMax)
                return Who(i) + "'s count of tool kind " + std::to_string(k) + " is out of 0-10";
    }
    return {};
}

// Every active tool and event in its holder's list alone, held by a live
// character and naming only live ones; the board's placed tools likewise.
std::string EffectFault()
{
    // One set for all characters, tools, events and placed tools, so an object met twice anywhere
    // is caught. It also ends the walk of a list that loops back on itself, as the second visit
    // fails to insert.
    std::set<const void*> seen;
    for (int i = 0; i < kCharacterCount; ++i) {
        PLAYEROBJ& c = *CharacterSlot(i);
        for (const LISTNODE* n = c.activeTools.head; n != nullptr; n = n->next) {
            const auto* tool = static_cast<const TOOLOBJ*>(n);
            if (n->list != &c.activeTools || !seen.insert(tool).second)
                return "an active tool of " + Who(i) + " is in more than one list";
            // Compared, never followed: a lost character may be gone.
            if ((tool->GetUser() != nullptr && !IsLiveCharacter(tool->GetUser())) ||
                (tool->GetTarget() != nullptr && !IsLiveCharacter(tool->GetTarget())))
                return "an active tool of " + Who(i) + " names a character no longer in the game";
        }
        for (const LISTNODE* n = c.activeEvents.head; n != nullptr; n = n->next) {
            const auto* event = static_cast<const EVENTOBJ*>(n);
            if (n->list != &c.activeEvents || !seen.insert(event).second)
                return "an active event of " + Who(i) + " is in more than one list";
            if (event->GetOwner() != &c)
                return "an active event of " + Who(i) + " has another owner";
        }
    }
    for (const LISTNODE* n = gMap->GetPlacedTools().head; n != nullptr; n = n->next) {
        // Here the nodes are LISTITEM wrappers pointing at the tools, while a character's list
        // links the tools themselves. A placed tool's own list pointer must therefore be null,
        // which is tested below.
        const auto* tool = static_cast<const TOOLOBJ*>(static_cast<const LISTITEM*>(n)->object);
        if (tool == nullptr || !seen.insert(tool).second)
            return "a placed tool is in more than one list";
        if (tool->list != nullptr)
            return "a placed tool is also in a character's list";
        if (tool->GetUser() != nullptr && !IsLiveCharacter(tool->GetUser()))
            return "a placed tool names a character no longer in the game";
    }
    return {};
}

std::string TurnListFault()
{
    // The board lets go of the list when it leaves for the ending, which
    // keeps the characters.
    if (gEndingPending != 0)
        return {};
    const LISTNODE* n = gTurnList.head;
    // The characters are themselves the list's nodes, so they are compared by address: step 0
    // expects gHeroine, step 3 expects gPlayers[2]. A list that is too short is caught in the body
    // before n->next is read.
    for (int i = 0; i < kCharacterCount; ++i, n = n->next) {
        // The heroine first, then the seats in order.
        const PLAYEROBJ* expected = i == 0 ? gHeroine : gPlayers[i - 1];
        if (n == nullptr || n != expected || n->list != &gTurnList)
            return "the turn list does not hold the five characters in order";
    }
    if (n != nullptr || gTurnList.count != kCharacterCount)
        return "the turn list holds more than the five characters";
    return {};
}

// A number for ordering only, not a count of days: every month is given 31 places. In year 2, day
// 31 of month 3 gives 27 * 31 + 31 = 868 and day 1 of month 4 gives 28 * 31 + 1 = 869, so later
// dates stay larger.
int64_t DateOrdinal(const CALENDAR& c)
{
    return (static_cast<int64_t>(c.year) * 12 + c.month) * 31 + c.day;
}

// Only forward, but for the months a tool turned it back since the last
// look (and whatever days came after them).
std::string CalendarFault()
{
    const CALENDAR& now = gCalendar;
    CALENDAR floor = gChecks.date;
    // Unsigned subtraction stays right when the counter wraps: from 4294967295 to 1 counts as 2
    // turns. Each turn lowers the floor the present date is held against, up to twelve.
    const uint32_t turns = gCalendarTurnsBack - gChecks.turnsBack;
    for (uint32_t t = 0; t < turns && t < 12; ++t)
        TurnCalendarBack(floor);
    std::string fault;
    if (now.roundsPlayed < floor.roundsPlayed || now.daysElapsed < floor.daysElapsed || now.weeks < floor.weeks)
        fault = "the calendar's count of rounds, days or weeks went back";
    else if (DateOrdinal(now) < DateOrdinal(floor))
        fault = "the calendar went back to " + std::to_string(now.day) + "/" + std::to_string(now.month) + "/" +
                std::to_string(now.year);
    else if (now.daysLeft > floor.daysLeft)
        fault = "the days left rose to " + std::to_string(now.daysLeft);
    // Stored even when a fault was found, so the next look measures from this date and does not
    // report the same step back again.
    gChecks.date = now;
    gChecks.turnsBack = gCalendarTurnsBack;
    return fault;
}

std::string WaitFault()
{
    if (gWaitsPastBound == gChecks.waitsPastBound)
        return {};
    // Marked as seen before reporting, so one overrun is reported once. Several since the last
    // look give one message, with the place of the latest.
    gChecks.waitsPastBound = gWaitsPastBound;
    std::string file = gLastWaitPastBound.File();
    // Cuts the path down to what follows the last "Sources/", which is 8 characters long:
    // "/x/Sources/Shell/Ending.cpp" becomes "Shell/Ending.cpp".
    if (const size_t at = file.rfind("Sources/"); at != std::string::npos)
        file = file.substr(at + 8);
    return "a wait passed its bound of " + std::to_string(kModalWaitSteps) + " steps at " + file + ":" +
           std::to_string(gLastWaitPastBound.Line());
}

std::string KeepRound(uint32_t slot)
{
    // A round that opens the weekend has no automatic save: the next one's
    // is kept then.
    if (gChecks.keepRound < 0 || gChecks.kept || gCalendar.roundsPlayed < gChecks.keepRound || gPlatform == nullptr)
        return {};
    // Set before the copying, so a failure is reported once and not tried again at the next save.
    gChecks.kept = true;
    Platform::Files& files = gPlatform->GetFiles();
    std::unique_ptr<Platform::File> in = files.OpenUser(SaveFileName(slot));
    if (in == nullptr)
        return "the automatic save to keep cannot be read";
    std::vector<uint8_t> bytes(static_cast<size_t>(in->Size()));
    std::string error;
    // A short read counts as a failure, so half a save never replaces the kept file.
    if (in->Read(bytes.data(), bytes.size()) != bytes.size())
        return "the automatic save to keep cannot be read";
    if (!files.ReplaceUser(kKeptRoundFileName, bytes, error))
        return "the automatic save cannot be kept: " + error;
    return {};
}

} // namespace

void ConfigureGameChecks(bool on, const std::string& keepRound)
{
    gChecks = CHECKS{};
    gChecks.on = on;
    // The present counts are the starting point, so overruns and calendar turns from before this
    // call are not held against the game.
    gChecks.waitsPastBound = gWaitsPastBound;
    gChecks.turnsBack = gCalendarTurnsBack;
    int64_t round = -1;
    const char* end = keepRound.data() + keepRound.size();
    // The whole text must be a number of 0 or more: "12" gives 12, while "", "12x", "-3" and a
    // number too large all give -1, which keeps no round.
    if (auto [at, ec] = std::from_chars(keepRound.data(), end, round); ec != std::errc{} || at != end || round < 0)
        round = -1;
    gChecks.keepRound = round;
    SetMoneyObserver(on ? MONEYBOOKS::Record : nullptr, on ? &gChecks.books : nullptr);
}

bool GameChecksOn()
{
    return gChecks.on;
}

std::string FindBrokenInvariant()
{
    // Needs no characters, so it runs even without a game; the other looks wait for GameHeld.
    std::string fault = WaitFault();
    if (!GameHeld()) {
        gChecks.held = false;
        gChecks.books = MONEYBOOKS{};
        return fault;
    }
    if (!gChecks.held) {
        // A game begun since the last look: the look it starts from.
        gChecks.date = gCalendar;
        gChecks.turnsBack = gCalendarTurnsBack;
    }
    // Every look runs even after a fault, since MoneyFault and CalendarFault also store what the
    // next look compares with. Only the first message is kept.
    for (std::string (*look)() : {MoneyFault, LimitFault, FindOwnedCellFault, EffectFault, TurnListFault,
                                  CalendarFault})
        if (std::string f = look(); fault.empty())
            fault = std::move(f);
    // Set only after the looks, because MoneyFault reads it to tell a game's first look. The books
    // are then emptied so that they hold just the flows between two looks.
    gChecks.held = true;
    gChecks.books = MONEYBOOKS{};
    return fault;
}

void CheckAfterFrame()
{
    if (!gChecks.on)
        return;
    if (std::string fault = FindBrokenInvariant(); !fault.empty())
        Break(fault);
}

void NoteGameBegun()
{
    // The next look then takes the calendar and accounts as it finds them, and the pictures seen
    // in the last game are not expected of this one.
    gChecks.held = false;
    gChecks.photos.clear();
}

void AfterAutomaticSave(uint32_t slot, int saved)
{
    // Comes before the test of gChecks.on, so a round can be kept with the other checks off. A
    // failed save is not copied.
    if (saved != 0)
        if (std::string fault = KeepRound(slot); !fault.empty())
            Break(fault);
    if (!gChecks.on)
        return;
    if (saved == 0)
        Break("the automatic save failed: " + GetSaveError());
    // The board the check opens aside draws its decorations' cosmetic
    // numbers; the game in play must go on drawing its own, or the check
    // would change the run it looks at.
    const uint32_t cosmetic = CosmeticState();
    const int loads = CheckSaveSlot(slot);
    RestoreCosmeticState(cosmetic);
    if (loads == 0)
        Break("the automatic save does not load: " + GetSaveError());
}

// A picture seen twice is listed twice, which only repeats the same test at the ending.
void NoteDatePictureSeen(int32_t heroine, int32_t picture)
{
    gChecks.photos.emplace_back(heroine, picture);
}

std::string FindAlbumFault(int32_t heroine, bool humanWinner)
{
    if (gPlatform == nullptr)
        return {};
    const bool present = gPlatform->GetFiles().UserEntry(kProgressFileName) == Platform::Files::Entry::File;
    SYSTEMRECORD record;
    if (!ReadProgressFile(record))
        return std::string("\"") + kProgressFileName + "\" cannot be read after the ending";
    // A missing file is a fault only when this game should have written something: a human
    // winner's ending or at least one date picture.
    if (!present && (humanWinner || !gChecks.photos.empty()))
        return std::string("\"") + kProgressFileName + "\" is missing after the ending";
    // The pictures lie heroine by heroine: heroine 2's picture 3 is at 2 *
    // kProgressPicturesPerHeroine + 3. Pairs out of range are passed over, which keeps the index
    // inside the picture bytes.
    for (const auto& [h, n] : gChecks.photos)
        if (h >= 0 && h < kProgressHeroines && n >= 0 && n < kProgressPicturesPerHeroine &&
            record.bytes[static_cast<size_t>(h * kProgressPicturesPerHeroine + n)] != 1)
            return std::string("\"") + kProgressFileName + "\" lacks date picture " + std::to_string(n) +
                   " of heroine " + std::to_string(h);
    // The endings have one byte for each heroine from kProgressEndings on, and it is looked at
    // only when a human won.
    if (humanWinner && heroine >= 0 && heroine < kProgressHeroines &&
        record.bytes[static_cast<size_t>(kProgressEndings + heroine)] != 1)
        return std::string("\"") + kProgressFileName + "\" lacks the ending of heroine " + std::to_string(heroine);
    return {};
}

void CheckAlbumAtEnding(int32_t heroine, bool humanWinner)
{
    if (!gChecks.on)
        return;
    if (std::string fault = FindAlbumFault(heroine, humanWinner); !fault.empty())
        Break(fault);
}

int ResaveGame(const std::string& in, const std::string& out)
{
    if (LoadGameFromFile(in) == 0) {
        std::fprintf(stderr, "tavrin: %s\n", GetSaveError().c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = EncodeRunningGame();
    // Taken now so that a failed encoding has its reason printed. With no bytes ReplaceFile is not
    // called at all, so the output file stays as it was.
    std::string error = GetSaveError();
    if (bytes.empty() || !Platform::ReplaceFile(out, bytes, error)) {
        std::fprintf(stderr, "tavrin: the game cannot be saved again: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
