// The background of the current view: drawing the tile layers and buildings,
// the view origin, whole-cell steps and pixel scrolling.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PaletteFx.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Map/MapScreen.h"

// Keeps a view-sized background picture of the tile layers and buildings in step with the view
// origin, counted in cells, and the scroll offset, counted in pixels. Project turns both into
// screen positions, and the drawing here goes through it, so origin and offset must be final
// before anything is drawn. A full redraw paints all layers; a scroll copies the old picture
// shifted into the spare surface, swaps the two and paints just the uncovered strips. When the
// frame is unseen, the work is put off until the background is read. Sprites keep their own screen
// positions and are reprojected after the origin changes.
MAPINVALIDATE gMapInvalidate = nullptr;

namespace {

// Whether a w x h picture at (x, y) touches the clip area.
bool Touches(const CLIPAREA& clip, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Edges are half open: a picture whose right edge equals clip.x, or whose left edge equals
    // clip.x + clip.width, does not touch.
    return x < clip.x + clip.width && x + w > clip.x && y < clip.y + clip.height && y + h > clip.y;
}

// Blackens what a shift by (shiftX, shiftY) leaves uncovered on the view's
// picture (the moved picture covers the rest): the same pixels as a clear
// of the whole before the move, at the cost of the strips only.
void ClearUncovered(IMAGE* picture, int32_t shiftX, int32_t shiftY)
{
    // Without direct pixel access the whole picture is cleared instead; this costs more but gives
    // the same result, as the shifted copy is drawn afterwards.
    IMAGE* view = LockImage(picture);
    if (view == nullptr) {
        ClearImage(picture);
        return;
    }
    const int32_t width = picture->width, height = picture->height;
    const int32_t columns = std::abs(shiftX), rows = std::abs(shiftY);
    // A positive shift moves the picture left, so the gap is at the right: 640 wide and shifted by
    // 80, columns 560 to 639 are cleared; by -80, columns 0 to 79. Rows follow the same rule.
    const int32_t columnX = shiftX > 0 ? width - columns : 0;
    const int32_t rowY = shiftY > 0 ? height - rows : 0;
    auto* pixels = static_cast<uint16_t*>(view->surface);
    for (int32_t y = 0; y < height; ++y) {
        // Rows advance by the locked view's width, which is counted in pixels, not bytes.
        uint16_t* row = pixels + static_cast<ptrdiff_t>(y) * view->width;
        if (y >= rowY && y < rowY + rows)
            std::fill_n(row, width, uint16_t{0});
        else if (columns > 0)
            std::fill_n(row + columnX, columns, uint16_t{0});
    }
    UnlockImage(picture);
    // The lock returns a view of its own that has to be freed in addition to the unlock.
    MemFree(view);
}

// Returns 0 when nothing was drawn because the picture is null or outside the target's clip, which
// DrawLayers uses to decide on the overlay. The clip test uses the full 32-bit position, so
// far-off cells drop out before the cast to 16 bits could wrap them into view.
int DrawAt(IMAGE* picture, IMAGE* target, int32_t x, int32_t y)
{
    if (picture == nullptr || !Touches(target->clip, x, y, picture->width, picture->height))
        return 0;
    BLITRECT rect;
    InitBlitRect(picture, &rect);
    rect.dx = static_cast<int16_t>(x);
    rect.dy = static_cast<int16_t>(y);
    return DrawImage(picture, target, &rect);
}

} // namespace

// Columns follow x - y and rows follow x + y, with a higher layer one row step further up. With
// steps of 40 and 20, origin (10, 10) and no scroll, cell (12, 11) of layer 0 lands at (1 * 40 -
// 40, 3 * 20 - 20) = (0, 40).
void MAPOBJ::Project(int32_t x, int32_t y, int32_t z, int32_t* sx, int32_t* sy) const
{
    const int32_t ox = header_ != nullptr ? header_->originX : 0;
    const int32_t oy = header_ != nullptr ? header_->originY : 0;
    *sx = ((x - y) - (ox - oy)) * kCellStepX - kCellStepX + scrollX_;
    *sy = ((x + y - z) - (ox + oy)) * kCellStepY - kCellStepY + scrollY_;
}

