#include "GameSupport/Image.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>
#include <string>

#include "GameSupport/Blitter.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"

void (*gRestorePrimarySurface)() = nullptr;

namespace {

using Platform::SurfaceResult;

Platform::Surfaces& Surfaces()
{
    return gPlatform->GetSurfaces();
}

// Every SURFACECHANGES alive; few (the board keeps two), so a write asks
// each of them.
std::vector<SURFACECHANGES*>& Watchers()
{
    static std::vector<SURFACECHANGES*> watchers;
    return watchers;
}

void NoteWrite(const Platform::Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    for (SURFACECHANGES* w : Watchers())
        if (w->Watched() == surface && surface != nullptr)
            w->Add(x, y, width, height);
}

void NoteWhole(const Platform::Surface* surface)
{
    for (SURFACECHANGES* w : Watchers())
        if (w->Watched() == surface && surface != nullptr)
            w->AddWhole();
}

IMAGE* NewDescriptor(const IMAGE* from)
{
    auto* image = static_cast<IMAGE*>(MemAlloc(sizeof(IMAGE)));
    if (image == nullptr)
        return nullptr;
    if (from != nullptr)
        *image = *from;
    else
        std::memset(image, 0, sizeof(IMAGE));
    return image;
}

void SetWholeClip(IMAGE* image)
{
    image->clip = CLIPAREA{0, 0, image->width, image->height};
}

// A memory descriptor of width x height pixels at pixels, clip area whole.
IMAGE MemoryView(void* pixels, uint16_t width, uint16_t height, uint16_t kind)
{
    IMAGE view{};
    view.width = width;
    view.height = height;
    view.surface = pixels;
    view.kind = kind;
    SetWholeClip(&view);
    return view;
}

// A locked view of the image's surface, noted as no write; its kept draws
// are made first (LockViewNow locks at once).
IMAGE* LockView(IMAGE* image);
IMAGE* LockViewNow(IMAGE* image);
// The same into view (no descriptor made); false when the surface could not
// be locked.
bool LockViewInto(IMAGE* image, IMAGE* view);

// ---- draws kept for later ----

// A draw onto an image that keeps its draws: the source's descriptor as it
// was (its pixels stay so while the draw is kept: whatever would change
// them makes the kept draws first), the rectangle (clipped, for a surface
// copy) and the destination's descriptor, within whose clip area a picture
// kept as loaded draws.
struct KEPTDRAW {
    IMAGE source;
    BLITRECT rect;
    IMAGE destination;
    bool keyed;
};

// A sorted set of pixel stores that keeps its room when cleared: the
// canvas's kept draws are made or dropped every frame and gathered again.
class SOURCESET {
public:
    size_t count(const void* store) const { return std::binary_search(stores_.begin(), stores_.end(), store, std::less<>()); }
    void insert(const void* store)
    {
        auto at = std::lower_bound(stores_.begin(), stores_.end(), store, std::less<>());
        if (at == stores_.end() || *at != store)
            stores_.insert(at, store);
    }
    void clear() { stores_.clear(); }

private:
    std::vector<const void*> stores_;
};

struct KEPTDRAWS {
    Platform::Surface* target;
    bool keeping;
    std::vector<KEPTDRAW> draws;
    // The sources' pixel stores, asked at every draw elsewhere.
    SOURCESET sources;
    // What pictures released while their draws were kept here left behind
    // (loaded data and surfaces), freed once those draws are made or dropped.
    std::vector<void*> heldMemory;
    std::vector<Platform::Surface*> heldSurfaces;
};

// More kept draws than this are made at once, whatever draws onto the image.
constexpr size_t kMaxKeptDraws = 4096;

// Few images keep draws (the canvas, and the back buffer while a frame is
// composed that nobody sees).
std::vector<KEPTDRAWS>& Kept()
{
    static std::vector<KEPTDRAWS> kept;
    return kept;
}

KEPTDRAWS* KeptFor(const Platform::Surface* target)
{
    if (target == nullptr)
        return nullptr;
    for (KEPTDRAWS& k : Kept())
        if (k.target == target)
            return &k;
    return nullptr;
}

// The surfaces drawn only when read, with their owners' draws.
struct LATEDRAW {
    const Platform::Surface* surface;
    DRAWWHENREAD draw;
    void* owner;
};

std::vector<LATEDRAW>& LateDraws()
{
    static std::vector<LATEDRAW> late;
    return late;
}

// The surface being drawn by its owner's late draw: its own writes then
// make none of the draws kept from it (they wait for the pixels drawn).
const Platform::Surface* gDrawingLate = nullptr;

// Before the pixels of surface are read: a late draw of it is made.
void DrawIfLate(const Platform::Surface* surface)
{
    auto& late = LateDraws();
    if (late.empty() || surface == nullptr)
        return;
    auto it = std::find_if(late.begin(), late.end(), [surface](const LATEDRAW& l) { return l.surface == surface; });
    if (it == late.end())
        return;
    const LATEDRAW due = *it;
    late.erase(it);
    const Platform::Surface* outer = gDrawingLate;
    gDrawingLate = surface;
    due.draw(due.owner);
    gDrawingLate = outer;
}

void ReleaseSurface(Platform::Surface* surface)
{
    if (surface == nullptr || gPlatform == nullptr)
        return;
    // A surface made later may come at the same address.
    for (SURFACECHANGES* w : Watchers())
        if (w->Watched() == surface)
            w->Forget();
    Surfaces().Release(surface);
}

void ReleaseHeld(KEPTDRAWS& kept)
{
    for (void* memory : kept.heldMemory)
        MemFree(memory);
    kept.heldMemory.clear();
    for (Platform::Surface* surface : kept.heldSurfaces)
        ReleaseSurface(surface);
    kept.heldSurfaces.clear();
}

void MakeKeptDraws(KEPTDRAWS& kept)
{
    for (const KEPTDRAW& d : kept.draws)
        DrawIfLate(SurfaceOf(&d.source));
    std::vector<KEPTDRAW> draws;
    draws.swap(kept.draws);
    kept.sources.clear();
    for (KEPTDRAW& d : draws) {
        if (d.source.kind == IMAGE_RLE_KEPT) {
            IMAGE* view = LockViewNow(&d.destination);
            if (view == nullptr)
                continue;
            view->clip.width = d.destination.clip.width;
            d.source.kind = IMAGE_RLE;
            BlitImage(&d.source, view, &d.rect);
            Surfaces().Unlock(kept.target);
            MemFree(view);
            continue;
        }
        if (d.source.kind == IMAGE_KEYED)
            Surfaces().SetColorKey(SurfaceOf(&d.source), static_cast<uint16_t>(gColorKey));
        Surfaces().Copy(kept.target, d.rect.dx, d.rect.dy, SurfaceOf(&d.source), d.rect.sx, d.rect.sy, d.rect.width,
                        d.rect.height, d.keyed);
    }
    // The list keeps its room for the next frame's draws.
    draws.clear();
    if (kept.draws.empty()) {
        kept.draws.swap(draws);
        ReleaseHeld(kept);
    }
}

// Before the pixels of target are read or written other than by a kept draw.
void MakeKeptDrawsOnto(const Platform::Surface* target)
{
    if (KEPTDRAWS* k = KeptFor(target); k != nullptr && !k->draws.empty())
        MakeKeptDraws(*k);
}

void MakeDrawsOnto(const Platform::Surface* target)
{
    DrawIfLate(target);
    MakeKeptDrawsOnto(target);
}

void DropDrawsOnto(const Platform::Surface* target)
{
    if (KEPTDRAWS* k = KeptFor(target)) {
        k->draws.clear();
        k->sources.clear();
        ReleaseHeld(*k);
    }
}

// Before the pixels at store (a surface, or the data of a picture kept as
// loaded) change or go: the draws kept from them are made, except those of
// the image being drawn on (its own draws stay in order).
void MakeDrawsFrom(const void* store, const Platform::Surface* drawnOn = nullptr)
{
    if (store == nullptr || store == gDrawingLate)
        return;
    for (KEPTDRAWS& k : Kept()) {
        if (k.target != drawnOn && k.sources.count(store) != 0)
            MakeKeptDraws(k);
    }
}

void KeepDraw(KEPTDRAWS& kept, const KEPTDRAW& draw)
{
    if (kept.draws.size() >= kMaxKeptDraws)
        MakeKeptDraws(kept);
    kept.draws.push_back(draw);
    kept.sources.insert(draw.source.surface);
}

// An opaque copy over the whole of the destination's surface.
bool CoversWhole(const BLITRECT& c, const Platform::Surface* destination, bool keyed)
{
    return !keyed && c.dx == 0 && c.dy == 0 && c.width >= Surfaces().Width(destination) &&
           c.height >= Surfaces().Height(destination);
}

// A lost surface is restored; when the display mode changed under it, the
// screen's primary surface is restored instead.
void RecoverLost(IMAGE* image)
{
    Platform::Surface* surface = SurfaceOf(image);
    if (surface == nullptr || !Surfaces().IsLost(surface))
        return;
    NoteWhole(surface);
    if (Surfaces().Restore(surface) == SurfaceResult::WrongMode) {
        if (gRestorePrimarySurface != nullptr)
            gRestorePrimarySurface();
    } else {
        RestoreImageFromCopy(image);
    }
}

// The data of an image entry once its header is read.
struct EntryHeader {
    bool flagged = false;
    bool extended = false;
    bool runLength = false;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t pictureWidth = 0;
    uint16_t pictureHeight = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint32_t dataOffset = 0;
};

uint16_t ReadU16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

bool ReadHeader(const uint8_t* entry, uint32_t size, EntryHeader& h, std::string& error)
{
    if (size < 4) {
        error = "shorter than its header";
        return false;
    }
    const uint16_t first = ReadU16(entry);
    if ((first & 0x8000) == 0) {
        h.width = first;
        h.height = ReadU16(entry + 2);
        h.dataOffset = 4;
    } else {
        h.flagged = true;
        h.extended = (first & 1) != 0;
        h.runLength = (first & 2) != 0;
        h.dataOffset = h.extended ? 14 : 10;
        if (size < h.dataOffset) {
            error = "shorter than its header";
            return false;
        }
        h.width = ReadU16(entry + 2);
        h.height = ReadU16(entry + 4);
        if (h.extended) {
            h.pictureWidth = ReadU16(entry + 6);
            h.pictureHeight = ReadU16(entry + 8);
            h.x = static_cast<int16_t>(ReadU16(entry + 10));
            h.y = static_cast<int16_t>(ReadU16(entry + 12));
        }
    }
    if (!h.extended) {
        h.pictureWidth = h.width;
        h.pictureHeight = h.height;
    }
    if (h.width == 0 || h.height == 0 || h.pictureWidth == 0 || h.pictureHeight == 0) {
        error = "a picture without pixels";
        return false;
    }
    if (h.pictureWidth > h.width || h.pictureHeight > h.height) {
        error = "a picture larger than its surface";
        return false;
    }
    const uint32_t data = size - h.dataOffset;
    if (h.runLength) {
        if (!ValidateRle(entry + h.dataOffset, data, h.pictureWidth, h.pictureHeight)) {
            error = "damaged run-length rows";
            return false;
        }
    } else if (data / 2 / h.width < h.height) {
        error = "fewer pixels than its size";
        return false;
    }
    return true;
}

void ConvertPixels(uint16_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        pixels[i] = FileToNative(pixels[i]);
}

IMAGE* FailEntry(uint8_t* entry, const std::string& error)
{
    std::fprintf(stderr, "Bad picture entry: %s.\n", error.c_str());
    MemFree(entry);
    return nullptr;
}

} // namespace

