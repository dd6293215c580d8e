// The board choice: three town views over the heroine's background; left
// and right close one view and open the next, button 1 starts the game. A
// change is waited for at most kModalWaitSteps frames, so a view that holds
// a frame cannot keep the others from being shown.
#include "GameSupport/CdAudio.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/WaitSteps.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/Screens.h"
#include "Shell/SetupRecords.h"
#include "Shell/SetupScreens.h"

namespace {

constexpr int32_t kChangeSound = 125;
constexpr int32_t kConfirmSound = 122;
constexpr int32_t kBackSound = 123;
constexpr int32_t kClosedFrame = 10;
constexpr int kBoards = 3;

// The shown field names the chosen board from the moment of the press, even while the view in
// closing is still on the screen.
struct MapState {
    int32_t heroine;
    int32_t shown;
    int32_t closing;  // -1 none
    bool busy;
    IMAGE* backgrounds[4];
    SPRITEOBJ* boards[kBoards];
    HeldButtonGuard guard;
    WAITCOUNTER wait;  // frames of the change so far
};
MapState gBoard{};

// The frame at which a view counts as closed: frame 10, or the last frame
// of a shorter sequence, so a change always ends.
int32_t ClosedFrame(const SPRITEOBJ* sprite)
{
    // A sequence of 15 frames closes at frame 10, one of 6 at its last frame 5, and an empty one
    // gives -1, raised to 0.
    const int32_t last = static_cast<int32_t>(sprite->GetFrameCount()) - 1;
    return last < kClosedFrame ? (last < 0 ? 0 : last) : kClosedFrame;
}

IMAGE* Background()
{
    // A heroine outside 0..3 gives null instead of a read past the four backgrounds.
    return gBoard.heroine >= 0 && gBoard.heroine < 4 ? gBoard.backgrounds[gBoard.heroine] : nullptr;
}

void EnterMap(STATEMACHINE*)
{
    gBoard.heroine = gHeroineChoice;
    gBoard.busy = false;
    // The middle board comes first, which is why boards[1] is the one drawn before the fade below.
    gBoard.shown = 1;
    gBoard.closing = -1;
    gBoard.guard.Enter(MenuButtonsAtEntry());
    for (int h = 0; h < 4; ++h)
        gBoard.backgrounds[h] = LoadFrontPicture(474 + static_cast<uint32_t>(h));
    for (int k = 0; k < kBoards; ++k) {
        gBoard.boards[k] = MakeFrontSprite(37 + k, gBackCanvas, 343, 0, SPRITE_ONCE | SPRITE_HOLDLAST);
        gBoard.boards[k]->SetFrame(0);
        gBoard.boards[k]->SetDirection(0);
    }
    DrawPictureAt(Background(), gBackCanvas, 0, 0);
    gBoard.boards[1]->Tick();
    gBoard.boards[1]->Draw(0);
    FadeInScreen();
    // The first picture is composed on the back canvas for the fade in; from here on the views
    // draw straight onto the visible canvas.
    for (SPRITEOBJ* s : gBoard.boards)
        s->SetTarget(gCanvas);
    UpdateImageCopy(gCanvas);
    PlayVoice(gBoard.heroine, 1, 77);
}

void FrameOfMap(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    // Directions are ignored during a change, but the buttons below are not: button 1 pressed then
    // takes the new board, not the closing one.
    if (!gBoard.busy) {
        const uint32_t d = gControllerMgr->GetDirections() & ~PAD_ABSENT;
        if (d == PAD_LEFT || d == PAD_RIGHT) {
            PlaySfx(kChangeSound);
            gBoard.closing = gBoard.shown;
            // Frame 0 is the open view. Direction 1 runs it forward to its closed frame; the next
            // view later runs backward from its own closed frame to 0.
            gBoard.boards[gBoard.closing]->SetFrame(0);
            gBoard.boards[gBoard.closing]->SetDirection(1);
            // Adding kBoards - 1 steps left without going negative: left from 0 gives (0 + 2) % 3
            // = 2, and right from 2 gives (2 + 1) % 3 = 0.
            gBoard.shown = (gBoard.shown + (d == PAD_LEFT ? kBoards - 1 : 1)) % kBoards;
            gBoard.busy = true;
            gBoard.wait.Restart();
        }
    }
    const uint32_t b = gBoard.guard.Filter(gControllerMgr->GetButtons());
    if (b == BUTTON_1) {
        PlaySfx(kConfirmSound);
        gMapChoice = gBoard.shown;
        machine->request = SM_GOTO;
        machine->nextId = STATE_NEWGAME;
        StopMusic();
        return;
    }
    if (b == BUTTON_2) {
        PlaySfx(kBackSound);
        machine->request = SM_GOTO;
        machine->nextId = STATE_HEROINESELECT;
        return;
    }
    DrawPictureAt(Background(), gCanvas, 0, 0);
    if (gBoard.closing >= 0) {
        SPRITEOBJ* closing = gBoard.boards[gBoard.closing];
        const int32_t closed = ClosedFrame(closing);
        if (closing->GetFrame() == closed || gBoard.wait.GivesUp()) {
            // Both views are put at their closed frame facing backward, so the new one starts
            // opening on the next frame. This frame shows the background alone.
            for (SPRITEOBJ* s : {closing, gBoard.boards[gBoard.shown]}) {
                s->SetDirection(0);
                s->SetFrame(ClosedFrame(s));
            }
            gBoard.closing = -1;
            // Cleared when the new view begins to open, so a direction can interrupt the opening.
            gBoard.busy = false;
        } else {
            closing->Tick();
            closing->Draw(0);
        }
    } else {
        gBoard.boards[gBoard.shown]->Tick();
        gBoard.boards[gBoard.shown]->Draw(0);
    }
    UpdateImageCopy(gCanvas);
}

void LeaveMap(STATEMACHINE*)
{
    FadeOutScreen();
    for (IMAGE*& p : gBoard.backgrounds)
        FreeFrontPicture(p);
    for (SPRITEOBJ*& s : gBoard.boards)
        DestroyFrontSprite(s);
}

} // namespace

int32_t GetMapShown()
{
    // During a change this is already the new board.
    return gBoard.shown;
}

bool IsMapChoiceBusy()
{
    // True from the press until the old view has closed or the wait gives up; the opening does not
    // count.
    return gBoard.busy;
}

uint32_t RunMapSelectState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterMap, FrameOfMap, nullptr, LeaveMap});
}
