/*
 * Checks how sprites play frame sequences, draw their images, start sounds, report codes to their
 * owner and leave the lists they stand in. Most tests build a sequence in memory and pass it to
 * Make, which writes it to a pack and loads a sprite from it. Tick then moves the sprite to
 * another frame, Draw carries out that frame's image, sound and code records, and TakeEvent hands
 * the codes over one at a time. Pixels are read back from a target image, and sounds from the
 * calls the headless audio recorded. The list tests at the end use plain sprites without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cassert>
#include <memory>
#include <string>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "Support/PixelFixture.h"

namespace {

using DataBuilder::EventRecord;
using DataBuilder::FrameRecord;
using DataBuilder::ImageRecord;
using DataBuilder::kFileWhite;
using DataBuilder::SoundRecord;

// File colours have five bits a channel: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4.
// The grey has 1 in each, 0x0400 + 0x0020 + 0x0001. Expected pixels go through FileToNative, as
// the target holds the format under test.
constexpr uint16_t kRed = 0x7C00;
constexpr uint16_t kGreen = 0x03E0;
constexpr uint16_t kGrey = 0x0421;

// Images: 0 a red 2 x 2 run-length sprite, 1 a green one with a hot spot
// (3, 1) whose top-right pixel is transparent. Sequences are written per test
// into "seq.dat".
class SpriteTest : public TestSupport::PixelFixture {
protected:
    void SetUp() override
    {
        const std::filesystem::path data = folders.Root() / "data";
        // The white pixel of the second image is the transparent one: it must leave the target as
        // it was.
        TestSupport::WriteBytes(
            data / "img.dat",
            DataBuilder::BuildPack({DataBuilder::BuildRleEntry(2, 2, {kRed, kRed, kRed, kRed}),
                                    DataBuilder::BuildRleEntry(2, 2, {kGreen, kFileWhite, kGreen, kGreen},
                                                               DataBuilder::PictureFrame{2, 2, 3, 1})}));
        // Four sounds, numbered 0 to 3 by their place in the pack; the sound records below refer
        // to them by that number.
        std::vector<std::vector<uint8_t>> sounds;
        for (int32_t n = 0; n < 4; ++n)
            sounds.push_back(DataBuilder::DefaultSound(n));
        TestSupport::WriteBytes(data / "sfx.dat", DataBuilder::BuildPack(sounds));
        // Rewritten by each Make: the data folder's names are read once.
        TestSupport::WriteBytes(data / "seq.dat", DataBuilder::BuildPack({DataBuilder::BuildSimpleSequence(1, {0})}));
        PixelFixture::SetUp();
        images.Open("img.dat", 65536, 0);
        sound.Init();
        ASSERT_EQ(sound.OpenBank("sfx.dat", kSoundBankCacheBytes), 1);
        // A sprite is not given a sound object when it is made; its frame sounds reach this one
        // through the global.
        gSound = &sound;
    }
    void TearDown() override
    {
        gSound = nullptr;
        PixelFixture::TearDown();
    }
    // A sprite of one sequence: the sequence pack is written and opened anew.
    std::unique_ptr<SPRITEOBJ> Make(const std::vector<uint8_t>& sequence, uint32_t flags = 0, IMAGE* target = nullptr)
    {
        TestSupport::WriteBytes(folders.Root() / "data" / "seq.dat", DataBuilder::BuildPack({sequence}));
        // The assignment closes the previous sequence archive, so a sprite from an earlier Make
        // may still exist after its archive is gone. The image archive stays the same for the
        // whole test.
        sequences = std::make_unique<ARCHIVEOBJ>();
        EXPECT_EQ(sequences->Open("seq.dat", 65536, 0), 1);
        return std::make_unique<SPRITEOBJ>(sequences.get(), &images, 0, target, flags);
    }
    // Counts the plays since the calls were last cleared, or since the start of the test.
    size_t Plays() { return backend.VirtualAudio().CallsOf("play").size(); }

    // Sprites are given pointers to these archives. They are locals of the test bodies, so they
    // are destroyed before these members.
    ARCHIVEOBJ images;
    std::unique_ptr<ARCHIVEOBJ> sequences;
    SOUNDOBJ sound;
};

// Steps a sprite through each play mode in both directions and compares the frame, the end code
// and the result of every Tick. Only a play-once sprite without hold makes Tick return 0, on the
// step that leaves the sequence.
TEST_P(SpriteTest, TickShowsFramesAndPostsTheEnd)
{
    struct Case {
        const char* what;
        uint32_t mode;
        bool forward;
        uint32_t frames;
        std::vector<int32_t> shown;  // after each step
        std::string ends;            // '1' when 101 was pending after the step
        std::vector<int> results;
    };
    // Forward, the end is reported on reaching the last frame and again on the step after it: a
    // loop posts it on 2 and on the wrap to 0, and a held sprite on every step it stays. Backward
    // it is posted just once, on reaching frame 0; neither the wrap to 2, nor holding, nor leaving
    // to -1 repeats it. The first backward step shows frame 1 of 3, not 2.
    const Case cases[] = {
        {"loop forward", SPRITE_LOOP, true, 3, {0, 1, 2, 0, 1, 2, 0}, "0011011", {1, 1, 1, 1, 1, 1, 1}},
        {"hold forward", SPRITE_ONCE | SPRITE_HOLDLAST, true, 3, {0, 1, 2, 2, 2}, "00111", {1, 1, 1, 1, 1}},
        {"once forward", SPRITE_ONCE, true, 3, {0, 1, 2, 3}, "0011", {1, 1, 1, 0}},
        {"one frame", SPRITE_LOOP, true, 1, {0, 0, 0}, "111", {1, 1, 1}},
        {"loop backward", SPRITE_LOOP, false, 3, {1, 0, 2, 1, 0}, "01001", {1, 1, 1, 1, 1}},
        {"hold backward", SPRITE_ONCE | SPRITE_HOLDLAST, false, 3, {1, 0, 0, 0}, "0100", {1, 1, 1, 1}},
        {"once backward", SPRITE_ONCE, false, 3, {1, 0, -1}, "010", {1, 1, 0}},
    };
    for (const Case& c : cases) {
        // These cases need only the frame counter, so no images are loaded and no target is given.
        std::unique_ptr<SPRITEOBJ> sprite = Make(DataBuilder::BuildSimpleSequence(c.frames, {0}), SPRITE_NOIMAGES);
        ASSERT_EQ(sprite->GetFrameCount(), c.frames) << c.what;
        // Before the first Tick no frame is current; forward play then starts at 0.
        EXPECT_EQ(sprite->GetFrame(), -1) << c.what;
        sprite->SetPlayMode(c.mode);
        if (!c.forward)
            sprite->SetDirection(0);
        std::vector<int32_t> shown;
        std::string ends;
        std::vector<int> results;
        for (size_t step = 0; step < c.shown.size(); ++step) {
            results.push_back(sprite->Tick());
            shown.push_back(sprite->GetFrame());
            ends += sprite->TakeEvent() == SPRITE_EVENT_END ? '1' : '0';
            EXPECT_EQ(sprite->TakeEvent(), 0) << c.what;  // taken once
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(ends, c.ends) << c.what;
        EXPECT_EQ(results, c.results) << c.what;
    }
}

TEST_P(SpriteTest, TheEndIsTakenBeforeTheLastFramesOwnCode)
{
    // Each step: Tick, Draw, then every code the owner can take, in order.
    struct Case {
        const char* what;
        uint32_t mode;
        bool codeOnLastFrame;
        std::vector<std::string> taken;
    };
    // Frame 2 of 3 is reached in the third step. A held sprite draws it again in each step, so its
    // code 7 comes back with every end. A play-once sprite has moved past it by the fourth step
    // and reports the end alone. A loop reports the end once more on the wrap to frame 0 and
    // nothing on frame 1.
    const Case cases[] = {
        {"once", SPRITE_ONCE, false, {"", "", "101", "101", "101"}},
        {"once, code", SPRITE_ONCE, true, {"", "", "101 7", "101", "101"}},
        {"hold", SPRITE_ONCE | SPRITE_HOLDLAST, false, {"", "", "101", "101", "101"}},
        {"hold, code", SPRITE_ONCE | SPRITE_HOLDLAST, true, {"", "", "101 7", "101 7", "101 7"}},
        {"loop", SPRITE_LOOP, false, {"", "", "101", "101", ""}},
        {"loop, code", SPRITE_LOOP, true, {"", "", "101 7", "101", ""}},
    };
    for (const Case& c : cases) {
        std::vector<FrameRecord> records = {ImageRecord(0, 0), ImageRecord(1, 0), ImageRecord(2, 0)};
        if (c.codeOnLastFrame)
            records.push_back(EventRecord(2, 7));
        std::unique_ptr<SPRITEOBJ> sprite = Make(DataBuilder::BuildSequence(3, {0}, records), SPRITE_NOIMAGES);
        sprite->SetPlayMode(c.mode);
        std::vector<std::string> taken;
        for (size_t step = 0; step < c.taken.size(); ++step) {
            sprite->Tick();
            sprite->Draw(0);
            std::string codes;
            // At most two codes are expected; the bound of three keeps a code that never goes away
            // from hanging the test, and the check below then fails.
            for (int i = 0; i < 3 && sprite->HasEvent() != 0; ++i)
                codes += (codes.empty() ? "" : " ") + std::to_string(sprite->TakeEvent());
            EXPECT_EQ(sprite->TakeEvent(), 0) << c.what;
            taken.push_back(codes);
        }
        EXPECT_EQ(taken, c.taken) << c.what;
    }
}

TEST_P(SpriteTest, DelaysAndHolds)
{
    std::unique_ptr<SPRITEOBJ> sprite =
        Make(DataBuilder::BuildSequence(3, {0}, {ImageRecord(0, 0), EventRecord(1, SPRITE_EVENT_HOLD), ImageRecord(2, 0)}));
    sprite->Tick();
    // A delay of 3 uses up three Ticks, which still return 1 but leave the frame alone; the fourth
    // moves on to frame 1.
    sprite->SetDelay(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sprite->Tick(), 1);
        EXPECT_EQ(sprite->GetFrame(), 0);
    }
    EXPECT_EQ(sprite->GetDelay(), 0);
    sprite->Tick();
    ASSERT_EQ(sprite->GetFrame(), 1);
    // Drawing frame 1 carries out its hold code, which sets the special delay. Tick does not count
    // that one down, so the sprite stays until its owner sets another delay.
    sprite->Draw(1);
    EXPECT_EQ(sprite->GetDelay(), kSpriteHold);
    for (int i = 0; i < 5; ++i)
        sprite->Tick();
    EXPECT_EQ(sprite->GetFrame(), 1);
    EXPECT_EQ(sprite->GetDelay(), kSpriteHold);  // never counts down
    sprite->SetDelay(0);
    sprite->Tick();
    EXPECT_EQ(sprite->GetFrame(), 2);
}

TEST_P(SpriteTest, DrawsImagesAtTheirOffsetsAndListsThem)
{
    IMAGE* target = CreateImage(16, 8, kGrey);
    ASSERT_NE(target, nullptr);
    // Frame 0 shows both images and frame 1 only the second. The image numbers in the records are
    // indexes into the list {0, 1}, not entries of the image pack.
    std::unique_ptr<SPRITEOBJ> sprite =
        Make(DataBuilder::BuildSequence(2, {0, 1}, {ImageRecord(0, 0, 1, 0), ImageRecord(0, 1, 5, 2), ImageRecord(1, 1)}),
             0, target);
    EXPECT_TRUE(sprite->IsImageLoaded(0) && sprite->IsImageLoaded(1));  // loaded at once
    EXPECT_EQ(sprite->Draw(1), 0);                                    // no frame yet
    sprite->SetPos(2, 1);
    // The anchor of 1 and the shift of -1 cancel out, which is why the sum for image 1 below
    // leaves them out.
    sprite->SetAnchor(1, 0);
    sprite->SetShift(-1, 0);
    sprite->Tick();
    EXPECT_NE(sprite->Draw(1), 0);
    const std::vector<uint16_t> got = TestSupport::ImagePixels(target);
    // The pixels come row by row and the target is 16 wide, so (3, 1) is element 19.
    auto at = [&](int x, int y) { return got[static_cast<size_t>(y * 16 + x)]; };
    // Image 0 at 1 + 2 + 1 - 1 = 3, y 1; image 1 at 5 + 2 + 3 = 10, y 2 + 1 + 1 = 4.
    EXPECT_EQ(at(3, 1), FileToNative(kRed));
    EXPECT_EQ(at(4, 2), FileToNative(kRed));
    // The pixel just left of image 0 keeps the background, so the image does not start too early.
    EXPECT_EQ(at(2, 1), FileToNative(kGrey));
    EXPECT_EQ(at(10, 4), FileToNative(kGreen));
    EXPECT_EQ(at(11, 4), FileToNative(kGrey));  // transparent
    EXPECT_EQ(at(11, 5), FileToNative(kGreen));

    BLITRECT rect;
    // NextDrawnRect walks the list in drawing order from where it last stopped and returns 0 at
    // the end, so every walk starts with a rewind. The rectangles hold final target positions, hot
    // spot included.
    sprite->RewindDrawnRects();
    ASSERT_EQ(sprite->NextDrawnRect(&rect), 1);
    EXPECT_EQ(rect.dx, 3);
    EXPECT_EQ(rect.dy, 1);
    ASSERT_EQ(sprite->NextDrawnRect(&rect), 1);
    EXPECT_EQ(rect.dx, 10);
    EXPECT_EQ(rect.dy, 4);
    EXPECT_EQ(rect.width, 2);
    EXPECT_EQ(sprite->NextDrawnRect(&rect), 0);

    // Hidden: nothing is drawn, and after a play-once end nothing either.
    sprite->SetVisible(0);
    EXPECT_EQ(sprite->Draw(1), 0);
    sprite->SetVisible(1);
    sprite->SetPlayMode(SPRITE_ONCE);
    // The first Tick goes from frame 0 to the last frame, 1; the second goes past it and makes the
    // sprite inactive. Drawing it then also leaves the list of rectangles empty.
    sprite->Tick();
    sprite->Tick();
    EXPECT_EQ(sprite->IsActive(), 0);
    EXPECT_EQ(sprite->Draw(1), 0);
    sprite->RewindDrawnRects();
    EXPECT_EQ(sprite->NextDrawnRect(&rect), 0);
    sprite.reset();
    FreeImage(target);
}

TEST_P(SpriteTest, AtMostTwentyImagesAFrame)
{
    IMAGE* target = CreateImage(64, 4, kGrey);
    std::vector<FrameRecord> records;
    // Each image is 2 wide and starts 2 further right, so the 25 would fill x 0 to 49.
    for (int16_t i = 0; i < 25; ++i)
        records.push_back(ImageRecord(0, 0, static_cast<int16_t>(2 * i)));
    std::unique_ptr<SPRITEOBJ> sprite = Make(DataBuilder::BuildSequence(1, {0}, records), 0, target);
    sprite->Tick();
    sprite->Draw(1);
    int drawn = 0;
    BLITRECT rect;
    sprite->RewindDrawnRects();
    while (sprite->NextDrawnRect(&rect) != 0)
        ++drawn;
    EXPECT_EQ(drawn, kMaxDrawnRects);
    const std::vector<uint16_t> got = TestSupport::ImagePixels(target);
    // Twenty images cover x 0 to 39; the twenty-first would have started at 40, which is still
    // background. Row 0 is checked, so the element number is the x position.
    EXPECT_EQ(got[39], FileToNative(kRed));
    EXPECT_EQ(got[40], FileToNative(kGrey));
    sprite.reset();
    FreeImage(target);
}

TEST_P(SpriteTest, ImageLoadingModes)
{
    IMAGE* target = CreateImage(8, 8, kGrey);
    const std::vector<uint8_t> sequence =
        DataBuilder::BuildSequence(2, {0, 1}, {ImageRecord(0, 0), ImageRecord(1, 1)});
    std::unique_ptr<SPRITEOBJ> lazy = Make(sequence, SPRITE_LAZYIMAGES, target);
    EXPECT_FALSE(lazy->IsImageLoaded(0));
    lazy->Tick();
    // The first Draw of a frame loads the images that frame uses and no others: image 1 belongs to
    // frame 1 and stays unloaded.
    EXPECT_NE(lazy->Draw(1), 0);
    EXPECT_TRUE(lazy->IsImageLoaded(0));
    EXPECT_FALSE(lazy->IsImageLoaded(1));

    // Without images the sprite still steps, but Draw has nothing to show and does not load them
    // either.
    std::unique_ptr<SPRITEOBJ> none = Make(sequence, SPRITE_NOIMAGES, target);
    none->Tick();
    EXPECT_EQ(none->Draw(1), 0);
    EXPECT_FALSE(none->IsImageLoaded(0));

    // An image that cannot be loaded ends eager loading there; lazily it is
    // skipped and the rest of the frame still draws.
    const std::vector<uint8_t> missing =
        DataBuilder::BuildSequence(1, {0, 9, 1}, {ImageRecord(0, 1), ImageRecord(0, 2, 4, 4)});
    // The list is {0, 9, 1} and the pack has no entry 9. Eager loading gets index 0, fails at
    // index 1 and never reaches index 2, although its picture exists.
    std::unique_ptr<SPRITEOBJ> eager = Make(missing, 0, target);
    EXPECT_TRUE(eager->IsImageLoaded(0));
    EXPECT_FALSE(eager->IsImageLoaded(2));
    std::unique_ptr<SPRITEOBJ> skipped = Make(missing, SPRITE_LAZYIMAGES, target);
    skipped->Tick();
    EXPECT_NE(skipped->Draw(1), 0);
    EXPECT_TRUE(skipped->IsImageLoaded(2));
    lazy.reset();
    none.reset();
    eager.reset();
    skipped.reset();
    FreeImage(target);
    // With the sprites and the target gone no image is left alive, so a sprite must free the
    // images it loaded in each mode, even after a failed load.
    EXPECT_EQ(Store().LiveCount(), 0u);
}

TEST_P(SpriteTest, FrameSoundsFollowTheDirectionAndPlayWhenHidden)
{
    // Frame 0 has a forward sound panned to -3000 and a backward one, marked by the last argument,
    // in the centre. Frame 1 has the code 7 and an image.
    std::unique_ptr<SPRITEOBJ> sprite = Make(DataBuilder::BuildSequence(
        2, {0}, {SoundRecord(0, 1, -3000), SoundRecord(0, 2, 0, true), EventRecord(1, 7), ImageRecord(1, 0)}));
    sprite->SetVisible(0);
    sprite->SetSoundVolume(80);
    sprite->Tick();
    // Cleared after the Tick, so that what is counted below comes from Draw alone.
    backend.VirtualAudio().ClearCalls();
    EXPECT_EQ(sprite->Draw(1), 0);
    ASSERT_EQ(Plays(), 1u);
    const std::vector<Platform::AudioCall> pans = backend.VirtualAudio().CallsOf("pan");
    ASSERT_FALSE(pans.empty());
    // Starting a sound can set the pan more than once; the last value is the one that stays in
    // force.
    EXPECT_EQ(pans.back().value, -3000);
    EXPECT_EQ(backend.VirtualAudio().CallsOf("volume").back().value, -2000);  // volume 80
    sprite->Draw(1);
    EXPECT_EQ(Plays(), 2u);  // every draw of the frame repeats its sounds
    // A channel is reserved only while the sound is being started. If the flag stayed on, every
    // drawn frame would use up a channel for good.
    for (int32_t c = 0; c < kSoundChannels; ++c)
        EXPECT_EQ(sound.Channel(c).flags & SOUNDCHANNEL_RESERVED, 0u);  // channels given back

    // The frame's own code is posted when drawn, after the end of the
    // sequence that the step onto the last frame reported.
    sprite->Tick();
    sprite->Draw(1);
    // The sprite is still hidden: like sounds, codes do not depend on the image being drawn.
    EXPECT_EQ(sprite->TakeEvent(), SPRITE_EVENT_END);
    EXPECT_EQ(sprite->TakeEvent(), 7);
    // Backward, only the backward sound plays.
    sprite->SetDirection(0);
    // Back on frame 0, whose two sounds differ in pan, so a last pan of 0 shows that the backward
    // one was chosen.
    sprite->SetFrame(0);
    backend.VirtualAudio().ClearCalls();
    sprite->Draw(1);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(backend.VirtualAudio().CallsOf("pan").back().value, 0);
}

// SeekEventFrame looks from the start for the occurrence number n, counted from 0, of a code. It
// then goes to the frame before it for mode 0, to the frame itself for mode 1 or to the one after
// it for mode 2.
TEST_P(SpriteTest, SeekEventFrame)
{
    const std::vector<uint8_t> sequence = DataBuilder::BuildSequence(
        4, {0},
        {ImageRecord(0, 0), EventRecord(1, 50), EventRecord(2, 50), EventRecord(2, 60), EventRecord(3, 50)});
    struct Case {
        int32_t code, n, mode, result;
    };
    // Code 50 stands on frames 1, 2 and 3, code 60 on 2. So {50, 1, 1} finds the second 50 on
    // frame 2, and {60, 0, 0} goes to the frame before its match, 1. {50, 2, 2} would need frame 4
    // and fails, as do a fourth 50 and the unknown code 99.
    const Case cases[] = {
        {50, 0, 1, 1}, {50, 0, 0, 0}, {50, 0, 2, 2}, {50, 1, 1, 2}, {50, 2, 2, -1},
        {60, 0, 0, 1}, {50, 3, 1, -1}, {99, 0, 1, -1},
    };
    std::unique_ptr<SPRITEOBJ> sprite = Make(sequence, SPRITE_NOIMAGES);
    for (const Case& c : cases) {
        // Each search starts from frame 3, so the check after it shows that the current frame
        // really changed. A failed search sets it to -1.
        sprite->SetFrame(3);
        EXPECT_EQ(sprite->SeekEventFrame(c.code, c.n, c.mode), c.result) << c.code << " " << c.n << " " << c.mode;
        EXPECT_EQ(sprite->GetFrame(), c.result);
    }
    // An empty frame before the event ends the search with the frame kept.
    sprite = Make(DataBuilder::BuildSequence(3, {0}, {ImageRecord(0, 0), EventRecord(2, 50)}), SPRITE_NOIMAGES);
    sprite->SetFrame(2);
    // Frame 1 has no records at all. The result is 0 here, not the -1 of a code that was not
    // found, and the current frame is left alone.
    EXPECT_EQ(sprite->SeekEventFrame(50, 0, 1), 0);
    EXPECT_EQ(sprite->GetFrame(), 2);
}

TEST_P(SpriteTest, DamagedSequencesFailToLoad)
{
    const std::vector<uint8_t> good =
        DataBuilder::BuildSequence(2, {0, 1}, {ImageRecord(0, 0), ImageRecord(1, 1), EventRecord(1, 5)});
    // Changes one little-endian 32-bit field in a copy, so every case damages a single thing. The
    // header holds the offset of the records at 0, the frame count at 4 and the image count at 16.
    auto put32 = [](std::vector<uint8_t> bytes, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return bytes;
    };
    // The header takes 20 bytes and the two image entries 4 each, which puts the first record at
    // 28. Records are 14 bytes long, with the image index 2 bytes in.
    const size_t records = 28;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> badIndex = good;
    badIndex[records + 14 + 2] = 2;  // image index 2 of 2
    // The wrapping count is chosen for 32-bit arithmetic: 0x40000001 * 4 is 4 again after the
    // overflow and would look like a tiny table. Cutting 14 bytes removes just the end record;
    // cutting 20 also leaves the record before it with 8 of its 14 bytes.
    const Case cases[] = {
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 19)},
        {"image count past the end", put32(good, 16, 1000)},
        {"image count wraps", put32(good, 16, 0x40000001)},
        {"records past the end", put32(good, 0, static_cast<uint32_t>(good.size() + 1))},
        {"records inside the header", put32(good, 0, 4)},
        {"no end record", std::vector<uint8_t>(good.begin(), good.end() - 14)},
        {"record cut short", std::vector<uint8_t>(good.begin(), good.end() - 20)},
        {"image index past the count", badIndex},
        {"frame count too large", put32(good, 4, 0x10001)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SPRITEOBJ> sprite = Make(c.bytes);
        EXPECT_EQ(sprite->GetFrameCount(), 0u) << c.what;
        EXPECT_EQ(sprite->GetImageCount(), 0u) << c.what;
        // A sprite that failed to load must stay usable: with no frames, Tick, Draw and the search
        // do nothing instead of reading records that are not there.
        sprite->Tick();
        EXPECT_EQ(sprite->Draw(1), 0) << c.what;
        EXPECT_EQ(sprite->SeekEventFrame(5, 0, 1), -1) << c.what;
    }
    std::unique_ptr<SPRITEOBJ> sprite = Make(good);
    EXPECT_EQ(sprite->GetFrameCount(), 2u);
    // A missing entry leaves the sprite without frames too.
    SPRITEOBJ missing(sequences.get(), &images, 5, nullptr, 0);
    EXPECT_EQ(missing.GetFrameCount(), 0u);
    sprite.reset();
    EXPECT_EQ(Store().LiveCount(), 0u);
}

TEST_P(SpriteTest, ALinkedSpriteUnlinksItselfAndReloads)
{
    LISTNODE before, after;
    auto* sprite = new SPRITEOBJ;
    // The neighbours are linked by hand, without a list object, so this checks that the sprite
    // closes the gap through its own two pointers.
    before.next = sprite;
    sprite->previous = &before;
    sprite->next = &after;
    after.previous = sprite;
    ASSERT_EQ(sprite->Load(nullptr, nullptr, 0, nullptr, 0), 0);
    // The sprite is not touched or deleted after this call; only its former neighbours are looked
    // at.
    sprite->Destroy(1);
    EXPECT_EQ(before.next, &after);
    EXPECT_EQ(after.previous, &before);

    std::unique_ptr<SPRITEOBJ> again = Make(DataBuilder::BuildSimpleSequence(3, {0}));
    // Freeing the frames leaves an empty sprite that can be loaded again. Loading also puts it
    // back before its first frame.
    again->FreeFrames();
    EXPECT_EQ(again->GetFrameCount(), 0u);
    EXPECT_EQ(again->Load(sequences.get(), &images, 0, nullptr, 0), 1);
    EXPECT_EQ(again->GetFrameCount(), 3u);
    EXPECT_EQ(again->GetFrame(), -1);
}

// Builds a list of three sprites, deletes the one at position gone and
// checks what is left: the walk, head, tail and count.
template <typename List, typename Add>
void DeleteListedSprite(int gone, Add add)
{
    List list;
    SPRITEOBJ* sprites[3];
    for (int i = 0; i < 3; ++i) {
        sprites[i] = new SPRITEOBJ;
        // Depths follow the order of adding, so the appended and the sorted list both end up as 0,
        // 1, 2 and can share the checks below.
        sprites[i]->SetDepth(i);
        add(list, sprites[i]);
    }
    ASSERT_EQ(list.count, 3);
    // Nothing here takes the sprite out of the list first; Destroy has to do that, or the list
    // would keep a pointer to a dead node.
    sprites[gone]->Destroy(1);
    std::vector<LISTNODE*> walk, back;
    // The list itself remembers where the walk stands, so First must come before Next. The second
    // walk follows the previous pointers from the tail, because a removal can repair one direction
    // and miss the other.
    for (LISTNODE* node = list.First(); node != nullptr; node = list.Next())
        walk.push_back(node);
    for (LISTNODE* node = list.tail; node != nullptr; node = node->previous)
        back.insert(back.begin(), node);
    std::vector<LISTNODE*> left;
    for (int i = 0; i < 3; ++i)
        if (i != gone)
            left.push_back(sprites[i]);
    EXPECT_EQ(walk, left) << gone;
    EXPECT_EQ(back, left) << gone;
    EXPECT_EQ(list.head, left.front()) << gone;
    EXPECT_EQ(list.tail, left.back()) << gone;
    EXPECT_EQ(list.count, 2) << gone;
    // The kept count and a fresh recount must agree after the removal.
    EXPECT_EQ(list.Recount(), 2) << gone;
    EXPECT_EQ(list.head->previous, nullptr) << gone;
    EXPECT_EQ(list.tail->next, nullptr) << gone;
    // The rest leave as well, down to an empty list.
    for (LISTNODE* node : left)
        delete static_cast<SPRITEOBJ*>(node);
    EXPECT_EQ(list.head, nullptr) << gone;
    EXPECT_EQ(list.tail, nullptr) << gone;
    EXPECT_EQ(list.count, 0) << gone;
}

TEST(ListedSprite, LeavesItsListWhereverItStands)
{
    // Returns 1 only when the sprite in the list is strictly deeper than the other; equal depths
    // give 0.
    auto byDepth = [](LISTNODE* inList, LISTNODE* other, void*) {
        return static_cast<SPRITEOBJ*>(inList)->GetDepth() > static_cast<SPRITEOBJ*>(other)->GetDepth() ? 1 : 0;
    };
    // Positions 0, 1 and 2 are the head, the middle and the tail, whose removal changes different
    // pointers of the list.
    for (int gone = 0; gone < 3; ++gone) {
        DeleteListedSprite<LISTOBJ>(gone, [](LISTOBJ& list, SPRITEOBJ* sprite) { list.Append(sprite); });
        DeleteListedSprite<SORTLIST>(
            gone, [&](SORTLIST& list, SPRITEOBJ* sprite) { list.Insert(sprite, byDepth, nullptr); });
    }
    // A sprite taken out of its list and then deleted touches it no more.
    LISTOBJ list;
    auto* sprite = new SPRITEOBJ;
    list.Append(sprite);
    EXPECT_EQ(list.Remove(sprite), 1);
    // The pointer back to the list has to be cleared, since a sprite uses it when it dies; left
    // set, the delete would count the sprite out a second time.
    EXPECT_EQ(sprite->list, nullptr);
    delete sprite;
    EXPECT_EQ(list.count, 0);
}

// The sprite's dead-object checks are assertions: the sanitizer build must
// compile them in, whatever the build type.
TEST(Assertions, RunInTheSanitizerBuild)
{
#if defined(__SANITIZE_ADDRESS__)
    bool ran = false;
    // The assignment is the point: with NDEBUG defined assert does not evaluate its argument, ran
    // stays false and the test fails.
    assert((ran = true));
    EXPECT_TRUE(ran);
#else
    // Skipped rather than passed, so that the report does not suggest the check was made.
    GTEST_SKIP() << "not the sanitizer build";
#endif
}

// Runs each TEST_P above once for each of the two pixel formats. The plain TEST cases do not
// depend on the format and run once.
INSTANTIATE_BOTH_FORMATS(SpriteTest);

} // namespace
