// The system menu's pages: the options with their toggles and sliders, and
// the slot choosers of saving and loading.
#include <algorithm>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sound.h"
#include "Panels/CalendarPanel.h"
#include "Panels/PanelPictures.h"
#include "Panels/Slider.h"
#include "Panels/SystemMenu.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Shell/SaveGame.h"

namespace {

// Sound numbers handed to the pages or played directly. The two kinds of page differ in their move
// sound: the options page registers its own, the slot pages share kSlotMoveSound, which OnSlot
// also plays itself.
constexpr int32_t kChooseSound = 4;
constexpr int32_t kOptionMoveSound = 3;
constexpr int32_t kSlotMoveSound = 7;
constexpr int32_t kToggleSound = 9;
constexpr int32_t kVolumeTestSound = 8;
constexpr int32_t kRowBarX = 130;
constexpr int32_t kSlotMarkerX = 215;
constexpr int32_t kSlotMarkerY = 87;
// The owner's lines.
constexpr uint32_t kEmptySlotLine = 80;
constexpr uint32_t kSavedLine = 81;
constexpr uint32_t kNotSavedLine = 82;
constexpr uint32_t kOverwriteLine = 85;
constexpr int32_t kLineTime = 60;
// Passed to Say with the lines that report a refusal, the empty slot and the failed save; the line
// for a successful save passes 0 there.
constexpr int32_t kFailureSoundKind = 16;

// The options page: six rows, up and down a ring, nothing left or right.
constexpr BUTTON OptionButton(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return BUTTON{x, y, width, height, x, y, -1, -1, -1, 0, 0, nullptr, 0};
}
// Rows 0, 1, 4 and 5 are the toggles, rows 2 and 3 the two volume sliders. OpenOptionsPage relies
// on this order when it attaches slider id to button 2 + id, so moving a row means changing it
// there too.
constexpr BUTTON kOptionButtons[kOptionRows] = {
    OptionButton(275, 140, 307, 77), OptionButton(275, 180, 307, 77), OptionButton(255, 220, 184, 32),
    OptionButton(255, 260, 184, 32), OptionButton(275, 300, 184, 32), OptionButton(275, 340, 307, 77)};
// The neighbours come as up, down, left, right, with -1 for none. Row 0 leads up to row 5 and row
// 5 leads down to row 0, which closes the ring.
constexpr BUTTONNEIGHBOURS kOptionRing[kOptionRows] = {{5, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1},
                                                       {2, 4, -1, -1}, {3, 5, -1, -1}, {4, 0, -1, -1}};
// A slot page has just this one button for the whole list. Moving between slots does not change
// the selected button; OnSlot moves a cursor of its own instead.
constexpr BUTTON kSlotButton = OptionButton(kSlotListX, kSlotListY, kSlotLabelWidth, kSlotLabelHeight);

// Turns the callback argument back into the menu. The pages and sliders are given the menu's own
// address, so the menu must outlive their callbacks.
SYSTEMMENUPANELOBJ* MenuOf(intptr_t argument)
{
    return reinterpret_cast<SYSTEMMENUPANELOBJ*>(argument);
}

// Sets a two-state option to its left (true) or right choice.
void SetToggle(uint32_t toggle, bool left)
{
    // The numbers match those the callbacks pass to OnToggle: 0 speed, 1 text speed, 2 voice, and
    // anything else the turn time limit. The speed choice lives in two places, the flag and
    // gFrameTicks, which must change together.
    switch (toggle) {
    case 0:
        gGeneralFlags = left ? gGeneralFlags | GF_NORMALSPEED : gGeneralFlags & ~GF_NORMALSPEED;
        gFrameTicks = left ? 1 : 0;
        break;
    case 1:
        gTextSpeed = left ? 15 : -1;
        break;
    case 2:
        gGeneralFlags = left ? gGeneralFlags | GF_VOICE : gGeneralFlags & ~GF_VOICE;
        break;
    default:
        gTurnTimeLimit = left ? 1 : 0;
        break;
    }
}

} // namespace

