// The title menu: six items on two moving bands, three character
// animations taking turns, and the quit question as an overlay.
#include "Shell/TitleScreen.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GameSupport/CdAudio.h"
#include "GameSupport/CheatInput.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/GameValues.h"
#include "Shell/SoakReport.h"
#include "Shell/ProgressFile.h"
#include "Shell/SaveFormat.h"
#include "Shell/Screens.h"
#include "Shell/SetupRecords.h"

TITLESTATE gTitle{};

namespace {

constexpr int32_t kMoveSound = 119;
constexpr int32_t kChooseSound = 120;
constexpr int32_t kTitleTrack = 23;
constexpr int32_t kVersionFont = 2;

// Made in EnterTitle and freed in FreeTitleObjects. They stay alive under the quit question,
// because that overlay is entered without the leave phase.
struct TitleObjects {
    SPRITEOBJ* characters[3];
    SPRITEOBJ* bands[2];
    SPRITEOBJ* labels[kTitleItems];
    IMAGE* frame;      // 241, over everything
    IMAGE* stand;      // 242, under the bands
    IMAGE* highlight;  // 243, additive, marks the selected item
    IMAGE* snapshot;
};
TitleObjects gObjects{};

void PlaceBands(const int32_t one, const int32_t two)
{
    gObjects.bands[0]->SetPos(one, kBandY);
    gObjects.bands[1]->SetPos(two, kBandY);
}

// The character animation: a new one when the last has ended.
void KeepCharacterGoing()
{
    SPRITEOBJ* c = gObjects.characters[gTitle.character];
    // The sprites play once and hold their last picture, so without this the character would
    // freeze. The ended one is rewound for its next turn; the draw covers all three, so the same
    // one may follow itself.
    if (c->TakeEvent() == SPRITE_EVENT_END) {
        c->SetFrame(0);
        gTitle.character = RandomBelow(3);
    }
}

// What changed on the canvas, and on the frame's picture, since the frame
// was last drawn over the canvas.
SURFACECHANGES gTitleCanvasChanges;
SURFACECHANGES gTitleFrameChanges;

// The frame over the canvas. A keyed picture drawn again over itself
// changes no pixel, so once it was drawn whole it is drawn only where the
// canvas changed since (the character, the stand and the label).
void DrawFrameOver(IMAGE* target)
{
    IMAGE* frame = gObjects.frame;
    if (frame == nullptr)
        return;
    // The clip is narrowed to each changed rectangle below and must be put back before returning,
    // as other drawing uses the same target.
    const CLIPAREA saved = target->clip;
    const bool wholeClip = saved.x == 0 && saved.y == 0 && saved.width == target->width &&
                           saved.height == target->height;
    const bool keyed = frame->kind == IMAGE_KEYED || frame->kind == IMAGE_RLE || frame->kind == IMAGE_OPAQUE;
    // Drawing only the changed parts is right only if the frame already lies whole on this target
    // and its own picture has not changed since. If any of these conditions fails, the whole frame
    // is drawn.
    if (!wholeClip || !keyed || !gTitleCanvasChanges.Watches(target) || gTitleCanvasChanges.Whole() ||
        !gTitleFrameChanges.Watches(frame) || gTitleFrameChanges.Whole() || !gTitleFrameChanges.Rects().empty()) {
        DrawPictureAt(frame, target, 0, 0);
        // Only an unclipped draw leaves the entire frame on the target. After a clipped one the
        // watch is not started anew, since parts of the frame may still be missing.
        if (wholeClip) {
            gTitleCanvasChanges.Watch(target);
            gTitleFrameChanges.Watch(frame);
        }
        return;
    }
    // Copied because the draws below change the watched canvas and could alter the list while it
    // is being walked.
    const std::vector<SURFACECHANGES::RECT> rects = gTitleCanvasChanges.Rects();
    for (const SURFACECHANGES::RECT& r : rects) {
        const int32_t left = std::max<int32_t>(r.left, 0), top = std::max<int32_t>(r.top, 0);
        const int32_t right = std::min<int32_t>(r.right, target->width);
        const int32_t bottom = std::min<int32_t>(r.bottom, target->height);
        // Rectangles wholly off the target are dropped; a negative width or height would turn into
        // a huge one in the unsigned clip fields.
        if (right <= left || bottom <= top)
            continue;
        target->clip = CLIPAREA{static_cast<int16_t>(left), static_cast<int16_t>(top),
                                static_cast<uint16_t>(right - left), static_cast<uint16_t>(bottom - top)};
        DrawPictureAt(frame, target, 0, 0);
    }
    target->clip = saved;
    // Forgets the changes just covered as well as those made by the draws above, or the next frame
    // would repeat them.
    gTitleCanvasChanges.Clear();
}

// The canvas's layers under the display list: the character, the stand,
// the label and the frame.
void DrawTitleLayers(SPRITEOBJ* label, IMAGE* target)
{
    // Order matters: the stand covers the character, the label lies over the stand and the frame
    // comes last. The frame is drawn after the others have changed the canvas, so that
    // DrawFrameOver sees their rectangles.
    SPRITEOBJ* c = gObjects.characters[gTitle.character];
    c->SetTarget(target);
    c->Draw(0);
    DrawPictureAt(gObjects.stand, target, 265, 404);
    label->SetTarget(target);
    label->Draw(0);
    DrawFrameOver(target);
}

void RunScroll()
{
    // The distance only selects the list of offsets. From item 0 to item 1 it is 109, so band one
    // runs from 275 by up to 106 to 169 and is then set to the table's 165.
    const int32_t distance = gTitle.selected == 0 || gTitle.selected == kTitleItems - 1 ? 111 : 109;
    SPRITEOBJ* old = gObjects.labels[gTitle.previous];
    // The label being left runs in direction 0 from frame 5 while the bands move; its direction is
    // set back to 1 after the loop, ready for its next selection.
    old->SetDirection(0);
    old->SetFrame(5);
    // The highlight marks a resting item, so it is off the display list while the bands move and
    // is added again after the loop.
    gScreen->RemoveObject(gObjects.highlight);
    int32_t oneX = 0, twoX = 0, y = 0;
    gObjects.bands[0]->GetPos(&oneX, &y);
    gObjects.bands[1]->GetPos(&twoX, &y);
    int32_t offsets[14];
    const int n = TitleScrollOffsets(distance, offsets);
    const int32_t sign = gTitle.scrollDirection == 1 ? 1 : -1;
    // The whole scroll runs here, 13 or 14 presented frames in a row, and no input is polled until
    // it is over.
    for (int i = 0; i < n; ++i) {
        PlaceBands(oneX - sign * offsets[i], twoX - sign * offsets[i]);
        KeepCharacterGoing();
        gObjects.characters[gTitle.character]->Tick();
        gObjects.bands[0]->Tick();
        gObjects.bands[1]->Tick();
        old->Tick();
        DrawTitleLayers(old, gCanvas);
        PresentScreen();
    }
    gScreen->AddObject(-1, gObjects.highlight, 0);
    // Covers the last few pixels and lets the bands trade places. Going right from item 5 to item
    // 0, band two travels from 383 to 274, then band one takes over at 275; both are the same
    // sprite, so the exchange does not show.
    PlaceBands(kBandOneX[gTitle.selected], kBandTwoX[gTitle.selected]);
    old->SetDirection(1);
    gObjects.labels[gTitle.selected]->SetDirection(1);
    // Marks the scroll as done; otherwise FrameOfTitle would start it again on the next frame.
    gTitle.scrollDirection = -1;
    UpdateImageCopy(gCanvas);
}

// Carries out the selected item; true when the frame ends there.
bool CarryOutItem(STATEMACHINE* machine)
{
    const int32_t item = gTitle.selected;
    // The table has clips for items 0 to 4 only. The cheat flag replaces the current character's
    // voice with voice 3.
    if (item < 5) {
        const int32_t voice = (gCheatFlags & CHEAT_TITLE) != 0 ? 3 : gTitle.character;
        PlayVoice(voice, 1, static_cast<int32_t>(kTitleVoiceClips[item]));
    }
    switch (item) {
    case 0:
    case 1:
        ResetSetupRecords(-1);
        gHeroineChoice = -1;
        gMapChoice = -1;
        gSetupRecords[0].controllerCode = SETUP_MOUSE;
        // Item 1 gives every seat its own controller code, seat number plus one, and so overwrites
        // the mouse just set for seat 0. For item 0 only seat 0 has a code set here.
        if (item == 1)
            for (int seat = 0; seat < kSetupSeats; ++seat)
                gSetupRecords[seat].controllerCode = seat + 1;
        // Tells the character selection which of the two items led to it.
        machine->ParamWord() = static_cast<uint32_t>(item);
        machine->request = SM_GOTO;
        machine->nextId = STATE_CHARACTERSELECT;
        return true;
    case 2:
    case 3:
    case 4: {
        static constexpr uint32_t kTargets[3] = {STATE_LOADSLOTS, STATE_ALBUM, STATE_SLIDESHOW};
        machine->request = SM_GOTO;
        machine->nextId = kTargets[item - 2];
        return true;
    }
    default:
        // Keeps the canvas for ResumeTitle to put back after the question. SM_NOLEAVE skips
        // LeaveTitle, so sprites, pictures and display list entries stay in place.
        DrawWholeImage(gObjects.snapshot, gCanvas);
        machine->request = SM_GOTO | SM_NOLEAVE;
        machine->nextId = STATE_QUITCONFIRM;
        return false;
    }
}

void EnterTitle(STATEMACHINE*)
{
    gGeneralFlags |= GF_VOICE;
    ReadProgressForTitle();
    SoakReportAtTitle();
    // The selection starts on item 2, which leads to the load slots, when a save exists and on
    // item 0 otherwise. The -1 means that no scroll is waiting.
    gTitle = TITLESTATE{AnySaveFileExists() ? 2 : 0, 0, -1, 0, 0, 0, 0};
    // Buttons already down on entry count as seen, so a press carried over from the screen before
    // does not choose an item.
    gTitle.lastButtons = MenuButtonsAtEntry();
    gObjects.snapshot = CreateImage(640, 480, 0x7FFF);
    for (int i = 0; i < 3; ++i)
        gObjects.characters[i] = MakeFrontSprite(7 + i, gBackCanvas, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST);
    for (SPRITEOBJ*& band : gObjects.bands)
        band = MakeFrontSprite(6, gBackCanvas, 0, kBandY, SPRITE_LOOP);
    for (int i = 0; i < kTitleItems; ++i) {
        gObjects.labels[i] = MakeFrontSprite(i, gBackCanvas, 223, 259, SPRITE_ONCE | SPRITE_HOLDLAST);
        gObjects.labels[i]->SetFrame(5);
    }
    if (gTitle.selected == 0)
        PlaceBands(274, -382);
    else
        PlaceBands(56, -600);

    // The first picture is composed on gBackCanvas, back to front, before FadeInScreen brings it
    // up. Afterwards characters and labels are pointed at gCanvas for the running frames.
    gTitle.character = RandomBelow(3);
    SPRITEOBJ* c = gObjects.characters[gTitle.character];
    c->Tick();
    gObjects.bands[0]->Tick();
    gObjects.bands[1]->Tick();
    c->Draw(0);
    gObjects.stand = LoadFrontPicture(242);
    DrawPictureAt(gObjects.stand, gBackCanvas, 265, 404);
    gObjects.bands[0]->Draw(0);
    gObjects.bands[1]->Draw(0);
    gObjects.labels[gTitle.selected]->Draw(0);

    gObjects.frame = LoadFrontPicture(241);
    if (gObjects.frame != nullptr) {
        // The text is drawn into the frame picture itself, so it appears wherever the frame is
        // drawn and needs no drawing of its own.
        BLITRECT at{0, 0, 490, 454, 150, 20};
        DrawGlyphText("VERSION 1.0", gObjects.frame, &at, gFontsPack, kVersionFont);
        UpdateImageCopy(gObjects.frame);
    }
    DrawPictureAt(gObjects.frame, gBackCanvas, 0, 0);
    FadeInScreen();

    for (SPRITEOBJ* s : gObjects.characters)
        s->SetTarget(gCanvas);
    for (SPRITEOBJ* s : gObjects.labels)
        s->SetTarget(gCanvas);
    c = gObjects.characters[gTitle.character];
    c->Tick();
    DrawTitleLayers(gObjects.labels[gTitle.selected], gCanvas);

    gObjects.highlight = LoadFrontPicture(243 | kKeepAsLoaded);
    if (gObjects.highlight != nullptr) {
        gObjects.highlight->x = 248;
        gObjects.highlight->y = 397;
        gObjects.highlight->effect = EFFECT_ADD;
        gScreen->AddObject(-1, gObjects.highlight, 0);
    }
    for (SPRITEOBJ* band : gObjects.bands) {
        // From here the bands are shown through the display list instead of a canvas; LeaveTitle
        // gives them gCanvas for one last draw.
        band->SetTarget(nullptr);
        gScreen->AddObject(-1, band, SLOT_SPRITE | SLOT_TICK_FIRST);
    }
    if (gObjects.frame != nullptr)
        gScreen->AddObject(-1, gObjects.frame, 0);
    PlayMusic(kTitleTrack, 2);
}

void FrameOfTitle(STATEMACHINE* machine)
{
    machine->request = 0;
    // Set by ResumeTitle from the quit question; zero means that the title goes on.
    if (gTitle.quitAnswer != 0) {
        // Yes ends the program at once, without another frame of the title.
        machine->ParamWord() = START_PARAM_QUIT;
        machine->request = SM_GOTO;
        machine->nextId = STATE_START;
        StopMusic();
        return;
    }
    // From entry, 510 idle frames count up and the next one requests the logo. Input sets the
    // count to 3, so a later wait is three frames shorter. The frame that makes the request is
    // still drawn.
    if (gTitle.idleFrames >= kTitleIdleFrames) {
        machine->request = SM_GOTO;
        machine->nextId = STATE_LOGO;
        StopMusic();
    } else {
        ++gTitle.idleFrames;
    }
    KeepCharacterGoing();
    gObjects.characters[gTitle.character]->Tick();
    gObjects.bands[0]->Tick();
    gObjects.bands[1]->Tick();
    SPRITEOBJ* label = gObjects.labels[gTitle.selected];
    label->Tick();
    DrawTitleLayers(label, gCanvas);

    gControllerMgr->Poll();
    // Without the mask an absent pad would read as input and keep resetting the idle count.
    const uint32_t directions = gControllerMgr->GetDirections() & ~PAD_ABSENT;
    const uint32_t buttons = gControllerMgr->GetButtons();
    if (directions != 0 || buttons != 0) {
        gTitle.idleFrames = 3;
        // Only a change to exactly BUTTON_1 chooses: a button held down or pressed along with
        // another does nothing.
        if (buttons != gTitle.lastButtons && buttons == BUTTON_1) {
            PlaySfx(kChooseSound);
            if (CarryOutItem(machine))
                return;
        } else if (directions == PAD_LEFT || directions == PAD_RIGHT) {
            // Directions are not compared with the last frame, so holding one moves on by an item
            // after each scroll.
            PlaySfx(kMoveSound);
            gTitle.previous = gTitle.selected;
            // Left adds 5 instead of subtracting 1, which keeps the remainder from going negative:
            // from item 0, (0 + 5) % 6 gives 5.
            const int32_t step = directions == PAD_LEFT ? kTitleItems - 1 : 1;
            gTitle.selected = (gTitle.selected + step) % kTitleItems;
            gTitle.scrollDirection = directions == PAD_LEFT ? 0 : 1;
        }
    }
    gTitle.lastButtons = buttons;
    if (gTitle.scrollDirection != -1)
        RunScroll();
}

void FreeTitleObjects()
{
    for (SPRITEOBJ*& s : gObjects.characters)
        DestroyFrontSprite(s);
    for (SPRITEOBJ*& s : gObjects.bands)
        DestroyFrontSprite(s);
    for (SPRITEOBJ*& s : gObjects.labels)
        DestroyFrontSprite(s);
    FreeFrontPicture(gObjects.frame);
    FreeFrontPicture(gObjects.stand);
    FreeFrontPicture(gObjects.highlight);
    FreeFrontPicture(gObjects.snapshot);
}

void LeaveTitle(STATEMACHINE*)
{
    // Everything leaves the display list before it is freed, or the list would keep dangling
    // pointers. Bands and frame are drawn into gCanvas on the way, so they remain in the picture
    // that fades out.
    gScreen->RemoveObject(gObjects.highlight);
    for (SPRITEOBJ* band : gObjects.bands) {
        gScreen->RemoveObject(band);
        band->SetTarget(gCanvas);
        band->Draw(0);
    }
    if (gObjects.frame != nullptr) {
        gScreen->RemoveObject(gObjects.frame);
        DrawPictureAt(gObjects.frame, gCanvas, 0, 0);
    }
    FadeOutScreen();
    FreeTitleObjects();
}

void ResumeTitle(STATEMACHINE* machine)
{
    // Wipes the question off the canvas. The answer arrives in the parameter word and is acted on
    // by the next FrameOfTitle.
    DrawWholeImage(gCanvas, gObjects.snapshot);
    gTitle.quitAnswer = machine->ParamWord();
    gTitle.lastButtons = MenuButtonsAtEntry();
}

} // namespace

