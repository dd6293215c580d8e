// The animated chart of a character's six attributes and meter: an opening
// in the seat's colour, rows of icon, name, value and bar whose values
// count toward their changes, and the opening played backward to close.
// One chart runs at a time; its waits for the opening give up after
// kChartWaitSteps frames and go on as if it had ended.
#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSupport/WaitSteps.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "Panels/ModalStep.h"
#include "Panels/PackText.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"
#include "Players/Values.h"

namespace {

constexpr int32_t kOpeningSequence = 37;  // + seat
constexpr int32_t kOpeningSlot = 74;
constexpr int32_t kChartSlot = 75;
constexpr int32_t kClosingSlot = 80;
constexpr uint8_t kSpriteSlotFlags = 0xC0;
constexpr uint32_t kBarPicture = 971;
constexpr uint32_t kMarkerPicture = 355;
constexpr uint32_t kMeterIcon = 634;
constexpr uint32_t kAttributeIcons = 656;
constexpr int32_t kNameEntry = 60;
constexpr int32_t kChartSound = 44;
constexpr int kChartWaitSteps = 450;
constexpr int kRows = 7;  // the six attributes, then the meter
// Attribute rows are 18 pixels apart; the 22 before the last one set the meter off from them.
constexpr int32_t kRowY[kRows] = {319, 337, 355, 373, 391, 409, 431};
constexpr uint32_t kTextColour = 0x7BDE;

// Everything one chart needs between calls. It owns its sprites and pictures, which mode 2 of
// ShowAttributeChart releases. A row shows base + running, where running moves from 0 toward
// delta; base is a copy taken at opening, so counting leaves the character's own values alone.
struct CHART {
    SPRITEOBJ* opening = nullptr;
    SPRITEOBJ* closing = nullptr;
    IMAGE* picture = nullptr;
    IMAGE* bar = nullptr;
    IMAGE* marker = nullptr;
    IMAGE* icons[kRows] = {};
    int step = 0;
    int waited = 0;
    int32_t scale = 100;
    int32_t base[kRows] = {};
    int32_t delta[kRows] = {};
    int32_t running[kRows] = {};
};
CHART gChart;

void Text(IMAGE* target, const std::string& text, int32_t x, int32_t y, uint16_t width)
{
    BLITRECT box{};
    box.dx = static_cast<int16_t>(x);
    box.dy = static_cast<int16_t>(y);
    box.width = width;
    box.height = 16;
    DrawTextBox(target, text.c_str(), &box, kTextColour, 0);
}

void DrawRows()
{
    CHART& c = gChart;
    if (c.picture == nullptr)
        return;
    // The picture is redrawn whole each time, so the old digits and bars must be cleared first or
    // the new ones would lie over them.
    FillImage(c.picture, kTransparentColour);
    for (int r = 0; r < kRows; ++r) {
        const int32_t y = kRowY[r];
        const int32_t value = c.base[r] + c.running[r];
        DrawPictureAt(c.icons[r], c.picture, 333, y);
        DrawPictureAt(c.marker, c.picture, 443, y);
        std::string name;
        ReadPackText(gStringPacks[0], kNameEntry + r, name);
        Text(c.picture, name, 352, y, 56);
        char number[16];
        // Three places padded with zeros: 7 shows as 007 and -5 as -05.
        std::snprintf(number, sizeof number, "%03d", value);
        Text(c.picture, number, 404, y, 40);
        std::snprintf(number, sizeof number, "%03d", c.running[r]);
        Text(c.picture, number, 566, y, 60);
        // Attributes are measured against the scale shared by all players, the meter against a
        // fixed 100. On a scale of 300 an attribute of 150 fills 60 of the 120 pixels, as does a
        // meter of 50.
        DrawGauge(443, y, c.picture, c.bar, value, r < kRows - 1 ? c.scale : 100);
    }
    UpdateImageCopy(c.picture);
}

// Makes the seat's opening, or the same sequence set to run backward for the close. The caller
// owns the sprite and must put it on the screen.
SPRITEOBJ* NewOpening(uint32_t seat, bool backward)
{
    auto* sprite = new SPRITEOBJ(gInterfacePack, gSprite1Pack, kOpeningSequence + static_cast<int32_t>(seat), gCanvas, 0);
    sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    if (backward) {
        sprite->SetDirection(0);
        sprite->Rewind(1);
    }
    return sprite;
}

// The sprite leaves the screen before it is deleted, or the screen would keep a pointer to freed
// memory. Clearing the caller's pointer makes a second release do nothing.
void Release(SPRITEOBJ*& sprite)
{
    if (sprite == nullptr)
        return;
    if (gScreen != nullptr)
        gScreen->RemoveObject(sprite);
    delete sprite;
    sprite = nullptr;
}

void Release(IMAGE*& image)
{
    if (image != nullptr && gScreen != nullptr)
        gScreen->RemoveObject(image);
    FreeImage(image);
    image = nullptr;
}

// One running change moves a point toward its delta; false when that would
// leave the limits (1..998 an attribute, 1..99 the meter).
bool MoveRow(int r)
{
    CHART& c = gChart;
    if (c.running[r] == c.delta[r])
        return true;
    const int32_t move = c.delta[r] > c.running[r] ? 1 : -1;
    const int32_t next = c.base[r] + c.running[r] + move;
    // An attribute at 997 with a delta of 5 moves once to 998; the next step to 999 is refused and
    // running stays at 1.
    if (next < 1 || next > (r < kRows - 1 ? 998 : 99))
        return false;
    c.running[r] += move;
    return true;
}

// Plays the whole count before returning, with a ModalStep for each pass. Deltas of 3 and -5 have
// a peak of 5 and give six passes: the first row rests after three, and on the last pass none
// moves. With no changes there is still one pass.
void RunCount(const PLAYERSTATS& changes)
{
    const int32_t peak = GetStatsPeak(&changes);
    for (int32_t counter = 0; counter <= peak; ++counter) {
        ModalStep();
        PlaySfx(kChartSound);
        bool inside = true;
        // MoveRow stands left of the && so that each row still moves after an earlier one has met
        // its limit. The pass is then drawn before the count stops for all rows.
        for (int r = 0; r < kRows; ++r)
            inside = MoveRow(r) && inside;
        DrawRows();
        if (!inside)
            break;
    }
}

} // namespace