// Builds the page afresh each time it is opened. The old page is deleted before its pointer is
// overwritten, and the callbacks are registered before Redraw because the rows draw their choices
// in them.
void SYSTEMMENUPANELOBJ::OpenOptionsPage()
{
    DrawOptions(true);
    DeletePage(kOptionsPage);
    auto* page = new BUTTONPANELOBJ(kOptionRows, kOptionButtons, 0, controller, gSprite2Pack, picture);
    pages[kOptionsPage] = page;
    page->SetNeighbours(kOptionRows, kOptionRing);
    page->SetChooseSound(kChooseSound);
    page->SetMoveSound(kOptionMoveSound);
    for (uint32_t id = 0; id < 2; ++id) {
        if (sliders[id] == nullptr)
            continue;
        // Slider 0 goes on button 2 and slider 1 on button 3. A slider that does not exist leaves
        // its row without a callback.
        sliders[id]->Attach(page, 2 + id);
        sliders[id]->SetCallback(OnVolume, reinterpret_cast<intptr_t>(this));
        // Without an audio line the row is switched off, as there is no level to set; OnVolume
        // checks the same flag before it touches the audio.
        if (!lineFound[id])
            page->EnableButton(2 + id, 0);
    }
    const BUTTONCALLBACK toggles[kToggles] = {OnSpeed, OnTextSpeed, OnVoice, OnTimeLimit};
    // Pairs with the toggles array by index. The numbers jump from 1 to 4 because the sliders hold
    // buttons 2 and 3, so the voice toggle, number 2, sits on button 4.
    const uint32_t buttons[kToggles] = {0, 1, 4, 5};
    for (uint32_t t = 0; t < kToggles; ++t)
        page->SetCallback(buttons[t], toggles[t], reinterpret_cast<intptr_t>(this));
    page->Redraw();
    if (picture != nullptr)
        UpdateImageCopy(picture);
}

// One frame of whichever page is open. On an early return lastSelected keeps its value from the
// frame before.
void SYSTEMMENUPANELOBJ::UpdatePage(int which)
{
    BUTTONPANELOBJ* page = pages[which];
    // While a button is held the page stands still.
    if (page == nullptr || (heldButtons | newButtons) != 0)
        return;
    if (gRedrawAll != 0)
        page->Redraw();
    lastSelected = page->Update(nullptr);
    if (picture != nullptr)
        UpdateImageCopy(picture);
}

void SYSTEMMENUPANELOBJ::RunOptionsPage()
{
    UpdatePage(kOptionsPage);
}

// Saving and loading share this page and differ only in the callback, which picks the cursor and
// labels to use. The page returned is also kept in pages[which], where the next DeletePage finds
// it.
BUTTONPANELOBJ* SYSTEMMENUPANELOBJ::MakeSlotPage(int which, BUTTONCALLBACK callback, int32_t moveSound)
{
    DeletePage(which);
    auto* page = new BUTTONPANELOBJ(1, &kSlotButton, 0, controller, gSprite2Pack, picture);
    pages[which] = page;
    page->SetChooseSound(kChooseSound);
    page->SetMoveSound(moveSound);
    page->SetCallback(0, callback, reinterpret_cast<intptr_t>(this));
    page->Redraw();
    if (picture != nullptr)
        UpdateImageCopy(picture);
    return page;
}

void SYSTEMMENUPANELOBJ::OpenSavePage()
{
    MakeSlotPage(kSavePage, OnSaveSlot, kSlotMoveSound);
}

void SYSTEMMENUPANELOBJ::OpenLoadPage()
{
    MakeSlotPage(kLoadPage, OnLoadSlot, kSlotMoveSound);
}

