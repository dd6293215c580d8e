#include "GameSupport/Screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "GameSupport/Blitter.h"
#include "GameSupport/CheatInput.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PaletteFx.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sprite.h"
#include "Platform/Keyboard.h"

using Platform::ShowResult;
using Platform::SurfaceResult;

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The palette effects hand every changed palette to the one screen.
void ReceivePalette(const uint8_t* rgb)
{
    if (gScreen != nullptr)
        gScreen->StorePalette(rgb);
}

void RestorePrimary()
{
    if (gPlatform != nullptr)
        gPlatform->GetVideo().RestoreDisplay();
}

} // namespace

WINDOWPOSITION WindowedPosition(int32_t workWidth, int32_t workHeight)
{
    return WINDOWPOSITION{(workWidth - kScreenWidth) / 2, (workHeight - kScreenHeight) / 2};
}

SCREENOBJ::SCREENOBJ() = default;

SCREENOBJ::~SCREENOBJ()
{
    if (gRestorePrimarySurface == RestorePrimary)
        gRestorePrimarySurface = nullptr;
    SetPaletteReceiver(nullptr);
    MemFree(slots_);
    slots_ = nullptr;
    slotCount_ = 0;
    MemFree(grid_);
    grid_ = nullptr;
    if (displayReady_ && backBuffer_ != nullptr && gPlatform != nullptr) {
        // The last picture shown is a black one.
        gPlatform->GetSurfaces().Fill(backBuffer_, 0);
        ShowBackBuffer(true);
    }
    ReleaseDisplay();
}

int SCREENOBJ::Init(int32_t slotCount, uint32_t /*optionBits*/)
{
    if (slotCount <= 0)
        return 0;
    slots_ = static_cast<DISPLAYSLOT*>(MemAlloc(static_cast<uint32_t>(slotCount) * sizeof(DISPLAYSLOT)));
    if (slots_ == nullptr)
        return 0;
    std::memset(slots_, 0, static_cast<size_t>(slotCount) * sizeof(DISPLAYSLOT));
    slotCount_ = slotCount;

    backImage_ = IMAGE{};
    backImage_.width = kScreenWidth;
    backImage_.height = kScreenHeight;
    backImage_.clip = CLIPAREA{0, 0, kScreenWidth, kScreenHeight};
    backImage_.kind = IMAGE_OPAQUE;

    fullScreen_ = gFullScreen != 0;
    if (!SetDisplayMode()) {
        ReleaseDisplay();
        gPlatform->GetDialogs().MessageBox("Error", "DirectDraw initialization error");
        MemFree(slots_);
        slots_ = nullptr;
        slotCount_ = 0;
        return 0;
    }
    displayReady_ = true;
    gPlatform->GetSurfaces().Fill(backBuffer_, 0);
    backImage_.surface = backBuffer_;

    grid_ = static_cast<uint8_t*>(MemAlloc(kTileColumns * kTileRows));
    if (grid_ == nullptr) {
        MemFree(slots_);
        slots_ = nullptr;
        slotCount_ = 0;
        return 0;
    }
    std::memset(grid_, 0, kTileColumns * kTileRows);
    minColumn_ = minRow_ = 1000;
    maxColumn_ = maxRow_ = 0;
    marked_ = false;

    gRestorePrimarySurface = RestorePrimary;
    SetPaletteReceiver(ReceivePalette);
    return 1;
}

// Full screen: the window already covers the desktop and the picture is
// scaled to it. Windowed: the window is centred on the work area.
bool SCREENOBJ::SetDisplayMode()
{
    Platform::Video& video = gPlatform->GetVideo();
    if (!fullScreen_) {
        int workWidth = 0, workHeight = 0;
        if (!video.GetWorkArea(workWidth, workHeight)) {
            workWidth = kScreenWidth;
            workHeight = kScreenHeight;
        }
        WINDOWPOSITION at = WindowedPosition(workWidth, workHeight);
        video.MoveWindow(at.left, at.top);
    }
    backBuffer_ = gPlatform->GetSurfaces().Create(kScreenWidth, kScreenHeight);
    if (backBuffer_ == nullptr) {
        if (fullScreen_)
            gPlatform->GetDialogs().MessageBox(
                "ERROR", "Error in creating primary surface, code = " +
                             std::to_string(static_cast<int>(Platform::SurfaceResult::Failed)));
        return false;
    }
    return true;
}

