#include "Players/SaleGuide.h"

#include <algorithm>

#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "Map/Picking.h"
#include "Panels/HelpLine.h"
#include "Panels/PanelPictures.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"

namespace {

// How far the cursor reaches from the pointer: the cell's mark, which may
// lie half a cell off, and the cursor's arrow above it.
constexpr int32_t kCursorSide = 56;
constexpr int32_t kCursorUp = 76;
constexpr int32_t kCursorDown = 36;

struct SALEGUIDE {
    PLAYEROBJ* player = nullptr;
    bool open = false;
    HELPLINE line;
    // The marks over the seat's lots, on a screen-sized picture drawn again
    // whenever the view has moved since (origin and scroll offset).
    IMAGE* marks = nullptr;
    int32_t view[4] = {};
    uint32_t refusals = 0;
    uint32_t refusedUntil = 0;
};
SALEGUIDE gGuide;

void DrawMarks()
{
    if (gGuide.marks == nullptr || gMap == nullptr || gGuide.player == nullptr)
        return;
    int32_t view[4];
    gMap->GetViewOrigin(&view[0], &view[1]);
    gMap->GetScrollOffset(&view[2], &view[3]);
    // Off the screen, the picture has not been drawn yet.
    if (std::equal(view, view + 4, gGuide.view) && gGuide.marks->x == 0)
        return;
    std::copy(view, view + 4, gGuide.view);
    FillImage(gGuide.marks, kTransparentColour);
    // Over the lot's building, which would hide a mark on its ground.
    IMAGE* mark = gMap->OverlayPicture(kMarkOverlay);
    for (const LISTNODE* n = gGuide.player->GetOwnedCells()->head; n != nullptr && mark != nullptr; n = n->next) {
        const auto* lot = static_cast<const OWNEDCELL*>(n);
        int32_t x, y;
        gMap->MarkPosition(lot->x, lot->y, &x, &y);
        DrawPictureAt(mark, gGuide.marks, x, y);
    }
    MovePicture(gGuide.marks, 0, 0);
    UpdateImageCopy(gGuide.marks);
    if (gScreen != nullptr)
        gScreen->InvalidateImageRect(gGuide.marks, 0, 0, gGuide.marks->width, gGuide.marks->height);
}

bool CoversCursor(HelpPlace place, const IMAGE& line)
{
    int32_t x, y;
    HelpPlacePosition(place, line.width, line.height, &x, &y);
    const int32_t px = static_cast<int32_t>(gPick.pointerX), py = static_cast<int32_t>(gPick.pointerY);
    return x < px + kCursorSide && x + line.width > px - kCursorSide && y < py + kCursorDown &&
           y + line.height > py - kCursorUp;
}

bool At(HelpPlace place, const IMAGE& line)
{
    int32_t x, y;
    HelpPlacePosition(place, line.width, line.height, &x, &y);
    return line.x == x && line.y == y;
}

// At the screen's edge away from the seat's portrait (seats 0 and 1 have
// theirs at the top, 0 and 2 on the left), in the corner across from it;
// in the other corner of that edge while the cursor is there. A line once
// moved stays in that corner until the cursor comes there; a new line
// starts across.
void PlaceLine(bool fresh = false)
{
    const IMAGE* line = SaleLinePicture();
    if (line == nullptr || gGuide.player == nullptr)
        return;
    const uint32_t seat = gGuide.player->GetIndex();
    const bool bottom = seat < 2, right = seat % 2 == 0;
    const HelpPlace across = bottom ? (right ? HelpPlace::BottomRight : HelpPlace::BottomLeft)
                                    : (right ? HelpPlace::TopRight : HelpPlace::TopLeft);
    const HelpPlace beside = bottom ? (right ? HelpPlace::BottomLeft : HelpPlace::BottomRight)
                                    : (right ? HelpPlace::TopLeft : HelpPlace::TopRight);
    HelpPlace place = !fresh && At(beside, *line) ? beside : across;
    if (CoversCursor(place, *line))
        place = place == across ? beside : across;
    gGuide.line.MoveTo(place);
}

void ShowLine(int32_t entry)
{
    gGuide.line.Show(entry, HelpPlace::TopLeft);
    PlaceLine(true);
}

} // namespace

void OpenSaleGuide(PLAYEROBJ* player)
{
    CloseSaleGuide();
    gGuide.player = player;
    gGuide.open = true;
    // The picker opens after the guide and counts its refusals from 0.
    gGuide.refusals = 0;
    gGuide.marks = TransparentPicture(gScreenWidth, gScreenHeight, IMAGE_KEYED);
    if (gGuide.marks != nullptr) {
        // Away from the screen until drawn; a free slot below the picker's,
        // which open after it.
        gGuide.marks->x = static_cast<int16_t>(gScreenWidth);
        if (gScreen != nullptr)
            gScreen->AddObject(-1, gGuide.marks, SLOT_SHOWN);
    }
    DrawMarks();
    ShowSaleLine();
}

void StepSaleGuide()
{
    if (!gGuide.open)
        return;
    if (gPick.refusals != gGuide.refusals) {
        gGuide.refusals = gPick.refusals;
        gGuide.refusedUntil = gTickCount.load() + kSaleRefusedTicks;
        ShowLine(kSaleRefusedLine);
    } else if (gGuide.line.Shown() == kSaleRefusedLine && gTickCount.load() >= gGuide.refusedUntil) {
        ShowLine(kSaleHelpLine);
    }
    DrawMarks();
    PlaceLine();
}

void HideSaleLine()
{
    gGuide.line.Hide();
}

void ShowSaleLine()
{
    if (!gGuide.open)
        return;
    ShowLine(kSaleHelpLine);
}

void UnmarkOwnLots()
{
    if (gGuide.marks == nullptr)
        return;
    if (gScreen != nullptr) {
        gScreen->InvalidateImageRect(gGuide.marks, 0, 0, gGuide.marks->width, gGuide.marks->height);
        gScreen->RemoveObject(gGuide.marks);
    }
    FreeImage(gGuide.marks);
    gGuide.marks = nullptr;
}

void CloseSaleGuide()
{
    UnmarkOwnLots();
    gGuide.line.Hide();
    gGuide = SALEGUIDE{};
}

IMAGE* SaleMarksPicture()
{
    return gGuide.marks;
}

int32_t SaleLineShown()
{
    return gGuide.line.Shown();
}

IMAGE* SaleLinePicture()
{
    return gGuide.line.Picture();
}