// UpdatePage does nothing while a button is down, so the cursor cannot move on the frame of the
// press: the slot saved is the one that was highlighted.
void SYSTEMMENUPANELOBJ::RunSavePage()
{
    BUTTONPANELOBJ* page = pages[kSavePage];
    if (page == nullptr)
        return;
    UpdatePage(kSavePage);
    if ((newButtons & BUTTON_1) == 0)
        return;
    PlaySfx(kChooseSound);
    // An empty slot is saved to at once. An occupied one needs a yes, and with no owner to ask the
    // answer counts as no, so nothing is overwritten unasked.
    if (labels.occupied[saveCursor] != 0 && (owner == nullptr || owner->AskYesNo(kOverwriteLine, nullptr, 60) == 0))
        return;
    if (SaveGame(saveCursor) != 0) {
        // The labels are rebuilt before the redraw, as the page draws from them and would
        // otherwise still show the slot as it was before the save.
        BuildSaveSlotLabels(this);
        page->Redraw();
        if (picture != nullptr)
            UpdateImageCopy(picture);
        if (owner != nullptr)
            owner->Say(kSavedLine, nullptr, kLineTime, 0, 0);
    } else {
        if (owner != nullptr)
            owner->Say(kNotSavedLine, nullptr, kLineTime, kFailureSoundKind, 0);
        // The line is the data set's; what went wrong follows it.
        if (gPlatform != nullptr)
            gPlatform->GetDialogs().MessageBox("Notice", SaveFailureText(saveCursor));
    }
}

// Returns 1 on the frame BUTTON_1 is pressed, for an empty slot as well as a full one, and 0
// otherwise. It does not load anything itself: it leaves a flag and the slot number behind.
int SYSTEMMENUPANELOBJ::RunLoadPage()
{
    if (pages[kLoadPage] == nullptr)
        return 0;
    UpdatePage(kLoadPage);
    if ((newButtons & BUTTON_1) == 0)
        return 0;
    PlaySfx(kChooseSound);
    if (labels.occupied[loadCursor] == 0) {
        if (owner != nullptr)
            owner->Say(kEmptySlotLine, nullptr, kLineTime, kFailureSoundKind, 0);
    } else {
        // The board loads it, or refuses it with its reason, next frame.
        gGeneralFlags |= GF_LOADSLOT;
        gGeneralData = loadCursor;
    }
    return 1;
}

// The slots stand in two columns, even numbers left and odd ones right, so sideways moves step by
// one and vertical moves by two. It returns 1 only for a direction that it did not use.
int32_t SYSTEMMENUPANELOBJ::OnSlot(bool savePage, const BUTTONEVENT& event)
{
    uint32_t& cursor = savePage ? saveCursor : loadCursor;
    const uint32_t last = savePage ? kMenuSaveSlots - 1 : kMenuSlots - 1;
    switch (event.code) {
    case BUTTON_DIRECTION: {
        // Only fresh presses count, so holding a direction moves one slot and no further.
        const uint32_t fresh = event.newDirections;
        // Sideways is tested first and so wins on a diagonal. The cursor stops at both ends of the
        // list, though the sound plays there too.
        if ((fresh & (PAD_LEFT | PAD_RIGHT)) != 0) {
            PlaySfx(kSlotMoveSound);
            if ((fresh & PAD_LEFT) != 0)
                cursor = cursor > 0 ? cursor - 1 : 0;
            else
                cursor = std::min(cursor + 1, last);
            return 0;
        }
        // Slots 0 and 1 are the top row. The test also keeps the unsigned cursor from wrapping
        // below zero when 2 is taken off.
        if ((fresh & PAD_UP) != 0 && cursor > 1) {
            PlaySfx(kSlotMoveSound);
            cursor -= 2;
            return 0;
        }
        // The save page has no slot 5: down from slot 3 stays there.
        if ((fresh & PAD_DOWN) != 0 && cursor < kMenuSlots - 2 && !(savePage && cursor + 2 > last)) {
            PlaySfx(kSlotMoveSound);
            cursor += 2;
            return 0;
        }
        return 1;
    }
    case BUTTON_DRAWN_NORMAL:
        DrawPictureAt(labels.slotList, event.target, event.drawX, event.drawY);
        return 0;
    case BUTTON_DRAWN_SELECTED: {
        DrawPictureAt(slotMarker, event.target, kSlotMarkerX, kSlotMarkerY);
        IMAGE* work = labels.slotListWork;
        if (work != nullptr && labels.slotList != nullptr) {
            // The highlight is composed on a working copy, so the plain list stays unmarked for
            // the next slot. Clearing it first removes the previous highlight.
            FillImage(work, kTransparentColour);
            DrawWholeImage(work, labels.slotList);
            IMAGE* highlighted = savePage ? labels.saveLabels[cursor] : labels.loadLabels[cursor];
            // Slot 3, for example, gives column 3 % 2 = 1 and row 3 / 2 = 1, one label to the
            // right and one down.
            DrawPictureAt(highlighted, work, static_cast<int32_t>(cursor % 2) * kSlotLabelWidth,
                          static_cast<int32_t>(cursor / 2) * kSlotLabelHeight);
        }
        DrawPictureAt(work, event.target, event.drawX, event.drawY);
        return 0;
    }
    default:
        return 0;
    }
}

