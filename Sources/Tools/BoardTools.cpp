// Kinds 24-28 and the white flash of kinds 27 and 28.
#include "Tools/BoardTools.h"

#include <algorithm>
#include <cstring>

#include "GameSupport/Image.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "GameSupport/Transitions.h"
#include "Map/Map.h"
#include "Panels/CalendarPanel.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Shell/MainLoop.h"
#include "Tools/PassiveTools.h"

namespace {

// The calendar panel's moves out and back, and the user's portrait's.
constexpr uint32_t kCalendarOut = 5, kCalendarBack = 6;
constexpr int32_t kPortraitHome = 3, kPortraitAway = 4;
constexpr int32_t kDowngradeSound = 54;
constexpr int32_t kRefusedSound = 16;
// The flash's waits, in ticks.
constexpr uint32_t kFlashStepTicks = 5;
// Held between the two halves, just before the middle step runs.
constexpr uint32_t kFlashHoldTicks = 20;

uint32_t GoTo(STATEMACHINE* machine, uint32_t id)
{
    machine->request = SM_GOTO;
    machine->nextId = id;
    return 0;
}

void MoveCalendar(uint32_t mode)
{
    // Without a panel the move is simply skipped.
    if (gCalendarPanel == nullptr)
        return;
    gCalendarPanel->SetMode(mode);
    gCalendarPanel->Update(1);
}

// A wait of the flash: the window's messages handled meanwhile; false
// once a quit is waiting, after which no more waits are made.
bool FlashWait(uint32_t ticks, bool& quit)
{
    // After a quit the messages are not pumped again; without a platform the wait still takes
    // place.
    if (!quit && gPlatform != nullptr && !PumpMessages())
        quit = true;
    if (!quit)
        WaitTicks(ticks);
    return !quit;
}

// Plays one half of the flash by counting the global gFadeLevel down from kFadeSteps to 0. The
// step function is expected to lower the level itself; the guard ends the loop after twice the
// steps should a step ever raise it. After a quit the remaining steps are still drawn, only
// without waits, so the half always ends with the level at 0.
void FlashHalf(void (*step)(IMAGE*, IMAGE*), IMAGE* copy, bool& quit)
{
    gFadeLevel = kFadeSteps;
    for (int guard = 0; gFadeLevel > 0 && guard < kFadeSteps * 2; ++guard) {
        const int before = gFadeLevel;
        step(gCanvas, copy);
        if (gFadeLevel == before)
            --gFadeLevel;  // a step that could not draw still counts
        if (gScreen != nullptr)
            gScreen->Present();
        FlashWait(kFlashStepTicks, quit);
    }
    gFadeLevel = 0;
    UpdateImageCopy(gCanvas);
}

float Mean(float a, float b)
{
    return (a + b) * 0.5f;
}

} // namespace

// Runs middle exactly once, between the two halves of the flash, or directly when there is no
// canvas or the copy cannot be made. Both halves work from a copy of the canvas taken at the
// start, which is owned here and freed at the end. The quit flag is shared by all the waits, so a
// quit in the first half also shortens the second, but middle is still called.
void WhiteFlash(void (*middle)(void*), void* argument)
{
    IMAGE* copy = gCanvas != nullptr ? CreateImage(kFadeWidth, kFadeHeight, 0) : nullptr;
    if (copy == nullptr) {
        if (middle != nullptr)
            middle(argument);
        return;
    }
    DrawWholeImage(copy, gCanvas);
    bool quit = false;
    FlashHalf(FadeFromWhiteStep, copy, quit);
    FlashWait(kFlashHoldTicks, quit);
    if (middle != nullptr)
        middle(argument);
    FlashHalf(FadeToWhiteStep, copy, quit);
    DrawWholeImage(gCanvas, copy);
    FreeImage(copy);
}

