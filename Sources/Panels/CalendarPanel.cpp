/*
 * Runs the calendar picture, its turn-time gauge and its alarm from one Update call per frame.
 * Update chooses a movement by mode, and every path goes through DrawContents, which shows the
 * current state as a LOOK, steps the gauge and then plays a pending day change. SetDate only swaps
 * pictures and raises a flag, so a new date waits for that pass. Blocking movements, the day
 * change and the alarm wait inside the call, so Update may return many frames later. The gauge
 * talks to the rest of the game through the gTurn globals: the limit and running flag let it
 * count, and gTurnTimeUp reports the end.
 */
#include "Panels/CalendarPanel.h"

#include <algorithm>
#include <cstdio>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/Timer.h"
#include "Panels/ModalStep.h"
#include "Panels/PanelPictures.h"
#include "Shell/GameValues.h"

uint32_t gTurnTimeLimit = 0;
uint32_t gTurnTimerRunning = 0;
uint32_t gTurnTimeUp = 0;
uint32_t gTurnGaugeFrames = 0;
uint32_t gDayChangeTicks = 0;
SPRITEOBJ* gAlarmSprite = nullptr;
CALENDARPANELOBJ* gCalendarPanel = nullptr;

namespace {

// Pictures of the sprite pack 2.
constexpr int32_t kBasePicture = 181;
constexpr int32_t kDaysLeftBacking = 182;
constexpr int32_t kDayChangeFirst = 184;
constexpr int32_t kRoundFirstPicture = 186;
constexpr int32_t kGaugeStepPicture = 187;
constexpr int32_t kRoundLaterPicture = 188;
constexpr int32_t kMonthBase = 189;
// Picture numbers run on without a gap: months 190 to 201, weekdays 1 to 6 at 202 to 207, Sunday
// 208, days 209 to 239. Weekday 0 added to this base would give 201, the December picture, so
// Sunday has its own number.
constexpr int32_t kWeekdayBase = 201;
constexpr int32_t kSundayPicture = 208;
constexpr int32_t kDayBase = 208;
constexpr uint32_t kBackgroundPicture = 777;
// Sequences of the interface pack: the alarm coming up, then ringing.
constexpr int32_t kAlarmRiseSequence = 41;
constexpr int32_t kAlarmLoopSequence = 42;
constexpr int16_t kHalfBlend = 128;
constexpr int32_t kMoveSound = 55;
constexpr int32_t kDayChangeSound = 39;
constexpr uint32_t kDayChangeSteps = 20;
// The background stands this far from the panel picture.
constexpr int32_t kBackgroundDx = 15;
constexpr int32_t kBackgroundDy = 16;

// With 30 pixels a step from the home x of 273, the ninth step ends the move at 3 (the eighth
// gives 33), and nine steps back land on 273 again.
bool LeftDone(int32_t x, int32_t) { return x <= 30; }
bool HomeDone(int32_t x, int32_t) { return x >= kCalendarX; }
// From y 4 in steps of 10 the panel stops at -126 after 13 steps; 13 steps down bring it through
// -6 to 4, its starting height.
bool HiddenDone(int32_t, int32_t y) { return y <= -120; }
bool DownDone(int32_t, int32_t y) { return y >= 0; }

SPRITEOBJ* NewAlarmSprite(int32_t sequence)
{
    return new SPRITEOBJ(gInterfacePack, gSprite1Pack, sequence, gCanvas, 0);
}

} // namespace

CALENDARPANELOBJ::CALENDARPANELOBJ(ARCHIVEOBJ* pack, int32_t, int32_t) : picturePack(pack)
{
    basePicture = LoadImage(pack, kBasePicture);
    gaugeStep = LoadImage(pack, kGaugeStepPicture);
    daysLeftBacking = LoadImage(pack, kDaysLeftBacking);
    for (int i = 0; i < 2; ++i)
        dayChangeFrames[i] = LoadImage(pack, static_cast<uint32_t>(kDayChangeFirst + i));
    panel = TransparentPicture(kCalendarWidth, kCalendarHeight, IMAGE_KEYED);
    MovePicture(panel, x, y);
    background = LoadImage(gSprite2Pack, kBackgroundPicture | kKeepAsLoaded);
    if (background != nullptr) {
        background->effect = kHalfBlend;
        MovePicture(background, x + kBackgroundDx, y + kBackgroundDy);
    }
    alarmLoop = NewAlarmSprite(kAlarmLoopSequence);
    if (gScreen != nullptr) {
        if (panel != nullptr)
            gScreen->AddObject(kCalendarSlot, panel, SLOT_SHOWN);
        // Both wait hidden: the background for the first Update, the alarm
        // loop for the gauge's 40th step.
        if (background != nullptr) {
            gScreen->AddObject(kCalendarBackgroundSlot, background, 0);
            gScreen->ShowObject(background, 0);
        }
        gScreen->AddObject(kAlarmLoopSlot, alarmLoop, SLOT_TICK_FIRST);
        gScreen->ShowObject(alarmLoop, 0);
    }
}

