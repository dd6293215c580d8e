// The calendar panel: the small permanent panel at the top of the board
// screen. It shows the month, the day, the weekday, the round of the day and
// the days left, plays a short animation when a new day begins, and carries
// the turn-time gauge: while a human chooses a command and the turn-time
// option is on a bar fills, an alarm comes up at 40 of its 50 steps, and
// when it is full the player's time is up. Screens and turn states move it
// out of the way and back by a movement mode.
#pragma once

#include <cstdint>

class ARCHIVEOBJ;
class SPRITEOBJ;
struct IMAGE;

// The turn-time option (off unless the options page turns it on), the
// gauge's running flag and the time-up flag; saved with the game.
extern uint32_t gTurnTimeLimit;
extern uint32_t gTurnTimerRunning;
extern uint32_t gTurnTimeUp;
// Frames counted towards the next gauge step, ticks of the day-change
// animation, and the alarm's coming-up sprite while it is there.
extern uint32_t gTurnGaugeFrames;
extern uint32_t gDayChangeTicks;
extern SPRITEOBJ* gAlarmSprite;

// Positions of the panel.
constexpr uint32_t CALENDAR_HOME = 0;
constexpr uint32_t CALENDAR_LEFT = 1;
constexpr uint32_t CALENDAR_HIDDEN = 2;
constexpr uint32_t CALENDAR_DOWN = 3;

// The home place of the panel picture, its size and its display slots.
constexpr int32_t kCalendarX = 273;
constexpr int32_t kCalendarY = 4;
constexpr int32_t kCalendarWidth = 95;
constexpr int32_t kCalendarHeight = 96;
constexpr int32_t kCalendarSlot = 58;
constexpr int32_t kCalendarBackgroundSlot = 5;
constexpr int32_t kAlarmSlot = 77;
constexpr int32_t kAlarmLoopSlot = 78;
// Gauge steps: the alarm comes at 40, the time is up at 50; five counted
// frames make a step.
constexpr uint32_t kGaugeAlarmStep = 40;
constexpr uint32_t kGaugeSteps = 50;
constexpr uint32_t kGaugeFramesPerStep = 5;

class CALENDARPANELOBJ {
public:
    // Pictures from pack (the board passes the sprite pack 2); the two
    // further words are not used.
    explicit CALENDARPANELOBJ(ARCHIVEOBJ* pack, int32_t unused1 = 0, int32_t unused2 = 0);
    virtual ~CALENDARPANELOBJ();
    CALENDARPANELOBJ(const CALENDARPANELOBJ&) = delete;
    CALENDARPANELOBJ& operator=(const CALENDARPANELOBJ&) = delete;

    // The frame step: redraws, runs the requested movement (modes 3-6 block
    // until they end); answers 1.
    virtual int Update(int32_t unused = 1);
    virtual int Idle() { return 1; }

    // New pictures for the date; drawn by the next Update, with the day
    // change played first when dayChanged is non-zero. A value out of range
    // shows nothing for its field.
    void SetDate(int32_t day, int32_t month, int32_t weekday, int32_t round, int32_t dayChanged,
                 int32_t unused = 0);
    void SetMode(uint32_t newMode) { mode = newMode; }
    void ResetTurnTimer();
    void StopAlarm();
    // Bit 0 brings the alarm up, bit 1 takes it down; both wait for the
    // sprite. Answers 0.
    int ShowAlarm(uint32_t bits);
    void DrawContents();

    uint32_t GetPosition() const { return position; }
    uint32_t GetMode() const { return mode; }
    uint32_t GetGauge() const { return gauge; }
    uint32_t IsAlarmShown() const { return alarmShown; }
    uint32_t IsDayChanged() const { return dayChanged; }
    IMAGE* GetPanelPicture() const { return panel; }
    IMAGE* GetBackground() const { return background; }
    SPRITEOBJ* GetAlarmLoop() const { return alarmLoop; }

private:
    // The panel picture and its background moved by (dx, dy).
    void MoveBy(int32_t dx, int32_t dy);
    // A blocking movement by (dx, dy) a step until done() holds, then the
    // given position.
    void MoveModal(uint32_t target, int32_t dx, int32_t dy, bool (*done)(int32_t x, int32_t y));
    // What the panel picture shows, drawn from this alone over the base:
    // the gauge's steps, the days left, the round, the date (the day and
    // the weekday, left out while the day changes), the month and a frame
    // of the day change.
    struct LOOK {
        uint32_t gaugeSteps = 0;
        int32_t daysLeft = 0;
        bool date = false;
        IMAGE* round = nullptr;
        IMAGE* day = nullptr;
        IMAGE* weekday = nullptr;
        IMAGE* month = nullptr;
        IMAGE* change = nullptr;
        bool operator==(const LOOK&) const = default;
    };
    LOOK CurrentLook(IMAGE* change) const;
    // The panel picture shows look: drawn now, or, in a frame nobody sees,
    // when something reads the picture (a look still waiting is drawn
    // first when another comes, so the picture passes through every look
    // it would have shown).
    void Show(const LOOK& look);
    void DrawLookNow();
    void StepGauge();
    void PlayDayChange();
    void ReplacePicture(IMAGE*& picture, int32_t n);

    uint32_t alarmShown = 0;
    uint32_t position = CALENDAR_HOME;
    uint32_t mode = 0;
    uint32_t gauge = 0;
    uint32_t dayChanged = 0;
    int32_t weekday = 0;  // of the date shown, for the day change's sound
    int32_t x = kCalendarX;
    int32_t y = kCalendarY;
    IMAGE* panel = nullptr;
    IMAGE* background = nullptr;
    IMAGE* dayPicture = nullptr;
    IMAGE* monthPicture = nullptr;
    IMAGE* weekdayPicture = nullptr;
    IMAGE* basePicture = nullptr;
    IMAGE* roundPicture = nullptr;
    IMAGE* gaugeStep = nullptr;
    IMAGE* daysLeftBacking = nullptr;
    IMAGE* dayChangeFrames[2] = {};
    SPRITEOBJ* alarmLoop = nullptr;
    ARCHIVEOBJ* picturePack = nullptr;
    LOOK shown;
    bool lookWaiting = false;
    // The tick at which the gauge last counted a frame: a frame counts only
    // once a tick has passed, so unpaced frames cannot fill it at once.
    uint32_t lastCountedTick = 0;
    bool countedAny = false;
};

extern CALENDARPANELOBJ* gCalendarPanel;
