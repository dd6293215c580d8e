// The screen object: the display mode, the back buffer every frame is
// composed on, and a table of display slots, each holding an image or a
// sprite. Present draws the shown slots in index order onto the back buffer
// and shows it whole. It also keeps the palette the palette effects hand it
// and a grid of invalidated tiles.
#pragma once

#include <cstdint>

#include "GameSupport/Image.h"

class SPRITEOBJ;

constexpr uint8_t SLOT_SHOWN = 0x01;
constexpr uint8_t SLOT_TICK_FIRST = 0x40;
constexpr uint8_t SLOT_SPRITE = 0x80;

// A slot whose object is null is free.
struct DISPLAYSLOT {
    uint8_t flags;
    void* object;  // an IMAGE, or a SPRITEOBJ when SLOT_SPRITE is set
    // Whether the object came in as a sprite: only then may SLOT_SPRITE be
    // set, so an image is never drawn as a sprite.
    bool isSprite;
};

struct PALETTEENTRY {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};

// Invalidation grid: 160 x 120 pixel tiles, 4 x 4 of them.
constexpr int kTileWidth = 160;
constexpr int kTileHeight = 120;
constexpr int kTileColumns = 4;
constexpr int kTileRows = 4;

// How often Present shows a frame again while the display is lost or busy.
constexpr int kPresentRetries = 8;

// Window position for the windowed mode: the 640 x 480 client area centred
// on a work area of the given size (its own origin not added).
struct WINDOWPOSITION {
    int32_t left;
    int32_t top;
};
WINDOWPOSITION WindowedPosition(int32_t workWidth, int32_t workHeight);

class SCREENOBJ {
public:
    SCREENOBJ();
    ~SCREENOBJ();
    SCREENOBJ(const SCREENOBJ&) = delete;
    SCREENOBJ& operator=(const SCREENOBJ&) = delete;

    // Sets up the display (full screen or windowed as gFullScreen says) and
    // n empty slots; 0 on failure (with a message where the display mode
    // cannot be set).
    int Init(int32_t slotCount, uint32_t optionBits = 0);

    // Slot n, or the first free one for -1 (0 when none is free). A sprite
    // always gets SLOT_SPRITE.
    int AddObject(int32_t n, IMAGE* image, uint8_t flags);
    int AddObject(int32_t n, SPRITEOBJ* sprite, uint8_t flags);
    // In the first free slot at or after n; nothing when none is free.
    void AddObjectFrom(int32_t n, IMAGE* image, uint8_t flags);
    void AddObjectFrom(int32_t n, SPRITEOBJ* sprite, uint8_t flags);
    // Empties every slot holding the object; 1 when any did.
    int RemoveObject(const IMAGE* image) { return RemoveKey(image); }
    int RemoveObject(const SPRITEOBJ* sprite) { return RemoveKey(sprite); }
    int ClearSlot(int32_t n);
    int32_t FindObject(const IMAGE* image) const { return FindKey(image); }
    int32_t FindObject(const SPRITEOBJ* sprite) const { return FindKey(sprite); }
    void* GetSlotObject(int32_t n) const;
    uint8_t GetSlotFlags(int32_t n) const;
    int32_t GetSlotCount() const { return slotCount_; }
    void ShowObject(const IMAGE* image, int shown) { ShowKey(image, shown); }
    void ShowObject(const SPRITEOBJ* sprite, int shown) { ShowKey(sprite, shown); }
    // Refused (the slot left as it was) when the slot holds an image.
    void SetSpriteSlot(int32_t n, int tickFirst);
    void SetSprite(const SPRITEOBJ* sprite, int tickFirst);

    // Composes the shown slots onto the back buffer and shows it; 1.
    int Present();

    void InvalidateRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void InvalidateImageRect(const IMAGE* image, int32_t x, int32_t y, int32_t width, int32_t height);
    // Tile (column, row) of the invalidation grid; 1 when marked.
    uint8_t GetTile(int32_t column, int32_t row) const;
    bool IsInvalidated() const { return marked_; }

    // An off-screen surface of height rows and a width rounded up to a
    // multiple of 4.
    Platform::Surface* CreateSurface(int32_t width, int32_t height);

    // 256 triplets of 6-bit colours.
    void StorePalette(const uint8_t* rgb);
    void RealizePalette();
    const PALETTEENTRY* GetStoredPalette() const { return palette_; }
    bool HasPaletteObject() const { return paletteObject_; }
    // Makes the desktop's own drawing visible for a dialog box.
    void FlipToGdi();

    IMAGE* GetBackBuffer() { return &backImage_; }
    bool IsFullScreen() const { return fullScreen_; }

private:
    int AddKey(int32_t n, void* object, uint8_t flags, bool isSprite);
    void AddKeyFrom(int32_t n, void* object, uint8_t flags, bool isSprite);
    int RemoveKey(const void* object);
    int32_t FindKey(const void* object) const;
    void ShowKey(const void* object, int shown);
    // Sprites always step and draw; pictures are drawn when compose is set
    // or no opaque picture covers the screen, and never under such a cover.
    void DrawSlots(bool tick, bool compose);
    // The last shown slot whose opaque picture covers the whole screen; -1
    // when none does.
    int32_t CoveringSlot() const;
    bool SetDisplayMode();
    bool ShowBackBuffer(bool compose);
    void ReleaseDisplay();

    DISPLAYSLOT* slots_ = nullptr;
    int32_t slotCount_ = 0;
    bool displayReady_ = false;
    bool fullScreen_ = true;
    Platform::Surface* backBuffer_ = nullptr;
    bool paletteObject_ = false;
    PALETTEENTRY palette_[256] = {};
    IMAGE backImage_{};
    uint8_t* grid_ = nullptr;
    int32_t minColumn_ = 1000, minRow_ = 1000, maxColumn_ = 0, maxRow_ = 0;
    bool marked_ = false;
};

extern SCREENOBJ* gScreen;
// The two full-screen work images in display slots 0 and 1: screens draw on
// gCanvas and prepare pictures on gBackCanvas.
extern IMAGE* gBackCanvas;
extern IMAGE* gCanvas;

// Shows the composed frame (nothing before the screen object exists).
void PresentScreen();
// Whether the frame being made is one nobody will see (the screen object
// decides it at each present): what only shows may then wait until read.
bool FrameUnseen();
