// The row of the five faces from which a human picks the target of a tool.
// It is stepped one frame at a time by the tool that opened it: the frame
// opens, the faces show (dimmed where the character cannot be picked), the
// cursor moves between the pickable ones, button 1 confirms and the frame
// closes backwards; the frame in which it has closed answers the choice.
// While the faces can be browsed, a help line under them says how.
// The opening and the closing are waited for at most kModalWaitSteps calls
// each, then the picker goes on as if they had ended.
#include <algorithm>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/HelpLine.h"
#include "Panels/ModalStep.h"
#include "Players/Player.h"

namespace {

constexpr int32_t kPickerSequence = 47;
constexpr int32_t kPickerSlot = 62;
constexpr int32_t kFaceSlot = 63;
constexpr int32_t kHighlightSlot = 68;
constexpr int32_t kFaceX[kCharacterCount] = {47, 148, 256, 353, 462};
constexpr int32_t kFaceY = 150;
// The help line's top below the lowest face: clear of the frame's rim.
constexpr int32_t kLineBelowFaces = 24;
constexpr int32_t kStandStill = 100;
constexpr int32_t kMoveSound = 3;
constexpr int32_t kConfirmSound = 4;
constexpr int32_t kRefuseSound = 46;

struct PICKER {
    SPRITEOBJ* frame = nullptr;
    int step = 0;
    WAITCOUNTER wait;  // the calls of the opening or the closing so far
    int cursor = 0;
    bool anyPickable = false;
    PLAYEROBJ* characters[kCharacterCount] = {};
    bool pickable[kCharacterCount] = {};
    IMAGE* faces[kCharacterCount] = {};
    IMAGE* highlights[kCharacterCount] = {};
};
PICKER gPicker;
// Apart from the picker's state, which is set afresh at each opening.
HELPLINE gPickerLine;

void ShowLine()
{
    int32_t bottom = kFaceY;
    for (const IMAGE* face : gPicker.faces)
        if (face != nullptr)
            bottom = std::max(bottom, face->y + face->height);
    gPickerLine.Show(kPickTargetHelpLine, HelpPlace::TopMiddle);
    if (const IMAGE* line = gPickerLine.Picture())
        gPickerLine.MoveTo(line->x, bottom + kLineBelowFaces);
}

SPRITEOBJ* MakeFrame()
{
    auto* sprite = new SPRITEOBJ(gInterfacePack, gSprite1Pack, kPickerSequence, nullptr, 1);
    gScreen->AddObject(kPickerSlot, sprite, 0xC0);
    return sprite;
}

void DeleteFrame()
{
    if (gPicker.frame == nullptr)
        return;
    gScreen->RemoveObject(gPicker.frame);
    delete gPicker.frame;
    gPicker.frame = nullptr;
}

IMAGE* PlacePicture(int32_t picture, int i, int32_t slot)
{
    IMAGE* image = LoadImage(gSprite2Pack, static_cast<uint32_t>(picture));
    if (image == nullptr)
        return nullptr;
    image->x = static_cast<int16_t>(kFaceX[i]);
    image->y = static_cast<int16_t>(kFaceY);
    gScreen->AddObject(slot + i, image, 0);
    gScreen->ShowObject(image, 0);
    return image;
}

void ShowFaces(int shown)
{
    for (IMAGE* face : gPicker.faces)
        if (face != nullptr)
            gScreen->ShowObject(face, shown);
}

void ShowOnlyHighlight(int i)
{
    for (int k = 0; k < kCharacterCount; ++k)
        if (gPicker.highlights[k] != nullptr)
            gScreen->ShowObject(gPicker.highlights[k], k == i ? 1 : 0);
}

void Open(TARGETTEST test, void* argument)
{
    gPicker = PICKER{};
    gPicker.frame = MakeFrame();
    // The opening plays once and stands on its last frame.
    gPicker.frame->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    for (int i = 0; i < kCharacterCount; ++i) {
        PLAYEROBJ* c = CharacterSlot(i);
        gPicker.characters[i] = c;
        const bool can = c != nullptr && c->IsActive() != 0 && test != nullptr && test(c, argument) != 0;
        gPicker.pickable[i] = can;
        gPicker.anyPickable = gPicker.anyPickable || can;
        int32_t face = 0, highlight = 0;
        if (c != nullptr && c->GetControlType() == CONTROL_HEROINE) {
            const int32_t h = static_cast<int32_t>(c->heroineNumber);
            face = (can ? 678 : 670) + h;
            highlight = 686 + h;
        } else {
            const int32_t p = c != nullptr ? static_cast<int32_t>(c->GetIndex()) : i;
            face = (can ? 674 : 666) + p;
            highlight = 682 + p;
        }
        gPicker.faces[i] = PlacePicture(face, i, kFaceSlot);
        gPicker.highlights[i] = PlacePicture(highlight, i, kHighlightSlot);
    }
}

void Close()
{
    gPickerLine.Hide();
    DeleteFrame();
    for (int i = 0; i < kCharacterCount; ++i) {
        for (IMAGE** image : {&gPicker.faces[i], &gPicker.highlights[i]}) {
            if (*image == nullptr)
                continue;
            gScreen->RemoveObject(*image);
            FreeImage(*image);
            *image = nullptr;
        }
    }
    gPicker = PICKER{};
}

// The nearest pickable character from the cursor in the direction (-1 left,
// +1 right); -1 when there is none.
int Nearest(int from, int direction)
{
    for (int i = from + direction; i >= 0 && i < kCharacterCount; i += direction)
        if (gPicker.pickable[i])
            return i;
    return -1;
}

void Browse(CONTROLLEROBJ* controller)
{
    uint32_t newDirections = 0, newButtons = 0;
    if (controller != nullptr) {
        controller->ReadDirections(&newDirections);
        controller->ReadButtons(&newButtons);
    }
    int target = -1;
    if ((newDirections & PAD_LEFT) != 0 && gPicker.cursor > 0)
        target = Nearest(gPicker.cursor, -1);
    else if ((newDirections & PAD_RIGHT) != 0 && gPicker.cursor < kCharacterCount - 1)
        target = Nearest(gPicker.cursor, 1);
    if (target >= 0) {
        PlaySfx(kMoveSound);
        gPicker.cursor = target;
        ShowOnlyHighlight(target);
    }
    if ((newButtons & BUTTON_1) == 0)
        return;
    if (!gPicker.pickable[gPicker.cursor]) {
        PlaySfx(kRefuseSound);
        return;
    }
    PlaySfx(kConfirmSound);
    ShowOnlyHighlight(-1);
    gPickerLine.Hide();
    gPicker.step = 2;
}

} // namespace

