/*
 * Runs a menu as a small state machine, one state handled in each call of Process. Open builds the
 * pictures, sliders and slot labels and starts in MENU_DRAW, which paints the preview of the
 * current entry and passes to MENU_MAIN, where the cursor moves. Choosing save, load or options
 * goes through an opening state that builds the page, then a running state that repeats until
 * button 2 leads back to MENU_DRAW. Process reads the controller into members first, and LeavePage
 * depends on them. FreeAll is the common release for the destructor, Close and a repeated Open.
 */
#include "Panels/SystemMenu.h"

#include <cmath>
#include <string>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "Panels/CalendarPanel.h"
#include "Panels/PackText.h"
#include "Panels/PanelPictures.h"
#include "Panels/Slider.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"

namespace {

constexpr uint32_t kCursorBarPicture = 272;
constexpr int16_t kCursorBarEffect = 129;
constexpr uint32_t kRowBarPicture = 368;
constexpr uint32_t kTrackPicture = 261;
constexpr uint32_t kKnobPicture = 262;
constexpr uint32_t kPageFramePicture = 366;
constexpr uint32_t kSlotMarkerPicture = 338;
constexpr int32_t kPageFrameX = 120;
constexpr int32_t kPageFrameY = 85;
constexpr int32_t kLabelX = 150;
constexpr int32_t kTrackX = 255;
constexpr int32_t kSliderKnobX = 10;
constexpr uint32_t kLabelInk = 0x7BDE;
constexpr uint32_t kLabelShadow = 0x80000000;
constexpr int32_t kQuitLine = 86;

constexpr int32_t kMoveSound = 6;
constexpr int32_t kChooseSound = 4;
constexpr int32_t kBackSound = 56;

// Any slider but the CD one is taken for the wave line, so a third slider would need a case of its
// own.
Platform::AudioLine LineOf(uint32_t slider)
{
    return slider == kCdSlider ? Platform::AudioLine::Cd : Platform::AudioLine::Wave;
}

// Clears the caller's pointer as well, so that FreeAll can run again, as it does in the destructor
// after Close, without freeing a picture twice.
void Free(IMAGE*& picture)
{
    FreeImage(picture);
    picture = nullptr;
}

} // namespace

SYSTEMMENUPANELOBJ::~SYSTEMMENUPANELOBJ()
{
    FreeAll();
}

// A page that has not been built is null and is passed over. Clearing the pointer afterwards makes
// GetPage report it as not built.
void SYSTEMMENUPANELOBJ::DeletePage(int page)
{
    if (pages[page] == nullptr)
        return;
    pages[page]->Delete(1);
    pages[page] = nullptr;
}

// Whatever Open or a page stores in these members has to be released here, or the next Open
// overwrites the pointer and loses it. The base's picture and opening sprite are not handled here.
void SYSTEMMENUPANELOBJ::FreeAll()
{
    for (int page = 0; page < 3; ++page)
        DeletePage(page);
    for (SLIDEROBJ*& slider : sliders) {
        if (slider != nullptr)
            slider->Delete(1);
        slider = nullptr;
    }
    for (uint32_t slot = 0; slot < kMenuSlots; ++slot) {
        Free(labels.loadLabels[slot]);
        Free(labels.saveLabels[slot]);
        Free(labels.normalLabels[slot]);
    }
    Free(labels.slotList);
    Free(labels.slotListWork);
    for (auto& pictures : toggles)
        for (IMAGE*& p : pictures)
            Free(p);
    for (IMAGE** p : {&rowBar, &track, &knob, &pageFrame, &slotMarker, &cleanPicture})
        Free(*p);
    // Open gave the bar to the screen, so it is taken off before it is freed; otherwise the screen
    // would be left with a pointer to freed memory.
    if (cursorBar != nullptr && gScreen != nullptr)
        gScreen->RemoveObject(cursorBar);
    Free(cursorBar);
}