bool MAPOBJ::IsOnBoard(int32_t sx, int32_t sy) const
{
    if (header_ == nullptr)
        return false;
    // From the top corner of the board (that of the ground picture of
    // (0, 0)), u and v are 40 (x - y) and 20 (x + y) pixels for a point
    // (x, y) of the board's cells; taken twice, at the pixel's middle.
    int32_t tx, ty;
    Project(0, 0, 0, &tx, &ty);
    // Doubling and adding 1 makes u odd while 2 * v is even, so across and down are odd and no
    // pixel falls exactly on an outline edge. The 64-bit type keeps large coordinates from
    // overflowing.
    const int64_t u = 2 * (int64_t{sx} - (tx + kCellStepX)) + 1, v = 2 * (int64_t{sy} - ty) + 1;
    const int64_t across = u + 2 * v, down = 2 * v - u;  // 160 x and 160 y
    return across > 0 && across < 160 * int64_t{header_->width} && down > 0 && down < 160 * int64_t{header_->height};
}

void MAPOBJ::DrawLayers(IMAGE* target)
{
    if (header_ == nullptr || layers_ == nullptr || target == nullptr)
        return;
    // The order is x, then layer, then y, and later pictures cover earlier ones.
    // DrawBuildingsInFront walks its cells in the same x and y order, so overlapping buildings
    // stack alike there.
    for (int32_t x = 0; x < header_->width; ++x) {
        for (int32_t z = 0; z < GetLayerCount(); ++z) {
            for (int32_t y = 0; y < header_->height; ++y) {
                const MAPTILE& tile = *Entry(x, y, z);
                int32_t sx, sy;
                Project(x, y, z, &sx, &sy);
                // The overlay is tried only after the ground drew something, so a cell whose
                // ground lies outside the clip skips it. The building below is tested separately,
                // since a tall one can reach into the clip from a cell whose ground does not.
                if (tile.ground < header_->tileCount && DrawAt(tiles_[tile.ground], target, sx, sy) != 0 &&
                    tile.Overlay() != kNoOverlay && OverlayPicture(tile.Overlay()) != nullptr)
                    DrawAt(OverlayPicture(tile.Overlay()), target, sx, sy);
                const uint8_t kind = tile.Kind();
                if (kind != TILEKIND_BUILDING && kind != TILEKIND_FRONTBUILDING)
                    continue;
                IMAGE* building = tile.tag < buildingCount_ ? buildings_[tile.tag] : nullptr;
                if (building == nullptr) {
                    std::printf("Error in draw building at%d %d %d with code %d\n", x, y, z, tile.tag);
                    continue;
                }
                // Buildings are aligned by their bottom edge with the bottom of the cell, so extra
                // height grows upwards.
                DrawAt(building, target, sx, sy + kCellHeight - building->height);
            }
        }
    }
}

void MAPOBJ::DrawBackground()
{
    if (background_ == nullptr)
        return;
    // The pending late draw is cancelled before the surface is touched, so that drawing into it
    // does not set off the same draw again.
    backgroundLate_ = false;
    DrawnNow(background_);
    const CLIPAREA saved = background_->clip;
    // The clip is opened to the whole view for the clear and the draw, then put back for whoever
    // had narrowed it.
    background_->clip = CLIPAREA{0, 0, static_cast<uint16_t>(viewWidth_), static_cast<uint16_t>(viewHeight_)};
    ClearImage(background_);
    DrawLayers(background_);
    background_->clip = saved;
}

void MAPOBJ::DrawBackgroundLater()
{
    if (backgroundLate_ || background_ == nullptr)
        return;
    // The flag keeps a second request from registering again. The draw uses the origin and offset
    // in force when it runs, not those of this moment, so several scrolls can collapse into one
    // draw.
    backgroundLate_ = true;
    DrawWhenRead(background_, [](void* map) { static_cast<MAPOBJ*>(map)->DrawBackground(); }, this);
}

IMAGE* MAPOBJ::GetBackground()
{
    if (backgroundLate_)
        DrawBackground();
    return background_;
}

void MAPOBJ::MoveBackground(int32_t moveX, int32_t moveY, int32_t shiftX, int32_t shiftY)
{
    // A background that already waits holds outdated pixels, so shifting it would be wasted work;
    // it stays waiting even if this frame is seen.
    const bool late = backgroundLate_ || FrameUnseen();
    if (late)
        DrawBackgroundLater();
    else
        ShiftBackground(shiftX, shiftY);
    // The origin changes between the copy and the strips: the copy needs only pixel distances, but
    // the strips are projected and must use the new origin to join up with the moved picture.
    header_->originX += moveX;
    header_->originY += moveY;
    if (!late)
        RedrawUncovered(shiftX, shiftY);
}

