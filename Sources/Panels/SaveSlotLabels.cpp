// The slot labels of the system menu's save and load pages: each slot's
// saved date and the time of its file, read from the header alone.
#include <string>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "Panels/PanelPictures.h"
#include "Panels/SystemMenu.h"
#include "Shell/SaveSlots.h"

namespace {

constexpr int32_t kSlotListWidth = 300;
constexpr int32_t kSlotListHeight = 280;
constexpr int32_t kLabelTextX = 30;
constexpr int32_t kLabelTextY = 30;
// Red on the highlighted labels, black on the normal ones.
constexpr uint32_t kHighlightedInk = 0x7FFF7C00;
constexpr uint32_t kNormalInk = 0x7FFF0000;

void FreePicture(IMAGE*& picture)
{
    FreeImage(picture);
    picture = nullptr;
}

void DrawLabel(IMAGE* label, const std::string& text, uint32_t ink)
{
    if (label == nullptr)
        return;
    // As wide as the label, so that a date stays on its line.
    const BLITRECT box{0, 0, kLabelTextX, kLabelTextY, static_cast<uint16_t>(kSlotLabelWidth),
                       static_cast<uint16_t>(kSlotLabelHeight - kLabelTextY)};
    DrawTextBox(label, text.c_str(), &box, ink, 0);
    UpdateImageCopy(label);
}

// Labels slot i on its three pictures and puts its normal label in the list.
void LabelSlot(SAVESLOTLABELS& labels, uint32_t slot)
{
    const SAVESLOTINFO info = ReadSaveSlot(slot);
    labels.occupied[slot] = info.present ? 1 : 0;
    const std::string text = MenuSlotText(info);
    DrawLabel(labels.loadLabels[slot], text, kHighlightedInk);
    DrawLabel(labels.saveLabels[slot], text, kHighlightedInk);
    DrawLabel(labels.normalLabels[slot], text, kNormalInk);
    DrawPictureAt(labels.normalLabels[slot], labels.slotList, static_cast<int32_t>(slot % 2) * kSlotLabelWidth,
                  static_cast<int32_t>(slot / 2) * kSlotLabelHeight);
}

void CopySlotList(SAVESLOTLABELS& labels)
{
    if (labels.slotList == nullptr || labels.slotListWork == nullptr)
        return;
    FillImage(labels.slotListWork, kTransparentColour);
    DrawWholeImage(labels.slotListWork, labels.slotList);
    UpdateImageCopy(labels.slotListWork);
}

} // namespace

void BuildSaveSlotLabels(SYSTEMMENUPANELOBJ* menu)
{
    if (menu == nullptr)
        return;
    SAVESLOTLABELS& labels = menu->labels;
    for (uint32_t slot = 0; slot < kMenuSlots; ++slot) {
        FreePicture(labels.loadLabels[slot]);
        FreePicture(labels.saveLabels[slot]);
        FreePicture(labels.normalLabels[slot]);
        labels.loadLabels[slot] = LoadImage(gSprite2Pack, kLoadLabelPictures + slot);
        labels.saveLabels[slot] = LoadImage(gSprite2Pack, kSaveLabelPictures + slot);
        labels.normalLabels[slot] = LoadImage(gSprite2Pack, kNormalLabelPictures + slot);
    }
    FreePicture(labels.slotList);
    FreePicture(labels.slotListWork);
    labels.slotList = TransparentPicture(kSlotListWidth, kSlotListHeight, IMAGE_KEYED);
    labels.slotListWork = TransparentPicture(kSlotListWidth, kSlotListHeight, IMAGE_KEYED);
    for (uint32_t slot = 0; slot < kMenuSlots; ++slot)
        LabelSlot(labels, slot);
    CopySlotList(labels);
    if (labels.slotList != nullptr)
        UpdateImageCopy(labels.slotList);
}

void RefreshSaveSlotLabels(SYSTEMMENUPANELOBJ* menu)
{
    if (menu == nullptr || menu->picture == nullptr)
        return;
    if (menu->cleanPicture != nullptr)
        DrawWholeImage(menu->picture, menu->cleanPicture);
    SAVESLOTLABELS& labels = menu->labels;
    for (uint32_t slot = 0; slot < kMenuSlots; ++slot)
        LabelSlot(labels, slot);
    CopySlotList(labels);
    DrawPictureAt(labels.slotList, menu->picture, kSlotListX, kSlotListY);
}