int SYSTEMMENUPANELOBJ::Open(PLAYEROBJ* player)
{
    // Opened again: what the last opening made goes first.
    Release();
    FreeAll();
    PANELOBJ::Open(player);

    picture = TransparentPicture(640, 480, IMAGE_KEYED);
    // Opaque, so that putting it down clears what was drawn last.
    cleanPicture = TransparentPicture(640, 480, IMAGE_OPAQUE);
    MovePicture(picture, 0, kPanelWaitingY);
    if (gScreen != nullptr && picture != nullptr)
        gScreen->AddObject(kSystemMenuPictureSlot, picture, SLOT_SHOWN);

    // No player, or an index of 4 or more, takes the opening of seat 0. Seat 2 gives sequence 13 +
    // 2 = 15.
    const uint32_t seat = player != nullptr && player->GetIndex() < 4 ? player->GetIndex() : 0;
    auto* opening = new SPRITEOBJ(gInterfacePack, gSprite1Pack, kSystemMenuOpening + static_cast<int32_t>(seat),
                                  nullptr, 0);
    opening->SetPos(0, 0);
    opening->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    sprites[0] = opening;
    if (gScreen != nullptr)
        gScreen->AddObject(kSystemMenuOpeningSlot, opening, SLOT_SPRITE);

    // Makes the first Process paint the menu; input is acted on from the next call.
    menuState = MENU_DRAW;
    menuCursor = 0;
    loadCursor = 0;
    saveCursor = 0;
    lastSelected = 0;
    cursorBar = LoadImage(gSprite2Pack, kCursorBarPicture | kKeepAsLoaded);
    if (cursorBar != nullptr) {
        cursorBar->effect = kCursorBarEffect;
        MovePicture(cursorBar, kMenuCursorX, kMenuCursorY[0]);
        if (gScreen != nullptr) {
            gScreen->AddObject(kSystemMenuCursorSlot, cursorBar, SLOT_SHOWN);
            // Stays hidden until DrawMainMenu has moved it to the current entry.
            gScreen->ShowObject(cursorBar, 0);
        }
    }
    for (uint32_t t = 0; t < kToggles; ++t)
        for (int i = 0; i < 4; ++i)
            toggles[t][i] = LoadImage(gSprite2Pack, kTogglePictures[t][i]);
    rowBar = LoadImage(gSprite2Pack, kRowBarPicture);
    // This track and knob are what DrawOptions paints in the preview; the sliders below are given
    // picture numbers instead.
    track = LoadImage(gSprite2Pack, kTrackPicture);
    knob = LoadImage(gSprite2Pack, kKnobPicture);
    pageFrame = LoadImage(gSprite2Pack, kPageFramePicture);
    slotMarker = LoadImage(gSprite2Pack, kSlotMarkerPicture);

    // The line levels as sliders: value = level x 92 in steps of 4; 0 for
    // a line that is not there.
    for (uint32_t id = 0; id < 2; ++id) {
        float level = 0.0f;
        // With no platform the call is skipped, the line counts as not found and its slider starts
        // at 0.
        lineFound[id] = gPlatform != nullptr && gPlatform->GetAudio().LineLevel(LineOf(id), level);
        // Rounds to the nearest unit, then clears the two low bits to get a multiple of 4: level
        // 0.5 gives 46 and then 44, while 1.0 gives 92, which already is one.
        const uint32_t value =
            lineFound[id] ? static_cast<uint32_t>(std::lround(level * static_cast<float>(kVolumeMaximum))) & ~3u : 0;
        sliders[id] = new SLIDEROBJ(id, gSprite2Pack, kTrackPicture, kTrackPicture, kKnobPicture, kSliderKnobX,
                                    kVolumeMaximum, value, kVolumeStep);
    }
    BuildSaveSlotLabels(this);
    if (picture != nullptr)
        UpdateImageCopy(picture);
    if (cleanPicture != nullptr)
        UpdateImageCopy(cleanPicture);
    return 1;
}

int SYSTEMMENUPANELOBJ::Close()
{
    FreeAll();
    return PANELOBJ::Close();
}

