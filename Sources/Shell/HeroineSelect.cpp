// The heroine choice: three girls, or four once the fourth is unlocked,
// each shown by two animations; next and previous hide one and bring in
// the other, confirm leads on to the board choice. A hiding is waited for
// at most kModalWaitSteps frames, so a girl whose animation holds a frame
// or is missing cannot keep the next from being shown.
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/Buttons.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/GameValues.h"
#include "Shell/Screens.h"
#include "Shell/SetupRecords.h"
#include "Shell/SetupScreens.h"

namespace {

constexpr int32_t kBackSound = 123;
constexpr int32_t kArrowSound = 124;
constexpr int32_t kConfirmSound = 122;
constexpr int32_t kMoveSound = 119;
constexpr uint32_t kBackground = 194;
constexpr int kButtonCount = 3;
constexpr int32_t kNextButton = 0, kConfirmButton = 1, kPreviousButton = 2;

struct ButtonLook {
    int32_t x, y, w, h;
    uint32_t normal, focused;
};
// Indexed by the button constants, so the order here must follow kNextButton, kConfirmButton and
// kPreviousButton; on the screen they run from left to right.
constexpr ButtonLook kButtons[kButtonCount] = {
    {468, 418, 52, 43, 188, 191},
    {522, 418, 54, 43, 190, 193},
    {578, 418, 54, 43, 189, 192},
};
// In each row the first and third entries lead to the button before, the second and fourth to the
// one after, wrapping at the ends.
constexpr BUTTONNEIGHBOURS kNeighbours[kButtonCount] = {{2, 1, 2, 1}, {0, 2, 0, 2}, {1, 0, 1, 0}};

// During a hiding, shown already names the girl to come while hiding names the one still drawn;
// with hiding at -1 only shown counts.
struct HeroineState {
    int32_t shown;
    int32_t count;
    int32_t hiding;  // -1 none
    int32_t drawnFocus;
    BUTTONPANELOBJ* panel;
    IMAGE* background;
    IMAGE* normal[kButtonCount];
    IMAGE* focused[kButtonCount];
    // First by heroine, then the two animations that make her up; all four girls are made even
    // when only three can be chosen.
    SPRITEOBJ* sprites[4][2];
    HeldButtonGuard guard;
    WAITCOUNTER wait;  // frames of the hiding so far
};
HeroineState gGirl{};

void DrawButtons(IMAGE* target, int32_t focus)
{
    for (int i = 0; i < kButtonCount; ++i)
        DrawPictureAt(gGirl.normal[i], target, kButtons[i].x, kButtons[i].y);
    if (focus >= 0 && focus < kButtonCount)
        DrawPictureAt(gGirl.focused[focus], target, kButtons[focus].x, kButtons[focus].y);
}

void TickAndDraw(int32_t heroine)
{
    for (SPRITEOBJ* s : gGirl.sprites[heroine]) {
        s->Tick();
        s->Draw(0);
    }
}

void EnterHeroine(STATEMACHINE*)
{
    // A negative choice starts at girl 2. A remembered 3 with the fourth girl locked meets a count
    // of 3 and falls back to 2.
    gGirl.shown = gHeroineChoice < 0 ? 2 : gHeroineChoice;
    gGirl.count = gFourthHeroineUnlocked == 1 ? 4 : 3;
    if (gGirl.shown >= gGirl.count)
        gGirl.shown = gGirl.count - 1;
    gGirl.hiding = -1;
    gGirl.drawnFocus = 0;
    gGirl.guard.Enter(MenuButtonsAtEntry());
    gGirl.background = LoadFrontPicture(kBackground);
    for (int i = 0; i < kButtonCount; ++i) {
        gGirl.normal[i] = LoadFrontPicture(kButtons[i].normal);
        gGirl.focused[i] = LoadFrontPicture(kButtons[i].focused);
    }
    for (int h = 0; h < 4; ++h) {
        // These draw on the back canvas first, where the picture for the fade-in is put together;
        // after the fade their target becomes gCanvas, where the frames are drawn.
        gGirl.sprites[h][0] = MakeFrontSprite(23 + h, gBackCanvas, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST);
        gGirl.sprites[h][1] = MakeFrontSprite(27 + h, gBackCanvas, 377, 158, SPRITE_ONCE | SPRITE_HOLDLAST);
    }
    // The first girl starts well into her animations, while one brought in later by the buttons
    // starts from frame 0.
    gGirl.sprites[gGirl.shown][0]->SetFrame(8);
    gGirl.sprites[gGirl.shown][1]->SetFrame(5);
    for (SPRITEOBJ* s : gGirl.sprites[gGirl.shown])
        s->Tick();
    DrawPictureAt(gGirl.background, gBackCanvas, 0, 0);
    for (SPRITEOBJ* s : gGirl.sprites[gGirl.shown])
        s->Draw(0);
    DrawButtons(gBackCanvas, 0);
    FadeInScreen();
    for (auto& pair : gGirl.sprites)
        for (SPRITEOBJ* s : pair)
            s->SetTarget(gCanvas);
    BUTTON records[kButtonCount];
    for (int i = 0; i < kButtonCount; ++i)
        records[i] = SetupButton(kButtons[i].x, kButtons[i].y, kButtons[i].w, kButtons[i].h);
    gGirl.panel = MakeFrontPanel(kButtonCount, records, kConfirmButton, kNeighbours, kMoveSound);
}

void FrameOfHeroine(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    // Back is tested before the panel is updated, and it leaves gHeroineChoice untouched.
    if (gGirl.guard.Filter(gControllerMgr->GetButtons()) == BUTTON_2) {
        PlaySfx(kBackSound);
        machine->request = SM_GOTO;
        machine->nextId = STATE_CHARACTERSELECT;
        machine->ParamWord() = static_cast<uint32_t>(gSetupMode);
        return;
    }
    BUTTONRESULT result{};
    const int32_t s = gGirl.panel->Update(&result);
    if (s != gGirl.drawnFocus) {
        gGirl.drawnFocus = s;
        // One choose sound serves the whole panel, so it is switched as the focus moves, ready for
        // the next frame's press.
        gGirl.panel->SetChooseSound(s == kConfirmButton ? kConfirmSound : kArrowSound);
    }
    if (result.code == BUTTON_RESULT_CHOSEN) {
        if (s == kNextButton || s == kPreviousButton) {
            for (SPRITEOBJ* sprite : gGirl.sprites[gGirl.shown])
                sprite->SetDirection(0);
            gGirl.hiding = gGirl.shown;
            gGirl.wait.Restart();
            // Previous steps by count - 1 to keep the remainder from going negative: of three
            // girls, from 0 it gives (0 + 2) % 3 = 2, and next from 2 gives 0.
            const int32_t step = s == kNextButton ? 1 : gGirl.count - 1;
            gGirl.shown = (gGirl.shown + step) % gGirl.count;
        } else if (s == kConfirmButton) {
            // Taken from shown, so confirming during a hiding picks the girl about to come in.
            gHeroineChoice = gGirl.shown;
            machine->request = SM_GOTO;
            machine->nextId = STATE_MAPSELECT;
            return;
        }
    }
    DrawPictureAt(gGirl.background, gCanvas, 0, 0);
    if (gGirl.hiding < 0) {
        TickAndDraw(gGirl.shown);
    } else if (gGirl.sprites[gGirl.hiding][0]->GetFrame() > 0 && !gGirl.wait.GivesUp()) {
        // Played backwards, a sequence without frames stands before frame 0.
        TickAndDraw(gGirl.hiding);
    } else {
        // Both girls are wound back to play forwards: the new one to come in, the old one to be
        // ready for her next turn. Neither is drawn in this frame; the new girl appears from the
        // next.
        for (int32_t h : {gGirl.hiding, gGirl.shown})
            for (SPRITEOBJ* sprite : gGirl.sprites[h]) {
                sprite->SetFrame(0);
                sprite->SetDirection(1);
            }
        gGirl.hiding = -1;
    }
    DrawButtons(gCanvas, s);
    UpdateImageCopy(gCanvas);
}

void LeaveHeroine(STATEMACHINE*)
{
    if (gGirl.panel != nullptr)
        gGirl.panel->Delete(1);
    gGirl.panel = nullptr;
    FadeOutScreen();
    for (auto& pair : gGirl.sprites)
        for (SPRITEOBJ*& s : pair)
            DestroyFrontSprite(s);
    FreeFrontPicture(gGirl.background);
    for (int i = 0; i < kButtonCount; ++i) {
        FreeFrontPicture(gGirl.normal[i]);
        FreeFrontPicture(gGirl.focused[i]);
    }
}

} // namespace

// From the press on this is the coming girl, even while the old one is still being drawn.
int32_t GetHeroineShown()
{
    return gGirl.shown;
}

bool IsHeroineHiding()
{
    return gGirl.hiding >= 0;
}

int32_t GetHeroineCount()
{
    return gGirl.count;
}

uint32_t RunHeroineSelectState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterHeroine, FrameOfHeroine, nullptr, LeaveHeroine});
}