Platform::Surface* CreateImageSurface(int width, int height)
{
    if (gPlatform == nullptr)
        return nullptr;
    return Surfaces().Create((width + 3) & ~3, height);
}

namespace {

// An IMAGE_OPAQUE descriptor of width x height with its surface (when there
// is a back end) and no memory copy yet; null when none can be made.
IMAGE* NewSurfaceImage(uint16_t width, uint16_t height)
{
    // The memory copy's size must be a 32-bit count of bytes.
    if (static_cast<uint64_t>(width) * height * 2 > UINT32_MAX)
        return nullptr;
    IMAGE* image = NewDescriptor(nullptr);
    if (image == nullptr)
        return nullptr;
    image->width = width;
    image->height = height;
    SetWholeClip(image);
    image->kind = IMAGE_OPAQUE;
    // The surface first: a size the display cannot hold costs no copy.
    if (gPlatform != nullptr) {
        image->surface = CreateImageSurface(width, height);
        if (image->surface == nullptr) {
            FreeImage(image);
            return nullptr;
        }
    }
    return image;
}

} // namespace

IMAGE* CreateImage(uint16_t width, uint16_t height, uint32_t fileColour)
{
    IMAGE* image = NewSurfaceImage(width, height);
    if (image == nullptr)
        return nullptr;
    const size_t pixels = static_cast<size_t>(width) * height;
    image->copy = MemAlloc(static_cast<uint32_t>(pixels * 2));
    if (image->copy == nullptr) {
        FreeImage(image);
        return nullptr;
    }
    const uint16_t native = FileToNative(fileColour);
    std::fill_n(static_cast<uint16_t*>(image->copy), pixels, native);
    FillSurface(SurfaceOf(image), native);
    return image;
}

