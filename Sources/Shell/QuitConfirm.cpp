// The quit question over the title: one of nine faces asks, yes or no is
// chosen with left and right, button 1 answers, button 2 always says no.
// The face's coming up and its going back are each waited for at most
// kModalWaitSteps frames, so a face that holds a frame or is missing cannot
// keep the question from being answered or from closing.
#include "GameSupport/Controllers.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/WaitSteps.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/Screens.h"
#include "Shell/TitleScreen.h"

namespace {

constexpr int32_t kToggleSound = 127;
constexpr int32_t kAnswerSound = 128;
constexpr int32_t kYesX = 357, kNoX = 406, kChoiceY = 332;

struct QuitState {
    int32_t choice;  // 1 no, 0 yes
    int32_t answered;
    uint32_t lastDirection;
    uint32_t lastButtons;
    SPRITEOBJ* face;
    IMAGE* pictures[4];  // 246 no, 247 no lit, 248 yes, 249 yes lit
    IMAGE* copy;
    WAITCOUNTER wait;  // frames of the face's coming up or going back
};
QuitState gQuit{};

void EnterQuit(STATEMACHINE*)
{
    gQuit = QuitState{1, 0, 0, BUTTON_1, nullptr, {}, nullptr, {}};
    gQuit.copy = CreateImage(640, 480, 0);
    DrawWholeImage(gQuit.copy, gCanvas);
    const int32_t character = RandomUpTo(9);
    gQuit.face = MakeFrontSprite(10 + character, gCanvas, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST);
    for (int i = 0; i < 4; ++i)
        gQuit.pictures[i] = LoadFrontPicture(246 + static_cast<uint32_t>(i));
    PlayVoice(4, 1, kQuitVoices[character]);
}

void FrameOfQuit(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    const uint32_t directions = gControllerMgr->GetDirections() & ~PAD_ABSENT;
    const uint32_t buttons = gControllerMgr->GetButtons();
    DrawWholeImage(gCanvas, gQuit.copy);
    gQuit.face->Tick();
    gQuit.face->Draw(0);
    const bool up = gQuit.face->TakeEvent() == SPRITE_EVENT_END;
    if (gQuit.answered == 0 && (up || gQuit.wait.GivesUp())) {
        const bool yes = gQuit.choice == 0;
        DrawPictureAt(gQuit.pictures[yes ? 0 : 1], gCanvas, kNoX, kChoiceY);
        DrawPictureAt(gQuit.pictures[yes ? 3 : 2], gCanvas, kYesX, kChoiceY);
        UpdateImageCopy(gCanvas);
        if (directions != gQuit.lastDirection && (directions == PAD_LEFT || directions == PAD_RIGHT)) {
            PlaySfx(kToggleSound);
            gQuit.lastDirection = directions;
            gQuit.choice ^= 1;
        }
        if ((buttons == BUTTON_1 || buttons == BUTTON_2) && gQuit.lastButtons != buttons) {
            PlaySfx(kAnswerSound);
            gQuit.answered = 1;
            gQuit.face->SetDirection(0);
            gQuit.wait.Restart();
            if (buttons == BUTTON_2)
                gQuit.choice = 1;
        }
    }
    gQuit.lastButtons = buttons;
    // A face without frames stands before frame 0 when played backwards.
    const bool back = gQuit.face->GetFrame() <= 0;
    if (gQuit.answered != 0 && (back || gQuit.wait.GivesUp())) {
        machine->request = SM_GOTO | SM_RETURN;
        machine->ParamWord() = gQuit.choice == 0 ? 1 : 0;
    }
}

void LeaveQuit(STATEMACHINE*)
{
    DestroyFrontSprite(gQuit.face);
    for (IMAGE*& pic : gQuit.pictures)
        FreeFrontPicture(pic);
    FreeFrontPicture(gQuit.copy);
}

} // namespace

void ReleaseQuitConfirm()
{
    LeaveQuit(nullptr);
}

uint32_t RunQuitConfirmState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterQuit, FrameOfQuit, nullptr, LeaveQuit});
}