int MAPOBJ::Redraw(int present)
{
    if (!active_ || background_ == nullptr)
        return 0;
    // A frame nobody sees needs no background until something reads it.
    if (FrameUnseen())
        DrawBackgroundLater();
    else
        DrawBackground();
    // Marks the view for presentation only; the background is not copied to the canvas here.
    if (present)
        MarkScreenDirty(0, 0, viewWidth_, viewHeight_);
    return 1;
}

// Drops any pixel offset and moves the sprites, but leaves the background as it was, so the caller
// has to redraw it.
int MAPOBJ::SetViewOrigin(int32_t x, int32_t y)
{
    if (header_ != nullptr) {
        header_->originX = x;
        header_->originY = y;
    }
    scrollX_ = 0;
    scrollY_ = 0;
    ReprojectSprites();
    return 1;
}

void MAPOBJ::GetViewOrigin(int32_t* x, int32_t* y) const
{
    *x = header_ != nullptr ? header_->originX : 0;
    *y = header_ != nullptr ? header_->originY : 0;
}

void MAPOBJ::GetScrollOffset(int32_t* x, int32_t* y) const
{
    *x = scrollX_;
    *y = scrollY_;
}

// Exchanges the pointers, not the pixels; the old background becomes the scratch surface for the
// next shift.
void MAPOBJ::SwapSurfaces()
{
    std::swap(background_, spare_);
}

// The background moves so that a pixel at (x, y) lands on (x - shiftX,
// y - shiftY); the spare surface takes the moved picture and becomes the
// background.
void MAPOBJ::ShiftBackground(int32_t shiftX, int32_t shiftY)
{
    if (background_ == nullptr || spare_ == nullptr)
        return;
    spare_->clip = CLIPAREA{0, 0, static_cast<uint16_t>(viewWidth_), static_cast<uint16_t>(viewHeight_)};
    // With a shift of a full view or more no old pixel survives, and the copy size below would be
    // zero or negative.
    if (std::abs(shiftX) >= viewWidth_ || std::abs(shiftY) >= viewHeight_) {
        ClearImage(spare_);
    } else {
        ClearUncovered(spare_, shiftX, shiftY);
        const CLIPAREA saved = background_->clip;
        background_->clip = CLIPAREA{0, 0, static_cast<uint16_t>(viewWidth_), static_cast<uint16_t>(viewHeight_)};
        // Source corner, target corner, size. For a shift of (80, 0) in a 640 x 480 view, 560 x
        // 480 pixels are copied from (80, 0) to (0, 0); for (-80, 0), from (0, 0) to (80, 0).
        BLITRECT rect{static_cast<uint16_t>(shiftX > 0 ? shiftX : 0), static_cast<uint16_t>(shiftY > 0 ? shiftY : 0),
                      static_cast<int16_t>(shiftX < 0 ? -shiftX : 0), static_cast<int16_t>(shiftY < 0 ? -shiftY : 0),
                      static_cast<uint16_t>(viewWidth_ - std::abs(shiftX)),
                      static_cast<uint16_t>(viewHeight_ - std::abs(shiftY))};
        DrawImage(background_, spare_, &rect);
        background_->clip = saved;
    }
    SwapSurfaces();
}

// Draws without clearing, relying on ShiftBackground having blackened the strip. The narrowed clip
// keeps buildings that straddle its edge from painting over the moved picture.
void MAPOBJ::RedrawStrip(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (background_ == nullptr || width <= 0 || height <= 0)
        return;
    const CLIPAREA saved = background_->clip;
    background_->clip = CLIPAREA{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(width),
                                 static_cast<uint16_t>(height)};
    DrawLayers(background_);
    background_->clip = saved;
}

// Redraws what a shift by (shiftX, shiftY) uncovered: the column strip at
// the side the picture left, full height, then the row strip across the
// rest of the columns.
void MAPOBJ::RedrawUncovered(int32_t shiftX, int32_t shiftY)
{
    const int32_t columns = std::min(std::abs(shiftX), viewWidth_);
    const int32_t rows = std::min(std::abs(shiftY), viewHeight_);
    const int32_t columnX = shiftX > 0 ? viewWidth_ - columns : 0;
    // For a shift of (80, 40) in a 640 x 480 view this draws columns 560 to 639 at full height,
    // then rows 440 to 479 across columns 0 to 559. The shared corner is drawn once, and a zero
    // shift gives an empty strip that RedrawStrip skips.
    RedrawStrip(columnX, 0, columns, viewHeight_);
    const int32_t restX = shiftX > 0 ? 0 : columns;
    RedrawStrip(restX, shiftY > 0 ? viewHeight_ - rows : 0, viewWidth_ - columns, rows);
}