IMAGE* CreateImageLike(const IMAGE* image, uint32_t fileColour)
{
    return CreateImage(image->width, image->height, fileColour);
}

IMAGE* NewImage()
{
    return NewDescriptor(nullptr);
}

IMAGE* NewMemoryImage(const IMAGE* image)
{
    if (static_cast<uint64_t>(image->width) * image->height * 2 > UINT32_MAX)
        return nullptr;
    IMAGE* copy = NewDescriptor(image);
    if (copy == nullptr)
        return nullptr;
    const uint32_t bytes = static_cast<uint32_t>(image->width) * image->height * 2;
    copy->surface = MemAlloc(bytes);
    if (copy->surface == nullptr) {
        MemFree(copy);
        return nullptr;
    }
    std::memset(copy->surface, 0, bytes);
    return copy;
}

IMAGE* ViewImageCopy(const IMAGE* image)
{
    IMAGE* view = NewDescriptor(image);
    if (view != nullptr)
        view->surface = image->copy;
    return view;
}

void ReleaseImage(IMAGE* image)
{
    if (image == nullptr)
        return;
    Platform::Surface* surface = SurfaceOf(image);
    // Draws kept from a picture drawn only when read show it as its owner
    // draws it: that draw is made before the picture goes.
    if (surface != nullptr &&
        std::any_of(Kept().begin(), Kept().end(), [surface](const KEPTDRAWS& k) { return k.sources.count(surface) != 0; }))
        DrawIfLate(surface);
    DrawnNow(image);
    if (surface != nullptr) {
        auto& kept = Kept();
        for (KEPTDRAWS& k : kept)
            if (k.target == surface)
                ReleaseHeld(k);
        kept.erase(std::remove_if(kept.begin(), kept.end(), [surface](const KEPTDRAWS& k) { return k.target == surface; }),
                   kept.end());
    }
    // Draws kept from the picture on one image keep what they draw from
    // until they are made or dropped; on more, they are made now.
    KEPTDRAWS* holder = nullptr;
    int holders = 0;
    if (image->surface != nullptr)
        for (KEPTDRAWS& k : Kept())
            if (k.sources.count(image->surface) != 0) {
                holder = &k;
                ++holders;
            }
    if (holders > 1) {
        MakeDrawsFrom(image->surface);
        holder = nullptr;
    }
    if (holder != nullptr && surface == nullptr) {
        // Loaded data: the copy holds it.
        holder->heldMemory.push_back(image->copy);
        image->copy = nullptr;
    } else if (holder != nullptr) {
        holder->heldSurfaces.push_back(surface);
    } else {
        ReleaseSurface(surface);
    }
    image->surface = nullptr;
    MemFree(image->copy);
    image->copy = nullptr;
}

