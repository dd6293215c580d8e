/*
 * Exercises the screen object against the headless display, for both pixel layouts. Images and
 * sprites are put into a fixed table of slots; Present ticks the sprites that ask for it, composes
 * the shown slots in index order into the back buffer and hands the frame to the display, where
 * the tests read pixels back. Other tests make surface creation, presenting or restoring fail and
 * check how far the screen goes on trying. Init has to succeed before a screen shows frames or
 * keeps a palette.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "GameSupport/PaletteFx.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Shell/StartupOptions.h"
#include "Support/PixelFixture.h"

namespace {

// A sprite that counts its ticks and draws, and paints one pixel of its
// target so that the order of drawing shows.
class CountingSprite : public SPRITEOBJ {
public:
    // Colour 0 means no painting, which suits tests that only count calls.
    explicit CountingSprite(uint16_t colour = 0) : colour_(colour) {}
    int Tick() override
    {
        ++ticks;
        tickTarget = GetTarget();
        return 1;
    }
    int Draw(uint32_t) override
    {
        ++draws;
        drawTarget = GetTarget();
        // Runs before the target is locked, so a test can take the surface away in the middle of a
        // draw.
        if (onDraw)
            onDraw();
        if (colour_ != 0 && drawTarget != nullptr) {
            IMAGE* view = LockImage(drawTarget);
            if (view != nullptr) {
                static_cast<uint16_t*>(view->surface)[0] = colour_;
                UnlockImage(drawTarget);
                // The view from LockImage belongs to the caller and is freed separately from the
                // unlock.
                MemFree(view);
            }
        }
        return 1;
    }
    int ticks = 0;
    int draws = 0;
    IMAGE* tickTarget = nullptr;
    IMAGE* drawTarget = nullptr;
    std::function<void()> onDraw;

private:
    uint16_t colour_;
};

class ScreenTest : public TestSupport::PixelFixture {
protected:
    void SetUp() override
    {
        PixelFixture::SetUp();
        ResetStartupOptions();
    }
    void TearDown() override
    {
        ResetStartupOptions();
        PixelFixture::TearDown();
    }
    Platform::HeadlessVideo& Video() { return backend.FrameStore(); }
    uint16_t FramePixel(int x, int y) { return Video().LastFrame()[static_cast<size_t>(y) * 640 + x]; }
};

TEST_P(ScreenTest, SlotTableAddsFindsAndRemoves)
{
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(4), 1);
    IMAGE* a = CreateImage(8, 8, 0);
    IMAGE* b = CreateImage(8, 8, 0);
    CountingSprite sprite;

    // Index -1 takes the first free slot. The shown flag is added by the call itself, and a
    // sprite's slot is marked as one from the argument's type.
    EXPECT_EQ(screen.AddObject(-1, a, 0), 1);
    EXPECT_EQ(screen.AddObject(-1, &sprite, 0x40), 1);
    EXPECT_EQ(screen.FindObject(a), 0);
    EXPECT_EQ(screen.FindObject(&sprite), 1);
    EXPECT_EQ(screen.GetSlotFlags(0), SLOT_SHOWN);
    EXPECT_EQ(screen.GetSlotFlags(1), SLOT_SHOWN | SLOT_TICK_FIRST | SLOT_SPRITE);

    // A null object leaves the slot free with no flags.
    EXPECT_EQ(screen.AddObject(2, static_cast<IMAGE*>(nullptr), 0x40), 1);
    EXPECT_EQ(screen.GetSlotFlags(2), 0);
    // An explicit slot must lie inside the table.
    EXPECT_EQ(screen.AddObject(4, b, 0), 0);
    EXPECT_EQ(screen.AddObject(-2, b, 0), 0);

    // The same image in two slots; then the table is full.
    EXPECT_EQ(screen.AddObject(-1, b, 0), 1);
    // The null object left slot 2 free, so b went there. AddObjectFrom takes the first free slot
    // from the given index on and changes nothing when there is none.
    screen.AddObjectFrom(3, a, 0);
    EXPECT_EQ(screen.GetSlotObject(3), a);
    EXPECT_EQ(screen.AddObject(-1, b, 0), 0);  // full: nothing overwritten
    EXPECT_EQ(screen.GetSlotObject(0), a);
    screen.AddObjectFrom(0, b, 0);
    EXPECT_EQ(screen.GetSlotObject(0), a);

    EXPECT_EQ(screen.RemoveObject(a), 1);  // slots 0 and 3
    EXPECT_EQ(screen.GetSlotObject(0), nullptr);
    EXPECT_EQ(screen.GetSlotObject(3), nullptr);
    EXPECT_EQ(screen.RemoveObject(a), 0);
    EXPECT_EQ(screen.RemoveObject(static_cast<IMAGE*>(nullptr)), 0);
    EXPECT_EQ(screen.FindObject(a), -1);

    screen.AddObjectFrom(1, a, 0);  // slots 1 and 2 are taken, 3 is free
    EXPECT_EQ(screen.FindObject(a), 3);
    EXPECT_EQ(screen.ClearSlot(3), 1);
    EXPECT_EQ(screen.ClearSlot(4), 0);
    EXPECT_EQ(screen.ClearSlot(-1), 0);
    EXPECT_EQ(screen.GetSlotObject(99), nullptr);
    EXPECT_EQ(screen.GetSlotObject(-1), nullptr);

    // On a free slot this sets the sprite flags without SLOT_SHOWN.
    screen.SetSpriteSlot(0, 1);
    EXPECT_EQ(screen.GetSlotFlags(0), SLOT_SPRITE | SLOT_TICK_FIRST);
    screen.ClearSlot(0);
    FreeImage(a);
    FreeImage(b);
}

TEST_P(ScreenTest, PresentTicksAndDrawsSpritesAsTheirFlagsSay)
{
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(100), 1);
    CountingSprite ticked, drawnOnly, hidden;
    screen.AddObject(5, &ticked, SLOT_SPRITE | SLOT_TICK_FIRST);
    screen.AddObject(6, &drawnOnly, SLOT_SPRITE);
    screen.AddObject(7, &hidden, SLOT_SPRITE | SLOT_TICK_FIRST);
    // Hiding stops both the tick and the draw but keeps the slot, so showing the sprite again
    // brings it back at the same place in the order.
    screen.ShowObject(&hidden, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screen.Present(), 1);
    EXPECT_EQ(ticked.ticks, 3);
    EXPECT_EQ(ticked.draws, 3);
    EXPECT_EQ(drawnOnly.ticks, 0);
    EXPECT_EQ(drawnOnly.draws, 3);
    EXPECT_EQ(hidden.ticks + hidden.draws, 0);
    EXPECT_EQ(screen.FindObject(&hidden), 7);  // still in its slot
    // Both the tick and the draw see the frame being composed.
    EXPECT_EQ(ticked.tickTarget, screen.GetBackBuffer());
    EXPECT_EQ(ticked.drawTarget, screen.GetBackBuffer());
    EXPECT_EQ(Video().FrameCount(), 3u);
    screen.ShowObject(&hidden, 1);
    screen.Present();
    EXPECT_EQ(hidden.draws, 1);
}

TEST_P(ScreenTest, SlotsAreComposedInIndexOrderAtTheirPositions)
{
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(100), 1);
    IMAGE* background = CreateImage(640, 480, 0x001F);  // blue
    IMAGE* red = CreateImage(20, 10, 0x7C00);
    IMAGE* green = CreateImage(20, 10, 0x03E0);
    // Red covers x 100 to 119 and y 50 to 59, green x 110 to 129 and y 55 to 64. (115, 57) lies in
    // both, (129, 64) is green's last pixel and (130, 64) is just past it.
    red->x = 100, red->y = 50;
    green->x = 110, green->y = 55;
    // CreateImage takes file colours, but the sprite writes straight to the surface and so needs
    // the native value.
    CountingSprite corner(FileToNative(0x7FE0));
    screen.AddObject(-1, background, 0);
    screen.AddObject(-1, red, 0);
    screen.AddObject(-1, green, 0);
    screen.AddObject(-1, &corner, 0xC0);
    screen.Present();
    EXPECT_EQ(FramePixel(0, 0), FileToNative(0x7FE0));
    EXPECT_EQ(FramePixel(1, 0), FileToNative(0x001F));
    EXPECT_EQ(FramePixel(100, 50), FileToNative(0x7C00));
    EXPECT_EQ(FramePixel(115, 57), FileToNative(0x03E0));  // the later slot on top
    EXPECT_EQ(FramePixel(129, 64), FileToNative(0x03E0));
    EXPECT_EQ(FramePixel(130, 64), FileToNative(0x001F));
    EXPECT_EQ(Video().LastFormat(), GetParam());

    // A hidden image is no longer drawn; the slots below show through.
    screen.ShowObject(green, 0);
    screen.Present();
    EXPECT_EQ(FramePixel(115, 57), FileToNative(0x7C00));
    screen.RemoveObject(&corner);
    for (IMAGE* image : {background, red, green})
        FreeImage(image);
}

TEST_P(ScreenTest, AnImagesSlotIsNeverMarkedAsASprite)
{
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(8), 1);
    IMAGE* red = CreateImage(20, 10, 0x7C00);
    red->x = 30, red->y = 20;
    CountingSprite sprite;
    ASSERT_EQ(screen.AddObject(3, red, 0), 1);
    ASSERT_EQ(screen.AddObject(4, &sprite, SLOT_SPRITE), 1);

    // The image's slot is left as it was, whichever way it is asked.
    screen.SetSpriteSlot(3, 1);
    EXPECT_EQ(screen.GetSlotFlags(3), SLOT_SHOWN);
    screen.SetSpriteSlot(3, 0);
    EXPECT_EQ(screen.GetSlotFlags(3), SLOT_SHOWN);
    EXPECT_EQ(screen.Present(), 1);
    EXPECT_EQ(FramePixel(30, 20), FileToNative(0x7C00));  // drawn as an image
    EXPECT_EQ(FramePixel(49, 29), FileToNative(0x7C00));

    // A sprite's slot takes the flags; so does a free one.
    screen.SetSprite(&sprite, 1);
    EXPECT_EQ(screen.GetSlotFlags(4), SLOT_SHOWN | SLOT_SPRITE | SLOT_TICK_FIRST);
    screen.Present();
    EXPECT_EQ(sprite.ticks, 1);
    screen.SetSpriteSlot(5, 0);
    EXPECT_EQ(screen.GetSlotFlags(5), SLOT_SPRITE);

    // An image put into a slot that held a sprite does not inherit it.
    screen.RemoveObject(&sprite);
    ASSERT_EQ(screen.AddObject(4, red, 0), 1);
    screen.SetSpriteSlot(4, 1);
    EXPECT_EQ(screen.GetSlotFlags(4), SLOT_SHOWN);
    screen.Present();
    // The two draws come from the earlier Present calls; the third one found an image in slot 4.
    EXPECT_EQ(sprite.draws, 2);
    FreeImage(red);
}

TEST_P(ScreenTest, InvalidationMarksTheTilesTheRectangleTouches)
{
    struct Case {
        int32_t x, y, w, h;
        std::vector<std::pair<int, int>> tiles;  // (column, row)
    };
    // The frame is cut into 4 by 4 tiles of 160 by 120. A width of 170 from 0 ends at pixel 169
    // and so reaches column 1, while 160 ends at 159 and stays in column 0. The rectangle at -50,
    // 60 wide, is clipped to x 0 to 9, and its y 100 to 129 crosses from row 0 to row 1.
    const Case cases[] = {
        {0, 0, 170, 10, {{0, 0}, {1, 0}}},
        {0, 0, 160, 120, {{0, 0}}},
        {639, 479, 1, 1, {{3, 3}}},
        {-50, 100, 60, 30, {{0, 0}, {0, 1}}},
        {600, 460, 500, 500, {{3, 3}}},
        {640, 0, 10, 10, {}},
        {0, -20, 10, 20, {}},
        {10, 10, 0, 5, {}},
        {-100000, -100000, 5, 5, {}},
        // The blitter's sizes: up to 0x7FFF, larger ones mark nothing.
        {-16000, 0, 0x7FFF, 10, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {0, 0, 0x9000, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        SCREENOBJ screen;
        ASSERT_EQ(screen.Init(2), 1);
        screen.InvalidateRect(c.x, c.y, c.w, c.h);
        std::vector<std::pair<int, int>> marked;
        for (int row = 0; row < kTileRows; ++row)
            for (int column = 0; column < kTileColumns; ++column)
                if (screen.GetTile(column, row))
                    marked.emplace_back(column, row);
        // The loop collects row by row, but the expected lists are ordered by column first;
        // sorting makes the two comparable.
        std::sort(marked.begin(), marked.end());
        EXPECT_EQ(marked, c.tiles);
        EXPECT_EQ(screen.IsInvalidated(), !c.tiles.empty());
    }
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(2), 1);
    IMAGE moved{};
    moved.x = 160;
    moved.y = 120;
    // The rectangle is relative to the image, so (0, 0) lands at (160, 120), the first pixel of
    // tile (1, 1).
    screen.InvalidateImageRect(&moved, 0, 0, 10, 10);
    EXPECT_EQ(screen.GetTile(1, 1), 1);
    EXPECT_EQ(screen.GetTile(0, 0), 0);
}

TEST(WindowedPosition, CentresTheClientAreaOnTheWorkArea)
{
    // Half the space left around 640 by 480: (1024 - 640) / 2 = 192 and (738 - 480) / 2 = 129. A
    // work area that is too small gives negative positions, such as (600 - 640) / 2 = -20, and
    // they are not clamped to 0.
    EXPECT_EQ(WindowedPosition(1024, 738).left, 192);
    EXPECT_EQ(WindowedPosition(1024, 738).top, 129);
    EXPECT_EQ(WindowedPosition(640, 480).left, 0);
    EXPECT_EQ(WindowedPosition(600, 400).left, -20);
    EXPECT_EQ(WindowedPosition(600, 400).top, -40);
}

TEST_P(ScreenTest, WindowedModePlacesTheWindowAndFullScreenLeavesIt)
{
    {
        SCREENOBJ screen;
        ASSERT_EQ(screen.Init(2), 1);
        // Full screen is the state after the options are reset; windowLeft still at -1 shows that
        // Init did not place a window.
        EXPECT_TRUE(screen.IsFullScreen());
        EXPECT_EQ(Video().windowLeft, -1);
    }
    gFullScreen = 0;
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(2), 1);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_EQ(Video().windowLeft, 192);
    EXPECT_EQ(Video().windowTop, 129);
}

TEST_P(ScreenTest, ADisplayThatCannotBeSetUpFailsWithItsMessages)
{
    Store().FailNextCreate();
    SCREENOBJ screen;
    // A failed Init reports twice, once for the surface and once for the display as a whole, and
    // leaves no slots, so a later Present shows no frame and still returns 1.
    EXPECT_EQ(screen.Init(100), 0);
    ASSERT_EQ(backend.Messages().size(), 2u);
    EXPECT_EQ(backend.Messages()[0].caption, "ERROR");
    EXPECT_EQ(backend.Messages()[0].text, "Error in creating primary surface, code = 4");
    EXPECT_EQ(backend.Messages()[1].caption, "Error");
    EXPECT_EQ(backend.Messages()[1].text, "DirectDraw initialization error");
    EXPECT_EQ(screen.GetSlotCount(), 0);
    EXPECT_EQ(screen.Present(), 1);  // harmless
    EXPECT_EQ(Video().FrameCount(), 0u);
}

TEST_P(ScreenTest, PresentTriesAgainABoundedNumberOfTimes)
{
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(2), 1);
    // Lost twice (taken back each time), then busy once: shown on the fourth try.
    Video().losePresents = 2;
    Video().busyPresents = 1;
    screen.Present();
    EXPECT_EQ(Video().FrameCount(), 1u);
    EXPECT_EQ(Video().restores, 2);

    // A display that cannot be taken back: Present gives up and returns.
    Video().losePresents = 1;
    Video().refuseRestore = true;
    Video().restores = 0;
    // The refused restore is tried kPresentRetries times and no more, which keeps a lost display
    // from holding the caller here for ever; no further frame is counted.
    EXPECT_EQ(screen.Present(), 1);
    EXPECT_EQ(Video().restores, kPresentRetries);
    EXPECT_EQ(Video().FrameCount(), 1u);
}

TEST_P(ScreenTest, ABackBufferLostInTheMiddleOfAFrameIsComposedAgain)
{
    SCREENOBJ screen;
    ASSERT_EQ(screen.Init(2), 1);
    IMAGE* red = CreateImage(640, 480, 0x7C00);
    CountingSprite sprite;
    auto* buffer = static_cast<Platform::Surface*>(screen.GetBackBuffer()->surface);
    sprite.onDraw = [&] {
        // Lost on the first draw only: losing it on every draw would spoil each new composition as
        // well.
        if (sprite.draws == 1)
            Store().Lose(buffer);
    };
    screen.AddObject(0, red, 0);
    screen.AddObject(1, &sprite, 0xC0);
    screen.Present();
    EXPECT_EQ(Video().FrameCount(), 1u);
    EXPECT_EQ(FramePixel(320, 240), FileToNative(0x7C00));
    EXPECT_EQ(sprite.ticks, 1);  // drawn again, not ticked again
    EXPECT_EQ(sprite.draws, 2);
    screen.ClearSlot(1);
    FreeImage(red);
}

TEST_P(ScreenTest, ThePaletteIsStoredFromThePaletteEffects)
{
    SCREENOBJ screen;
    uint8_t rgb[kPaletteBytes];
    for (int i = 0; i < kPaletteBytes; ++i)
        rgb[i] = static_cast<uint8_t>(i % 64);
    screen.StorePalette(rgb);  // no display yet: nothing kept
    EXPECT_EQ(screen.GetStoredPalette()[1].red, 0);
    EXPECT_FALSE(screen.HasPaletteObject());

    ASSERT_EQ(screen.Init(2), 1);
    // The palette reaches the screen through the palette effects and gScreen, so the global is set
    // before SetSourcePalette and cleared while the screen still exists.
    gScreen = &screen;
    StartPaletteFx();
    SetPaletteMask(0, 255, 0);
    SetSourcePalette(rgb);
    StopPaletteFx();
    gScreen = nullptr;
    const PALETTEENTRY* stored = screen.GetStoredPalette();
    // Entry 1 is bytes 3, 4 and 5. The values 0 to 63 are stored times 4, so the largest, 767 % 64
    // = 63, becomes 252.
    EXPECT_EQ(stored[1].red, 4 * 3);
    EXPECT_EQ(stored[1].green, 4 * 4);
    EXPECT_EQ(stored[1].blue, 4 * 5);
    EXPECT_EQ(stored[255].blue, 4 * (767 % 64));
    EXPECT_EQ(stored[255].flags, 0);
    EXPECT_TRUE(screen.HasPaletteObject());
}

TEST_P(ScreenTest, DialogsAndTheEndShowTheDesktopAndABlackFrame)
{
    {
        // The inner block ends the screen's life, so that the checks after it see what its
        // destructor left.
        SCREENOBJ screen;
        ASSERT_EQ(screen.Init(2), 1);
        IMAGE* red = CreateImage(640, 480, 0x7C00);
        screen.AddObject(0, red, 0);
        screen.Present();
        EXPECT_EQ(FramePixel(0, 0), FileToNative(0x7C00));
        screen.FlipToGdi();
        EXPECT_EQ(Video().desktopShows, 1);
        screen.ClearSlot(0);
        FreeImage(red);
    }
    // Present was called once; the second frame is the black one, and no surface is left alive in
    // the store.
    EXPECT_EQ(Video().FrameCount(), 2u);
    EXPECT_EQ(FramePixel(0, 0), 0);
    EXPECT_EQ(Store().LiveCount(), 0u);
}

INSTANTIATE_BOTH_FORMATS(ScreenTest);

} // namespace
