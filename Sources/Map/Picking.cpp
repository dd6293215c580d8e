// Cell picking: a cursor following a pointer over the board, a mark on the
// cell under it saying whether that cell is acceptable, scrolling at the
// screen's edges, and a button that confirms or cancels. Called once per
// frame by the character code, which animates the board in the same loop.
// Only a mouse controller can be a pointer; any other controller moves the
// pointer by its directions, whatever pointer mode it answers.
#include <cmath>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "Map/Map.h"
#include "Map/Picking.h"

namespace {

constexpr uint8_t kCursorSlotFlags = 0xC0;
constexpr uint32_t kCursorLoadFlags = 2;
// Moved by directions from 320, 240, the pointer stays on multiples of 10 and so lands exactly on
// 0. The edge tests compare with 0 because the coordinates are unsigned and a step below 0 would
// wrap.
constexpr int32_t kPointerStep = 10;
constexpr int32_t kFirstRepeat = 20;
constexpr int32_t kHeldRepeat = 4;
constexpr int32_t kMoveSound = 10;
constexpr int32_t kConfirmSound = 11;
constexpr int32_t kRefuseSound = 46;

// Overwrites gPick.cursor without deleting what it held, so DeletePickCursor must run first, as it
// does before each call here. The offset of 40 and 20 must match the one PickCell uses when the
// cursor moves.
void MakeCursor()
{
    gPick.cursor = new MAPSPRITEOBJ(gInterfacePack, gSprite1Pack, gPick.sequence, gCanvas, kCursorLoadFlags);
    gPick.cursor->SetPos(static_cast<int32_t>(gPick.pointerX) - 40, static_cast<int32_t>(gPick.pointerY) - 20);
    if (gScreen != nullptr)
        gScreen->AddObject(-1, gPick.cursor, kCursorSlotFlags);
}

// Rounds towards minus infinity. A plain cast would turn -0.5 into 0 and merge the cells just
// before the view origin with cell 0; here it becomes -1.
int32_t FloorDiv(double value)
{
    return static_cast<int32_t>(std::floor(value));
}

} // namespace

// The picked cell is relative to the view origin, so the origin is added before the board is
// asked. The test is called only for cells inside the board, and a null test accepts each of
// those.
bool MAPOBJ::PickAccepts(CELLTEST test, void* argument)
{
    int32_t ox, oy;
    GetViewOrigin(&ox, &oy);
    const int32_t x = ox + gPick.cellX, y = oy + gPick.cellY;
    if (!Inside(x, y))
        return false;
    return test == nullptr || test(x, y, argument) != 0;
}

// Takes board coordinates and gives screen pixels, the reverse of the pointer-to-cell sums in
// PickCell. View cell (10, 2) without scroll lies at 7 steps across and 11 steps down.
void MAPOBJ::MarkPosition(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const
{
    int32_t ox, oy;
    GetViewOrigin(&ox, &oy);
    const int32_t cx = x - ox, cy = y - oy;
    *sx = (cx - cy) * kCellStepX - kCellStepX + scrollX_;
    *sy = (cx + cy) * kCellStepY - kCellStepY + scrollY_;
}

// Both marks move to the cell, but only the one whose index equals shownMark is shown. Index 0 is
// the acceptable mark and 1 the refusing one.
void MAPOBJ::PlacePickMarks(CELLTEST test, void* argument)
{
    int32_t ox, oy, x, y;
    GetViewOrigin(&ox, &oy);
    MarkPosition(ox + gPick.cellX, oy + gPick.cellY, &x, &y);
    gPick.shownMark = PickAccepts(test, argument) ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        IMAGE* mark = PickMark(i);
        if (mark == nullptr)
            continue;
        mark->x = static_cast<int16_t>(x);
        mark->y = static_cast<int16_t>(y);
        if (gScreen != nullptr)
            gScreen->ShowObject(mark, i == gPick.shownMark ? 1 : 0);
    }
}