void SYSTEMMENUPANELOBJ::ShowCursorBar(bool shown)
{
    if (cursorBar != nullptr && gScreen != nullptr)
        gScreen->ShowObject(cursorBar, shown ? 1 : 0);
}

// Shows beside the cursor what the entry would open: the save slots for entries 0 and 1, the
// options for 2. Entry 3, quit, has no preview, so the cleaned picture stays empty.
void SYSTEMMENUPANELOBJ::DrawMainMenu()
{
    if (picture == nullptr)
        return;
    if (cleanPicture != nullptr)
        DrawWholeImage(picture, cleanPicture);
    if (cursorBar != nullptr) {
        MovePicture(cursorBar, kMenuCursorX, kMenuCursorY[menuCursor % kMenuEntries]);
        ShowCursorBar(true);
    }
    if (menuCursor <= 1)
        RefreshSaveSlotLabels(this);
    else if (menuCursor == 2)
        DrawOptions(false);
    UpdateImageCopy(picture);
}

// Finds out which of the two choices is in force, then draws that one lit and the other unlit.
// With voice on, toggle 2 draws picture 266 at x 275 and 263 at x 315; with voice off, 265 and
// 264.
void SYSTEMMENUPANELOBJ::DrawToggle(uint32_t toggle, IMAGE* target)
{
    bool left = false;
    switch (toggle) {
    case 0: left = (gGeneralFlags & GF_NORMALSPEED) != 0; break;
    // Any text speed other than -1 counts as the left choice, as does any time limit other than 0
    // below.
    case 1: left = gTextSpeed != -1; break;
    case 2: left = (gGeneralFlags & GF_VOICE) != 0; break;
    default: left = gTurnTimeLimit != 0; break;
    }
    const int32_t y = OptionRowY(toggle);
    DrawPictureAt(toggles[toggle][left ? 0 : 1], target, 275, y);
    DrawPictureAt(toggles[toggle][left ? 3 : 2], target, 315, y);
}

void SYSTEMMENUPANELOBJ::DrawOptions(bool pageOpen)
{
    if (picture == nullptr)
        return;
    // Wipes the picture first, so a preview of the slots does not remain around the options.
    if (cleanPicture != nullptr)
        DrawWholeImage(picture, cleanPicture);
    DrawPictureAt(pageFrame, picture, kPageFrameX, kPageFrameY);
    for (uint32_t t = 0; t < kToggles; ++t)
        DrawToggle(t, picture);
    for (const OPTIONROW& row : kOptionRowTable) {
        std::string text;
        ReadPackText(gStringPacks[0], static_cast<int32_t>(row.label), text);
        const BLITRECT box{0, 0, kLabelX, static_cast<int16_t>(row.y), 120, 16};
        DrawTextBox(picture, text.c_str(), &box, kLabelInk, kLabelShadow);
    }
    // Drawn for the preview only; with the page open, tracks and knobs are left out of this
    // picture.
    if (!pageOpen && track != nullptr) {
        for (uint32_t id = 0; id < 2; ++id) {
            // Sliders 0 and 1 belong to option rows 2 and 3, at y 220 and 260, the two rows whose
            // toggle is -1. Reordering the table would break this link.
            const int32_t y = kOptionRowTable[2 + id].y;
            DrawPictureAt(track, picture, kTrackX, y);
            // One unit of value is one pixel: a value of 44 puts the knob 44 pixels right of its
            // place at 0. Half the difference in height centres it on the track.
            if (knob != nullptr && sliders[id] != nullptr)
                DrawPictureAt(knob, picture,
                              kTrackX - 5 + sliders[id]->GetKnobOrigin() + static_cast<int32_t>(sliders[id]->GetValue()),
                              y + (track->height - knob->height) / 2);
        }
    }
    UpdateImageCopy(picture);
}