// The cell move and the pixel shift must describe the same distance, or the moved picture and the
// new strips will not meet. Sprites are reprojected before they are drawn, since the origin has
// changed by then.
int MAPOBJ::StepView(int32_t moveX, int32_t moveY, int32_t shiftX, int32_t shiftY)
{
    if (header_ == nullptr)
        return 0;
    MoveBackground(moveX, moveY, shiftX, shiftY);
    MarkScreenDirty(0, 0, viewWidth_, viewHeight_);
    ReprojectSprites();
    DrawSprites();
    return 1;
}

int MAPOBJ::ScrollUp()
{
    // Tests the sum after the step: moving both coordinates by -1 lowers x + y by 2 and leaves x -
    // y alone, which gives a purely vertical shift of two row steps.
    if (header_ == nullptr || header_->originX + header_->originY - 2 < areaS0_)
        return 0;
    return StepView(-1, -1, 0, -2 * kCellStepY);
}

int MAPOBJ::ScrollDown()
{
    // With areaS1_ at 100, an origin sum of 73 may still step (99 < 100) and 74 may not.
    if (header_ == nullptr || !(header_->originX + header_->originY + 26 < areaS1_))
        return 0;
    return StepView(1, 1, 0, 2 * kCellStepY);
}

int MAPOBJ::ScrollLeft()
{
    if (header_ == nullptr || header_->originX - header_->originY - 2 < areaD0_)
        return 0;
    // Opposite moves change x - y by 2 and keep x + y, so the view goes purely sideways.
    return StepView(-1, 1, -2 * kCellStepX, 0);
}

int MAPOBJ::ScrollRight()
{
    if (header_ == nullptr || !(header_->originX - header_->originY + 18 < areaD1_))
        return 0;
    return StepView(1, -1, 2 * kCellStepX, 0);
}

// The distance is measured from the current origin, not from the last call: 10 and then 15 shifts
// the picture by 10 and then by 5. On return dx and dy hold the remainders below one cell step.
void MAPOBJ::ScrollPixels(int32_t* dx, int32_t* dy)
{
    if (header_ == nullptr)
        return;
    // Division and remainder truncate toward zero, so remainders keep the sign of the distance.
    const int32_t cx = *dx / kCellStepX;
    const int32_t cy = *dy / kCellStepY;
    *dx %= kCellStepX;
    *dy %= kCellStepY;
    int32_t moveX = 0, moveY = 0;
    if (cx >= 0 && cy > 0)
        moveX = 1;
    else if (cx < 0 && cy < 0)
        moveX = -1;
    else if (cx < 0 && cy > 0)
        moveY = 1;
    else if (cx > 0 && cy < 0)
        moveY = -1;
    // The picture moves by the whole distance the cells move on the screen:
    // the change of the origin in pixels and the change of the offset.
    const int32_t shiftX = (moveX - moveY) * kCellStepX + scrollX_ + *dx;
    // From no offset, (50, 30) gives moveX 1 and remainders (10, 10), so the shift is (40 + 0 +
    // 10, 20 + 0 + 10) = (50, 30). The old offset enters the sum, so both shifts are worked out
    // before it is overwritten; the new one must be set before the strips are drawn.
    const int32_t shiftY = (moveX + moveY) * kCellStepY + scrollY_ + *dy;
    scrollX_ = -*dx;
    scrollY_ = -*dy;
    // Repeating the current remainder ends here, for example 10 while the offset is -10. The
    // background already fits, so nothing is redrawn or marked dirty.
    if (shiftX == 0 && shiftY == 0) {
        header_->originX += moveX;
        header_->originY += moveY;
        ReprojectSprites();
        return;
    }
    MoveBackground(moveX, moveY, shiftX, shiftY);
    ReprojectSprites();
    MarkScreenDirty(0, 0, viewWidth_, viewHeight_);
}

void MAPOBJ::BlitScrolled(int32_t dx, int32_t dy)
{
    // The shift is what dx lacks to a full step, with the sign turned: 10 gives -30 and -10 gives
    // 30. Origin and offset stay as they are.
    const int32_t shiftX = dx < 0 ? dx + kCellStepX : -(kCellStepX - dx);
    const int32_t shiftY = dy < 0 ? dy + kCellStepY : -(kCellStepY - dy);
    MoveBackground(0, 0, shiftX, shiftY);
    MarkScreenDirty(0, 0, viewWidth_, viewHeight_);
}