void SCREENOBJ::ReleaseDisplay()
{
    if (backBuffer_ != nullptr && gPlatform != nullptr)
        gPlatform->GetSurfaces().Release(backBuffer_);
    backBuffer_ = nullptr;
    backImage_.surface = nullptr;
    paletteObject_ = false;
    displayReady_ = false;
}

int SCREENOBJ::AddKey(int32_t n, void* object, uint8_t flags, bool isSprite)
{
    if (slots_ == nullptr)
        return 0;
    if (n == -1) {
        n = 0;
        while (n < slotCount_ && slots_[n].object != nullptr)
            ++n;
        // Every slot taken: nothing is overwritten.
        if (n == slotCount_)
            return 0;
    }
    if (n < 0 || n >= slotCount_)
        return 0;
    slots_[n].flags = object != nullptr ? static_cast<uint8_t>(flags | SLOT_SHOWN) : 0;
    slots_[n].object = object;
    slots_[n].isSprite = object != nullptr && isSprite;
    return 1;
}

int SCREENOBJ::AddObject(int32_t n, IMAGE* image, uint8_t flags)
{
    return AddKey(n, image, static_cast<uint8_t>(flags & ~SLOT_SPRITE), false);
}

int SCREENOBJ::AddObject(int32_t n, SPRITEOBJ* sprite, uint8_t flags)
{
    return AddKey(n, sprite, static_cast<uint8_t>(flags | SLOT_SPRITE), true);
}

void SCREENOBJ::AddKeyFrom(int32_t n, void* object, uint8_t flags, bool isSprite)
{
    for (int32_t i = std::max(n, 0); i < slotCount_; ++i)
        if (slots_[i].object == nullptr) {
            AddKey(i, object, flags, isSprite);
            return;
        }
}

void SCREENOBJ::AddObjectFrom(int32_t n, IMAGE* image, uint8_t flags)
{
    AddKeyFrom(n, image, static_cast<uint8_t>(flags & ~SLOT_SPRITE), false);
}

void SCREENOBJ::AddObjectFrom(int32_t n, SPRITEOBJ* sprite, uint8_t flags)
{
    AddKeyFrom(n, sprite, static_cast<uint8_t>(flags | SLOT_SPRITE), true);
}

int SCREENOBJ::RemoveKey(const void* object)
{
    if (object == nullptr)
        return 0;
    int removed = 0;
    for (int32_t i = 0; i < slotCount_; ++i)
        if (slots_[i].object == object) {
            slots_[i] = DISPLAYSLOT{0, nullptr, false};
            removed = 1;
        }
    return removed;
}

int SCREENOBJ::ClearSlot(int32_t n)
{
    if (n < 0 || n >= slotCount_)
        return 0;
    slots_[n] = DISPLAYSLOT{0, nullptr, false};
    return 1;
}

int32_t SCREENOBJ::FindKey(const void* object) const
{
    for (int32_t i = 0; i < slotCount_; ++i)
        if (slots_[i].object == object)
            return i;
    return -1;
}

void* SCREENOBJ::GetSlotObject(int32_t n) const
{
    return n >= 0 && n < slotCount_ ? slots_[n].object : nullptr;
}

uint8_t SCREENOBJ::GetSlotFlags(int32_t n) const
{
    return n >= 0 && n < slotCount_ ? slots_[n].flags : 0;
}

void SCREENOBJ::ShowKey(const void* object, int shown)
{
    int32_t i = object != nullptr ? FindKey(object) : -1;
    if (i < 0)
        return;
    if (shown)
        slots_[i].flags |= SLOT_SHOWN;
    else
        slots_[i].flags &= static_cast<uint8_t>(~SLOT_SHOWN);
}

void SCREENOBJ::SetSpriteSlot(int32_t n, int tickFirst)
{
    if (n < 0 || n >= slotCount_)
        return;
    if (slots_[n].object != nullptr && !slots_[n].isSprite)
        return;  // an image's slot: Present would call sprite code on it
    slots_[n].flags |= SLOT_SPRITE;
    if (tickFirst)
        slots_[n].flags |= SLOT_TICK_FIRST;
}

