/*
 * Checks the sound object's channels, its WAVE parsing and the wait for a voice to end, without a
 * real audio device: the headless backend records audio calls, and its virtual clock decides when
 * a sound is over. A test plays an image built in memory, advances the clock or stops the channel,
 * and then compares return values, channel state and recorded calls. The platform, the sound
 * object and the voice channel are globals, so TearDown puts them back and no test leaves pointers
 * to its own objects behind.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "GameSupport/EngineValues.h"
#include "Support/ScreenFixture.h"
#include "Support/TempFolders.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The platform pointer goes in before the screen and the sound object are set up, and
        // TearDown clears it only after the screen is gone.
        gPlatform = &backend;
        screen.emplace();
        sound.Init();
    }
    void TearDown() override
    {
        StopGameTimer();
        gSound = nullptr;
        gVoiceChannel = -1;
        gAnimateBoardHook = nullptr;
        gFrameTicks = 1;
        screen.reset();
        gPlatform = nullptr;
    }
    // A mono 16-bit RIFF/WAVE image of the given length at 22,050 Hz.
    static std::vector<uint8_t> Wave(double seconds)
    {
        return DataBuilder::MonoWaveImage(DataBuilder::Tone(seconds, 22050, 440), 22050);
    }
    // Returns the values of the recorded calls of one kind in the order they were made, so a test
    // can compare a whole history at once.
    std::vector<int64_t> Values(const char* what) const
    {
        std::vector<int64_t> out;
        for (const Platform::AudioCall& c : audio.CallsOf(what))
            out.push_back(c.value);
        return out;
    }

    // Declaration order matters: the backend is built from the folders, and the audio reference is
    // bound into the backend. Destruction runs the other way round.
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    Platform::HeadlessAudio& audio = backend.VirtualAudio();
    SOUNDOBJ sound;
    std::optional<TestSupport::TestScreen> screen;
};

// Volume 0 to 100 becomes an attenuation of 100 units for each step below 100: 80 gives (80 - 100)
// * 100 = -2000, and 0 gives -10000. Pan is clamped to -10000 to 10000, so 12000 is stored as
// 10000.
TEST_F(SoundTest, VolumeAndPanAreAppliedInTheBuffersUnits)
{
    ASSERT_EQ(sound.PlayWave(0, Wave(1.0), 0), 1);
    for (int32_t volume : {100, 80, 0})
        EXPECT_EQ(sound.SetVolume(0, volume), 1);
    // The play applied the channel's volume 100 first.
    EXPECT_EQ(Values("volume"), (std::vector<int64_t>{0, 0, -2000, -10000}));
    EXPECT_EQ(sound.SetPan(0, 12000), 1);
    EXPECT_EQ(sound.Channel(0).pan, 10000);
    EXPECT_EQ(sound.SetPan(0, -12000), 1);
    EXPECT_EQ(sound.Channel(0).pan, -10000);
    EXPECT_EQ(Values("pan"), (std::vector<int64_t>{0, 10000, -10000}));
    // The numbers just outside channels 0 to 7; each call must refuse them by returning 0.
    for (int32_t bad : {-1, 8}) {
        EXPECT_EQ(sound.SetPan(bad, 0), 0);
        EXPECT_EQ(sound.SetVolume(bad, 50), 0);
        EXPECT_EQ(sound.Stop(bad), 0);
        EXPECT_EQ(sound.IsPlaying(bad), 0);
        EXPECT_EQ(sound.ReleaseChannel(bad), 0);
        EXPECT_EQ(sound.PlayWave(bad, Wave(0.1), 0), 0);
    }
}

TEST_F(SoundTest, AChannelPlaysOneSoundAndReleasesItsBufferWhenItEnds)
{
    ASSERT_EQ(sound.PlayWave(2, Wave(0.5), 0), 1);
    EXPECT_EQ(sound.IsPlaying(2), 1);
    // A busy channel refuses a new sound instead of cutting off the old one; the caller has to
    // stop it first.
    EXPECT_EQ(sound.PlayWave(2, Wave(0.1), 0), 0);  // still playing
    backend.VirtualClock().AdvanceTo(500);
    EXPECT_EQ(sound.IsPlaying(2), 0);
    // Buffer 0 means that the channel holds none.
    EXPECT_EQ(sound.Channel(2).buffer, 0u);
    EXPECT_EQ(audio.CallsOf("destroy").size(), 1u);
    // Stopped, it ends at once.
    ASSERT_EQ(sound.PlayWave(2, Wave(0.5), 0), 1);
    EXPECT_EQ(sound.Stop(2), 1);
    EXPECT_EQ(sound.IsPlaying(2), 0);
}

// AllocChannel takes the lowest channel that is neither reserved nor playing and reserves it.
// Channel 1 is busy without being reserved, so the calls give 0, 2, 3 and so on up to the last,
// then -1. Allocation also resets the volume, here from 10 to 100.
TEST_F(SoundTest, AllocChannelSkipsReservedAndPlayingChannels)
{
    EXPECT_EQ(sound.AllocChannel(), 0);
    ASSERT_EQ(sound.PlayWave(1, Wave(1.0), 0), 1);
    EXPECT_EQ(sound.SetVolume(2, 10), 1);
    EXPECT_EQ(sound.AllocChannel(), 2);
    EXPECT_EQ(sound.Channel(2).volume, 100);
    EXPECT_EQ(sound.Channel(2).flags, SOUNDCHANNEL_RESERVED);
    for (int32_t expected = 3; expected < kSoundChannels; ++expected)
        EXPECT_EQ(sound.AllocChannel(), expected);
    EXPECT_EQ(sound.AllocChannel(), -1);
    // A released channel that is not playing is free again.
    EXPECT_EQ(sound.ReleaseChannel(0), 1);
    EXPECT_EQ(sound.AllocChannel(), 0);
}

TEST_F(SoundTest, DamagedRiffImagesAreNotPlayedAndNothingPastTheirEndIsRead)
{
    const std::vector<uint8_t> good = Wave(0.05);
    // Overwrites a little-endian 32-bit field in a copy of the good image. In this layout the
    // format chunk's size is at 16, the data size at 40, and the samples start at 44; so a data
    // size of size - 43 claims one byte too many.
    auto with = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> w = good;
        for (int i = 0; i < 4; ++i)
            w[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return w;
    };
    std::vector<uint8_t> notWave = good;
    notWave[8] = 'X';
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    };
    const std::vector<Case> damaged{
        {"format chunk past the end", with(16, static_cast<uint32_t>(good.size()))},
        {"format chunk of 4 GB", with(16, 0xFFFFFFF0u)},
        {"format chunk too small", with(16, 8)},
        {"data past the end", with(40, static_cast<uint32_t>(good.size() - 43))},
        {"data of 4 GB", with(40, 0xFFFFFFFFu)},
        {"not WAVE", notWave},
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"only RIFF", std::vector<uint8_t>(good.begin(), good.begin() + 4)},
    };
    for (const Case& c : damaged) {
        EXPECT_EQ(sound.PlayWave(0, c.image, 0), 0) << c.what;
        WaveImageView view;
        EXPECT_EQ(ParseWaveImage(c.image, view), WaveImageKind::Damaged) << c.what;
    }
    // Damaged images are turned down before a buffer is created, and without a message to the
    // user.
    EXPECT_TRUE(audio.CallsOf("create").empty());
    EXPECT_TRUE(backend.Messages().empty());
    // PlayWave plays only RIFF images; the exact data size is accepted.
    EXPECT_EQ(sound.PlayWave(0, std::vector<uint8_t>(100, 0), 0), 0);
    EXPECT_EQ(sound.PlayWave(0, good, 0), 1);
    ASSERT_EQ(audio.CallsOf("create").size(), 1u);
    EXPECT_EQ(audio.CallsOf("create")[0].value, static_cast<int64_t>(good.size() - 44));
}

TEST_F(SoundTest, WaveImagesRoundTripAndSetTheFormat)
{
    EXPECT_EQ(sound.WaveFormat().channels, 1);
    EXPECT_EQ(sound.WaveFormat().bitsPerSample, 16);
    EXPECT_EQ(sound.WaveFormat().blockAlign, 2);
    EXPECT_EQ(sound.WaveFormat().avgBytesPerSecond, 44100u);

    const std::vector<uint8_t> samples{1, 2, 3, 4, 5, 6};
    // Two channels of 8 bits make a block of 2 bytes, so the six samples bytes are three whole
    // blocks. Playing the image also makes its format the sound object's current one.
    std::vector<uint8_t> image = BuildWaveImage(PcmWaveFormat(2, 11025, 8), samples);
    WaveImageView view;
    ASSERT_EQ(ParseWaveImage(image, view), WaveImageKind::Wave);
    EXPECT_EQ(std::vector<uint8_t>(view.samples.begin(), view.samples.end()), samples);
    EXPECT_EQ(view.format.blockAlign, 2);
    ASSERT_EQ(sound.PlayWave(3, image, 0), 1);
    EXPECT_EQ(sound.WaveFormat().channels, 2);
    EXPECT_EQ(sound.WaveFormat().samplesPerSecond, 11025u);
    EXPECT_EQ(sound.WaveFormat().bitsPerSample, 8);
}

TEST_F(SoundTest, AFormatTheMixerCannotPlayShowsTheBufferError)
{
    SOUNDWAVEFORMAT adpcm = PcmWaveFormat(1, 22050, 4);
    adpcm.formatTag = 2;
    EXPECT_EQ(sound.PlayWave(0, BuildWaveImage(adpcm, std::vector<uint8_t>(10, 0)), 0), 0);
    EXPECT_EQ(sound.PlayWave(0, BuildWaveImage(PcmWaveFormat(1, 22050, 16), {}), 0), 0);
    // Both images parse, so the failure comes from creating the buffer and is shown to the user:
    // first for a format tag other than PCM, then for valid PCM without samples.
    ASSERT_EQ(backend.Messages().size(), 2u);
    EXPECT_EQ(backend.Messages()[0].caption, "Error");
    EXPECT_EQ(backend.Messages()[0].text, "Create DirectSoundBuffer Error = 88780064");
    EXPECT_EQ(backend.Messages()[1].text, "Create DirectSoundBuffer Error = 80070057");
}

TEST_F(SoundTest, WithoutAnAudioDeviceSoundIsOff)
{
    audio.SetHasDevice(false);
    // A second object is needed because the fixture's own was initialised while the device was
    // still there.
    SOUNDOBJ silent;
    EXPECT_EQ(silent.Init(), 0);
    EXPECT_EQ(silent.IsAvailable(), 0);
    EXPECT_EQ(silent.PlayWave(0, Wave(0.1), 0), 0);
    EXPECT_TRUE(audio.Calls().empty());
}

TEST_F(SoundTest, WaitVoiceEndIsBoundedAndPresentsEachPeriod)
{
    // Static, so that the hook can count without a capture; it is zeroed because it would keep its
    // value if the test ran again in the same process.
    static int animated = 0;
    animated = 0;
    gAnimateBoardHook = [] { ++animated; };
    gSound = &sound;
    StartGameTimer();
    gFrameTicks = 1;
    gVoiceChannel = sound.AllocChannel();

    // A 30-second voice outlasts the bound of 300 periods.
    ASSERT_EQ(sound.PlayWave(gVoiceChannel, Wave(30.0), 0), 1);
    const uint64_t frames = backend.FrameStore().FrameCount();
    // The result 1 means that the wait gave up at its bound, 0 that the voice had ended. Each
    // period runs the hook once, presents one frame and counts one tick.
    EXPECT_EQ(WaitVoiceEnd(), 1);
    EXPECT_EQ(animated, 300);
    EXPECT_EQ(backend.FrameStore().FrameCount() - frames, 300u);
    EXPECT_EQ(gTickCount.load(), 300u);

    // A short one ends the wait when it ends.
    sound.Stop(gVoiceChannel);
    // The long voice was still playing and would have made this call return 0, hence the stop
    // before it.
    ASSERT_EQ(sound.PlayWave(gVoiceChannel, Wave(0.5), 0), 1);
    EXPECT_EQ(WaitVoiceEnd(), 0);
    // The counter still holds the 300 of the first wait, so this allows fewer than 20 periods for
    // half a second.
    EXPECT_LT(animated, 300 + 20);
    EXPECT_EQ(WaitVoiceEnd(), 0);  // nothing plays: returns at once
}

} // namespace
