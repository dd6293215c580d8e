// One whole frame of the screen object, in one run: the two full-screen
// canvases, ten colour-keyed pictures and fifty animated run-length sprites
// composed and shown, next to a plain 640 x 480 copy of one canvas. Times
// are reported in milliseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace {

constexpr int kPictures = 10;
constexpr int kSprites = 50;
constexpr uint16_t kWhite = 0x7FFF;  // file white: transparent

// A w x h picture of file colours with a transparent border and a hole.
std::vector<uint16_t> Picture(int w, int h, uint16_t colour)
{
    // The hole takes the pixels whose squared distance from the centre is below w. In a 48 x 64
    // picture that is a disc of radius just under 7 around (24, 32), well clear of the 3-pixel
    // border.
    std::vector<uint16_t> pixels(static_cast<size_t>(w) * h, colour);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3 || (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w)
                pixels[static_cast<size_t>(y) * w + x] = kWhite;
    return pixels;
}

// A representative slot set on a headless back end, for the whole run.
class Scene {
public:
    // Each early return leaves ready_ false, and the benchmarks then skip themselves instead of
    // timing a half-built screen.
    Scene()
    {
        std::string error;
        const auto data = folders_.Root() / "data";
        std::vector<std::vector<uint8_t>> frames;
        // The colours come out as 0x1234, 0x1655, 0x1A76 and 0x1E97. None is kWhite, so only the
        // border and the hole are transparent.
        for (int i = 0; i < 4; ++i)
            frames.push_back(DataBuilder::BuildRleEntry(48, 64, Picture(48, 64, static_cast<uint16_t>(0x1234 + i * 0x0421))));
        if (!DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) ||
            !DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error) ||
            !DataBuilder::WriteBytes(data / "images.dat", DataBuilder::BuildPack(frames), error) ||
            !DataBuilder::WriteBytes(data / "sequences.dat",
                                     DataBuilder::BuildPack({DataBuilder::BuildSimpleSequence(8, {0, 1, 2, 3})}),
                                     error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        gPlatform = &backend_;
        if (InitPixelFormat(1) != 1)
            return;
        gScreen = new SCREENOBJ;
        if (gScreen->Init(100) != 1)
            return;
        images_.Open("images.dat", 1 << 20, 0);
        sequences_.Open("sequences.dat", 1 << 16, 0);

        back_ = CreateImage(640, 480, 0x0010);
        canvas_ = CreateImage(640, 480, 0x2108);
        gScreen->AddObject(-1, back_, 0);
        gScreen->AddObject(-1, canvas_, 0);
        for (int i = 0; i < kPictures; ++i) {
            // Sizes run from 64 x 40 to 208 x 112. Taking the position modulo 640 - w and 480 - h
            // keeps every picture wholly on the screen: the last one lands at x = 873 % 432 = 9
            // and y = 549 % 368 = 181.
            const int w = 64 + 16 * i, h = 40 + 8 * i;
            IMAGE* picture = CreateImage(static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0);
            FillImage(picture, static_cast<uint32_t>(0x0C63 + i * 0x0401));
            picture->kind = IMAGE_KEYED;
            picture->x = static_cast<int16_t>((i * 97) % (640 - w));
            picture->y = static_cast<int16_t>((i * 61) % (480 - h));
            pictures_.push_back(picture);
            gScreen->AddObject(-1, picture, 0);
        }
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = std::make_unique<SPRITEOBJ>(&sequences_, &images_, 0, gScreen->GetBackBuffer(), 0);
            // The steps of 53 and 37 wrap at different points and so scatter the sprites: sprite
            // 12 goes to x = 636 % 600 = 36, y = 444 % 420 = 24.
            sprite->SetPos((i * 53) % 600, (i * 37) % 420);
            // Staggered starts over the sequence's eight frames, so the sprites do not all show
            // the same frame at once.
            sprite->SetFrame(i % 8);
            // The screen is handed the plain pointer while sprites_ keeps the ownership. Moving
            // the unique_ptr into the vector leaves the sprite at the same address.
            gScreen->AddObject(-1, sprite.get(), SLOT_SPRITE | SLOT_TICK_FIRST);
            sprites_.push_back(std::move(sprite));
        }
        // Every sprite has its frames, or the numbers would mean nothing.
        ready_ = sprites_.back()->GetFrameCount() == 8 && sprites_.back()->GetImageCount() == 4;
    }
    // Members are destroyed after this body, so the back end and the archives still exist while
    // the sprites, the pictures and the screen are released. gPlatform is cleared last, before the
    // back end it points to goes.
    ~Scene()
    {
        sprites_.clear();
        for (IMAGE* picture : pictures_)
            FreeImage(picture);
        FreeImage(canvas_);
        FreeImage(back_);
        delete gScreen;
        gScreen = nullptr;
        FreePixelFormat();
        gPlatform = nullptr;
    }
    bool Ready() const { return ready_; }
    IMAGE* Canvas() const { return canvas_; }
    IMAGE* Back() const { return back_; }

private:
    // The order matters: backend_ is built from folders_, so the folders must come first, and they
    // are then also destroyed after it.
    TestSupport::TempFolders folders_;
    Platform::HeadlessBackend backend_{folders_.Folders()};
    ARCHIVEOBJ images_;
    ARCHIVEOBJ sequences_;
    IMAGE* back_ = nullptr;
    IMAGE* canvas_ = nullptr;
    std::vector<IMAGE*> pictures_;
    std::vector<std::unique_ptr<SPRITEOBJ>> sprites_;
    bool ready_ = false;
};

Scene& TheScene()
{
    // Built on the first call, by whichever benchmark runs first. Both ask for Ready() before
    // their loop, so the set-up is never part of a measured time.
    static Scene scene;
    return scene;
}

void BM_FullPresent(benchmark::State& state)
{
    if (!TheScene().Ready()) {
        state.SkipWithError("the scene could not be set up");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(gScreen->Present());
}
BENCHMARK(BM_FullPresent)->Unit(benchmark::kMillisecond);

void BM_PlainScreenCopy(benchmark::State& state)
{
    if (!TheScene().Ready()) {
        state.SkipWithError("the scene could not be set up");
        return;
    }
    for (auto _ : state) {
        DrawWholeImage(TheScene().Back(), TheScene().Canvas());
        // Nothing here reads the copied pixels, so the compiler is told that memory may be
        // observed and has to carry out the writes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMillisecond);

} // namespace