bool AnySaveFileExists()
{
    // Slots 0 to 5 are tried in turn by opening their files; the contents are not checked.
    for (uint32_t slot = 0; slot <= 5; ++slot)
        if (gPlatform->GetFiles().OpenUser(SaveFileName(slot)) != nullptr)
            return true;
    return false;
}

int TitleScrollOffsets(int32_t distance, int32_t out[14])
{
    int n = 0;
    // Gives the twelve values 1, 10, 19 and so on to 100. One or two closing values follow, so the
    // caller's array needs room for 14.
    for (int32_t v = 1; v <= 100; v += 9)
        out[n++] = v;
    if (distance == 111) {
        out[n++] = 109;
    } else {
        out[n++] = 102;
        out[n++] = 106;
    }
    return n;
}

void GetTitleBandPositions(int32_t* one, int32_t* two)
{
    int32_t y = 0;
    gObjects.bands[0]->GetPos(one, &y);
    gObjects.bands[1]->GetPos(two, &y);
}

void ReleaseTitle()
{
    // Frees the title without fades or drawing. The entries come off the display list first, for
    // the same reason as in LeaveTitle.
    if (gScreen != nullptr) {
        gScreen->RemoveObject(gObjects.highlight);
        for (SPRITEOBJ* band : gObjects.bands)
            gScreen->RemoveObject(band);
        gScreen->RemoveObject(gObjects.frame);
    }
    FreeTitleObjects();
}

uint32_t RunTitleState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterTitle, FrameOfTitle, ResumeTitle, LeaveTitle});
}