void FreeImage(IMAGE* image)
{
    ReleaseImage(image);
    MemFree(image);
}

IMAGE* LoadImageFromEntry(uint8_t* entry, uint32_t size, bool keepAsLoaded)
{
    if (entry == nullptr)
        return nullptr;
    EntryHeader h;
    std::string error;
    if (!ReadHeader(entry, size, h, error))
        return FailEntry(entry, error);

    if (keepAsLoaded && h.flagged && h.runLength) {
        IMAGE* image = NewDescriptor(nullptr);
        if (image == nullptr)
            return FailEntry(entry, "out of memory");
        image->width = h.pictureWidth;
        image->height = h.pictureHeight;
        image->x = h.x;
        image->y = h.y;
        SetWholeClip(image);
        image->kind = IMAGE_RLE_KEPT;
        image->surface = entry + h.dataOffset;
        image->copy = entry;
        if (!gIsRgb555)
            ConvertRleToNative(entry + h.dataOffset, h.pictureWidth, h.pictureHeight);
        return image;
    }

    // The entry becomes the memory copy: none is made for it.
    IMAGE* image = NewSurfaceImage(h.width, h.height);
    if (image == nullptr || image->surface == nullptr) {
        FreeImage(image);
        return FailEntry(entry, "no surface for it");
    }
    FillSurface(SurfaceOf(image), FileToNative(0x7FFF));
    image->kind = !h.flagged ? IMAGE_OPAQUE : h.runLength ? IMAGE_RLE : IMAGE_KEYED;
    if (h.extended) {
        image->clip.width = h.pictureWidth;
        image->clip.height = h.pictureHeight;
        image->x = h.x;
        image->y = h.y;
    }
    const uint32_t dataBytes = size - h.dataOffset;
    std::memmove(entry, entry + h.dataOffset, dataBytes);
    if (h.runLength) {
        if (!gIsRgb555)
            ConvertRleToNative(entry, h.pictureWidth, h.pictureHeight);
    } else if (!gIsRgb555) {
        ConvertPixels(reinterpret_cast<uint16_t*>(entry), static_cast<size_t>(h.width) * h.height);
    }
    image->copy = entry;
    // The surface is drawn from the copy, and so is every later refill.
    RestoreImageFromCopy(image);
    if (image->kind == IMAGE_RLE)
        Surfaces().SetColorKey(SurfaceOf(image), static_cast<uint16_t>(gColorKey));
    return image;
}

