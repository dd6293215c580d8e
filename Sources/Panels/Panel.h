// The full-screen panels a turn state or a game state opens over the board
// (the bank counter, the system menu, the reports, the shops). A panel owns
// its 640 x 480 picture and up to three opening sprites: the sprites play
// forward, the picture appears with its sound, the derived panel's Process
// runs each frame until it asks to close, then the sprites play backwards
// and Run reports the end. The opening and the closing are waited for at
// most kModalWaitSteps frames each, then the run goes on as if they had
// ended, so that a sprite that holds a frame cannot hold the panel.
//
// A state uses a panel in one order: on entering, new and Open with the
// player; each frame Run, until it answers non-zero; on leaving, Close and
// delete.
#pragma once

#include <cstdint>

#include "GameSupport/WaitSteps.h"

class CONTROLLEROBJ;
class PLAYEROBJ;
class SPRITEOBJ;
struct IMAGE;

// The run states; derived panels read them (their own Run acts in 1 and 4).
constexpr int32_t PANEL_OPENING = 0;
constexpr int32_t PANEL_SHOWING = 1;
constexpr int32_t PANEL_OPEN = 3;
constexpr int32_t PANEL_CLOSING = 4;
constexpr int32_t PANEL_CLOSED = 5;

constexpr int32_t kPanelOpeningSound = 60;
constexpr int kPanelSprites = 3;
// Where the picture waits while the opening plays, and where closing puts it.
constexpr int32_t kPanelWaitingY = 480;
constexpr int32_t kPanelGoneY = 640;

class PANELOBJ {
public:
    PANELOBJ() = default;
    // Frees what it still holds and takes it out of the display slots, so a
    // panel deleted without Close leaves no slot pointing at freed memory.
    virtual ~PANELOBJ();
    PANELOBJ(const PANELOBJ&) = delete;
    PANELOBJ& operator=(const PANELOBJ&) = delete;

    // The operations in their slot order.
    // Drives the panel by controller; run state 0; 1.
    virtual int SetController(CONTROLLEROBJ* c);
    // The owner and the owner's controller; run state 0; 1. Every derived
    // Open calls this first, then builds its picture and sprites.
    virtual int Open(PLAYEROBJ* player);
    // The picture and the sprites leave the display slots and are freed; 1.
    virtual int Close();
    // One frame of the run sequence; 1 when the panel is done.
    virtual int Run();
    virtual void Activate() {}
    // The derived panel's work while the picture is shown; non-zero closes.
    virtual int Process() { return 1; }

    int32_t GetRunState() const { return runState; }
    PLAYEROBJ* GetOwner() const { return owner; }
    CONTROLLEROBJ* GetController() const { return controller; }
    IMAGE* GetPicture() const { return picture; }
    SPRITEOBJ* GetSprite(int i) const { return i >= 0 && i < kPanelSprites ? sprites[i] : nullptr; }
    int32_t GetOpeningSound() const { return openingSound; }

protected:
    // The opening: done in a frame in which every present sprite reports
    // the end of its sequence.
    bool OpeningEnded();
    void TickSprites();
    // Each sprite plays backwards from its last frame, once, without hold.
    void ReverseSprites();
    // The closing: the first sprite is back at its first frame
    // (BackAtFirstFrame).
    bool ClosingEnded();
    // Frees the picture and the sprites, out of the display slots first.
    void Release();

    PLAYEROBJ* owner = nullptr;
    CONTROLLEROBJ* controller = nullptr;
    int32_t openingSound = kPanelOpeningSound;  // -1 none
    int32_t runState = PANEL_OPENING;
    WAITCOUNTER wait;  // frames of the opening or the closing so far
    // Filled from the first; empty slots null.
    SPRITEOBJ* sprites[kPanelSprites] = {};
    IMAGE* picture = nullptr;
};
