// Images: the descriptors every screen, panel, sprite and map draws with.
// An image is a surface of the platform layer (drawn by its rectangle
// copies), a block of pixels in memory (a memory image, a view of a memory
// copy, or a locked surface, drawn by the blitter), or a run-length sprite
// kept as loaded. Surface images keep a memory copy of their pixels so that
// a lost surface can be refilled.
#pragma once

#include <cstdint>
#include <vector>

namespace Platform {
class Surface;
}
class ARCHIVEOBJ;

constexpr uint16_t IMAGE_OPAQUE = 0;
constexpr uint16_t IMAGE_KEYED = 1;
constexpr uint16_t IMAGE_RLE = 0x2000;
constexpr uint16_t IMAGE_RLE_KEPT = 0x2001;

constexpr int16_t EFFECT_HALF = 0x80;
constexpr int16_t EFFECT_ADD = 0x81;

// The part of an image that may be read (as a source) or written (as a
// destination).
struct CLIPAREA {
    int16_t x;
    int16_t y;
    uint16_t width;
    uint16_t height;
};

struct IMAGE {
    uint16_t width;   // pixels per row; in a locked view the pitch in pixels
    uint16_t height;
    // A Platform::Surface for a surface image; the first pixel of a memory
    // image or a locked view; the run-length data of an IMAGE_RLE_KEPT image.
    void* surface;
    int16_t x;  // position (hot spot); DrawImage ignores it
    int16_t y;
    CLIPAREA clip;
    uint16_t kind;
    // width x height native pixels, or the converted run-length data of
    // IMAGE_RLE and IMAGE_RLE_KEPT images; null when there is none.
    void* copy;
    // Blend of an IMAGE_RLE_KEPT image: 0 none; 1..127 alpha level;
    // 0x80..0xFF even: half blend, odd: saturating add.
    int16_t effect;
};

// Source position, destination position (signed), size. A width of 0xFFFF
// ends a list of rectangles.
struct BLITRECT {
    uint16_t sx;
    uint16_t sy;
    int16_t dx;
    int16_t dy;
    uint16_t width;
    uint16_t height;
};

// The surface of a surface image; null for a sprite kept as loaded, whose
// field holds its data, so that no surface verb ever meets that data.
inline Platform::Surface* SurfaceOf(const IMAGE* image)
{
    return image->kind == IMAGE_RLE_KEPT ? nullptr : static_cast<Platform::Surface*>(image->surface);
}

// Pack entries: index bit 31 keeps a run-length sprite as loaded.
constexpr uint32_t kKeepAsLoaded = 0x80000000u;
IMAGE* LoadImage(ARCHIVEOBJ* pack, uint32_t index);
// The same on an entry already read: takes over entry (a MemAlloc block of
// size bytes), which becomes the image's memory copy or is freed. Null, with
// a message, for an entry whose sizes do not hold together.
IMAGE* LoadImageFromEntry(uint8_t* entry, uint32_t size, bool keepAsLoaded);

// An IMAGE_OPAQUE image filled with the converted file colour.
IMAGE* CreateImage(uint16_t width, uint16_t height, uint32_t fileColour);
IMAGE* CreateImageLike(const IMAGE* image, uint32_t fileColour);
IMAGE* NewImage();
IMAGE* NewMemoryImage(const IMAGE* image);
IMAGE* ViewImageCopy(const IMAGE* image);
void FreeImage(IMAGE* image);
void ReleaseImage(IMAGE* image);
// A surface for an image of width x height pixels (the width rounded up to
// a multiple of 4); null when none can be made.
Platform::Surface* CreateImageSurface(int width, int height);

void InitBlitRect(const IMAGE* image, BLITRECT* rect);
// The first and last column of the image's row y that a whole draw of it
// writes: a sprite's runs, a keyed picture's pixels that are not the key,
// the clip area's width of any other; false when the row writes none.
bool ImageRowSpan(const IMAGE* image, int32_t y, int32_t* first, int32_t* last);
// 0 when nothing was drawn, non-zero otherwise.
int DrawImage(IMAGE* source, IMAGE* destination, const BLITRECT* rect);
void DrawWholeImage(IMAGE* destination, IMAGE* source);
void DrawImageOutlined(IMAGE* source, IMAGE* destination, BLITRECT* rect, int n);

void ClearImage(IMAGE* image);
void FillImage(IMAGE* image, uint32_t fileColour);
void FillSurface(Platform::Surface* surface, uint32_t nativeColour);

// A locked view (free it with MemFree after UnlockImage), or null.
IMAGE* LockImage(IMAGE* image);
void UnlockImage(IMAGE* image);
void RestoreImageFromCopy(IMAGE* image);
void UpdateImageCopy(IMAGE* image);

// While keep is set, the draws onto a surface image are kept instead of
// made: a frame that nobody will see then costs no copy. They are made, in
// order, as soon as anything else reads or writes the image's pixels or
// changes what they draw from; an opaque draw over the whole image, or a
// fill, drops those before it. Draws answer and note their writes as made.
void KeepDraws(IMAGE* image, bool keep);
bool KeepsDraws(const IMAGE* image);
// Drops the draws kept for the image: it will be drawn over in full before
// anything reads it.
void DropKeptDraws(IMAGE* image);

// A surface image whose owner draws it only when its pixels are wanted:
// until DrawnNow, draw(owner) is called once before anything reads it (a
// draw from it, a lock, a draw kept from it being made). The owner draws
// it whole then, and says DrawnNow whenever it draws it itself.
using DRAWWHENREAD = void (*)(void* owner);
void DrawWhenRead(IMAGE* image, DRAWWHENREAD draw, void* owner);
void DrawnNow(IMAGE* image);

// The parts of one surface written since they were last cleared: every
// draw onto it adds the rectangle it touched, a fill, a lock or a refill the
// whole surface. The board copies its background onto the canvas again only
// where either of them changed. Up to kMaxRects rectangles are kept; more
// are merged into the one that grows least.
class SURFACECHANGES {
public:
    static constexpr int kMaxRects = 16;
    struct RECT {
        int32_t left, top, right, bottom;  // right and bottom excluded
    };
    SURFACECHANGES();
    ~SURFACECHANGES();
    SURFACECHANGES(const SURFACECHANGES&) = delete;
    SURFACECHANGES& operator=(const SURFACECHANGES&) = delete;

    // Watches the surface of image from now on, nothing changed yet.
    void Watch(const IMAGE* image);
    // The image's surface is the one watched, and it was not released since.
    bool Watches(const IMAGE* image) const;
    void Add(int32_t x, int32_t y, int32_t width, int32_t height);
    void AddWhole() { whole_ = true; }
    void Clear();
    void Forget();
    bool Whole() const { return whole_; }
    const std::vector<RECT>& Rects() const { return rects_; }
    const Platform::Surface* Watched() const { return surface_; }

private:
    const Platform::Surface* surface_ = nullptr;
    bool whole_ = false;
    std::vector<RECT> rects_;
};

// Called when a surface cannot be restored because the display mode
// changed; the screen object sets it to restore its primary surface.
extern void (*gRestorePrimarySurface)();
// How often a draw, lock or fill tries again on a lost or busy surface
// before it gives up.
constexpr int kSurfaceRetries = 8;
