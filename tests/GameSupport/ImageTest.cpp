/*
 * Feeds built picture entries and PCX files to the image loaders and checks pixels, kinds, memory
 * use and surface handling against a headless surface store. Entries pass through Load, which
 * hands over a MemAlloc copy, and results are read back with Pixels and compared with file colours
 * converted to the running pixel format. The store can be told to lose, refuse or fail a surface,
 * which drives the recovery paths. Later tests cover the record of changed rectangles and draws
 * that are put off until somebody reads the image. Most tests end by freeing what they made,
 * because byte and surface counts are compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DataBuilder/Pictures.h"
#include "GameSupport/Blitter.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Pcx.h"
#include "Support/PixelFixture.h"

namespace {

using DataBuilder::kFileWhite;
using TestSupport::PixelFixture;

// An entry as the archive hands it over: a MemAlloc copy.
uint8_t* Entry(const std::vector<uint8_t>& bytes)
{
    auto* block = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(bytes.size())));
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// The loader takes over the block from Entry, whether it succeeds or fails, so callers free only
// the image. DamagedEntriesFailCleanly holds it to this by comparing the allocated bytes before
// and after.
IMAGE* Load(const std::vector<uint8_t>& bytes, bool keep = false)
{
    return LoadImageFromEntry(Entry(bytes), static_cast<uint32_t>(bytes.size()), keep);
}

class ImageTest : public PixelFixture {
protected:
    // The pixels of a surface image, row by row, width x height.
    std::vector<uint16_t> Pixels(IMAGE* image, int width = -1, int height = -1)
    {
        // This counts as a read of the image: it makes draws kept on it happen and runs a pending
        // late draw. Some tests below call it for that effect alone.
        return TestSupport::ImagePixels(image, width, height);
    }
    // Taken by value, so the caller's file colours stay as they were and can be converted again.
    std::vector<uint16_t> Native(std::vector<uint16_t> file)
    {
        for (uint16_t& p : file)
            p = FileToNative(p);
        return file;
    }
    uint16_t Black() { return 0; }
    // A 6 x 3 canvas of one colour to draw on.
    IMAGE* Canvas(uint32_t fileColour = 0x0421) { return CreateImage(6, 3, fileColour); }

    // As 3 x 2 the rows are red, key, green and key, blue, 0x7FFE. The last is one step of blue
    // below 0x7FFF and has to be drawn, so a loose test for white would show.
    const std::vector<uint16_t> sprite_ = {0x7C00, kFileWhite, 0x03E0, kFileWhite, 0x001F, 0x7FFE};
};

TEST_P(ImageTest, OpaqueEntry)
{
    const std::vector<uint16_t> pixels = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x7FFE, 0x1234};
    IMAGE* image = Load(DataBuilder::BuildOpaqueEntry(3, 2, pixels));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->kind, IMAGE_OPAQUE);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    const auto* copy = static_cast<const uint16_t*>(image->copy);
    EXPECT_EQ(std::vector<uint16_t>(copy, copy + 6), Native(pixels));
    EXPECT_EQ(Pixels(image), Native(pixels));
    // Drawn opaquely: white too.
    IMAGE* canvas = Canvas();
    // The order is source x and y, destination x and y, then width and height: the picture lands
    // on columns 3 to 5 of rows 1 and 2. Its fourth pixel, 0x7FFF, therefore comes to row 2,
    // column 3, where the key colour itself must have been written.
    const BLITRECT rect{0, 0, 3, 1, 3, 2};
    EXPECT_NE(DrawImage(image, canvas, &rect), 0);
    EXPECT_EQ(Pixels(canvas)[1 * 6 + 3 + 0], FileToNative(0x7C00));
    EXPECT_EQ(Pixels(canvas)[2 * 6 + 3 + 0], gColorKey);
    FreeImage(image);
    FreeImage(canvas);
}

TEST_P(ImageTest, EveryKeyedFormDrawsTheSamePixels)
{
    // The sprite is drawn at column 1, so its row red, key, green covers columns 1 to 3. The key
    // lets the background through at column 2, and columns 0, 4 and 5 are never reached.
    const std::vector<uint16_t> expectedRow0 = Native({0x0421, 0x7C00, 0x0421, 0x03E0, 0x0421, 0x0421});
    struct Form {
        const char* what;
        std::vector<uint8_t> entry;
        bool keep;
        uint16_t kind;
    };
    // Picture width and height, then the hot spot. The loaded image must report 3 x 2 as its clip
    // size and 5, -7 as x and y, even where the surface is larger, such as 4 x 3.
    const DataBuilder::PictureFrame frame{3, 2, 5, -7};
    std::vector<uint16_t> wide = sprite_;  // keyed raw with a frame: a 4 x 2 surface
    // Widens each row from three to four pixels with a key at its end: one goes in after the first
    // three, the other after the last. The visible picture stays 3 x 2.
    wide.insert(wide.begin() + 3, kFileWhite);
    wide.push_back(kFileWhite);
    const Form forms[] = {
        {"keyed raw", DataBuilder::BuildKeyedEntry(3, 2, sprite_), false, IMAGE_KEYED},
        {"keyed raw with hot spot", DataBuilder::BuildKeyedEntry(4, 2, wide, DataBuilder::PictureFrame{3, 2, 5, -7}),
         false, IMAGE_KEYED},
        {"run-length", DataBuilder::BuildRleEntry(3, 2, sprite_), false, IMAGE_RLE},
        {"run-length with hot spot", DataBuilder::BuildRleEntry(4, 3, sprite_, frame), false, IMAGE_RLE},
        {"run-length kept", DataBuilder::BuildRleEntry(3, 2, sprite_), true, IMAGE_RLE_KEPT},
        {"run-length kept with hot spot", DataBuilder::BuildRleEntry(4, 3, sprite_, frame), true, IMAGE_RLE_KEPT},
        {"keep asked of a raw entry", DataBuilder::BuildKeyedEntry(3, 2, sprite_), true, IMAGE_KEYED},
    };
    for (const Form& f : forms) {
        IMAGE* image = Load(f.entry, f.keep);
        ASSERT_NE(image, nullptr) << f.what;
        EXPECT_EQ(image->kind, f.kind) << f.what;
        EXPECT_EQ(image->clip.width, 3) << f.what;
        EXPECT_EQ(image->clip.height, 2) << f.what;
        // The expected hot spot is chosen by the text of the case name, so a new framed case needs
        // "hot spot" in its name or it is checked against 0, 0.
        const bool framed = std::string(f.what).find("hot spot") != std::string::npos;
        EXPECT_EQ(image->x, framed ? 5 : 0) << f.what;
        EXPECT_EQ(image->y, framed ? -7 : 0) << f.what;
        // The field is set for kept sprites too, so a non-null surface does not mean the image can
        // be locked: LockImage returns null for a kept sprite.
        EXPECT_EQ(image->surface == nullptr, false) << f.what;
        IMAGE* canvas = Canvas();
        const BLITRECT rect{0, 0, 1, 0, 3, 2};
        EXPECT_NE(DrawImage(image, canvas, &rect), 0) << f.what;
        const std::vector<uint16_t> got = Pixels(canvas);
        EXPECT_EQ(std::vector<uint16_t>(got.begin(), got.begin() + 6), expectedRow0) << f.what;
        EXPECT_EQ(got[6 + 1], FileToNative(0x0421)) << f.what;  // white is transparent
        EXPECT_EQ(got[6 + 2], FileToNative(0x001F)) << f.what;
        EXPECT_EQ(got[6 + 3], FileToNative(0x7FFE)) << f.what;
        FreeImage(image);
        FreeImage(canvas);
    }
    EXPECT_EQ(Store().LiveCount(), 0u);
}

// The columns a row of a picture draws: those between its first and last
// pixel that is not the key, in every keyed form; every column of an opaque
// picture; none of a row all key, nor of one past the picture.
TEST_P(ImageTest, EveryFormTellsTheColumnsARowDraws)
{
    const uint16_t w = kFileWhite, r = 0x7C00, g = 0x03E0;
    // Three rows of five. Row 0 has red at column 1 and green at 3, giving the span 1 to 3
    // although column 2 between them is key. Row 1 is all key and has no span. Row 2 has no key
    // and gives 0 to 4.
    const std::vector<uint16_t> picture = {w, r, w, g, w, w, w, w, w, w, r, r, g, r, r};
    struct Form {
        const char* what;
        std::vector<uint8_t> entry;
        bool keep;
    };
    const Form keyed[] = {
        {"keyed raw", DataBuilder::BuildKeyedEntry(5, 3, picture), false},
        {"run-length", DataBuilder::BuildRleEntry(5, 3, picture), false},
        {"run-length kept", DataBuilder::BuildRleEntry(5, 3, picture), true},
    };
    // Both ends are inclusive. When ImageRowSpan reports no columns, its outputs are ignored and
    // the pair -1, -1 stands for none.
    auto span = [](IMAGE* image, int32_t y) {
        int32_t first = -1, last = -1;
        return ImageRowSpan(image, y, &first, &last) ? std::pair{first, last} : std::pair{-1, -1};
    };
    for (const Form& f : keyed) {
        SCOPED_TRACE(f.what);
        IMAGE* image = Load(f.entry, f.keep);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(span(image, 0), std::pair(1, 3));
        EXPECT_EQ(span(image, 1), std::pair(-1, -1));
        EXPECT_EQ(span(image, 2), std::pair(0, 4));
        EXPECT_EQ(span(image, 3), std::pair(-1, -1));
        EXPECT_EQ(span(image, -1), std::pair(-1, -1));
        FreeImage(image);
    }
    IMAGE* opaque = Load(DataBuilder::BuildOpaqueEntry(5, 3, picture));
    ASSERT_NE(opaque, nullptr);
    // Row 1 is all key, yet an opaque picture draws the key like any other colour, so the span is
    // the full width.
    EXPECT_EQ(span(opaque, 1), std::pair(0, 4));
    FreeImage(opaque);
    EXPECT_EQ(Store().LiveCount(), 0u);
}

TEST_P(ImageTest, KeptSpriteEffectsAndTheirShorthands)
{
    IMAGE* image = Load(DataBuilder::BuildRleEntry(3, 2, sprite_), true);
    ASSERT_NE(image, nullptr);
    // Effects 1 and 2 are short forms. The draw itself rewrites the field to the full value, so
    // code that reads image->effect after a draw finds EFFECT_HALF or EFFECT_ADD.
    for (auto [effect, stored] : {std::pair<int16_t, int16_t>{1, EFFECT_HALF}, {2, EFFECT_ADD}}) {
        image->effect = effect;
        // A fresh canvas each time, so that the second blend works on the plain background and not
        // on the result of the first.
        IMAGE* canvas = Canvas();
        const BLITRECT rect{0, 0, 0, 0, 3, 2};
        EXPECT_NE(DrawImage(image, canvas, &rect), 0);
        EXPECT_EQ(image->effect, stored);
        EXPECT_EQ(image->kind, IMAGE_RLE_KEPT);
        const uint16_t s = FileToNative(0x7C00), d = FileToNative(0x0421);
        EXPECT_EQ(Pixels(canvas)[0], stored == EFFECT_HALF ? HalfPixel(s, d) : AddPixel(s, d));
        FreeImage(canvas);
    }
    // It has no surface: the surface verbs leave it alone.
    const std::vector<uint8_t> data(static_cast<uint8_t*>(image->copy), static_cast<uint8_t*>(image->copy) + 30);
    EXPECT_EQ(LockImage(image), nullptr);
    UpdateImageCopy(image);
    RestoreImageFromCopy(image);
    FillImage(image, 0);
    ClearImage(image);
    IMAGE* canvas = Canvas();
    BLITRECT rect{0, 0, 0, 0, 3, 2};
    // A kept sprite cannot be drawn onto either: the draw returns 0 and, as checked below, the
    // first 30 bytes of its copy stay the same.
    EXPECT_EQ(DrawImage(canvas, image, &rect), 0);
    FreeImage(canvas);
    EXPECT_EQ(image->kind, IMAGE_RLE_KEPT);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), static_cast<uint8_t*>(image->copy)));
    const size_t before = MemCurrentBytes();
    FreeImage(image);  // the entry once, and no surface
    EXPECT_LT(MemCurrentBytes(), before);
}

TEST_P(ImageTest, RectOutsideTheDestinationDrawsNothing)
{
    IMAGE* image = Load(DataBuilder::BuildKeyedEntry(3, 2, sprite_));
    IMAGE* canvas = Canvas();
    // Column 6 is the first one past a canvas six wide, so nothing is left after clipping and the
    // draw returns 0.
    const BLITRECT rect{0, 0, 6, 0, 3, 2};
    EXPECT_EQ(DrawImage(image, canvas, &rect), 0);
    canvas->clip = CLIPAREA{0, 0, 2, 3};
    // The same at the edge of a narrowed clip area: it is two columns wide, so a draw starting at
    // column 2 misses it although the surface goes on.
    const BLITRECT inside{0, 0, 2, 0, 3, 2};
    EXPECT_EQ(DrawImage(image, canvas, &inside), 0);
    FreeImage(image);
    FreeImage(canvas);
}

TEST_P(ImageTest, LostSurfacesAreRefilledFromTheirCopies)
{
    IMAGE* image = Load(DataBuilder::BuildRleEntry(3, 2, sprite_));
    IMAGE* canvas = Canvas();
    // The refill can only bring back what the memory copy holds, so the copy is brought up to date
    // before the surface is lost.
    UpdateImageCopy(canvas);
    Store().Lose(SurfaceOf(image));
    Store().Lose(SurfaceOf(canvas));
    const BLITRECT rect{0, 0, 0, 0, 3, 2};
    // Both the source and the destination are lost here. One draw has to get both back, refill
    // them from their copies and then put the sprite on top.
    EXPECT_NE(DrawImage(image, canvas, &rect), 0);
    const std::vector<uint16_t> got = Pixels(canvas);
    EXPECT_EQ(got[0], FileToNative(0x7C00));
    EXPECT_EQ(got[1], FileToNative(0x0421));
    EXPECT_EQ(got[5], FileToNative(0x0421));  // beyond the sprite: the copy
    // The refilled source holds the key colour at its transparent pixel, which is what keeps that
    // pixel see-through in later draws.
    EXPECT_EQ(Pixels(image, 3, 1)[1], gColorKey);

    // Busy once, then the draw goes through.
    Store().ReportStillDrawingOnce(SurfaceOf(canvas));
    EXPECT_NE(DrawImage(image, canvas, &rect), 0);
    // A surface that cannot be had back: the draw gives up and says so.
    int primaryRestores = 0;
    static int* counter = nullptr;
    // The hook lambda captures nothing, so it reaches the local count through a static pointer.
    // The pointer is set on each run, because a static is initialised only once while the test
    // runs for more than one format.
    counter = &primaryRestores;
    gRestorePrimarySurface = [] { ++*counter; };
    Store().Lose(SurfaceOf(canvas));
    Store().RefuseRestore(SurfaceOf(canvas), true);
    EXPECT_EQ(DrawImage(image, canvas, &rect), 0);
    // Each failed try calls the primary surface hook once, so the count equals the number of tries
    // before the draw gives up.
    EXPECT_EQ(primaryRestores, kSurfaceRetries);
    EXPECT_EQ(LockImage(canvas), nullptr);
    // The hook writes through a pointer to a local of this test, so it must not stay installed
    // after the test returns.
    gRestorePrimarySurface = nullptr;
    FreeImage(image);
    FreeImage(canvas);
}

TEST_P(ImageTest, LocksFailCleanlyAndViewsCarryThePitch)
{
    IMAGE* canvas = Canvas();
    IMAGE* view = LockImage(canvas);
    ASSERT_NE(view, nullptr);
    // A view's width is the distance between rows in pixels, padding included, and not the picture
    // width. Code that steps by rows has to use it, while clip.width leaves the padding out.
    EXPECT_EQ(view->width, 8 + Platform::HeadlessSurfaces::kPitchPadding);  // 6 rounded up to 8
    EXPECT_EQ(view->clip.width, 8);
    EXPECT_EQ(view->height, 3);
    UnlockImage(canvas);
    // Unlocking does not release the view: it is a block of its own that whoever locked the image
    // frees.
    MemFree(view);
    Store().FailNextLock(SurfaceOf(canvas));
    EXPECT_EQ(LockImage(canvas), nullptr);
    // The frame colour is written as given, without conversion from the file format: 0x1111 is
    // read back unchanged in either pixel format.
    DrawFrameRect(canvas, 0, 0, 5, 2, 0x1111, 0);  // the lock works again
    EXPECT_EQ(Pixels(canvas)[0], 0x1111);
    // A fill that fails for good shows its result code and goes on.
    Platform::SurfaceLock held;
    // Holding the lock directly in the store keeps the surface busy, so the fill below can never
    // succeed. FillImage has no result to check, which leaves the message as the only sign of
    // failure.
    ASSERT_EQ(Store().Lock(SurfaceOf(canvas), held), Platform::SurfaceResult::Ok);
    testing::internal::CaptureStderr();
    FillImage(canvas, 0);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].caption, "E=4");
    EXPECT_EQ(backend.Messages()[0].text, "E=4");
    Store().Unlock(SurfaceOf(canvas));
    FreeImage(canvas);
}

TEST_P(ImageTest, UpdateImageCopyTurnsARunLengthImageKeyed)
{
    IMAGE* image = Load(DataBuilder::BuildRleEntry(3, 2, sprite_));
    ASSERT_NE(image, nullptr);
    // A refill from the run-length copy draws it without a blend.
    image->effect = EFFECT_ADD;
    // Losing and then restoring gives a usable surface whose contents still have to be put back,
    // which is the job of the refill.
    Store().Lose(SurfaceOf(image));
    Store().Restore(SurfaceOf(image));
    RestoreImageFromCopy(image);
    std::vector<uint16_t> keyed = Native(sprite_);
    EXPECT_EQ(Pixels(image), keyed);
    const size_t before = MemCurrentBytes();
    // The surface becomes the source for the copy, so the run-length data no longer describes the
    // image. The kind has to change along with the copy, or a later refill would decode plain
    // pixels as runs.
    UpdateImageCopy(image);
    EXPECT_EQ(image->kind, IMAGE_KEYED);
    // The run-length copy was given back for the pixel copy.
    const size_t rleBytes = DataBuilder::EncodeRle(3, 2, sprite_).size() + 10;
    // The pixel copy takes 3 * 2 pixels of two bytes, 12 in all. The block it replaces was the
    // encoded rows plus 10 bytes before them.
    EXPECT_EQ(MemCurrentBytes(), before - rleBytes + 3 * 2 * 2);
    Store().Lose(SurfaceOf(image));
    // The first call meets a surface that is still lost and must do no harm. The second comes
    // after the restore, and its result is the one compared.
    RestoreImageFromCopy(image);
    Store().Restore(SurfaceOf(image));
    RestoreImageFromCopy(image);
    EXPECT_EQ(Pixels(image), Native(sprite_));
    FreeImage(image);
}

TEST_P(ImageTest, CreateFillAndClear)
{
    IMAGE* image = CreateImage(3, 2, 0x7C00);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(image), std::vector<uint16_t>(6, FileToNative(0x7C00)));
    // Creation fills the memory copy as well as the surface, so a new image could be refilled at
    // once. Index 5 is the last pixel of 3 x 2.
    EXPECT_EQ(static_cast<uint16_t*>(image->copy)[5], FileToNative(0x7C00));
    FillImage(image, 0x001F);
    EXPECT_EQ(Pixels(image)[4], FileToNative(0x001F));
    ClearImage(image);
    ClearImage(nullptr);
    EXPECT_EQ(Pixels(image)[4], 0);
    IMAGE* like = CreateImageLike(image, 0);
    EXPECT_EQ(like->width, 3);
    IMAGE* memory = NewMemoryImage(image);
    // Here the surface field points to ordinary memory, so the pixels and the IMAGE go back
    // through MemFree one by one and not through FreeImage.
    EXPECT_EQ(static_cast<uint16_t*>(memory->surface)[5], 0);
    MemFree(memory->surface);
    MemFree(memory);
    IMAGE* view = ViewImageCopy(image);
    // The view borrows the pixels of the image's copy. Only the view is freed, and it must not be
    // used once the image is gone.
    EXPECT_EQ(view->surface, image->copy);
    MemFree(view);
    Store().FailNextCreate();
    EXPECT_EQ(CreateImage(3, 2, 0), nullptr);
    FreeImage(like);
    FreeImage(image);
    EXPECT_EQ(Store().LiveCount(), 0u);
}

TEST_P(ImageTest, OutlinedDrawLeavesTheRect)
{
    IMAGE* dot = Load(DataBuilder::BuildKeyedEntry(1, 1, {0x7C00}));
    IMAGE* canvas = Canvas(0);
    BLITRECT rect{0, 0, 2, 1, 1, 1};
    // The dot is drawn one pixel above, below, left and right of (2, 1), and that place itself
    // stays background. A caller who wants the sprite inside its outline draws it separately, with
    // the same rect, which comes back unchanged.
    DrawImageOutlined(dot, canvas, &rect, 1);
    EXPECT_EQ(rect.dx, 2);
    EXPECT_EQ(rect.dy, 1);
    const std::vector<uint16_t> got = Pixels(canvas);
    const uint16_t red = FileToNative(0x7C00);
    EXPECT_EQ(got[0 * 6 + 2], red);
    EXPECT_EQ(got[2 * 6 + 2], red);
    EXPECT_EQ(got[1 * 6 + 1], red);
    EXPECT_EQ(got[1 * 6 + 3], red);
    EXPECT_EQ(got[1 * 6 + 2], 0);
    FreeImage(dot);
    FreeImage(canvas);
}

TEST_P(ImageTest, DamagedEntriesFailCleanly)
{
    const std::vector<uint8_t> rle = DataBuilder::BuildRleEntry(3, 2, sprite_);
    // Both helpers work on their own copy of the bytes, so each case damages an intact entry.
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(n);
        return v;
    };
    auto poke = [](std::vector<uint8_t> v, size_t at, uint8_t value) {
        v[at] = value;
        return v;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> entry;
        bool keep;
    };
    // In the run-length entry the encoded rows begin at byte 10, after the header. The changed
    // bytes 10, 18 and 20 thus fall in a row offset, a row length and a control word. The cases
    // with a 3 x 2 frame have sound rows and fail on the surface size: too small to hold the
    // picture, or too large to create.
    const Case cases[] = {
        {"empty", {}, false},
        {"header only", {3, 0}, false},
        {"opaque short of pixels", cut(DataBuilder::BuildOpaqueEntry(3, 2, sprite_), 15), false},
        {"opaque of no pixels", DataBuilder::BuildOpaqueEntry(0, 2, {}), false},
        {"keyed short of pixels", cut(DataBuilder::BuildKeyedEntry(3, 2, sprite_), 20), false},
        {"flagged header cut", cut(DataBuilder::BuildKeyedEntry(3, 2, sprite_), 8), false},
        {"picture larger than the surface",
         DataBuilder::BuildRleEntry(2, 2, sprite_, DataBuilder::PictureFrame{3, 2, 0, 0}), false},
        {"surface too large to make",
         DataBuilder::BuildRleEntry(60000, 60000, sprite_, DataBuilder::PictureFrame{3, 2, 0, 0}), false},
        {"run-length cut", cut(rle, rle.size() - 2), false},
        {"run-length cut, kept", cut(rle, rle.size() - 2), true},
        {"row offset wild", poke(rle, 10, 0xF0), false},
        {"row offset wild, kept", poke(rle, 10, 0xF0), true},
        {"row length wild", poke(rle, 18, 0x7F), true},
        {"control word wild", poke(rle, 20, 0x40), false},
    };
    for (const Case& c : cases) {
        const size_t before = MemCurrentBytes();
        testing::internal::CaptureStderr();
        // The empty case passes a real one-byte block with a length of 0, so the loader must
        // refuse it by the length without reading it, and still release it.
        IMAGE* image = c.entry.empty() ? LoadImageFromEntry(Entry({0}), 0, c.keep) : Load(c.entry, c.keep);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(image, nullptr) << c.what;
        EXPECT_NE(said.find("Bad picture entry"), std::string::npos) << c.what;
        // Taken before the entry was allocated, the count matches only if the loader freed the
        // entry and everything it had made before it failed.
        EXPECT_EQ(MemCurrentBytes(), before) << c.what;
    }
    EXPECT_EQ(Store().LiveCount(), 0u);
    EXPECT_EQ(LoadImageFromEntry(nullptr, 0, false), nullptr);
}

// ---- PCX --------------------------------------------------------------

std::vector<uint8_t> Palette()
{
    // Red rises by one, green by two with a wrap past 127, and blue falls, so swapped channels or
    // a wrong index show up. Entry 200 is 200, 144, 55.
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[i * 3] = static_cast<uint8_t>(i);
        p[i * 3 + 1] = static_cast<uint8_t>(i * 2);
        p[i * 3 + 2] = static_cast<uint8_t>(255 - i);
    }
    return p;
}

uint16_t PaletteNative(int i)
{
    const std::vector<uint8_t> p = Palette();
    // Packs the top five bits of each channel into a 15-bit file colour and looks up its native
    // form. Entry 5 is 5, 10, 250: red gives 0, green 32 and blue 31, so the index is 63.
    return gFileToNative[((p[i * 3] & 0xF8) << 7) | ((p[i * 3 + 1] & 0xF8) << 2) | (p[i * 3 + 2] >> 3)];
}

TEST_P(ImageTest, PcxPicturesOfBothVersions)
{
    for (int version : {5, 6}) {
        // The pair of fives can be coded as a run. 0xC3 has both top bits set, which marks a run
        // count in PCX, so the value has to be stored as a run of one and must come back as a
        // pixel.
        const std::vector<uint8_t> indices = {5, 5, 200, 0xC3, 7, 9};
        const std::vector<uint8_t> file = DataBuilder::BuildPcx(version, 3, 2, indices, Palette());
        IMAGE* image = NewImage();
        uint8_t* palette = LoadPcx(file.data(), image, 0, 0, 0, static_cast<uint32_t>(file.size()));
        ASSERT_NE(palette, nullptr) << version;
        EXPECT_EQ(std::memcmp(palette, Palette().data(), 768), 0);
        if (version == 6) {
            // For version 6 the returned block goes on past the 768 colour bytes, so its extra
            // data is freed together with the palette.
            EXPECT_EQ(palette[768 + 1], 7);
        }
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        std::vector<uint16_t> expected;
        for (uint8_t i : indices)
            expected.push_back(PaletteNative(i));
        EXPECT_EQ(Pixels(image), expected);
        const auto* copy = static_cast<const uint16_t*>(image->copy);
        EXPECT_EQ(std::vector<uint16_t>(copy, copy + 6), expected);
        MemFree(palette);
        FreeImage(image);
    }
}

TEST_P(ImageTest, PcxLineOfARunOfTwo)
{
    std::vector<uint8_t> file = DataBuilder::BuildPcx(5, 2, 1, {5, 5}, Palette());
    // Picture data starts right after the 128-byte header. 0xC2 is the run mark 0xC0 plus a count
    // of 2, so a single run fills the whole line.
    ASSERT_EQ(file[128], 0xC2);
    ASSERT_EQ(file[129], 5);
    IMAGE* image = NewImage();
    uint8_t* palette = LoadPcx(file.data(), image, 0, 0, 0, static_cast<uint32_t>(file.size()));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Pixels(image), std::vector<uint16_t>(2, PaletteNative(5)));
    MemFree(palette);
    // Into an existing image at a position; what falls outside is left out.
    IMAGE* canvas = Canvas(0);
    // The two pixels go to columns 5 and 6 of the last row. Column 5 is the last on the canvas, so
    // only the first pixel is kept, and column 4 shows that nothing was shifted to make room.
    palette = LoadPcx(file.data(), canvas, 0, 5, 2, static_cast<uint32_t>(file.size()));
    ASSERT_NE(palette, nullptr);
    const std::vector<uint16_t> got = Pixels(canvas);
    EXPECT_EQ(got[2 * 6 + 5], PaletteNative(5));
    EXPECT_EQ(got[2 * 6 + 4], 0);
    MemFree(palette);
    FreeImage(image);
    FreeImage(canvas);
}

TEST_P(ImageTest, DamagedPcxFailsCleanly)
{
    const std::vector<uint8_t> good = DataBuilder::BuildPcx(5, 4, 3, std::vector<uint8_t>(12, 9), Palette());
    auto poke = [](std::vector<uint8_t> v, size_t at, uint8_t value) {
        v[at] = value;
        return v;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> cutLines = good;
    // Takes four bytes out of the picture data, so decoding would need bytes that belong to the
    // palette before it has all three lines.
    cutLines.erase(cutLines.begin() + 130, cutLines.begin() + 134);
    // The changed bytes are PCX header fields: 0 the format mark, 1 the version, 4 the low byte of
    // xmin, 65 the planes and 66 the bytes per line. Setting xmin to 9 puts it past the xmax of a
    // picture four wide, and 2 bytes per line cannot hold four pixels.
    const Case cases[] = {
        {"not PCX", poke(good, 0, 11)},
        {"version 4", poke(good, 1, 4)},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"no room for the palette", std::vector<uint8_t>(good.begin(), good.begin() + 600)},
        {"version 6 without its tail", poke(good, 1, 6)},
        {"xmax before xmin", poke(good, 4, 9)},
        {"line shorter than the width", poke(good, 66, 2)},
        {"no planes", poke(good, 65, 0)},
        {"lines run into the palette", cutLines},
    };
    for (const Case& c : cases) {
        IMAGE* image = NewImage();
        // Counted after NewImage, since the image outlives the failed load. It must come back
        // without a surface and still be freed here.
        const size_t before = MemCurrentBytes();
        testing::internal::CaptureStdout();
        uint8_t* palette = LoadPcx(c.file.data(), image, 0, 0, 0, static_cast<uint32_t>(c.file.size()));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "PCX file error\n") << c.what;
        EXPECT_EQ(palette, nullptr) << c.what;
        EXPECT_EQ(image->surface, nullptr) << c.what;
        EXPECT_EQ(MemCurrentBytes(), before) << c.what;
        FreeImage(image);
    }
    EXPECT_EQ(Store().LiveCount(), 0u);
}

// Whether some kept rectangle holds the rectangle.
bool ImageTestCovered(const SURFACECHANGES& changes, SURFACECHANGES::RECT r)
{
    // One held rectangle has to contain r completely; two that cover it only between them do not
    // count.
    for (const SURFACECHANGES::RECT& held : changes.Rects())
        if (held.left <= r.left && held.top <= r.top && held.right >= r.right && held.bottom >= r.bottom)
            return true;
    return false;
}

TEST_P(ImageTest, SurfaceChangesHoldWhatEveryDrawFillAndLockTouched)
{
    IMAGE* canvas = CreateImage(64, 48, 0);
    IMAGE* other = CreateImage(64, 48, 0);
    IMAGE* block = CreateImage(10, 6, 0x7C00);
    IMAGE* kept = Load(DataBuilder::BuildRleEntry(3, 2, sprite_), true);
    ASSERT_NE(kept, nullptr);
    SURFACECHANGES changes;
    changes.Watch(canvas);
    EXPECT_TRUE(changes.Watches(canvas));
    EXPECT_FALSE(changes.Watches(other));
    EXPECT_TRUE(changes.Rects().empty());

    // A draw on another surface is not the watched one's.
    BLITRECT at{0, 0, 5, 5, 10, 6};
    DrawImage(block, other, &at);
    EXPECT_TRUE(changes.Rects().empty());
    // A draw is held as far as the clip area lets it reach.
    at.dx = 58;
    at.dy = -2;
    DrawImage(block, canvas, &at);
    ASSERT_EQ(changes.Rects().size(), 1u);
    // The 10 x 6 block at 58, -2 would reach from 58 to 68 and from -2 to 4. Cut to the 64 x 48
    // canvas that leaves 58 to 64 and 0 to 4, with right and bottom one past the last pixel.
    EXPECT_TRUE(ImageTestCovered(changes, {58, 0, 64, 4}));
    BLITRECT spriteAt{0, 0, 20, 30, 3, 2};
    DrawImage(kept, canvas, &spriteAt);
    EXPECT_TRUE(ImageTestCovered(changes, {20, 30, 23, 32}));
    EXPECT_FALSE(changes.Whole());

    // Many small draws: merged, every one still held.
    std::vector<SURFACECHANGES::RECT> drawn;
    // Three times as many draws as can be held forces merging. The remainders 54 and 42 keep every
    // 4 x 3 piece inside the canvas, so no expected rectangle needs clipping.
    for (int i = 0; i < 3 * SURFACECHANGES::kMaxRects; ++i) {
        BLITRECT small{0, 0, static_cast<int16_t>((i * 7) % 54), static_cast<int16_t>((i * 5) % 42), 4, 3};
        DrawImage(block, canvas, &small);
        drawn.push_back({small.dx, small.dy, small.dx + 4, small.dy + 3});
    }
    // Merging may hold more area than was drawn but never less, so the test asks for containment
    // and not for equal rectangles.
    EXPECT_LE(changes.Rects().size(), static_cast<size_t>(SURFACECHANGES::kMaxRects));
    for (const SURFACECHANGES::RECT& r : drawn)
        EXPECT_TRUE(ImageTestCovered(changes, r)) << r.left << ", " << r.top;

    // A fill and a lock may touch every pixel.
    for (int how = 0; how < 2; ++how) {
        // Without this, the mark left by the fill would still be set and hide a lock that reported
        // nothing.
        changes.Clear();
        if (how == 0) {
            FillImage(canvas, 0x03E0);
        } else {
            // The lock counts as a change to the whole surface even though nothing is written
            // through the view, because the writes themselves cannot be seen.
            IMAGE* view = LockImage(canvas);
            ASSERT_NE(view, nullptr);
            UnlockImage(canvas);
            MemFree(view);
        }
        EXPECT_TRUE(changes.Whole()) << how;
    }
    // Refreshing the memory copy only reads the surface.
    changes.Clear();
    UpdateImageCopy(canvas);
    EXPECT_TRUE(changes.Rects().empty());
    EXPECT_FALSE(changes.Whole());
    // A released surface is no longer the watched one, whatever comes at
    // its address.
    FreeImage(canvas);
    EXPECT_EQ(changes.Watched(), nullptr);
    FreeImage(other);
    FreeImage(block);
    FreeImage(kept);
}

// A picture drawn only when read: its owner's draw runs once, at the first
// read (a draw from it, a lock, a kept draw from it being made), not while
// it is only drawn onto an image that keeps its draws; writes made by that
// late draw make none of the draws kept from it early.
struct LATEPICTURE {
    // Borrowed: the test creates and frees the image. The LATEPICTURE must stay alive as long as a
    // draw is pending, since its address is what the callback receives.
    IMAGE* image = nullptr;
    int draws = 0;
    uint32_t colour = 0x7C00;
    static void Draw(void* owner)
    {
        auto* late = static_cast<LATEPICTURE*>(owner);
        ++late->draws;
        // This writes to the very picture whose late draw is running. The count of 1 in the tests
        // shows that the write does not start that draw again.
        FillImage(late->image, late->colour);
    }
};

TEST_P(ImageTest, APictureDrawnWhenReadIsDrawnOnceWhenFirstRead)
{
    IMAGE* canvas = Canvas();
    IMAGE* other = Canvas();
    LATEPICTURE late;
    late.image = CreateImage(6, 3, 0);
    const BLITRECT whole{0, 0, 0, 0, 6, 3};
    const std::vector<uint16_t> drawn(18, FileToNative(0x7C00));
    for (int read = 0; read < 3; ++read) {
        late.draws = 0;
        // Arms the late draw afresh for each round. The rounds differ in what reads first: a kept
        // draw being made, a direct draw from the picture, or a read of its own pixels.
        DrawWhenRead(late.image, &LATEPICTURE::Draw, &late);
        if (read == 0) {
            // Kept draws from it wait; the canvas read makes them, the
            // picture drawn first.
            KeepDraws(canvas, true);
            DrawImage(late.image, canvas, &whole);
            EXPECT_EQ(late.draws, 0);
            // Reading the canvas sets off a chain: the kept draw has to be made, which reads the
            // picture, which first runs its owner's draw.
            EXPECT_EQ(Pixels(canvas), drawn);
            KeepDraws(canvas, false);
        } else if (read == 1) {
            DrawImage(late.image, other, &whole);
            EXPECT_EQ(Pixels(other), drawn);
        } else {
            EXPECT_EQ(Pixels(late.image), drawn);
        }
        EXPECT_EQ(late.draws, 1) << read;
        // Drawn once: the next reads find it drawn.
        EXPECT_EQ(Pixels(late.image), drawn);
        EXPECT_EQ(late.draws, 1) << read;
    }
    // Drawn by its owner in time: the late draw is dropped.
    late.draws = 0;
    DrawWhenRead(late.image, &LATEPICTURE::Draw, &late);
    DrawnNow(late.image);
    // Only the read matters here, so the result is dropped. Had DrawnNow left the late draw
    // pending, this would run it.
    Pixels(late.image);
    EXPECT_EQ(late.draws, 0);
    FreeImage(late.image);
    FreeImage(other);
    FreeImage(canvas);
}

// A picture freed while an image keeps draws from it: the draws keep what
// they draw from, and the image read later shows them as if made at once
// (a surface picture and a sprite kept as loaded alike).
TEST_P(ImageTest, DrawsKeptFromAFreedPictureStillDrawIt)
{
    const BLITRECT whole{0, 0, 0, 0, 6, 3};
    for (int form = 0; form < 2; ++form) {
        IMAGE* canvas = Canvas();
        IMAGE* made = Canvas();
        IMAGE* picture = form == 0 ? CreateImage(6, 3, 0x7C00) : Load(DataBuilder::BuildRleEntry(3, 2, sprite_), true);
        ASSERT_NE(picture, nullptr);
        BLITRECT at = form == 0 ? whole : BLITRECT{0, 0, 1, 1, 3, 2};
        // The reference is drawn at once, while the picture still exists, and shows what the kept
        // draw must produce later.
        DrawImage(picture, made, &at);
        KeepDraws(canvas, true);
        DrawImage(picture, canvas, &at);
        FreeImage(picture);
        // Another picture may come where the freed one was.
        IMAGE* next = CreateImage(6, 3, 0x001F);
        // The new picture is blue, so a kept draw that followed the old pointer to a reused block
        // would show other pixels than the reference.
        KeepDraws(canvas, false);
        EXPECT_EQ(Pixels(canvas), Pixels(made)) << form;
        FreeImage(next);
        FreeImage(made);
        FreeImage(canvas);
    }
}

// A picture drawn only when read, freed while draws kept from it wait (a
// window closed in a frame nobody sees): its owner's draw is made before it
// goes, so the kept draws show what it would have shown.
TEST_P(ImageTest, APictureDrawnWhenReadAndFreedUnderKeptDrawsIsDrawnFirst)
{
    IMAGE* canvas = Canvas();
    LATEPICTURE late;
    late.image = CreateImage(6, 3, 0);
    const BLITRECT whole{0, 0, 0, 0, 6, 3};
    DrawWhenRead(late.image, &LATEPICTURE::Draw, &late);
    KeepDraws(canvas, true);
    DrawImage(late.image, canvas, &whole);
    FreeImage(late.image);
    // Checked while the canvas still keeps its draws: freeing the picture is what runs the owner's
    // draw, not the later read of the canvas.
    EXPECT_EQ(late.draws, 1);
    KeepDraws(canvas, false);
    EXPECT_EQ(Pixels(canvas), std::vector<uint16_t>(18, FileToNative(0x7C00)));
    FreeImage(canvas);
}

// Parameterised tests run only once they are instantiated. This runs each of them per pixel
// format, which is why expected colours go through FileToNative.
INSTANTIATE_BOTH_FORMATS(ImageTest);

} // namespace