void InitBlitRect(const IMAGE* image, BLITRECT* rect)
{
    *rect = BLITRECT{0, 0, 0, 0, image->width, image->height};
}

bool ImageRowSpan(const IMAGE* image, int32_t y, int32_t* first, int32_t* last)
{
    if (image == nullptr || y < 0 || y >= image->height)
        return false;
    int f = 0, l = 0;
    if (image->kind == IMAGE_RLE_KEPT) {
        if (!RleRowSpan(static_cast<const uint8_t*>(image->surface), image->width, y, &f, &l))
            return false;
        *first = f, *last = l;
        return true;
    }
    const CLIPAREA& clip = image->clip;
    if (y < clip.y || y >= clip.y + clip.height || clip.width == 0)
        return false;
    int32_t from = clip.x, to = std::min<int32_t>(clip.x + clip.width, image->width) - 1;
    if (image->kind == IMAGE_RLE && image->copy != nullptr) {
        // The copy holds rows of the clip area's size, drawn from the corner.
        if (y >= clip.height || !RleRowSpan(static_cast<const uint8_t*>(image->copy), clip.width, y, &f, &l))
            return false;
        from = std::max<int32_t>(from, f), to = std::min<int32_t>(to, l);
    } else if (image->kind == IMAGE_KEYED && image->copy != nullptr) {
        const uint16_t* row = static_cast<const uint16_t*>(image->copy) + static_cast<size_t>(y) * image->width;
        while (from <= to && row[from] == gColorKey)
            ++from;
        while (to >= from && row[to] == gColorKey)
            --to;
    }
    if (from > to)
        return false;
    *first = from, *last = to;
    return true;
}