CALENDARPANELOBJ::~CALENDARPANELOBJ()
{
    // Everything leaves the screen before the pictures and sprites are freed below.
    if (gScreen != nullptr) {
        gScreen->RemoveObject(panel);
        gScreen->RemoveObject(alarmLoop);
        gScreen->RemoveObject(background);
    }
    // An alarm still coming up or standing goes with the panel.
    if (gAlarmSprite != nullptr) {
        if (gScreen != nullptr)
            gScreen->RemoveObject(gAlarmSprite);
        delete gAlarmSprite;
        gAlarmSprite = nullptr;
    }
    for (IMAGE* picture : {panel, background, dayPicture, monthPicture, weekdayPicture, basePicture, roundPicture,
                           gaugeStep, daysLeftBacking, dayChangeFrames[0], dayChangeFrames[1]})
        FreeImage(picture);
    delete alarmLoop;
}

// A waiting look holds plain pointers to the pictures, so freeing one first would leave
// DrawLookNow with a dangling pointer. A negative n leaves the field null.
void CALENDARPANELOBJ::ReplacePicture(IMAGE*& picture, int32_t n)
{
    // A look still waiting is drawn while its pictures are there.
    if (lookWaiting)
        DrawLookNow();
    FreeImage(picture);
    picture = n >= 0 ? LoadImage(picturePack, static_cast<uint32_t>(n)) : nullptr;
}

void CALENDARPANELOBJ::SetDate(int32_t day, int32_t month, int32_t newWeekday, int32_t round, int32_t changed,
                               int32_t)
{
    // Values a damaged save may hold show nothing rather than a stray picture.
    ReplacePicture(dayPicture, day >= 1 && day <= 31 ? kDayBase + day : -1);
    ReplacePicture(monthPicture, month >= 1 && month <= 12 ? kMonthBase + month : -1);
    int32_t weekdayPictureNumber = -1;
    if (newWeekday == 0)
        weekdayPictureNumber = kSundayPicture;
    else if (newWeekday >= 1 && newWeekday <= 6)
        weekdayPictureNumber = kWeekdayBase + newWeekday;
    ReplacePicture(weekdayPicture, weekdayPictureNumber);
    int32_t roundNumber = -1;
    // Round 0 has its own picture; rounds 1 and 2 share one.
    if (round == 0)
        roundNumber = kRoundFirstPicture;
    else if (round == 1 || round == 2)
        roundNumber = kRoundLaterPicture;
    ReplacePicture(roundPicture, roundNumber);
    weekday = newWeekday;
    // Stays set until PlayDayChange ends, and keeps the day and weekday out of the look until
    // then.
    dayChanged = changed != 0 ? 1 : 0;
}

void CALENDARPANELOBJ::MoveBy(int32_t dx, int32_t dy)
{
    x += dx;
    y += dy;
    MovePicture(panel, x, y);
    MovePicture(background, x + kBackgroundDx, y + kBackgroundDy);
}

// Steps the panel within this call. A panel whose position already equals the target only plays
// the sound and redraws; clearing mode at the end keeps the next Update from starting the move
// again.
void CALENDARPANELOBJ::MoveModal(uint32_t target, int32_t dx, int32_t dy, bool (*done)(int32_t, int32_t))
{
    PlaySfx(kMoveSound);
    DrawContents();
    // The end is tested before each step, so a panel already there does not
    // move past it.
    while (position != target) {
        if (done(x, y)) {
            position = target;
            break;
        }
        ModalStep();
        MoveBy(dx, dy);
    }
    mode = 0;
}