int PLAYEROBJ::PickTarget(int32_t mode, PLAYEROBJ** chosen, TARGETTEST test, void* argument)
{
    if (mode == 1) {
        Close();
        Open(test, argument);
        // The faces answer only to presses made after they came up.
        if (controller != nullptr)
            controller->Settle();
        return 0;
    }
    if (mode == 2) {
        Close();
        return 0;
    }
    SPRITEOBJ* frame = gPicker.frame;
    if (frame == nullptr)
        return 0;
    if (!gPicker.anyPickable) {
        // Nobody could ever be confirmed: answer at once, no one chosen.
        if (chosen != nullptr)
            *chosen = nullptr;
        return 1;
    }
    switch (gPicker.step) {
    case 0: {
        const bool ended = frame->HasEvent() != 0 && frame->TakeEvent() == SPRITE_EVENT_END;
        if (ended || gPicker.wait.GivesUp()) {
            frame->SetDelay(kStandStill);
            ShowFaces(1);
            gPicker.cursor = Nearest(-1, 1);
            ShowOnlyHighlight(gPicker.cursor);
            ShowLine();
            gPicker.step = 1;
        }
        return 0;
    }
    case 1:
        frame->SetDelay(kStandStill);
        Browse(controller);
        return 0;
    case 2:
        frame->SetDelay(kStandStill);
        frame->SetDelay(0);
        ShowFaces(0);
        gPicker.step = 3;
        return 0;
    case 3:
        DeleteFrame();
        gPicker.frame = MakeFrame();
        gPicker.frame->SetDirection(0);
        gPicker.frame->Rewind(1);
        gPicker.frame->SetPlayMode(1);
        gPicker.wait.Restart();
        gPicker.step = 4;
        return 0;
    default:
        if (BackAtFirstFrame(frame) || gPicker.wait.GivesUp()) {
            if (chosen != nullptr)
                *chosen = gPicker.characters[gPicker.cursor];
            return 1;
        }
        return 0;
    }
}