int DrawImage(IMAGE* source, IMAGE* destination, const BLITRECT* rect)
{
    if (source == nullptr || destination == nullptr)
        return 0;
    // What the source holds is read now (a source drawn when read, when
    // the draw is made), and whatever was kept from the destination's
    // pixels is made before they change.
    MakeKeptDrawsOnto(SurfaceOf(source));
    KEPTDRAWS* kept = KeptFor(SurfaceOf(destination));
    const bool keep = kept != nullptr && kept->keeping;
    if (!keep)
        DrawIfLate(SurfaceOf(source));
    MakeDrawsFrom(destination->surface, keep ? kept->target : nullptr);
    if (source->kind == IMAGE_RLE_KEPT) {
        if ((source->effect & 0xFF) == 1)
            source->effect = EFFECT_HALF;
        else if ((source->effect & 0xFF) == 2)
            source->effect = EFFECT_ADD;
        if (!keep)
            MakeDrawsOnto(SurfaceOf(destination));
        IMAGE locked;
        if (!LockViewInto(destination, &locked))
            return 0;
        IMAGE* view = &locked;
        view->clip.width = destination->clip.width;
        // The rows and columns the sprite may reach inside the clip area.
        const CLIPAREA& clip = destination->clip;
        const int32_t left = std::max<int32_t>(rect->dx, clip.x);
        const int32_t top = std::max<int32_t>(rect->dy, clip.y);
        const int32_t right = std::min<int32_t>(rect->dx + source->width, clip.x + clip.width);
        const int32_t bottom = std::min<int32_t>(rect->dy + source->height, clip.y + clip.height);
        NoteWrite(SurfaceOf(destination), left, top, right - left, bottom - top);
        source->kind = IMAGE_RLE;
        const int drawn = keep ? BlitImageClips(source, view, rect) : BlitImage(source, view, rect);
        source->kind = IMAGE_RLE_KEPT;
        UnlockImage(destination);
        if (keep && drawn != 0)
            KeepDraw(*kept, KEPTDRAW{*source, *rect, *destination, false});
        return drawn;
    }
    BLITRECT c;
    if (!ClipBlitRect(source->clip, destination->clip, rect, &c))
        return 0;
    if (SurfaceOf(source) == nullptr || SurfaceOf(destination) == nullptr)
        return 0;
    const bool keyed = source->kind == IMAGE_KEYED || source->kind == IMAGE_RLE;
    if (source->kind == IMAGE_KEYED)
        Surfaces().SetColorKey(SurfaceOf(source), static_cast<uint16_t>(gColorKey));
    // A copy over the whole destination leaves nothing of the draws before it.
    if (CoversWhole(c, SurfaceOf(destination), keyed))
        DropDrawsOnto(SurfaceOf(destination));
    if (keep) {
        KeepDraw(*kept, KEPTDRAW{*source, c, *destination, keyed});
        NoteWrite(SurfaceOf(destination), c.dx, c.dy, c.width, c.height);
        return 1;
    }
    MakeDrawsOnto(SurfaceOf(destination));
    for (int attempt = 0; attempt < kSurfaceRetries; ++attempt) {
        const SurfaceResult r = Surfaces().Copy(SurfaceOf(destination), c.dx, c.dy, SurfaceOf(source), c.sx, c.sy,
                                                c.width, c.height, keyed);
        if (r == SurfaceResult::Lost) {
            RecoverLost(destination);
            RecoverLost(source);
        } else if (r != SurfaceResult::StillDrawing) {
            if (r == SurfaceResult::Ok)
                NoteWrite(SurfaceOf(destination), c.dx, c.dy, c.width, c.height);
            return 1;
        }
    }
    // A surface that cannot be had back: the draw is skipped.
    return 0;
}

void DrawWholeImage(IMAGE* destination, IMAGE* source)
{
    BLITRECT rect;
    InitBlitRect(source, &rect);
    DrawImage(source, destination, &rect);
}

void DrawImageOutlined(IMAGE* source, IMAGE* destination, BLITRECT* rect, int n)
{
    if (n <= 0)
        return;
    const BLITRECT original = *rect;
    static constexpr int kMoves[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& move : kMoves) {
        BLITRECT moved = original;
        moved.dx = static_cast<int16_t>(original.dx + move[0]);
        moved.dy = static_cast<int16_t>(original.dy + move[1]);
        DrawImage(source, destination, &moved);
    }
    *rect = original;
}