// Works out the limits the four scroll steps test, as sums and differences of the area's corners,
// because the screen axes run along x + y and x - y. An index out of range keeps the current area.
void MAPOBJ::SelectArea(uint32_t i)
{
    if (i >= kMapAreas)
        return;
    area_ = setup_.area[i];
    areaS0_ = area_.x0 + area_.y0;
    areaS1_ = area_.x1 + area_.y1;
    areaD0_ = area_.x0 - area_.y0;
    areaD1_ = area_.x1 - area_.y1;
}

int MAPOBJ::ApplyPalette()
{
    if (palette_ != nullptr)
        SetSourcePalette(palette_);
    return 1;
}

// Changes the tile record only; the mark shows once that part of the background is drawn again.
void MAPOBJ::SetOverlay(int32_t x, int32_t y, int32_t layer, uint8_t overlay)
{
    if (!Inside(x, y) || layer < 0 || layer >= GetLayerCount())
        return;
    Entry(x, y, layer)->SetOverlay(overlay);
}

void MAPOBJ::ClearAllOverlays()
{
    if (header_ == nullptr || layers_ == nullptr)
        return;
    // Clears layer 0 alone; overlays set on higher layers remain.
    const int32_t cells = header_->width * header_->height;
    for (int32_t i = 0; i < cells; ++i)
        layers_[0].tiles[i].SetOverlay(kNoOverlay);
}

void MAPOBJ::DrawBuildingsInFront(int32_t cellX, int32_t cellY, int32_t facing, int32_t x, int32_t y, int32_t width,
                                  int32_t height, IMAGE* canvas, bool alongRow)
{
    if (buildingList_.head == nullptr || canvas == nullptr || header_ == nullptr || cells_ == nullptr)
        return;
    // A figure facing down or right is treated as standing one cell further on, so the building
    // beside the cell it leaves does not cover it.
    if (facing == kDirDown)
        ++cellY;
    else if (facing == kDirRight)
        ++cellX;
    // Only the part of the drawn rectangle inside the canvas's clip.
    const CLIPAREA saved = canvas->clip;
    const int32_t left = std::max<int32_t>(x, saved.x);
    const int32_t top = std::max<int32_t>(y, saved.y);
    const int32_t right = std::min<int32_t>(x + width, saved.x + saved.width);
    const int32_t bottom = std::min<int32_t>(y + height, saved.y + saved.height);
    // An empty overlap returns before the clip is changed, so there is nothing to restore.
    if (right <= left || bottom <= top)
        return;
    canvas->clip = CLIPAREA{static_cast<int16_t>(left), static_cast<int16_t>(top),
                            static_cast<uint16_t>(right - left), static_cast<uint16_t>(bottom - top)};
    // The cells nearer than the sprite's, within five of it, on the board.
    const int32_t mapWidth = header_->width;
    // For cell (5, 5) facing down, cellY becomes 6 and the scan covers x 4 to 10 and y 5 to 11,
    // cut off at the board's edges.
    const int32_t firstX = std::max<int32_t>(cellX - 1, 0), lastX = std::min<int32_t>(cellX + 5, mapWidth - 1);
    const int32_t firstY = std::max<int32_t>(alongRow ? cellY : cellY - 1, 0);
    const int32_t lastY = std::min<int32_t>(cellY + 5, header_->height - 1);
    const MAPTILE* ground = layers_[0].tiles;
    for (int32_t cx = firstX; cx <= lastX; ++cx) {
        for (int32_t cy = firstY; cy <= lastY; ++cy) {
            // A cell counts as in front when either coordinate is larger, so with the figure at
            // (5, 6) both (4, 7) and (6, 5) qualify. With alongRow the scan starts at y 6, which
            // leaves (6, 5) out.
            if (!(cx > cellX || cy > cellY))
                continue;
            const MAPTILE& tile = ground[cy * mapWidth + cx];
            if (tile.Kind() != TILEKIND_FRONTBUILDING || tile.tag >= buildingCount_)
                continue;
            IMAGE* building = buildings_[tile.tag];
            if (building == nullptr)
                continue;
            int32_t sx, sy;
            Project(cx, cy, 0, &sx, &sy);
            DrawAt(building, canvas, sx, sy + kCellHeight - building->height);
        }
    }
    canvas->clip = saved;
}