void SCREENOBJ::SetSprite(const SPRITEOBJ* sprite, int tickFirst)
{
    int32_t i = sprite != nullptr ? FindKey(sprite) : -1;
    if (i >= 0)
        SetSpriteSlot(i, tickFirst);
}

int32_t SCREENOBJ::CoveringSlot() const
{
    for (int32_t i = slotCount_ - 1; i >= 0; --i) {
        const DISPLAYSLOT& slot = slots_[i];
        if ((slot.flags & SLOT_SHOWN) == 0 || slot.object == nullptr || (slot.flags & SLOT_SPRITE))
            continue;
        const auto* image = static_cast<const IMAGE*>(slot.object);
        // Clipping only shrinks a picture: one smaller than the screen (a
        // panel, a window) covers nothing, and needs no look at its surface.
        if (image->kind != IMAGE_OPAQUE || image->width < kScreenWidth || image->height < kScreenHeight)
            continue;
        Platform::Surface* surface = SurfaceOf(image);
        if (surface == nullptr || gPlatform->GetSurfaces().IsLost(surface))
            continue;
        BLITRECT rect;
        InitBlitRect(image, &rect);
        rect.dx = image->x;
        rect.dy = image->y;
        BLITRECT clipped;
        if (ClipBlitRect(image->clip, backImage_.clip, &rect, &clipped) != 0 && clipped.dx == 0 && clipped.dy == 0 &&
            clipped.width == kScreenWidth && clipped.height == kScreenHeight)
            return i;
    }
    return -1;
}

void SCREENOBJ::DrawSlots(bool tick, bool compose)
{
    const int32_t cover = CoveringSlot();
    // Below the cover nothing shows; without composing, nothing above it
    // either. A frame with no cover is always composed, since the next one
    // would show through to it.
    const int32_t firstPicture = cover < 0 ? 0 : compose ? cover : slotCount_;
    // Under a cover, a frame that is not composed shows nothing the sprites
    // draw: they step and answer as drawn, and their draws are dropped.
    const bool blind = cover >= 0 && !compose;
    KeepDraws(&backImage_, blind);
    for (int32_t i = 0; i < slotCount_; ++i) {
        DISPLAYSLOT& slot = slots_[i];
        if ((slot.flags & SLOT_SHOWN) == 0 || slot.object == nullptr)
            continue;
        if (slot.flags & SLOT_SPRITE) {
            auto* sprite = static_cast<SPRITEOBJ*>(slot.object);
            sprite->SetTarget(&backImage_);
            if (tick && (slot.flags & SLOT_TICK_FIRST))
                sprite->Tick();
            // The tick may have removed the sprite from its slot.
            if (slot.object != sprite)
                continue;
            sprite->SetTarget(&backImage_);
            sprite->Draw(1);
        } else {
            auto* image = static_cast<IMAGE*>(slot.object);
            // A kept run-length picture settles its effect as it is drawn.
            if (i < firstPicture && image->kind != IMAGE_RLE_KEPT)
                continue;
            BLITRECT rect;
            InitBlitRect(image, &rect);
            rect.dx = image->x;
            rect.dy = image->y;
            DrawImage(image, &backImage_, &rect);
        }
    }
    if (blind) {
        DropKeptDraws(&backImage_);
        KeepDraws(&backImage_, false);
    }
}

int SCREENOBJ::Present()
{
    // Asked only so that a lost keyboard is taken back.
    for (uint32_t key = Platform::ScanCode::F1; key <= Platform::ScanCode::F4; ++key)
        IsKeyDown(key);
    ScanCheatInput();
    if (slots_ == nullptr)
        return 1;
    const bool compose = gPlatform->GetVideo().FrameWanted();
    DrawSlots(true, compose);
    ShowBackBuffer(compose);
    // The canvas keeps its draws while the next frame is one nobody sees:
    // the board draws all of it again each frame, and what reads it (the
    // next frame shown, a snapshot) has the kept draws made first.
    KeepDraws(gCanvas, !gPlatform->GetVideo().FrameWanted());
    return 1;
}