void FillSurface(Platform::Surface* surface, uint32_t nativeColour)
{
    if (surface == nullptr)
        return;
    DropDrawsOnto(surface);
    MakeDrawsFrom(surface);
    for (int attempt = 0; attempt < kSurfaceRetries; ++attempt) {
        const SurfaceResult r = Surfaces().Fill(surface, static_cast<uint16_t>(nativeColour));
        if (r == SurfaceResult::Ok) {
            NoteWhole(surface);
            return;
        }
        if (r == SurfaceResult::Lost) {
            Surfaces().Restore(surface);
        } else if (r != SurfaceResult::StillDrawing) {
            char text[32];
            std::snprintf(text, sizeof text, "E=%x", static_cast<unsigned>(r));
            gPlatform->GetDialogs().MessageBox(text, text);
            return;
        }
    }
}

void ClearImage(IMAGE* image)
{
    if (image != nullptr)
        FillSurface(SurfaceOf(image), 0);
}

void FillImage(IMAGE* image, uint32_t fileColour)
{
    if (image != nullptr)
        FillSurface(SurfaceOf(image), FileToNative(fileColour));
}

IMAGE* LockImage(IMAGE* image)
{
    IMAGE* view = LockView(image);
    // What the holder writes is not known: the whole surface may change.
    if (view != nullptr)
        NoteWhole(SurfaceOf(image));
    return view;
}

namespace {

IMAGE* LockView(IMAGE* image)
{
    if (image == nullptr || SurfaceOf(image) == nullptr)
        return nullptr;
    // The holder may read or write any pixel.
    MakeDrawsOnto(SurfaceOf(image));
    MakeDrawsFrom(image->surface);
    return LockViewNow(image);
}

bool LockViewInto(IMAGE* image, IMAGE* view)
{
    if (image == nullptr || SurfaceOf(image) == nullptr)
        return false;
    Platform::SurfaceLock lock;
    for (int attempt = 0; attempt < kSurfaceRetries; ++attempt) {
        const SurfaceResult r = Surfaces().Lock(SurfaceOf(image), lock);
        if (r == SurfaceResult::Ok) {
            *view = *image;
            view->surface = lock.pixels;
            view->width = static_cast<uint16_t>(lock.pitchBytes / 2);
            view->clip.width = static_cast<uint16_t>(Surfaces().Width(SurfaceOf(image)));
            return true;
        }
        if (r == SurfaceResult::Lost)
            RecoverLost(image);
        else if (r != SurfaceResult::StillDrawing)
            return false;
    }
    return false;
}

IMAGE* LockViewNow(IMAGE* image)
{
    IMAGE locked;
    if (!LockViewInto(image, &locked))
        return nullptr;
    IMAGE* view = NewDescriptor(&locked);
    if (view == nullptr)
        Surfaces().Unlock(SurfaceOf(image));
    return view;
}

} // namespace

void UnlockImage(IMAGE* image)
{
    if (image != nullptr && SurfaceOf(image) != nullptr)
        Surfaces().Unlock(SurfaceOf(image));
}

void RestoreImageFromCopy(IMAGE* image)
{
    if (image == nullptr || image->copy == nullptr || SurfaceOf(image) == nullptr)
        return;
    FillSurface(SurfaceOf(image), gColorKey);
    IMAGE* view = LockImage(image);
    if (view == nullptr)
        return;
    // A run-length copy holds rows of the picture's size, drawn without
    // the image's blend.
    const bool runLength = image->kind == IMAGE_RLE;
    IMAGE from = runLength ? MemoryView(image->copy, image->clip.width, image->clip.height, IMAGE_RLE)
                           : MemoryView(image->copy, image->width, image->height, IMAGE_OPAQUE);
    BLITRECT rect;
    InitBlitRect(&from, &rect);
    // A view's rows reach the surface's full height.
    view->height = static_cast<uint16_t>(Surfaces().Height(SurfaceOf(image)));
    view->clip = CLIPAREA{0, 0, view->clip.width, view->height};
    BlitImage(&from, view, &rect);
    UnlockImage(image);
    MemFree(view);
}