// Moves the date one month back, January going to December of the year before, and adds at least
// 31 days to daysLeft. The day is cut to the length of the new month. The weekday and daysElapsed
// are left alone, so each use lengthens the game as a whole, which is what CalendarCanGoBack
// measures.
void TurnCalendarBack(CALENDAR& date)
{
    if (--date.month < 1) {
        date.month = 12;
        --date.year;
    }
    constexpr int32_t kLongMonth = 31;
    switch (date.month) {
    case 4:
    case 6:
    case 9:
    case 11:
        date.daysLeft += kLongMonth;
        date.day = std::min(date.day, 30);
        break;
    case 2: {
        const int32_t last = date.year % 4 == 0 ? 29 : 28;
        if (date.day <= last) {
            date.daysLeft += kLongMonth;
        } else {
            // The days cut off the month are given as well.
            date.daysLeft += date.day + (31 - last);
            // The day is cut only after the sum has used it: 31 March 2003 gives 31 + (31 - 28) =
            // 34 days and becomes 28 February.
            date.day = last;
        }
        break;
    }
    default:
        date.daysLeft += kLongMonth;
        date.day = std::min(date.day, kLongMonth);
        break;
    }
}

// Tries the turn on a copy, so the real date is untouched. The sum is made in 64 bits so that it
// cannot overflow, and a game of exactly the longest length is still allowed.
bool CalendarCanGoBack(const CALENDAR& date)
{
    CALENDAR back = date;
    TurnCalendarBack(back);
    return static_cast<int64_t>(back.daysElapsed) + back.daysLeft <= kLongestGameDays;
}

int TOOLHEROINE24OBJ::IsValidTarget(PLAYEROBJ* character)
{
    return TOOLPASSIVE15OBJ::HeroineOnly(character);
}

void TOOLHEROINE24OBJ::ApplyEffect()
{
    target->SetMood(2);
}

TOOLAIMEDOBJ::RESULTLINES TOOLHEROINE24OBJ::ResultLines() const
{
    return {3, 698, 2, 3, 699, 0, true};
}

void TOOLMONEY25OBJ::ApplyEffect()
{
    // The affection values are indexed by player, so the heroine, or any index past the players,
    // must not reach them.
    if (gHeroine != nullptr && user->GetIndex() < kPlayerCount && target->GetIndex() < kPlayerCount) {
        PLAYERSTATS stats;
        gHeroine->GetStats(&stats);
        uint32_t& a = stats.values[STAT_AFFECTION + user->GetIndex()];
        uint32_t& b = stats.values[STAT_AFFECTION + target->GetIndex()];
        // The values are stored unsigned but hold signed numbers, hence the casts; 30 and -10
        // become 10 each. The wider sum cannot overflow, and an odd sum is rounded toward zero.
        const auto m = static_cast<uint32_t>((static_cast<int64_t>(static_cast<int32_t>(a)) +
                                              static_cast<int32_t>(b)) / 2);
        a = b = m;
        // The references point into the local copy, so nothing reaches the heroine before this
        // call.
        gHeroine->SetStats(&stats);
    }
    // Half of the user's money leaves the game.
    user->PayOut(user->cash * 0.5f);
    user->PayOutOfBank(user->bank * 0.5f);
    user->UpdateMoney();
}

TOOLAIMEDOBJ::RESULTLINES TOOLMONEY25OBJ::ResultLines() const
{
    return {2, 700, 1, 3, 701, 2, false};
}

void TOOLMONEY26OBJ::ApplyEffect()
{
    // The richer pays the poorer what brings both to the mean.
    const float mean = Mean(target->cash, user->cash);
    // With 1000 for the user and 400 for the target the mean is 700, and the user pays 300. On
    // equal cash the target counts as the richer and the fee is 0. Money in the bank is not
    // weighed.
    PLAYEROBJ* richer = user->cash > target->cash ? user : target;
    PLAYEROBJ* poorer = richer == user ? target : user;
    richer->PayFee(poorer, richer->cash - mean);
    user->UpdateMoney();
    target->UpdateMoney();
}

TOOLAIMEDOBJ::RESULTLINES TOOLMONEY26OBJ::ResultLines() const
{
    return {2, 702, 1, 3, 703, 2, false};
}

int TOOLCALENDAR27OBJ::CanUse(PLAYEROBJ* who)
{
    if (CalendarCanGoBack(gCalendar))
        return 1;
    // The refusal is spoken for a human only; a computer player just gets the 0.
    if (who != nullptr && who->GetControlType() == CONTROL_HUMAN)
        who->Say(kCalendarRefusedLine, nullptr, kToolLineLayer, kRefusedSound, 0);
    return 0;
}