int CALENDARPANELOBJ::Update(int32_t)
{
    if (gScreen != nullptr && background != nullptr)
        gScreen->ShowObject(background, 1);
    switch (mode) {
    case 0:
        DrawContents();
        break;
    case 1:
    case 2: {
        DrawContents();
        const bool left = mode == 1;
        // These modes move one step per Update, without blocking. From 273 the left move passes 53
        // and stops at 33 on its twelfth step; twelve steps of 20 lead back to 273.
        auto done = [&] { return left ? x <= 40 : x >= kCalendarX; };
        if (!done())
            MoveBy(left ? -20 : 20, 0);
        // Tested again after the step, so the frame that arrives also clears the mode and records
        // the position.
        if (done()) {
            mode = 0;
            position = left ? CALENDAR_LEFT : CALENDAR_HOME;
        }
        break;
    }
    case 3:
        MoveModal(CALENDAR_LEFT, -30, 0, LeftDone);
        break;
    case 4:
        MoveModal(CALENDAR_HOME, 30, 0, HomeDone);
        break;
    case 5:
        MoveModal(CALENDAR_HIDDEN, 0, -10, HiddenDone);
        break;
    case 6:
        MoveModal(CALENDAR_DOWN, 0, 10, DownDone);
        break;
    default:
        mode = 0;
        DrawContents();
        break;
    }
    // While a look waits, the picture is not drawn yet; the callback given in Show updates the
    // copy once it is.
    if (panel != nullptr && !lookWaiting)
        UpdateImageCopy(panel);
    return 1;
}

CALENDARPANELOBJ::LOOK CALENDARPANELOBJ::CurrentLook(IMAGE* change) const
{
    LOOK look;
    // With the turn-time option off the bar is drawn full, whatever the gauge holds.
    look.gaugeSteps = std::min(gTurnTimeLimit != 0 ? gauge : kGaugeSteps, kGaugeSteps);
    look.daysLeft = gCalendar.daysLeft;
    look.date = dayChanged == 0;
    look.round = roundPicture;
    look.day = dayPicture;
    look.weekday = weekdayPicture;
    look.month = monthPicture;
    look.change = change;
    return look;
}

void CALENDARPANELOBJ::Show(const LOOK& look)
{
    if (lookWaiting) {
        // The waiting draw reads shown when it runs, so an equal look is already covered. A
        // different one must be drawn before shown is overwritten, or the old look would be lost.
        if (look == shown)
            return;
        DrawLookNow();
    }
    shown = look;
    if (panel != nullptr && FrameUnseen()) {
        lookWaiting = true;
        DrawWhenRead(panel, [](void* calendar) {
            auto* self = static_cast<CALENDARPANELOBJ*>(calendar);
            self->DrawLookNow();
            UpdateImageCopy(self->panel);
        }, this);
        return;
    }
    DrawLookNow();
}

void CALENDARPANELOBJ::DrawLookNow()
{
    DrawnNow(panel);
    lookWaiting = false;
    DrawPictureAt(basePicture, panel, 0, 0);
    // One picture per step, each a pixel further right: 50 steps fill x 23 to 72.
    for (uint32_t i = 0; i < shown.gaugeSteps; ++i)
        DrawPictureAt(gaugeStep, panel, 23 + static_cast<int32_t>(i), 85);
    DrawPictureAt(daysLeftBacking, panel, 43, 64);
    char days[16];
    // Padded to three places, so 7 becomes two spaces and a 7 and the digits stay right-aligned.
    std::snprintf(days, sizeof days, "%3d", shown.daysLeft);
    DrawGlyphsAt(days, panel, 49, 67, 2);
    DrawPictureAt(shown.round, panel, 10, 67);
    if (shown.date) {
        DrawPictureAt(shown.day, panel, 9, 30);
        DrawPictureAt(shown.weekday, panel, 49, 30);
    }
    DrawPictureAt(shown.month, panel, 9, 12);
    DrawPictureAt(shown.change, panel, 0, 0);
}

void CALENDARPANELOBJ::DrawContents()
{
    // Shown before the gauge steps, so a step counted in this frame appears at the next Show.
    Show(CurrentLook(nullptr));
    StepGauge();
    if (dayChanged != 0)
        PlayDayChange();
}

