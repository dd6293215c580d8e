/*
 * Draws text, bars and pictures into images the caller passes in, and turns game values into the
 * lengths, digits and kinds that panels show. DrawReportLine looks up an entry and hands it to
 * DrawReportText, and DrawColumnBar takes its length from BarLength, so a length asked for alone
 * matches the drawn one. Loaded pictures go to the caller, who gives them up through
 * TakeOffPicture. Nothing is remembered here between calls.
 */
#include "Panels/ReportParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Panels/PackText.h"
#include "Panels/PanelPictures.h"
#include "Players/OwnedCells.h"

namespace {

constexpr int32_t kBarColumns = 120;
// Wide enough for any label of the reports; the picture clips the rest.
constexpr uint16_t kTextBoxWidth = 400;
constexpr uint16_t kTextBoxHeight = 16;

} // namespace

void DrawReportText(IMAGE* target, const std::string& text, int32_t x, int32_t y, uint32_t colour)
{
    if (target == nullptr || text.empty())
        return;
    BLITRECT box{};
    box.dx = static_cast<int16_t>(x);
    box.dy = static_cast<int16_t>(y);
    box.width = kTextBoxWidth;
    box.height = kTextBoxHeight;
    DrawTextBox(target, text.c_str(), &box, colour, kReportTextShadow);
}

void DrawReportLine(IMAGE* target, int32_t entry, int32_t x, int32_t y, uint32_t colour)
{
    std::string text;
    if (ReadPackText(gStringPacks[0], entry, text))
        DrawReportText(target, text, x, y, colour);
}

IMAGE* LoadBlendedPicture(ARCHIVEOBJ* pack, uint32_t n, int16_t effect, int32_t x, int32_t y)
{
    IMAGE* picture = pack != nullptr ? LoadImage(pack, n | kKeepAsLoaded) : nullptr;
    if (picture != nullptr) {
        picture->effect = effect;
        MovePicture(picture, x, y);
    }
    return picture;
}

SPRITEOBJ* NewPanelSprite(ARCHIVEOBJ* pack, int32_t sequence, int32_t slot)
{
    auto* sprite = new SPRITEOBJ(pack, gSprite1Pack, sequence, nullptr, 0);
    sprite->SetPos(0, 0);
    sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    // Without a screen the sprite is still made and returned, but it sits in no display slot.
    if (gScreen != nullptr)
        gScreen->AddObject(slot, sprite, SLOT_SPRITE);
    return sprite;
}

void TakeOffPicture(IMAGE*& picture)
{
    if (picture == nullptr)
        return;
    // The screen lets go of the picture before it is freed, since a slot must not keep a pointer
    // to freed memory.
    if (gScreen != nullptr)
        gScreen->RemoveObject(picture);
    FreeImage(picture);
    picture = nullptr;
}

int32_t BarLength(int32_t value, int32_t maximum)
{
    if (value < 0 || maximum <= 0)
        return 0;
    // Dividing as double keeps the fraction: 30 of 80 is 0.375, which gives 45 columns, where
    // whole numbers would give 0.
    const double share = static_cast<double>(value) / maximum * kBarColumns;
    // The cap comes before the cast because 2000000000 of 1 would be far outside int32_t.
    return std::min(kBarColumns, static_cast<int32_t>(std::min(share, static_cast<double>(kBarColumns))));
}

int32_t DrawColumnBar(IMAGE* target, IMAGE* column, int32_t x, int32_t y, int32_t value, int32_t maximum)
{
    const int32_t length = BarLength(value, maximum);
    for (int32_t i = 0; i < length; ++i)
        DrawPictureAt(column, target, x + i, y);
    return length;
}

std::string NineDigits(double amount)
{
    // Not-a-number is caught first, as clamp would pass it on to the cast. The minus sign takes
    // one of the nine places, so -5.7 becomes "-00000005".
    const double whole = std::isnan(amount) ? 0.0 : std::clamp(std::trunc(amount), -99999999.0, 999999999.0);
    char text[16];
    std::snprintf(text, sizeof text, "%09d", static_cast<int32_t>(whole));
    return text;
}

void HouseLevelKinds(const OWNEDCELL& cell, uint32_t kinds[3])
{
    for (uint32_t level = 0; level < 3; ++level) {
        const uint32_t kind = cell.kinds[level];
        // All three entries are written, so the caller need not clear them. With level 1 and kinds
        // 3, 7, 2 the result is 3, 0, 0.
        kinds[level] = cell.level <= 2 && level <= cell.level && kind >= 1 && kind <= 6 ? kind : 0;
    }
}
