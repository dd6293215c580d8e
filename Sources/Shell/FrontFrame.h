// What the front-end screens share: their pictures and animations from the
// front-end packs, the fades in and out of a full-screen screen, and the
// rule that a button held when a set-up screen is entered does nothing there
// until it has been let go.
#pragma once

#include <cstdint>

#include "GameSupport/Image.h"
#include "Panels/PanelPictures.h"

class ARCHIVEOBJ;
class SPRITEOBJ;

// Picture n of the pack (the front-end pictures by default); a picture that
// is missing or damaged gives null, and a message naming pack and entry.
IMAGE* LoadFrontPicture(uint32_t n, ARCHIVEOBJ* pack = nullptr);
// An animation of the front-end sequences with the front-end pictures (or
// the given packs), all images loaded at once, at (x, y) with the play
// mode; a missing sequence gives a sprite that draws nothing, and a message.
SPRITEOBJ* MakeFrontSprite(int32_t sequence, IMAGE* target, int32_t x, int32_t y, uint32_t playMode,
                           ARCHIVEOBJ* sequences = nullptr, ARCHIVEOBJ* images = nullptr, uint32_t loadFlags = 0);
// The sprite deleted; null is ignored.
void DestroyFrontSprite(SPRITEOBJ*& sprite);
void FreeFrontPicture(IMAGE*& picture);

// The part (sx, sy, width, height) of the picture at (x, y) of target.
void DrawPicturePart(IMAGE* picture, IMAGE* target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t width,
                     int32_t height);

// gBackCanvas faded in onto gCanvas in six presented steps, then gCanvas's
// memory copy updated.
void FadeInScreen();
// gCanvas copied to gBackCanvas and faded out to black in six presented
// steps, then gCanvas's memory copy updated.
void FadeOutScreen();

// The buttons held at a screen's entry stay blocked until let go.
class HeldButtonGuard {
public:
    void Enter(uint32_t heldNow) { blocked_ = heldNow; }
    // The held buttons without those still blocked.
    uint32_t Filter(uint32_t held)
    {
        blocked_ &= held;
        return held & ~blocked_;
    }
    uint32_t Blocked() const { return blocked_; }

private:
    uint32_t blocked_ = 0;
};

// The menus' buttons held as a screen opens or comes back, the controller
// manager settled first: the board's seats read their presses through
// controllers of their own, and a screen reading the manager's last poll
// would take a button still held from such a press as pressed on it.
uint32_t MenuButtonsAtEntry();

struct BUTTON;
struct BUTTONNEIGHBOURS;
class BUTTONPANELOBJ;
// A button of a set-up screen: the hit rectangle, drawn by the screen itself
// (every picture -1, no hint, no callback).
BUTTON SetupButton(int32_t x, int32_t y, int32_t width, int32_t height);
// The button panel of a front-end screen over such buttons: driven by the
// controller manager along the neighbours, without a choose sound of its
// own, with the move sound.
BUTTONPANELOBJ* MakeFrontPanel(uint32_t count, const BUTTON* records, int32_t firstSelected,
                               const BUTTONNEIGHBOURS* neighbours, int32_t moveSound);

class STATEMACHINE;
// A screen's work by phase; a null step does nothing. Every phase answers 1.
struct SCREENPHASES {
    void (*enter)(STATEMACHINE* machine);
    void (*frame)(STATEMACHINE* machine);
    void (*resume)(STATEMACHINE* machine);
    void (*leave)(STATEMACHINE* machine);
};
uint32_t RunScreenPhases(STATEMACHINE* machine, const SCREENPHASES& phases);