void CALENDARPANELOBJ::StepGauge()
{
    if (gTurnTimeLimit != 0 && gTurnTimerRunning != 0) {
        const uint32_t now = gTickCount.load();
        // countedAny lets the first frame count even if the tick equals the initial 0 of
        // lastCountedTick. Five counted frames make a step, so the alarm comes after 200 of them
        // and the end after 250, starting from zero.
        if (!countedAny || now != lastCountedTick) {
            countedAny = true;
            lastCountedTick = now;
            if (++gTurnGaugeFrames >= kGaugeFramesPerStep) {
                gTurnGaugeFrames = 0;
                ++gauge;
            }
        }
    }
    // The gauge stays at 40 for several frames; alarmShown keeps the rise from playing again in
    // each of them.
    if (gauge == kGaugeAlarmStep) {
        if (alarmShown == 0) {
            ShowAlarm(1);
            alarmShown = 1;
        }
        if (gScreen != nullptr)
            gScreen->ShowObject(alarmLoop, 1);
    }
    if (gauge >= kGaugeSteps) {
        // Back to empty with the running flag cleared, so nothing counts until other code sets
        // that flag again.
        gauge = 0;
        if (gTurnTimeLimit != 0) {
            if (alarmShown != 0)
                ShowAlarm(2);
            gTurnTimerRunning = 0;
            gTurnTimeUp = 1;
            alarmShown = 0;
        }
    }
}

void CALENDARPANELOBJ::PlayDayChange()
{
    // Weekday 0, Sunday, begins without the sound.
    if (weekday != 0)
        PlaySfx(kDayChangeSound);
    for (;;) {
        ModalStep();
        ++gDayChangeTicks;
        // The count goes up before the choice, so ticks 1 to 9 show the first frame and 10 to 20
        // the second.
        Show(CurrentLook(dayChangeFrames[gDayChangeTicks < 10 ? 0 : 1]));
        if (gDayChangeTicks >= kDayChangeSteps) {
            gDayChangeTicks = 0;
            dayChanged = 0;
            break;
        }
    }
    // dayChanged is 0 by now, so this look brings the day and weekday back.
    Show(CurrentLook(nullptr));
}

// Leaves a standing alarm to StopAlarm, and keeps the frames already counted towards the next
// step.
void CALENDARPANELOBJ::ResetTurnTimer()
{
    gauge = 0;
    if (gTurnTimeLimit != 0)
        gTurnTimerRunning = 0;
    gTurnTimeUp = 0;
}

// Does not touch the gauge: while that still stands at 40, the next StepGauge brings the alarm up
// again, so ResetTurnTimer belongs with this call when the turn ends early.
void CALENDARPANELOBJ::StopAlarm()
{
    if (alarmShown == 0)
        return;
    ShowAlarm(2);
    alarmShown = 0;
}

int CALENDARPANELOBJ::ShowAlarm(uint32_t bits)
{
    if ((bits & 1) != 0) {
        gAlarmSprite = NewAlarmSprite(kAlarmRiseSequence);
        gAlarmSprite->SetPlayMode(SPRITE_ONCE);
        if (gScreen != nullptr)
            gScreen->AddObject(kAlarmSlot, gAlarmSprite, SLOT_TICK_FIRST | SLOT_SHOWN);
        // The sprite stays on screen after its rise, and gAlarmSprite keeps it until bit 1 or the
        // destructor removes it.
        WaitSpriteEnd(gAlarmSprite);
    }
    if ((bits & 2) != 0) {
        if (gAlarmSprite != nullptr) {
            if (gScreen != nullptr)
                gScreen->RemoveObject(gAlarmSprite);
            delete gAlarmSprite;
        }
        // Going down uses a fresh sprite of the rise sequence with direction 0, in the same slot,
        // so the standing one has to go first. The ringing loop is only hidden, ready for the next
        // alarm.
        gAlarmSprite = NewAlarmSprite(kAlarmRiseSequence);
        gAlarmSprite->SetPlayMode(SPRITE_ONCE);
        gAlarmSprite->SetDirection(0);
        if (gScreen != nullptr) {
            gScreen->AddObject(kAlarmSlot, gAlarmSprite, SLOT_TICK_FIRST | SLOT_SHOWN);
            gScreen->ShowObject(alarmLoop, 0);
        }
        WaitSpriteEnd(gAlarmSprite, true);
        if (gScreen != nullptr)
            gScreen->RemoveObject(gAlarmSprite);
        delete gAlarmSprite;
        gAlarmSprite = nullptr;
    }
    return 0;
}
