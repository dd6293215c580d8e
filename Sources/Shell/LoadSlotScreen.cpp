// The title's load screen: the six save slots with their names, saved
// dates and file times, and the heroine of the marked slot's game coming
// in. Any seat's device moves the mark (gControllerMgr); button 1 on a slot
// holding a game loads it once the opening has played backwards, button 2
// goes back to the title. A slot that would be refused is named with its
// reason and the choosing goes on; a load that still fails goes to the
// title.
#include <string>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/Buttons.h"
#include "Panels/ModalStep.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/LoadSlotScreen.h"
#include "Shell/SaveGame.h"
#include "Shell/SaveSlots.h"
#include "Shell/Screens.h"

namespace {

constexpr uint32_t kBackground = 114;
// Picture numbers by slot. The automatic save, slot 5, has the lowest number in each of the three
// tables, so a label cannot be worked out as the first number plus the slot.
constexpr uint32_t kNormalLabels[kLoadSlots] = {124, 125, 126, 127, 128, 123};
constexpr uint32_t kHighlightedLabels[kLoadSlots] = {118, 119, 120, 121, 122, 117};
constexpr uint32_t kShadowLabels[kLoadSlots] = {130, 131, 132, 133, 134, 129};
constexpr int32_t kOpeningSequence = 31;
// Heroine h plays sequence 32 + h, so 32 to 35.
constexpr int32_t kHeroineSequences = 32;
constexpr int32_t kHeroineX = 39;
constexpr int32_t kHeroineY = 114;
// The opening reports an event on this frame once it stands open.
constexpr int32_t kOpenFrame = 6;
// A heroine going plays backwards from this frame.
constexpr int32_t kHeroineLastFrame = 5;
constexpr int kHeroines = 4;
constexpr int32_t kNoHeroine = -1;
// Equal to the value for a slot without a heroine, so Choose can copy such a slot's entry straight
// into backwards. It must stay negative and differ from kNoHeroine, or DrawChoosing would take it
// for a sprite index or for no change at all.
constexpr int32_t kStartAtOnce = kNoSavedHeroine;
constexpr int32_t kChooseSound = 122;
constexpr int32_t kMoveSound = 121;
constexpr int32_t kBackSound = 82;
constexpr int kNameFont = 2;
// Two columns of three: even slots on the left, odd ones on the right.
constexpr int32_t kLabelX[kLoadSlots] = {272, 416, 272, 416, 272, 416};
constexpr int32_t kLabelY[kLoadSlots] = {72, 72, 182, 182, 289, 289};
// Following the label places, each row names the slot above, the slot below and twice the one
// beside, wrapping within the column: slot 0 has 4 above, 2 below and 1 beside.
constexpr BUTTONNEIGHBOURS kNeighbours[kLoadSlots] = {{4, 2, 1, 1}, {5, 3, 0, 0}, {0, 4, 3, 3},
                                                      {1, 5, 2, 2}, {2, 0, 5, 5}, {3, 1, 4, 4}};
constexpr const char* kSlotNames[kLoadSlots] = {"SAVE A", "SAVE B", "SAVE C", "SAVE D", "SAVE E", "SAVE AUTO"};

// The phase runs from the opening to the choosing and then to the loading or the title, with no
// way back to the choosing. The pictures and sprites live from EnterLoadScreen to LeaveLoadScreen.
struct LOADSCREEN {
    IMAGE* background = nullptr;
    IMAGE* normal[kLoadSlots] = {};
    IMAGE* highlighted[kLoadSlots] = {};
    IMAGE* shadow[kLoadSlots] = {};
    SPRITEOBJ* opening = nullptr;
    SPRITEOBJ* heroines[kHeroines] = {};
    // 1 for a file found, even one without a whole header: such a slot can be chosen and is left
    // to CheckSaveSlot.
    int32_t occupied[kLoadSlots] = {};
    int32_t heroine[kLoadSlots] = {};
    int32_t marked = 0;
    int32_t phase = LOADSCREEN_OPENING;
    // From 0 up the heroine going, kStartAtOnce when the new one can come in without waiting,
    // kNoHeroine when no change is under way.
    int32_t backwards = kNoHeroine;
    BUTTONPANELOBJ* panel = nullptr;
    WAITCOUNTER wait;          // the opening, or its playing back
    WAITCOUNTER heroineWait;   // the heroine going
};
LOADSCREEN gLoad;

// Null stands for an empty slot, one without a heroine, or a mark out of range; the helpers below
// accept it, so callers need no test. Slots with the same heroine share one sprite.
SPRITEOBJ* HeroineOf(int32_t slot)
{
    if (slot < 0 || slot >= kLoadSlots || gLoad.occupied[slot] == 0 || gLoad.heroine[slot] < 0)
        return nullptr;
    return gLoad.heroines[gLoad.heroine[slot]];
}

// A sprite played backwards is back: at its first frame, played out, or
// never there.
bool IsBack(SPRITEOBJ* sprite)
{
    return sprite == nullptr || sprite->GetFrameCount() == 0 || sprite->GetFrame() <= 0 || BackAtFirstFrame(sprite);
}

void PlayBackwards(SPRITEOBJ* sprite)
{
    if (sprite == nullptr)
        return;
    // The direction is turned without setting the frame, so the sprite goes back from wherever it
    // stands; events left from the forward run are drained.
    sprite->SetDirection(0);
    while (sprite->HasEvent() != 0)
        sprite->TakeEvent();
}

void StartForward(SPRITEOBJ* sprite)
{
    if (sprite == nullptr)
        return;
    sprite->SetFrame(0);
    sprite->SetDirection(1);
    while (sprite->HasEvent() != 0)
        sprite->TakeEvent();
}

void TickAndDraw(SPRITEOBJ* sprite)
{
    if (sprite == nullptr)
        return;
    sprite->Tick();
    sprite->Draw(0);
}

void WriteLabel(int32_t slot, const SAVESLOTINFO& info)
{
    // The text goes into the label pictures once, at entry, so a frame only has to copy them. The
    // shadow gets none.
    for (IMAGE* label : {gLoad.normal[slot], gLoad.highlighted[slot]}) {
        if (label == nullptr)
            continue;
        // SAVE AUTO has nine characters against six, so it starts further left.
        DrawGlyphsAt(kSlotNames[slot], label, slot == 5 ? 13 : 30, 28, kNameFont);
        if (HasWholeHeader(info)) {
            DrawGlyphsAt(LoadSlotDateText(info).c_str(), label, 25, 48, kNameFont);
            DrawGlyphsAt(LoadSlotTimeText(info).c_str(), label, 36, 64, kNameFont);
        } else if (info.present) {
            // No header, so no date: the menu pages' label, on two lines.
            DrawGlyphsAt("Incorrect", label, 25, 48, kNameFont);
            DrawGlyphsAt("save ver.", label, 25, 64, kNameFont);
        } else {
            DrawGlyphsAt("EMPTY", label, 33, 48, kNameFont);
        }
        UpdateImageCopy(label);
    }
}

void EnterLoadScreen(STATEMACHINE*)
{
    gLoad.marked = 0;
    gLoad.phase = LOADSCREEN_OPENING;
    gLoad.backwards = kNoHeroine;
    gLoad.wait.Restart();
    gLoad.heroineWait.Restart();
    gLoad.background = LoadFrontPicture(kBackground);
    for (int32_t slot = 0; slot < kLoadSlots; ++slot) {
        gLoad.normal[slot] = LoadFrontPicture(kNormalLabels[slot]);
        gLoad.highlighted[slot] = LoadFrontPicture(kHighlightedLabels[slot]);
        gLoad.shadow[slot] = LoadFrontPicture(kShadowLabels[slot]);
    }
    gLoad.opening = MakeFrontSprite(kOpeningSequence, gCanvas, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST);
    for (int h = 0; h < kHeroines; ++h)
        gLoad.heroines[h] =
            MakeFrontSprite(kHeroineSequences + h, gCanvas, kHeroineX, kHeroineY, SPRITE_ONCE | SPRITE_HOLDLAST);
    // The labels must be loaded by now, since WriteLabel draws into them. Their texts are made
    // here once and stay as they are until the screen is entered again.
    for (int32_t slot = 0; slot < kLoadSlots; ++slot) {
        const SAVESLOTINFO info = ReadSaveSlot(static_cast<uint32_t>(slot));
        gLoad.occupied[slot] = info.present ? 1 : 0;
        gLoad.heroine[slot] = SavedHeroine(info);
        WriteLabel(slot, info);
    }
    DrawPictureAt(gLoad.background, gBackCanvas, 0, 0);
    FadeInScreen();
    BUTTON records[kLoadSlots];
    for (int32_t slot = 0; slot < kLoadSlots; ++slot)
        records[slot] = SetupButton(kLabelX[slot], kLabelY[slot], kLoadLabelWidth, kLoadLabelHeight);
    gLoad.panel = new BUTTONPANELOBJ(kLoadSlots, records, 0, gControllerMgr.get(), gInterjPack, nullptr);
    gLoad.panel->SetNeighbours(kLoadSlots, kNeighbours);
    gLoad.panel->SetChooseSound(kChooseSound);
    gLoad.panel->SetMoveSound(kMoveSound);
}

void DrawLabels()
{
    for (int32_t slot = 0; slot < kLoadSlots; ++slot) {
        // Shadows lie 5 pixels right and down, and are drawn first so that the label covers them.
        DrawPictureAt(gLoad.shadow[slot], gCanvas, kLabelX[slot] + 5, kLabelY[slot] + 5);
        DrawPictureAt(gLoad.normal[slot], gCanvas, kLabelX[slot], kLabelY[slot]);
    }
    const int32_t m = gLoad.marked;
    if (m >= 0 && m < kLoadSlots)
        DrawPictureAt(gLoad.highlighted[m], gCanvas, kLabelX[m], kLabelY[m]);
}

// Both go backwards: the opening and the marked slot's heroine.
void Leave(int32_t phase)
{
    // The same wait served the opening, so it is restarted; a count left over could end the
    // playing back too early.
    gLoad.phase = phase;
    gLoad.wait.Restart();
    PlayBackwards(gLoad.opening);
    PlayBackwards(HeroineOf(gLoad.marked));
}

void Choose()
{
    // Looked at before the panel, so button 2 wins when both buttons come in the same frame.
    if (gControllerMgr != nullptr && (gControllerMgr->GetButtons() & BUTTON_2) != 0) {
        Leave(LOADSCREEN_TOTITLE);
        PlaySfx(kBackSound);
        return;
    }
    const int32_t old = gLoad.marked;
    BUTTONRESULT result{};
    gLoad.marked = gLoad.panel->Update(&result);
    // Keeps the mark usable as an index for the tests below.
    if (gLoad.marked < 0 || gLoad.marked >= kLoadSlots)
        gLoad.marked = old;
    if (result.code == BUTTON_RESULT_CHOSEN && gLoad.occupied[gLoad.marked] != 0) {
        // Checked first: a slot that would be refused is named with its
        // reason (by the check) and the choosing goes on.
        if (CheckSaveSlot(static_cast<uint32_t>(gLoad.marked)) != 0)
            Leave(LOADSCREEN_LOADING);
    }
    // Skipped when the choice above has begun the leaving, as Leave has already turned the marked
    // heroine back.
    if (gLoad.marked != old && gLoad.phase == LOADSCREEN_CHOOSING) {
        // From a slot with heroine 2, backwards becomes 2 and she must go first; from an empty
        // slot the new one starts at once. This holds even when both slots have the same heroine:
        // she goes and comes in again.
        gLoad.backwards = gLoad.occupied[old] != 0 ? gLoad.heroine[old] : kStartAtOnce;
        gLoad.heroineWait.Restart();
        if (gLoad.backwards >= 0) {
            SPRITEOBJ* going = gLoad.heroines[gLoad.backwards];
            // She may not have come in fully; setting the frame makes the going begin at frame 5
            // all the same.
            going->SetFrame(kHeroineLastFrame);
            PlayBackwards(going);
        }
    }
}

void DrawChoosing()
{
    if (gLoad.backwards >= 0) {
        SPRITEOBJ* going = gLoad.heroines[gLoad.backwards];
        TickAndDraw(going);
        if (IsBack(going) || gLoad.heroineWait.GivesUp()) {
            // The new heroine is only set up here; her first drawing is in the next frame, as this
            // one has drawn the old.
            StartForward(HeroineOf(gLoad.marked));
            gLoad.backwards = kNoHeroine;
        }
    } else if (gLoad.backwards == kStartAtOnce) {
        StartForward(HeroineOf(gLoad.marked));
        gLoad.backwards = kNoHeroine;
        TickAndDraw(HeroineOf(gLoad.marked));
    } else {
        TickAndDraw(HeroineOf(gLoad.marked));
    }
}

void LoadMarkedSlot(STATEMACHINE* machine)
{
    const int loaded = LoadGame(static_cast<uint32_t>(gLoad.marked));
    // The load made a new controller manager (or may have): the panel's
    // was the old one.
    gLoad.panel->SetController(nullptr);
    machine->request = SM_GOTO;
    if (loaded == 0) {
        machine->nextId = STATE_TITLE;
        return;
    }
    FillImage(gCanvas, 0);
    FillImage(gBackCanvas, 0);
    UpdateImageCopy(gCanvas);
    UpdateImageCopy(gBackCanvas);
    machine->nextId = STATE_BOARD;
}

void FrameOfLoadScreen(STATEMACHINE* machine)
{
    machine->request = 0;
    switch (gLoad.phase) {
    case LOADSCREEN_OPENING: {
        DrawPictureAt(gLoad.background, gCanvas, 0, 0);
        SPRITEOBJ* opening = gLoad.opening;
        TickAndDraw(opening);
        // A missing opening, or one that never reports its open frame,
        // lets the choosing begin all the same.
        const bool open = opening == nullptr || opening->GetFrameCount() == 0 ||
                          (opening->HasEvent() != 0 && opening->GetFrame() == kOpenFrame) || gLoad.wait.GivesUp();
        if (open) {
            // Taken so that the event does not stay pending on the sprite while the choosing goes
            // on.
            if (opening != nullptr && opening->HasEvent() != 0)
                opening->TakeEvent();
            gLoad.phase = LOADSCREEN_CHOOSING;
            StartForward(HeroineOf(gLoad.marked));
        }
        break;
    }
    case LOADSCREEN_CHOOSING:
        if (gControllerMgr != nullptr)
            gControllerMgr->Poll();
        // Comes before the drawing, since it may change the phase: a frame that begins the leaving
        // already leaves out the labels.
        Choose();
        DrawPictureAt(gLoad.background, gCanvas, 0, 0);
        TickAndDraw(gLoad.opening);
        if (gLoad.phase == LOADSCREEN_CHOOSING) {
            DrawChoosing();
            DrawLabels();
        } else {
            TickAndDraw(HeroineOf(gLoad.marked));
        }
        break;
    // Serves both ways out. The opening alone decides when to go; the heroine plays back beside it
    // and is not waited for.
    default: {
        DrawPictureAt(gLoad.background, gCanvas, 0, 0);
        TickAndDraw(gLoad.opening);
        TickAndDraw(HeroineOf(gLoad.marked));
        if (!IsBack(gLoad.opening) && !gLoad.wait.GivesUp())
            break;
        if (gLoad.phase == LOADSCREEN_TOTITLE) {
            machine->request = SM_GOTO;
            machine->nextId = STATE_TITLE;
        } else {
            LoadMarkedSlot(machine);
        }
        break;
    }
    }
    UpdateImageCopy(gCanvas);
}

void LeaveLoadScreen(STATEMACHINE*)
{
    if (gLoad.panel != nullptr)
        gLoad.panel->Delete(1);
    gLoad.panel = nullptr;
    FadeOutScreen();
    FreeFrontPicture(gLoad.background);
    for (int32_t slot = 0; slot < kLoadSlots; ++slot) {
        FreeFrontPicture(gLoad.normal[slot]);
        FreeFrontPicture(gLoad.highlighted[slot]);
        FreeFrontPicture(gLoad.shadow[slot]);
    }
    DestroyFrontSprite(gLoad.opening);
    for (SPRITEOBJ*& s : gLoad.heroines)
        DestroyFrontSprite(s);
}

} // namespace

int32_t GetLoadScreenPhase()
{
    return gLoad.phase;
}

int32_t GetLoadScreenMark()
{
    return gLoad.marked;
}

int32_t GetLoadScreenHeroine(int32_t slot)
{
    // Outside 0..5 the answer is the same as for a slot without a heroine.
    return slot >= 0 && slot < kLoadSlots ? gLoad.heroine[slot] : kStartAtOnce;
}

int32_t GetLoadScreenBackwards()
{
    return gLoad.backwards;
}

uint32_t RunLoadSlotState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterLoadScreen, FrameOfLoadScreen, nullptr, LeaveLoadScreen});
}