uint32_t TOOLCALENDAR27OBJ::StateSelect(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    // Nobody is picked: the user stands in as target through the animations, until ApplyEffect
    // draws someone else.
    target = effectPlayer = user;
    user->GetCell(targetCell);
    return GoTo(machine, TOOLSTATE_PLAY);
}

uint32_t TOOLCALENDAR27OBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        MoveCalendar(kCalendarOut);
        ToolPortrait(user, kPortraitAway);
        startMode = TOOLSTART_USE;
        // The canvas itself is dimmed and the map made inactive for the length of the animation;
        // the forced redraw at the end comes before the map is made active again.
        if (gCanvas != nullptr)
            DimImage(gCanvas);
        if (gMap != nullptr)
            gMap->SetActive(0);
        effectSprite = ShowEffect(effectSequence);
        step = 0;
    }
    if (!StateFrame(machine))
        return 1;
    if (!EffectEnded(effectSprite))
        return 0;
    DropEffect(effectSprite);
    if (gMap != nullptr) {
        gMap->Redraw(1);
        gMap->SetActive(1);
    }
    return GoTo(machine, TOOLSTATE_PLAYALT);
}

uint32_t TOOLCALENDAR27OBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    // No middle step is given, since the date itself changes later, in ApplyEffect, once the
    // calendar panel has been sent back.
    WhiteFlash(nullptr, nullptr);
    ToolPortrait(user, kPortraitHome);
    MoveCalendar(kCalendarBack);
    return GoTo(machine, TOOLSTATE_FINISH);
}

void TOOLCALENDAR27OBJ::ApplyEffect()
{
    TurnCalendarBack(gCalendar);
    ++gCalendarTurnsBack;
    if (gCalendarPanel != nullptr) {
        gCalendarPanel->SetDate(gCalendar.day, gCalendar.month, gCalendar.weekday, gCalendar.roundOfDay, 1);
        gCalendarPanel->Update(1);
    }
    // Somebody else answers, the heroine too.
    PLAYEROBJ* drawn = nullptr;
    // Empty slots and the user are drawn again, up to 100 times, so the loop ends even when nobody
    // else is there.
    for (int draws = 0; draws < 100 && (drawn == nullptr || drawn == user); ++draws)
        drawn = CharacterSlot(RandomBelow(kCharacterCount));
    // If the draws found nobody, the first other character in slot order is taken, and failing
    // that the user answers himself.
    for (int i = 0; i < kCharacterCount && (drawn == nullptr || drawn == user); ++i)
        drawn = CharacterSlot(i);
    target = drawn != nullptr ? drawn : user;
}

TOOLAIMEDOBJ::RESULTLINES TOOLCALENDAR27OBJ::ResultLines() const
{
    return {2, 704, 1, -1, 705, 0, false};
}

// Differs from the common play state in sending the calendar and the user's portrait away, which
// StateShowBlocking brings back, and in going straight there without a second animation or a move
// of the view.
uint32_t TOOLTARGET28OBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        MoveCalendar(kCalendarOut);
        ToolPortrait(user, kPortraitAway);
        startMode = TOOLSTART_USE;
        Focus(target);
        effectSprite = ShowEffect(effectSequence);
        step = 0;
    }
    if (!StateFrame(machine))
        return 1;
    if (!EffectEnded(effectSprite))
        return 0;
    DropEffect(effectSprite);
    Unfocus(target, 1);
    if (gMap != nullptr)
        gMap->Redraw(1);
    return GoTo(machine, TOOLSTATE_BLOCKING);
}

uint32_t TOOLTARGET28OBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    // The cells are downgraded between the halves of the flash, not in the finish state.
    // WhiteFlash takes a plain function pointer, so the lambda captures nothing and the target
    // travels as the argument.
    WhiteFlash(
        [](void* who) {
            PlaySfx(kDowngradeSound);
            static_cast<PLAYEROBJ*>(who)->DowngradeOwnedCells();
            if (gMap != nullptr)
                gMap->Redraw(1);
        },
        target);
    ToolPortrait(user, kPortraitHome);
    MoveCalendar(kCalendarBack);
    return GoTo(machine, TOOLSTATE_FINISH);
}

TOOLAIMEDOBJ::RESULTLINES TOOLTARGET28OBJ::ResultLines() const
{
    return {2, 706, 1, 3, 707, 2, false};
}
