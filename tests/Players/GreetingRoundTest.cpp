// The first round on the board, as a player sees and hears it: Enter on
// the start picture, the heroine greets with her voice and her window goes
// by itself, seat 0's window waits for Delete, seats 1-3 close theirs, and
// the later turns pass without a word.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/WaveImage.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Support/PngRead.h"
#include "Support/StartupData.h"
#include "Support/TempFolders.h"

namespace {

// A point inside the speech bubble's body, clear of its text and marker:
// (30, 95) of the left frame, (12, 95) of the right one.
struct PLACE {
    const char* who;
    int x, y;
};
// The heroine and seat 1 share their place.
constexpr PLACE kPlaces[] = {{"heroine and seat 1", 326 + 12, 35 + 95},
                             {"seat 0", 108 + 30, 35 + 95},
                             {"seat 2", 108 + 30, 300 + 95},
                             {"seat 3", 326 + 12, 300 + 95}};

// The bubble's fill, file colour (31, 30, 24), widened from the screen's
// 16 bits.
bool IsBubble(const std::vector<uint8_t>& rgb, int x, int y)
{
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
    return std::abs(p[0] - 255) < 8 && std::abs(p[1] - 247) < 8 && std::abs(p[2] - 198) < 8;
}

int64_t SamplesOf(const std::vector<uint8_t>& image)
{
    WaveImageView wave;
    EXPECT_EQ(ParseWaveImage(image, wave), WaveImageKind::Wave);
    return static_cast<int64_t>(wave.samples.size());
}

TEST(GreetingRound, TheFirstRoundGreetsInEachWindowWithTheHeroinesVoice)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteStartupData(folders);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultBoards(folders.Root() / "data", error)) << error;
    Platform::HeadlessBackend backend{folders.Folders()};
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 4);
    // Enter at tick 5; Delete (extended 0x53) at tick 300, while seat 0's
    // window waits.
    ASSERT_TRUE(backend.LoadScript("5 key 0x1C\n300 key 0xD3\n", error)) << error;
    backend.SetTickLimit(640);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(backend, ""), 0);
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(backend.Messages().empty()) << errors;

    // Which places show a bubble in which frames.
    std::vector<std::vector<int>> shown(std::size(kPlaces));
    const uint64_t count = backend.FrameStore().FrameCount();
    ASSERT_GT(count, 500u);
    for (uint64_t f = 4; f <= count; f += 4) {
        char name[32];
        std::snprintf(name, sizeof name, "frame%06llu.png", static_cast<unsigned long long>(f));
        int w = 0, h = 0;
        const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(frames / name, w, h);
        ASSERT_EQ(w, 640) << name;
        for (size_t i = 0; i < std::size(kPlaces); ++i)
            if (IsBubble(rgb, kPlaces[i].x, kPlaces[i].y))
                shown[i].push_back(static_cast<int>(f));
    }
    for (size_t i = 0; i < std::size(kPlaces); ++i)
        ASSERT_FALSE(shown[i].empty()) << kPlaces[i].who;
    // The heroine stands some 200 steps, seat 0 until Delete, then seats
    // 1-3 some 50 each, in turn order; nothing is said after the round.
    const std::vector<int>& heroineAndSeat1 = shown[0];
    EXPECT_LT(heroineAndSeat1.front(), 20);
    EXPECT_GE(shown[1].front(), 200);
    EXPECT_LE(shown[1].back(), 304);
    EXPECT_GT(shown[1].back() - shown[1].front(), 60);
    EXPECT_GT(heroineAndSeat1.back(), 300);
    EXPECT_GT(shown[2].front(), heroineAndSeat1.back());
    EXPECT_GT(shown[3].front(), shown[2].back());
    EXPECT_LT(shown[3].back(), 520);
    EXPECT_LE(shown[3].back() - shown[3].front(), 64);

    // The record: the heroine's greeting (her clip of line 1), then the
    // choose sound of seat 0's Delete; the computers' windows close by
    // themselves, silently.
    std::vector<int64_t> created;
    for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("create"))
        created.push_back(call.value);
    EXPECT_EQ(created, (std::vector<int64_t>{SamplesOf(DataBuilder::DefaultVoiceClip(0, 0, 0)),
                                             SamplesOf(DataBuilder::DefaultSound(12))}));
    EXPECT_NE(backend.VirtualAudio().LogText().find(" create "), std::string::npos);
}

} // namespace