void UpdateImageCopy(IMAGE* image)
{
    if (image == nullptr || image->copy == nullptr || SurfaceOf(image) == nullptr)
        return;
    const uint32_t bytes = static_cast<uint32_t>(image->width) * image->height * 2;
    if (image->kind == IMAGE_RLE) {
        void* pixels = MemAlloc(bytes);
        if (pixels == nullptr)
            return;
        MemFree(image->copy);
        image->copy = pixels;
        image->kind = IMAGE_KEYED;
    }
    // Only read: no write to note.
    IMAGE* view = LockView(image);
    if (view == nullptr)
        return;
    const auto* from = static_cast<const uint16_t*>(view->surface);
    auto* to = static_cast<uint16_t*>(image->copy);
    for (int y = 0; y < image->height; ++y)
        std::memcpy(to + static_cast<size_t>(y) * image->width, from + static_cast<size_t>(y) * view->width,
                    static_cast<size_t>(image->width) * 2);
    UnlockImage(image);
    MemFree(view);
}

void KeepDraws(IMAGE* image, bool keep)
{
    Platform::Surface* target = image != nullptr ? SurfaceOf(image) : nullptr;
    if (target == nullptr)
        return;
    if (KEPTDRAWS* k = KeptFor(target)) {
        k->keeping = keep;
        return;
    }
    if (keep)
        Kept().push_back(KEPTDRAWS{target, true, {}, {}, {}, {}});
}

bool KeepsDraws(const IMAGE* image)
{
    const KEPTDRAWS* k = image != nullptr ? KeptFor(SurfaceOf(image)) : nullptr;
    return k != nullptr && k->keeping;
}

void DropKeptDraws(IMAGE* image)
{
    if (image != nullptr)
        DropDrawsOnto(SurfaceOf(image));
}

void DrawWhenRead(IMAGE* image, DRAWWHENREAD draw, void* owner)
{
    const Platform::Surface* surface = image != nullptr ? SurfaceOf(image) : nullptr;
    if (surface == nullptr || draw == nullptr)
        return;
    DrawnNow(image);
    LateDraws().push_back(LATEDRAW{surface, draw, owner});
}

void DrawnNow(IMAGE* image)
{
    const Platform::Surface* surface = image != nullptr ? SurfaceOf(image) : nullptr;
    auto& late = LateDraws();
    late.erase(std::remove_if(late.begin(), late.end(), [surface](const LATEDRAW& l) { return l.surface == surface; }),
               late.end());
}

SURFACECHANGES::SURFACECHANGES()
{
    rects_.reserve(kMaxRects);
    Watchers().push_back(this);
}

SURFACECHANGES::~SURFACECHANGES()
{
    auto& all = Watchers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void SURFACECHANGES::Watch(const IMAGE* image)
{
    surface_ = image != nullptr ? SurfaceOf(image) : nullptr;
    Clear();
}

bool SURFACECHANGES::Watches(const IMAGE* image) const
{
    return image != nullptr && surface_ != nullptr && SurfaceOf(image) == surface_;
}

void SURFACECHANGES::Clear()
{
    whole_ = false;
    rects_.clear();
}

void SURFACECHANGES::Forget()
{
    surface_ = nullptr;
    Clear();
}

void SURFACECHANGES::Add(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (whole_ || width <= 0 || height <= 0)
        return;
    RECT r{x, y, x + width, y + height};
    auto area = [](const RECT& a) {
        return static_cast<int64_t>(a.right - a.left) * (a.bottom - a.top);
    };
    auto unite = [](const RECT& a, const RECT& b) {
        return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
    };
    for (const RECT& held : rects_)
        if (held.left <= r.left && held.top <= r.top && held.right >= r.right && held.bottom >= r.bottom)
            return;
    if (static_cast<int>(rects_.size()) < kMaxRects) {
        rects_.push_back(r);
        return;
    }
    size_t best = 0;
    int64_t bestGrowth = INT64_MAX;
    for (size_t i = 0; i < rects_.size(); ++i) {
        const int64_t growth = area(unite(rects_[i], r)) - area(rects_[i]);
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    rects_[best] = unite(rects_[best], r);
}