// A true result tells Process not to run the page in this frame. The page stays built with its
// hint hidden, and MENU_DRAW paints the main menu over it in the next call.
bool SYSTEMMENUPANELOBJ::LeavePage(int page)
{
    if ((newButtons & BUTTON_2) == 0)
        return false;
    PlaySfx(kBackSound);
    if (pages[page] != nullptr)
        pages[page]->HideHint();
    menuState = MENU_DRAW;
    return true;
}

int SYSTEMMENUPANELOBJ::Process()
{
    // Cleared first, so that without a controller the menu sees no input instead of the bits of
    // the frame before.
    heldButtons = newButtons = newDirections = 0;
    if (controller != nullptr) {
        heldButtons = controller->ReadButtons(&newButtons);
        controller->ReadDirections(&newDirections);
    }
    switch (menuState) {
    case MENU_MAIN:
        ShowCursorBar(true);
        // Tests single bits, so up wins when up and down arrive together.
        if ((newDirections & PAD_UP) != 0) {
            PlaySfx(kMoveSound);
            // Adding the number of entries first makes the top wrap to the bottom: from 0, (0 + 4
            // - 1) % 4 is 3.
            menuCursor = (menuCursor + kMenuEntries - 1) % kMenuEntries;
            menuState = MENU_DRAW;
        } else if ((newDirections & PAD_DOWN) != 0) {
            PlaySfx(kMoveSound);
            menuCursor = (menuCursor + 1) % kMenuEntries;
            menuState = MENU_DRAW;
        }
        // Tested before button 1, so pressing both in one frame closes the menu.
        if ((newButtons & BUTTON_2) != 0) {
            PlaySfx(kBackSound);
            ShowCursorBar(false);
            return 1;
        }
        if ((newButtons & BUTTON_1) != 0) {
            PlaySfx(kChooseSound);
            // Follows the cursor order, which is not the order of the state numbers. A move in the
            // same frame has already changed menuCursor, and the state set here replaces
            // MENU_DRAW, so the entry just moved to is the one that opens.
            constexpr int32_t kTargets[kMenuEntries] = {MENU_OPENSAVE, MENU_OPENLOAD, MENU_OPENOPTIONS, MENU_QUIT};
            menuState = kTargets[menuCursor % kMenuEntries];
        }
        return 0;
    case MENU_DRAW:
        DrawMainMenu();
        menuState = MENU_MAIN;
        return 0;
    case MENU_OPENOPTIONS:
        // Building the page takes this call; it first runs in the next one, with the buttons read
        // afresh.
        OpenOptionsPage();
        menuState = MENU_OPTIONS;
        return 0;
    case MENU_OPTIONS:
        if (!LeavePage(kOptionsPage)) {
            // Repeated in each frame the page runs. After LeavePage it is DrawMainMenu that shows
            // the bar again.
            ShowCursorBar(false);
            RunOptionsPage();
        }
        return 0;
    case MENU_OPENSAVE:
        OpenSavePage();
        menuState = MENU_SAVE;
        return 0;
    case MENU_SAVE:
        if (!LeavePage(kSavePage)) {
            ShowCursorBar(false);
            RunSavePage();
        }
        return 0;
    case MENU_OPENLOAD:
        OpenLoadPage();
        menuState = MENU_LOAD;
        return 0;
    case MENU_LOAD:
        if (LeavePage(kLoadPage))
            return 0;
        ShowCursorBar(false);
        // The only page whose result is passed on: 1 closes the whole menu, while 0 keeps the page
        // running.
        return RunLoadPage();
    case MENU_QUIT:
        // Without an owner nobody is asked and the answer counts as no. A yes sets the flag for
        // the title and closes the menu.
        if (owner != nullptr && owner->AskYesNo(kQuitLine, nullptr, 60) != 0) {
            gGeneralFlags |= GF_TOTITLE;
            return 1;
        }
        // Goes straight to MENU_MAIN, since this state has drawn nothing on the panel's picture
        // that would need repainting.
        menuState = MENU_MAIN;
        return 0;
    default:
        return 0;
    }
}