int32_t DrawGauge(int32_t x, int32_t y, IMAGE* target, IMAGE* bar, int32_t value, int32_t max)
{
    if (bar == nullptr || target == nullptr || max == 0)
        return 0;
    // 50 against 200 gives 30 pixels. A share under one pixel draws nothing and answers 0, as
    // negative values do.
    const float share = static_cast<float>(value) / static_cast<float>(max) * 120.0f;
    const int32_t width = std::clamp(SaturatingTrunc(share), 0, 120);
    if (width == 0)
        return 0;
    BLITRECT rect;
    InitBlitRect(bar, &rect);
    // The copied part cannot be wider than the bar picture, but the answer stays the computed
    // width.
    rect.width = static_cast<uint16_t>(std::min<int32_t>(width, bar->width));
    rect.dx = static_cast<int16_t>(x);
    rect.dy = static_cast<int16_t>(y);
    DrawImage(bar, target, &rect);
    return width;
}

// Mode 1 opens the chart, mode 2 frees it, and any other mode advances it by one step, answering 0
// until the closing has ended and then 1. Reaching the end frees nothing: call mode 2 afterwards,
// or let the next opening do it.
int PLAYEROBJ::ShowAttributeChart(int32_t mode, const PLAYERSTATS* changes)
{
    CHART& c = gChart;
    // A character outside the four seats borrows the opening of seat 0.
    const uint32_t seat = index < kPlayerCount ? index : 0;
    if (mode == 1) {
        // Any earlier chart is freed first. This must come before the scale and rows are filled
        // in, since it resets the whole of gChart.
        ShowAttributeChart(2, nullptr);
        c.scale = GetStatGraphScale();
        for (int r = 0; r < kRows; ++r) {
            c.base[r] = r < kRows - 1 ? attributes[r] : meter;
            // The changes are copied here, so the later steps do not need the caller's block; null
            // means a chart without movement.
            c.delta[r] = changes != nullptr ? static_cast<int32_t>(changes->values[r]) : 0;
        }
        c.opening = NewOpening(seat, false);
        c.picture = TransparentPicture(640, 480, IMAGE_KEYED);
        c.bar = LoadImage(gSprite2Pack, kBarPicture);
        c.marker = LoadImage(gSprite2Pack, kMarkerPicture);
        for (int r = 0; r < kRows; ++r)
            c.icons[r] = LoadImage(gSprite2Pack, r < kRows - 1 ? kAttributeIcons + static_cast<uint32_t>(r) : kMeterIcon);
        if (gScreen != nullptr) {
            gScreen->AddObject(kOpeningSlot, c.opening, kSpriteSlotFlags);
            if (c.picture != nullptr) {
                gScreen->AddObject(kChartSlot, c.picture, 0);
                // The picture waits hidden until the opening has ended and step 0 has drawn the
                // rows.
                gScreen->ShowObject(c.picture, 0);
            }
        }
        return 1;
    }
    if (mode == 2) {
        Release(c.opening);
        Release(c.closing);
        Release(c.picture);
        Release(c.bar);
        Release(c.marker);
        for (IMAGE*& icon : c.icons)
            Release(icon);
        // Resets step, wait and counts for the next chart. The releases must come first, as this
        // overwrites the pointers.
        c = CHART{};
        return 1;
    }
    switch (c.step) {
    case 0:
        if (c.opening == nullptr || c.opening->TakeEvent() == SPRITE_EVENT_END || StepPastBound(c.waited, kChartWaitSteps)) {
            DrawRows();
            if (gScreen != nullptr && c.picture != nullptr)
                gScreen->ShowObject(c.picture, 1);
            // The closing wait uses the same counter and needs its full bound.
            c.waited = 0;
            c.step = 1;
        }
        return 0;
    case 1: {
        PLAYERSTATS deltas{};
        for (int r = 0; r < kRows; ++r)
            deltas.values[r] = static_cast<uint32_t>(c.delta[r]);
        // The entire count runs inside this one call, so step 1 lasts a single call however large
        // the changes are.
        RunCount(deltas);
        c.step = 2;
        return 0;
    }
    case 2:
        if (gScreen != nullptr && c.picture != nullptr)
            gScreen->ShowObject(c.picture, 0);
        Release(c.opening);
        c.closing = NewOpening(seat, true);
        if (gScreen != nullptr)
            gScreen->AddObject(kClosingSlot, c.closing, kSpriteSlotFlags);
        c.step = 3;
        return 0;
    default:
        // Played backward, the sequence is over when an event is pending and the sprite stands at
        // frame 0.
        if (c.closing == nullptr || (c.closing->HasEvent() != 0 && c.closing->GetFrame() == 0) ||
            StepPastBound(c.waited, kChartWaitSteps))
            return 1;
        return 0;
    }
}