// Shows the back buffer, trying again a few times while the display or the
// buffer is lost or busy. When the buffer itself was lost, the slots are
// drawn again (without a tick) so that no half picture is shown.
bool SCREENOBJ::ShowBackBuffer(bool compose)
{
    if (!displayReady_ || backBuffer_ == nullptr)
        return false;
    Platform::Surfaces& surfaces = gPlatform->GetSurfaces();
    Platform::Video& video = gPlatform->GetVideo();
    for (int attempt = 0; attempt < kPresentRetries; ++attempt) {
        Platform::SurfaceLock lock;
        SurfaceResult locked = surfaces.Lock(backBuffer_, lock);
        if (locked == SurfaceResult::Lost) {
            if (surfaces.Restore(backBuffer_) != SurfaceResult::Ok)
                continue;
            surfaces.Fill(backBuffer_, 0);
            DrawSlots(false, compose);
            continue;
        }
        if (locked == SurfaceResult::StillDrawing)
            continue;
        if (locked != SurfaceResult::Ok)
            return false;
        ShowResult shown = video.Present(lock.pixels, kScreenWidth, kScreenHeight, lock.pitchBytes,
                                         surfaces.GetPixelFormat());
        surfaces.Unlock(backBuffer_);
        if (shown == ShowResult::Ok)
            return true;
        if (shown == ShowResult::Lost)
            video.RestoreDisplay();
        else if (shown != ShowResult::StillDrawing)
            return false;
    }
    return false;
}

void SCREENOBJ::InvalidateRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (grid_ == nullptr || width <= 0 || height <= 0)
        return;
    // Rectangles far outside the screen cannot touch it; keep the numbers
    // inside the blitter's ranges.
    x = std::clamp(x, -0x4000, 0x4000);
    y = std::clamp(y, -0x4000, 0x4000);
    // As the blitter clips: a size past 0x7FFF marks nothing. Worked out
    // here, since every sprite marks where it was every frame.
    if (width >= 0x8000 || height >= 0x8000)
        return;
    const CLIPAREA& clip = backImage_.clip;
    const int32_t left = std::max<int32_t>(x, clip.x), top = std::max<int32_t>(y, clip.y);
    const int32_t right = std::min<int32_t>(x + width, clip.x + clip.width);
    const int32_t bottom = std::min<int32_t>(y + height, clip.y + clip.height);
    if (right <= left || bottom <= top)
        return;
    int firstColumn = left / kTileWidth;
    int lastColumn = (right - 1) / kTileWidth;
    int firstRow = top / kTileHeight;
    int lastRow = (bottom - 1) / kTileHeight;
    for (int row = firstRow; row <= lastRow && row < kTileRows; ++row)
        for (int column = firstColumn; column <= lastColumn && column < kTileColumns; ++column)
            grid_[row * kTileColumns + column] = 1;
    minColumn_ = minRow_ = 0;
    maxColumn_ = kTileColumns - 1;
    maxRow_ = kTileRows - 1;
    marked_ = true;
}

void SCREENOBJ::InvalidateImageRect(const IMAGE* image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    InvalidateRect(x + image->x, y + image->y, width, height);
}

uint8_t SCREENOBJ::GetTile(int32_t column, int32_t row) const
{
    if (grid_ == nullptr || column < 0 || column >= kTileColumns || row < 0 || row >= kTileRows)
        return 0;
    return grid_[row * kTileColumns + column];
}

Platform::Surface* SCREENOBJ::CreateSurface(int32_t width, int32_t height)
{
    return CreateImageSurface(width, height);
}

void SCREENOBJ::StorePalette(const uint8_t* rgb)
{
    if (!displayReady_ || rgb == nullptr)
        return;
    for (int i = 0; i < 256; ++i)
        palette_[i] = PALETTEENTRY{static_cast<uint8_t>(4 * rgb[3 * i]), static_cast<uint8_t>(4 * rgb[3 * i + 1]),
                                   static_cast<uint8_t>(4 * rgb[3 * i + 2]), 0};
    // On a 16-bit display the palette object changes nothing that is shown;
    // it is kept so that the stored palette and the object stay in step.
    paletteObject_ = true;
}

void SCREENOBJ::RealizePalette()
{
    if (fullScreen_ || !displayReady_)
        return;
    paletteObject_ = true;
}

void SCREENOBJ::FlipToGdi()
{
    if (displayReady_)
        gPlatform->GetVideo().ShowDesktop();
}

void PresentScreen()
{
    if (gScreen != nullptr)
        gScreen->Present();
}
