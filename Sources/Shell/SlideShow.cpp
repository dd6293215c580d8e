// The slide show (state 98): twelve pages of the rules over a looping
// background, page after page, back to the title after the last one or on
// any button. A button held when the show begins (the one that chose it on
// the title) counts only once let go; a page that never reports its end is
// waited for kModalWaitSteps frames at most.
#include "GameSupport/CdAudio.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/PanelPictures.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/Screens.h"
#include "Shell/SlideShow.h"

namespace {

constexpr int32_t kShowTrack = 18;
constexpr uint32_t kRepeatMusic = 2;
// The music fades out in 20 steps: at 2 ticks a step, as the board's does,
// not 20, which would hold a black screen for 13 seconds on the way out.
constexpr uint32_t kMusicFadeTicks = 2;
constexpr int32_t kEndSound = 123;
constexpr uint32_t kBackgroundPicture = 461;
constexpr int32_t kBackgroundSequence = 36;
constexpr int32_t kBackgroundDelay = 20;
constexpr int32_t kFirstPageSequence = 40;
constexpr int32_t kPageX = 190, kPageY = 153;

struct ShowState {
    IMAGE* background;
    SPRITEOBJ* backdrop;
    SPRITEOBJ* pages[kSlideShowPages];
    int32_t page;
    bool done;
    HeldButtonGuard guard;
    WAITCOUNTER wait;  // frames of the current page
};
ShowState gShow{};

void MakePage(int32_t index)
{
    gShow.pages[index] =
        MakeFrontSprite(kFirstPageSequence + index, gCanvas, kPageX, kPageY, SPRITE_ONCE | SPRITE_HOLDLAST);
    gShow.wait.Restart();
}

void EnterShow(STATEMACHINE*)
{
    PlayMusic(kShowTrack, kRepeatMusic);
    gShow.background = LoadFrontPicture(kBackgroundPicture);
    gShow.backdrop = MakeFrontSprite(kBackgroundSequence, gCanvas, 0, 0, SPRITE_LOOP);
    gShow.backdrop->SetDelay(kBackgroundDelay);
    for (SPRITEOBJ*& p : gShow.pages)
        p = nullptr;
    MakePage(0);
    DrawPictureAt(gShow.background, gBackCanvas, 0, 0);
    FadeInScreen();
    gShow.page = 0;
    gShow.done = false;
    gShow.guard.Enter(MenuButtonsAtEntry());
    DrawPictureAt(gShow.background, gCanvas, 0, 0);
}

void FrameOfShow(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    if (gShow.guard.Filter(gControllerMgr->GetButtons()) != 0) {
        PlaySfx(kEndSound);
        gShow.done = true;
        machine->request = SM_GOTO;
        machine->nextId = STATE_TITLE;
        return;
    }
    if (gShow.done) {
        machine->request = SM_GOTO;
        machine->nextId = STATE_TITLE;
        return;
    }
    gShow.backdrop->Tick();
    gShow.backdrop->Draw(0);
    SPRITEOBJ* page = gShow.pages[gShow.page];
    page->Tick();
    page->Draw(0);
    if (page->TakeEvent() != SPRITE_EVENT_END && !gShow.wait.GivesUp())
        return;
    if (++gShow.page < kSlideShowPages)
        MakePage(gShow.page);
    else
        gShow.done = true;
}

} // namespace

void ReleaseSlideShow()
{
    DestroyFrontSprite(gShow.backdrop);
    for (SPRITEOBJ*& p : gShow.pages)
        DestroyFrontSprite(p);
    FreeFrontPicture(gShow.background);
}

namespace {

void LeaveShow(STATEMACHINE*)
{
    FadeOutScreen();
    ReleaseSlideShow();
    FadeOutMusic(kMusicFadeTicks);
}

} // namespace

int32_t GetSlideShowPage()
{
    return gShow.page;
}

uint32_t RunSlideShowState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterShow, FrameOfShow, nullptr, LeaveShow});
}