// A pick takes one call with PICK_START, then calls without flags until the result is not
// kPickGoesOn, then one with PICK_END and further plain calls until kPickDone. Confirming or
// cancelling leaves the marks and the cursor in place; the PICK_END step takes them away. outX and
// outY are written only on a confirm.
int MAPOBJ::PickCell(CONTROLLEROBJ* controller, int32_t* outX, int32_t* outY, uint32_t phase, CELLTEST test,
                     void* argument, int32_t cursorKind, int32_t noScroll)
{
    const bool mouse = controller != nullptr && controller->GetKind() == CTRL_MOUSE;
    if ((phase & PICK_START) != 0) {
        // A kind outside 0 to 2 falls back to kind 0, so the table is not read past its ends.
        gPick.sequence = kPickCursorSequences[cursorKind >= 0 && cursorKind <= 2 ? cursorKind : 0];
        gPick.pointerX = 320;
        gPick.pointerY = 240;
        for (int i = 0; i < 2; ++i)
            if (PickMark(i) != nullptr && gScreen != nullptr) {
                // The marks go in hidden; PlacePickMarks below shows the right one once the first
                // cell is set.
                gScreen->AddObject(-1, PickMark(i), 0);
                gScreen->ShowObject(PickMark(i), 0);
            }
        DeletePickCursor();
        MakeCursor();
        // This is the cell under the pointer at 320, 240 when nothing is scrolled: (320 + 40 +
        // 480) / 80 = 10.5 gives 10, and (480 + 40 - 320) / 80 = 2.5 gives 2. Change the starting
        // pointer and the cell together.
        gPick.cellX = 10;
        gPick.cellY = 2;
        PlacePickMarks(test, argument);
        if (mouse)
            static_cast<MOUSECONTROLLEROBJ*>(controller)->SetPointerMode(1);
        // The pick answers only to presses made after it began.
        if (controller != nullptr)
            controller->Settle();
        gPick.playing = 1;
        gPick.phase = 1;
        gPick.repeat = 0;
        gPick.refusals = 0;
        gPick.wait.Restart();
        return kPickGoesOn;
    }
    if ((phase & PICK_END) != 0) {
        for (int i = 0; i < 2; ++i)
            if (PickMark(i) != nullptr && gScreen != nullptr)
                gScreen->RemoveObject(PickMark(i));
        // A new sprite plays the same sequence from its beginning; phase 2 is what makes its end
        // finish the pick.
        DeletePickCursor();
        MakeCursor();
        gPick.playing = 1;
        gPick.phase = 2;
        gPick.shownMark = -1;
        gPick.wait.Restart();
        if (mouse)
            static_cast<MOUSECONTROLLEROBJ*>(controller)->SetPointerMode(0);
        return kPickGoesOn;
    }
    // No input is read while the opening or closing plays. A missing cursor counts as ended, so a
    // pick without a sprite cannot hang here.
    if (gPick.playing != 0) {
        const bool ended = gPick.cursor == nullptr ||
                           (gPick.cursor->HasEvent() != 0 && gPick.cursor->TakeEvent() == SPRITE_EVENT_END);
        // Given up on, the animation counts as ended: a closing cursor
        // leaves the screen all the same.
        if (!ended && !gPick.wait.GivesUp())
            return kPickGoesOn;
        gPick.playing = 0;
        DeletePickCursor();
        // After the closing the cursor stays deleted and the pick is over. After the opening a
        // fresh cursor is made for the pick itself.
        if (gPick.phase == 2)
            return kPickDone;
        MakeCursor();
        return kPickGoesOn;
    }
    if (controller == nullptr)
        return kPickGoesOn;

    uint32_t newDirections = 0, newButtons = 0;
    const uint32_t directions = controller->ReadDirections(&newDirections) & 0xF;
    const uint32_t buttons = controller->ReadButtons(&newButtons);
    const bool pointerMode = mouse && controller->GetPointerMode() != 0;
    uint32_t edges = 0;
    bool moved = true;
    if (!pointerMode) {
        // The repeat count paces only the scrolling with button 2 below, not the pointer: a
        // direction held without a button moves the pointer 10 pixels in each step. With button 2
        // down, a new direction sets 20 and counts down at once, so the first scroll comes on the
        // 20th step and the next ones every 4th.
        if (newDirections != 0)
            gPick.repeat = kFirstRepeat;
        if (buttons != 0 || newDirections == 0) {
            if (gPick.repeat > 0)
                --gPick.repeat;
            if (directions == 0 || buttons != 0)
                moved = false;
        }
        if (moved) {
            // At the border a direction becomes an edge to scroll instead of a move. The pointer
            // may stand on 480 and 640 themselves.
            if ((directions & PAD_UP) != 0) {
                if (gPick.pointerY == 0)
                    edges |= PAD_UP;
                else
                    gPick.pointerY -= kPointerStep;
            }
            if ((directions & PAD_DOWN) != 0) {
                if (gPick.pointerY < 480)
                    gPick.pointerY += kPointerStep;
                else
                    edges |= PAD_DOWN;
            }
            if ((directions & PAD_LEFT) != 0) {
                if (gPick.pointerX == 0)
                    edges |= PAD_LEFT;
                else
                    gPick.pointerX -= kPointerStep;
            }
            if ((directions & PAD_RIGHT) != 0) {
                if (gPick.pointerX < 640)
                    gPick.pointerX += kPointerStep;
                else
                    edges |= PAD_RIGHT;
            }
        }
    } else {
        int32_t x = 0, y = 0;
        if (mouse)
            static_cast<MOUSECONTROLLEROBJ*>(controller)->GetPosition(&x, &y);
        // Negative positions are clamped before the cast to unsigned, while the edges are judged
        // on the raw values. On a screen 640 wide, x = 639 already counts as the right edge.
        gPick.pointerX = static_cast<uint32_t>(x < 0 ? 0 : x);
        gPick.pointerY = static_cast<uint32_t>(y < 0 ? 0 : y);
        if (x <= 0)
            edges |= PAD_LEFT;
        if (x >= gScreenWidth - 1)
            edges |= PAD_RIGHT;
        if (y <= 0)
            edges |= PAD_UP;
        if (y >= gScreenHeight - 1)
            edges |= PAD_DOWN;
    }
    if (moved) {
        if (noScroll != 0)
            edges = 0;
        // A step that scrolls ends here, before the cell, the marks and the buttons are handled.
        if (edges != 0) {
            ScrollEdges(edges);
            return kPickGoesOn;
        }
        // The cell under the pointer, the pixel scroll offset taken out.
        const double px = static_cast<double>(gPick.pointerX) - scrollX_;
        // Worked out in double, since subtracting from the unsigned pointer could wrap.
        const double py = static_cast<double>(gPick.pointerY) - scrollY_;
        // 80 pixels to the right raise cellX by one and lower cellY by one; 40 pixels down raise
        // both by one.
        gPick.cellX = FloorDiv((px + 40.0 + 2.0 * py) / 80.0);
        gPick.cellY = FloorDiv((2.0 * py + 40.0 - px) / 80.0);
        PlacePickMarks(test, argument);
        if (gPick.cursor != nullptr)
            gPick.cursor->SetPos(static_cast<int32_t>(gPick.pointerX) - 40,
                                 static_cast<int32_t>(gPick.pointerY) - 20);
        // In pointer mode this part runs in each step that does not scroll, even with the mouse at
        // rest, so the sound is kept to moves by direction.
        if (!pointerMode)
            PlaySfx(kMoveSound);
    }

    // Button 1 must be the only new press. The cell is tested again here because the mark may date
    // from an earlier step.
    if (newButtons == BUTTON_1) {
        if (!PickAccepts(test, argument)) {
            PlaySfx(kRefuseSound);
            ++gPick.refusals;
            return kPickGoesOn;
        }
        int32_t ox, oy;
        GetViewOrigin(&ox, &oy);
        *outX = ox + gPick.cellX;
        *outY = oy + gPick.cellY;
        PlaySfx(kConfirmSound);
        return kPickDone;
    }
    // This looks at held buttons, not new ones, and wants button 2 alone. Kind 0 cannot be
    // cancelled, so there button 2 with a direction serves to scroll the board.
    if (buttons == BUTTON_2) {
        if (directions != 0 && gPick.repeat == 0) {
            gPick.repeat = kHeldRepeat;
            if (noScroll == 0)
                ScrollEdges(directions);
        }
        return cursorKind != 0 ? kPickCancelled : kPickGoesOn;
    }
    return kPickGoesOn;
}

// Takes pointer edges and held directions alike, as both use the PAD bits. Each bit is tested by
// itself, so a corner scrolls both ways.
void MAPOBJ::ScrollEdges(uint32_t edges)
{
    if ((edges & PAD_UP) != 0)
        ScrollUp();
    if ((edges & PAD_DOWN) != 0)
        ScrollDown();
    if ((edges & PAD_LEFT) != 0)
        ScrollLeft();
    if ((edges & PAD_RIGHT) != 0)
        ScrollRight();
}
