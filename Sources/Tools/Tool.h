// The tool base: a tool a character uses on the board, on another character
// or on a map cell. Each kind derives from TOOLOBJ and plays its own states
// on the tool's ten-entry state machine. The same object is started in one
// of three modes: use (0), expire (1) or show blocking (2).
#pragma once

#include <cstdint>

class PLAYEROBJ;
class STATEMACHINE;
class SPRITEOBJ;
class MAPSPRITEOBJ;
struct IMAGE;

// Start modes.
constexpr uint32_t TOOLSTART_USE = 0;
constexpr uint32_t TOOLSTART_EXPIRE = 1;
constexpr uint32_t TOOLSTART_BLOCKING = 2;

// State ids of a tool's machine.
constexpr uint32_t TOOLSTATE_INTRO = 0;
constexpr uint32_t TOOLSTATE_SELECT = 10;
constexpr uint32_t TOOLSTATE_SELECTALT = 15;
constexpr uint32_t TOOLSTATE_PLAY = 20;
constexpr uint32_t TOOLSTATE_FINISH = 30;
constexpr uint32_t TOOLSTATE_EXPIRE = 40;
constexpr uint32_t TOOLSTATE_BLOCKING = 50;
constexpr uint32_t TOOLSTATE_PLAYALT = 60;
constexpr uint32_t TOOLSTATE_OUTCOME = 70;

constexpr uint32_t kToolMachineEntries = 10;
// A run inside another step gives up after this many frames.
constexpr uint32_t kToolRunSteps = 450;
// Turns left of this many or more never run out.
constexpr uint32_t kToolEndlessTurns = 10;
// Every tool carries this removal bit.
constexpr uint32_t kToolRemovalAll = 0x80000000;

class TOOLOBJ {
public:
    TOOLOBJ();
    TOOLOBJ(const TOOLOBJ&) = delete;
    TOOLOBJ& operator=(const TOOLOBJ&) = delete;

    // The state operations, called with the tool's machine; each answers
    // the frame result.
    virtual uint32_t StateSelect(STATEMACHINE* machine);
    virtual uint32_t StateSelectAlt(STATEMACHINE* machine);
    virtual uint32_t StatePlay(STATEMACHINE* machine);
    virtual uint32_t StateFinish(STATEMACHINE* machine);
    virtual uint32_t StateExpire(STATEMACHINE* machine);
    virtual uint32_t StateShowBlocking(STATEMACHINE* machine);
    virtual uint32_t StatePlayAlt(STATEMACHINE* machine);
    virtual uint32_t StateOutcome(STATEMACHINE* machine);
    // The deleting destructor: bit 0 of flags frees the object; without it
    // only what the tool owns is released.
    virtual void Delete(uint32_t flags);
    virtual void SetUser(PLAYEROBJ* player);
    virtual void SetTarget(PLAYEROBJ* player) { target = player; }
    // Enters state 0, 40 or 50 for modes 0, 1, 2 and answers 1; any other
    // mode changes nothing and answers 0.
    virtual int Start(uint32_t mode);
    virtual void OnOccupyCell(uint32_t) {}
    virtual uint32_t GetDuration() const { return duration; }
    virtual uint32_t GetTurnsLeft() const { return turnsLeft; }
    // Takes one turn off (10 or more never run out); 1 while turns remain.
    virtual int CountDown();
    virtual int IsKind(uint32_t k) const { return k == kind ? 1 : 0; }
    virtual void RestartEffect() {}

    // One step of the machine; non-zero when the run has ended.
    uint32_t Step();
    // Runs the machine to its end in a frame loop of its own, one step, one
    // board frame and one presented frame per game step, at most 450
    // steps. Answers 1.
    int RunSequence();
    // State 0: the intro; ends the run when no intro animation plays.
    uint32_t StateIntro(STATEMACHINE* machine);

    uint32_t GetKind() const { return kind; }
    uint32_t GetStartMode() const { return startMode; }
    STATEMACHINE* GetMachine() const { return machine_; }
    PLAYEROBJ* GetUser() const { return user; }
    PLAYEROBJ* GetTarget() const { return target; }

protected:
    virtual ~TOOLOBJ();

    TOOLOBJ* next = nullptr;
    TOOLOBJ* previous = nullptr;
    PLAYEROBJ* caster = nullptr;
    PLAYEROBJ* firstTarget = nullptr;
    uint32_t blocked = 0, reflected = 0, passedOn = 0;
    uint32_t kind = 0;
    uint32_t effectSequence = 0;
    uint32_t classWords[2] = {};
    PLAYEROBJ* effectPlayer = nullptr;
    uint32_t introSequence = 0;
    SPRITEOBJ* introAnimation = nullptr;
    IMAGE* bannerPicture = nullptr;
    MAPSPRITEOBJ* effectSprite = nullptr;
    MAPSPRITEOBJ* secondSprite = nullptr;
    MAPSPRITEOBJ* outcomeSprite = nullptr;
    uint32_t secondSequence = 0;
    uint32_t bannerPictureId = 0;
    uint32_t startMode = TOOLSTART_USE;
    uint32_t duration = 0;
    uint32_t turnsLeft = 0;
    uint32_t andMask = 0xFFFFFFFF;
    uint32_t orMask = 0;
    uint32_t introRepeats = 0;
    uint32_t waitCounter = 0;
    uint32_t removalClass = kToolRemovalAll;
    PLAYEROBJ* user = nullptr;
    PLAYEROBJ* target = nullptr;
    uint32_t placeData[4] = {};
    uint32_t step = 0;

private:
    void ReleaseMachine();
    // The intro animation ended with no repeat left; otherwise it is
    // rewound for its repeat when it ended.
    bool IntroOver();

    STATEMACHINE* machine_ = nullptr;
};

// The tool of a kind 0-28, or null. No kind of tool is made yet: until the
// kinds exist every caller goes on without one.
TOOLOBJ* CreateTool(uint32_t kind);
