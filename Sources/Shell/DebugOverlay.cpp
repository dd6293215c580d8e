/*
 * Prints game-wide values over the presented frame for debugging. Each draw formats the lines one
 * after another into a single buffer, renders each into a temporary picture and copies that to the
 * sprite's target. The buffer is allocated once, with the object, and reused for every line.
 */
#include "Shell/DebugOverlay.h"

#include <cstdio>

#include "GameSupport/Fonts.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/Memory.h"
#include "Platform/Keyboard.h"
#include "Shell/GameValues.h"
#include "Shell/StartupOptions.h"

DEBUGOVERLAYOBJ* gDebugOverlay = nullptr;

namespace {

// White ink on a black background, as file colours (background in the high
// half). White is the colour key, so the lines are drawn unkeyed.
constexpr uint32_t kWhiteOnBlack = (0x0000u << 16) | 0x7FFFu;

} // namespace

// The allocation may fail; the pointer then stays null and Draw does nothing.
DEBUGOVERLAYOBJ::DEBUGOVERLAYOBJ() : text_(static_cast<char*>(MemAlloc(kDebugTextBytes)))
{
    if (text_ != nullptr)
        text_[0] = 0;
}

DEBUGOVERLAYOBJ::~DEBUGOVERLAYOBJ()
{
    MemFree(text_);
}

void DEBUGOVERLAYOBJ::FormatLine(int line, char* text, uint32_t size)
{
    // The unsigned counters print as the signed numbers of "%d".
    switch (line) {
    case 0: std::snprintf(text, size, "Round per day : %d", static_cast<int>(gRoundsPerDay)); break;
    case 1: std::snprintf(text, size, "Round per day counter: %d", static_cast<int>(gRoundCounter)); break;
    case 2: std::snprintf(text, size, "Inflation : %f", static_cast<double>(gInflation)); break;
    case 3: std::snprintf(text, size, "Bank Interest :%f", static_cast<double>(gBankInterest)); break;
    case 4: std::snprintf(text, size, "General flag : %x", static_cast<unsigned>(gGeneralFlags)); break;
    case 5: std::snprintf(text, size, "General data : %d", static_cast<int>(gGeneralData)); break;
    case 6: std::snprintf(text, size, "Bonus : %d", static_cast<int>(gBonus)); break;
    case 7: std::snprintf(text, size, "Paid rent total : %f", static_cast<double>(gPaidRentTotal)); break;
    case 8: std::snprintf(text, size, "Total punishment fine : %f", static_cast<double>(gTotalFine)); break;
    case 9: std::snprintf(text, size, "Tool shop discount : %f", static_cast<double>(gToolShopDiscount)); break;
    case 10: std::snprintf(text, size, "Bank closed for %d day(s)", static_cast<int>(gBankClosedCountdown)); break;
    // A number outside 0..10 still leaves a terminated, empty string in the buffer.
    default: std::snprintf(text, size, "%s", ""); break;
    }
}

// Returns 1 whether or not anything was drawn.
int DEBUGOVERLAYOBJ::Draw(uint32_t)
{
    IMAGE* target = GetTarget();
    if (gDebugMode == 0 || IsKeyDown(Platform::ScanCode::Escape) == 0 || text_ == nullptr || target == nullptr)
        return 1;
    // The lines are in the first font, whatever the screens selected.
    const int font = CurrentFont();
    SelectFont(0);
    for (int line = 0; line < kDebugOverlayLines; ++line) {
        FormatLine(line, text_, kDebugTextBytes);
        IMAGE picture{};
        picture.kind = IMAGE_OPAQUE;
        if (RenderText(&picture, text_, kWhiteOnBlack) == 0)
            continue;
        BLITRECT rect;
        InitBlitRect(&picture, &rect);
        rect.dx = 0;
        rect.dy = static_cast<int16_t>(line * kDebugOverlayLineStep);
        DrawImage(&picture, target, &rect);
        // A new picture is rendered for each line, so this one is released before its variable
        // goes out of scope.
        ReleaseImage(&picture);
    }
    SelectFont(font);
    return 1;
}
