// The event-draw scene: the board dims, a presenter deals three cards, the
// character picks one (a computer seat at random), the side of the card
// decides a favourable or harmful event that can strike the character, its
// text is shown and the presenter leaves. The drawn event is left for the
// caller, who applies it or deletes it. In debugging mode with event
// selection on, the form "SELECTEVENT" may replace the drawn event.
#pragma once

#include <cstdint>

#include "Platform/Dialogs.h"

class EVENTOBJ;
class MAPSPRITEOBJ;
class MESSAGEWINDOWOBJ;
class PLAYEROBJ;
class CONTROLLEROBJ;

// The scene's sequences of the events pack, from kEventSequenceBase.
enum : int32_t {
    SCENE_OPENING = 0,
    SCENE_SPEAKING = 1,
    SCENE_DEALING = 2,
    SCENE_WAITING = 3,
    SCENE_REVEALING = 4,
    SCENE_LEAVING = 5,
    SCENE_FACE_HARMFUL = 6,
    SCENE_FACE_FAVOURABLE = 7,
    SCENE_CARD_GLOW = 8,
    SCENE_CARD_FLY = 9,
    SCENE_CURSOR = 10,
};
constexpr int32_t kSceneCards = 3;
// Candidates the draw makes before it gives up (the card then has no text).
constexpr int kSceneDrawLimit = 1000;
constexpr int32_t kScenePause = 45;

// The event number chosen in "SELECTEVENT", and its "Global Event" box
// (read by nothing).
extern int32_t gSelectedEvent;
extern int32_t gSelectedEventGlobal;

// The form "SELECTEVENT" ("Select Event") and its procedure.
Platform::Form MakeSelectEventForm();
Platform::FormAnswer SelectEventDlgProc(Platform::Form& dialog, const Platform::FormEvent& event);
constexpr int32_t kSelectEventList = 1000;
constexpr int32_t kSelectEventDontAsk = 1001;
constexpr int32_t kSelectEventGlobal = 1002;

class EVENTDRAWSCENEOBJ {
public:
    EVENTDRAWSCENEOBJ() = default;
    ~EVENTDRAWSCENEOBJ() = default;
    EVENTDRAWSCENEOBJ(const EVENTDRAWSCENEOBJ&) = delete;
    EVENTDRAWSCENEOBJ& operator=(const EVENTDRAWSCENEOBJ&) = delete;

    void Begin(PLAYEROBJ* character);
    // One frame; 1 once the scene has ended.
    int Run();
    void End();

    // The presenter's frame callback asks for IdlePresenter, which the next
    // Run does: an ended presenter waits with its idle sequence.
    static void FrameCallback(MAPSPRITEOBJ* sprite, uintptr_t scene);
    void IdlePresenter();

    uint32_t GetState() const { return state; }
    uint32_t GetCursor() const { return cursor; }
    uint32_t GetSideChoice() const { return sideChoice; }
    // The drawn event, null before the draw (or when none applied); the
    // caller takes it over.
    EVENTOBJ* GetDrawnEvent() const { return drawnEvent; }
    EVENTOBJ* TakeDrawnEvent();
    MAPSPRITEOBJ* GetCard(int i) const { return cards[i]; }
    MAPSPRITEOBJ* GetChosenCard() const { return chosenCard; }
    MAPSPRITEOBJ* GetPresenter() const { return presenter; }
    MAPSPRITEOBJ* GetCursorSprite() const { return cursorSprite; }
    MESSAGEWINDOWOBJ* GetWindow() const { return window; }
    // The draw of state 7 alone: a candidate of the side that applies to
    // the character, within kSceneDrawLimit tries.
    void Draw();
    void SetSideChoice(uint32_t side) { sideChoice = side; }

private:
    // A sprite of the scene on the screen: sequence n, in slot (-1 the first
    // free), at its place; holdLast plays it once and keeps its last frame.
    MAPSPRITEOBJ* NewSprite(int32_t sequence, int32_t x, int32_t y, bool holdLast, int32_t slot = -1);
    // The sprite replaced by a new one of the sequence in its slot.
    MAPSPRITEOBJ* Replace(MAPSPRITEOBJ* old, int32_t sequence, bool holdLast);
    void ShowWindow(bool shown);
    // The window answered: a chosen entry, or for a computer seat its
    // voice waited out.
    bool Answered(int32_t voiceCalls);
    void CardPlace(int i, int32_t* x, int32_t* y) const;
    void TurnMarked(int32_t direction);

    uint32_t state = 0;
    PLAYEROBJ* character = nullptr;
    uint32_t savedDirection = 0;
    MESSAGEWINDOWOBJ* window = nullptr;
    MAPSPRITEOBJ* presenter = nullptr;
    int32_t presenterSlot = -1;
    CONTROLLEROBJ* controller = nullptr;
    MAPSPRITEOBJ* cards[kSceneCards] = {};
    MAPSPRITEOBJ* chosenCard = nullptr;
    MAPSPRITEOBJ* watchedCard = nullptr;
    MAPSPRITEOBJ* cursorSprite = nullptr;
    uint32_t cursor = 0;
    uint32_t sideChoice = 0;
    uint32_t phase = 0;
    EVENTOBJ* drawnEvent = nullptr;
    int32_t pause = 0;
    // Steps of the state waiting now, so that no state waits for ever.
    int32_t waited = 0;
    bool reloadPresenter = false;
};
