// The two line levels of our mixer: full at start, kept, clamped and
// recorded; none without an audio device; the wave line over every sound
// and the CD line over the music, on top of the music's own volume.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SoundBuilder.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Mixer.h"
#include "Support/TempFolders.h"

namespace LineLevelTest {

using namespace Platform;

// The cases run in order on one back end, so each line ends with the level set last: 0 for the CD
// line, 72/92 for the wave line.
TEST(LineLevels, FullAtStartKeptClampedAndRecorded)
{
    TestSupport::TempFolders folders;
    HeadlessBackend backend{folders.Folders()};
    Audio& audio = backend.GetAudio();
    float level = 0.0f;
    for (AudioLine line : {AudioLine::Wave, AudioLine::Cd}) {
        ASSERT_TRUE(audio.LineLevel(line, level));
        EXPECT_EQ(level, 1.0f);
    }
    // The recorded number is the kept level in ten-thousandths, taken after clamping.
    struct Case {
        AudioLine line;
        float set, kept;
        const char* call;
        int64_t recorded;
    };
    // 1.5 is kept as 1 and recorded as 10000, and -1 becomes 0. A value that is not a number also
    // becomes 0, so it cannot reach the mixer. 72/92 is 0.78260..., recorded as 7826.
    const Case cases[] = {{AudioLine::Wave, 0.5f, 0.5f, "wave-level", 5000}, {AudioLine::Cd, 1.5f, 1.0f, "cd-level", 10000},
                          {AudioLine::Cd, -1.0f, 0.0f, "cd-level", 0},       {AudioLine::Wave, NAN, 0.0f, "wave-level", 0},
                          {AudioLine::Wave, 72.0f / 92, 72.0f / 92, "wave-level", 7826}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Cleared for each case, so that exactly one call of the expected name must follow.
        backend.VirtualAudio().ClearCalls();
        audio.SetLineLevel(c.line, c.set);
        ASSERT_TRUE(audio.LineLevel(c.line, level));
        EXPECT_FLOAT_EQ(level, c.kept);
        const std::vector<AudioCall> calls = backend.VirtualAudio().CallsOf(c.call);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].value, c.recorded);
    }
    // The other line kept its level.
    ASSERT_TRUE(audio.LineLevel(AudioLine::Cd, level));
    EXPECT_EQ(level, 0.0f);
    EXPECT_NE(backend.VirtualAudio().LogText().find(" wave-level 0 7826\n"), std::string::npos);
}

TEST(LineLevels, WithoutADeviceThereIsNoLine)
{
    TestSupport::TempFolders folders;
    HeadlessBackend backend{folders.Folders()};
    backend.VirtualAudio().SetHasDevice(false);
    Audio& audio = backend.GetAudio();
    // Starts away from 0 to prove that the failed read writes 0 into it.
    float level = 0.5f;
    EXPECT_FALSE(audio.LineLevel(AudioLine::Wave, level));
    EXPECT_EQ(level, 0.0f);
    audio.SetLineLevel(AudioLine::Cd, 0.25f);
    // Setting a level without a device leaves no entry either.
    EXPECT_TRUE(backend.VirtualAudio().Calls().empty());
}

TEST(LineLevels, TheMixerTakesTheWaveLineOverSoundsAndTheCdLineOverTheMusic)
{
    TestSupport::TempFolders folders;
    // A constant tune at the mixer's own rate: every frame has the same value, so one frame taken
    // from the middle stands for all.
    std::vector<int16_t> tune(4000, 16000);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteMusicTrack(folders.Root(), 2, tune, Mixer::kOutputRate, MusicFileKind::Wav, error))
        << error;
    std::ifstream in(folders.Root() / "music" / "track02.wav", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoder = MusicDecoder::Open(bytes, error);
    ASSERT_TRUE(decoder) << error;
    auto sound = std::make_shared<SoundSamples>();
    sound->format = SoundFormat{1, Mixer::kOutputRate, 16};
    sound->bytes = DataBuilder::Pcm16Bytes(std::vector<int16_t>(4000, 8000));

    Mixer mixer;
    // Each call makes a new counter, so the music and the sound do not share one.
    auto mark = [] { return std::make_shared<std::atomic<uint32_t>>(0); };
    // The wave line comes first, the CD line second.
    mixer.SetLineGains(0.5f, 0.25f);
    // The low 16 bits are the left side, here full, and the high 16 bits the right.
    mixer.SetMusicGains(GainsOfMusicVolume(0x8000'FFFF));  // the fade's volume: the right side at half
    mixer.StartMusic(std::move(decoder), mark(), 1);
    mixer.Start(1, sound, Mixer::kOutputRate, false, Gains{1, 1}, mark(), 1);
    // Left and right alternate, so frame 50 lies at index 100 for the left and 101 for the right.
    std::vector<int16_t> out(2 * 100);
    mixer.Mix(out.data(), 100);
    // Left: 8000 x 0.5 + 16000 x 0.25; right: 8000 x 0.5 + 16000 x 0.5 x 0.25.
    EXPECT_NEAR(out[2 * 50], 8000, 2);
    // The right side gets 4000 from the sound and 2000 from the music; the tolerance leaves room
    // for rounding.
    EXPECT_NEAR(out[2 * 50 + 1], 6000, 2);
    // Changed while both are playing, so the next mix must already use the new levels.
    mixer.SetLineGains(1.0f, 0.0f);
    mixer.Mix(out.data(), 100);
    EXPECT_NEAR(out[2 * 50], 8000, 2);
    // With the CD line at 0 only the sound is left, at full level. The left side was 8000 before
    // as well, so it is the right side, up from 6000, that shows the change.
    EXPECT_NEAR(out[2 * 50 + 1], 8000, 2);
}

} // namespace LineLevelTest