int32_t SYSTEMMENUPANELOBJ::OnSaveSlot(intptr_t menu, BUTTONEVENT* event)
{
    return menu != 0 && event != nullptr ? MenuOf(menu)->OnSlot(true, *event) : 0;
}

int32_t SYSTEMMENUPANELOBJ::OnLoadSlot(intptr_t menu, BUTTONEVENT* event)
{
    return menu != 0 && event != nullptr ? MenuOf(menu)->OnSlot(false, *event) : 0;
}

int32_t SYSTEMMENUPANELOBJ::OnToggle(uint32_t toggle, const BUTTONEVENT& event)
{
    switch (event.code) {
    case BUTTON_DIRECTION:
        // Held, so the choice and its sound repeat every frame.
        if ((event.heldDirections & (PAD_LEFT | PAD_RIGHT)) == 0)
            return 1;
        // Left wins if both directions are held. Up and down were already handed back with 1
        // above.
        PlaySfx(kToggleSound);
        SetToggle(toggle, (event.heldDirections & PAD_LEFT) != 0);
        return 0;
    case BUTTON_DRAWN_SELECTED:
        // The bar goes down first so that the toggle's choices lie over it.
        DrawPictureAt(rowBar, event.target, kRowBarX, OptionRowY(toggle));
        DrawToggle(toggle, event.target);
        return 0;
    case BUTTON_DRAWN_NORMAL:
        DrawToggle(toggle, event.target);
        return 0;
    default:
        return 0;
    }
}

// This callback and the three after it differ only in the toggle number, which selects the case in
// SetToggle and the row's position in OnToggle.
int32_t SYSTEMMENUPANELOBJ::OnSpeed(intptr_t menu, BUTTONEVENT* event)
{
    return menu != 0 && event != nullptr ? MenuOf(menu)->OnToggle(0, *event) : 0;
}

int32_t SYSTEMMENUPANELOBJ::OnTextSpeed(intptr_t menu, BUTTONEVENT* event)
{
    return menu != 0 && event != nullptr ? MenuOf(menu)->OnToggle(1, *event) : 0;
}

int32_t SYSTEMMENUPANELOBJ::OnVoice(intptr_t menu, BUTTONEVENT* event)
{
    return menu != 0 && event != nullptr ? MenuOf(menu)->OnToggle(2, *event) : 0;
}

int32_t SYSTEMMENUPANELOBJ::OnTimeLimit(intptr_t menu, BUTTONEVENT* event)
{
    return menu != 0 && event != nullptr ? MenuOf(menu)->OnToggle(3, *event) : 0;
}

// Code 1 draws the bar behind the slider's row, code 0 takes over a new value. The id indexes
// arrays of two, so anything above 1 is turned away first.
int32_t SYSTEMMENUPANELOBJ::OnVolume(uint32_t id, int32_t code, intptr_t argument)
{
    SYSTEMMENUPANELOBJ* menu = MenuOf(argument);
    if (menu == nullptr || id > 1)
        return 0;
    if (code == 1) {
        DrawPictureAt(menu->rowBar, menu->picture, kRowBarX, kOptionRowTable[2 + id].y);
    } else if (code == 0 && menu->lineFound[id] && menu->sliders[id] != nullptr && gPlatform != nullptr) {
        // Both sides are made float before dividing: as integers, every value below the maximum
        // would give 0. Half the maximum gives 0.5.
        const float level = static_cast<float>(menu->sliders[id]->GetValue()) / static_cast<float>(kVolumeMaximum);
        gPlatform->GetAudio().SetLineLevel(id == kCdSlider ? Platform::AudioLine::Cd : Platform::AudioLine::Wave,
                                           level);
        // A test sound at the new level.
        if (id == kWaveSlider)
            PlaySfx(kVolumeTestSound);
    }
    return 0;
}
