/*
 * Checks the mixer by the samples it puts out. Each test starts a sound or a piece of music with
 * an end mark and a value, pulls stereo frames through MixFrames and looks at single samples. An
 * end is seen only through the mark, which reads 0 until the mixer stores the given value in it.
 * Playback moves on only as frames are pulled, so the number of frames asked for decides how far a
 * sound has come.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DataBuilder/SoundBuilder.h"
#include "Platform/Mixer.h"
#include "Support/TempFolders.h"

using namespace Platform;

namespace {

std::shared_ptr<SoundSamples> Samples(SoundFormat format, std::vector<uint8_t> bytes)
{
    auto s = std::make_shared<SoundSamples>();
    s->format = format;
    s->bytes = std::move(bytes);
    return s;
}

// Mono 16-bit samples of one constant value.
std::shared_ptr<SoundSamples> Constant(int16_t value, size_t frames)
{
    // At the output rate one source frame is one output frame, so tests can count frames without
    // thinking of resampling.
    return Samples(SoundFormat{1, Mixer::kOutputRate, 16},
                   DataBuilder::Pcm16Bytes(std::vector<int16_t>(frames, value)));
}

EndMark NewMark()
{
    return std::make_shared<std::atomic<uint32_t>>(0);
}

std::vector<int16_t> MixFrames(Mixer& mixer, size_t frames)
{
    // Left and right alternate: frame f has its left sample at out[2 * f] and its right one at
    // out[2 * f + 1].
    std::vector<int16_t> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(MixerGains, VolumeAndPanInHundredthsOfADecibel)
{
    EXPECT_FLOAT_EQ(GainOfVolume(0), 1.0f);
    // -2000 is -20 dB, and 10 to the power of -20/20 is 0.1. From -10000 down the gain is exactly
    // 0, not the 0.00001 the formula would give.
    EXPECT_NEAR(GainOfVolume(-2000), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(GainOfVolume(-10000), 0.0f);
    EXPECT_FLOAT_EQ(GainOfVolume(-20000), 0.0f);
    struct Case {
        int32_t pan;
        float left, right;
    };
    // Pan only lowers the side it turns away from; the other stays at 1. 12000 counts as 10000.
    for (Case c : {Case{0, 1, 1}, Case{-10000, 1, 0}, Case{10000, 0, 1}, Case{12000, 0, 1}, Case{-2000, 1, 0.1f},
                   Case{2000, 0.1f, 1}}) {
        Gains g = GainsOfPan(c.pan);
        EXPECT_NEAR(g.left, c.left, 1e-6) << c.pan;
        EXPECT_NEAR(g.right, c.right, 1e-6) << c.pan;
    }
    // The low 16 bits are the left volume and the high 16 the right: 0x7FFF of 0xFFFF is about a
    // half.
    Gains half = GainsOfMusicVolume(0x7FFF'FFFF);
    EXPECT_FLOAT_EQ(half.left, 1.0f);
    EXPECT_NEAR(half.right, 0.5f, 1e-4);
}

TEST(Mixer, SoundPlaysToItsLastSampleThenEnds)
{
    Mixer mixer;
    EndMark ended = NewMark();
    mixer.Start(1, Constant(16384, 100), Mixer::kOutputRate, false, Gains{1, 0.5f}, ended, 7);
    std::vector<int16_t> out = MixFrames(mixer, 60);
    EXPECT_NEAR(out[0], 16383, 1);
    EXPECT_NEAR(out[1], 8192, 1);
    EXPECT_EQ(ended->load(), 0u);
    out = MixFrames(mixer, 60);
    EXPECT_NEAR(out[2 * 39], 16383, 1);  // frame 99, the last
    EXPECT_EQ(out[2 * 40], 0);
    EXPECT_EQ(ended->load(), 7u);
}

TEST(Mixer, LoopingUntilStoppedAndGainsChangeWhilePlaying)
{
    Mixer mixer;
    EndMark ended = NewMark();
    mixer.Start(3, Constant(-8192, 10), Mixer::kOutputRate, true, Gains{}, ended, 1);
    std::vector<int16_t> out = MixFrames(mixer, 95);
    // Frame 94 is frame 4 of the tenth round of a ten-frame sound.
    EXPECT_NEAR(out[2 * 94], -8192, 1);
    EXPECT_EQ(ended->load(), 0u);
    mixer.SetGains(3, GainsOfSound(-10000, 0));
    out = MixFrames(mixer, 4);
    EXPECT_EQ(out[0], 0);
    mixer.Stop(3);
    // One more frame is mixed before the mark is read, so the test holds whether the stop takes
    // effect at once or in the next mix.
    MixFrames(mixer, 1);
    EXPECT_EQ(ended->load(), 1u);
}

TEST(Mixer, EightBitStereoAtHalfTheRateIsStretched)
{
    Mixer mixer;
    // Two frames: left full positive and right silent, then the reverse.
    auto s = Samples(SoundFormat{2, Mixer::kOutputRate / 2, 8}, {0xFF, 0x80, 0x80, 0x00});
    EndMark ended = NewMark();
    // Eight-bit samples are centred on 0x80, so 0xFF is 127/128 and 0x00 is -1. At half the rate
    // each output frame moves half a source frame: positions 0, 0.5, 1 and 1.5 are heard, and 2 is
    // the end.
    mixer.Start(1, s, s->format.samplesPerSecond, false, Gains{}, ended, 1);
    std::vector<int16_t> out = MixFrames(mixer, 5);
    EXPECT_NEAR(out[0], 32512, 2);   // 127/128 left
    EXPECT_EQ(out[1], 0);
    EXPECT_NEAR(out[2], 16256, 2);   // half-way to the next frame
    EXPECT_NEAR(out[3], -16384, 2);
    EXPECT_EQ(out[4], 0);
    EXPECT_NEAR(out[5], -32767, 2);
    EXPECT_EQ(out[8], 0);            // ended after four output frames
    EXPECT_EQ(ended->load(), 1u);
}

TEST(Mixer, SumsAreClampedAndRateCanChange)
{
    Mixer mixer;
    EndMark a = NewMark(), b = NewMark();
    mixer.Start(1, Constant(30000, 1000), Mixer::kOutputRate, false, Gains{}, a, 1);
    mixer.Start(2, Constant(30000, 1000), Mixer::kOutputRate, false, Gains{}, b, 1);
    // The sum is 60000, which would wrap to a negative value if it were not clamped.
    EXPECT_EQ(MixFrames(mixer, 1)[0], 32767);
    mixer.SetRate(1, Mixer::kOutputRate * 2);
    MixFrames(mixer, 500);
    EXPECT_EQ(a->load(), 1u);  // twice as fast: 1000 frames in 500
    EXPECT_EQ(b->load(), 0u);
}

TEST(Mixer, MusicStreamsFromItsFileAndEnds)
{
    TestSupport::TempFolders folders;
    std::vector<int16_t> samples(2000, 12000);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteMusicTrack(folders.Root(), 5, samples, 44100, MusicFileKind::Wav, error)) << error;
    std::ifstream in(folders.Root() / "music" / "track05.wav", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoder = MusicDecoder::Open(bytes, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->Frames(), 2000u);
    EXPECT_EQ(decoder->Rate(), 44100u);

    Mixer mixer;
    EndMark ended = NewMark();
    mixer.SetMusicGains(GainsOfMusicVolume(0x8000'FFFF));
    mixer.StartMusic(std::move(decoder), ended, 4);
    // The file runs at twice the output rate, so 900 output frames use up 1800 of its 2000 and the
    // music is still playing.
    std::vector<int16_t> out = MixFrames(mixer, 900);
    EXPECT_NEAR(out[2 * 500], 12000, 2);
    EXPECT_NEAR(out[2 * 500 + 1], 6000, 2);
    EXPECT_EQ(ended->load(), 0u);
    out = MixFrames(mixer, 200);  // 2000 frames at 44,100 Hz are 1000 here
    EXPECT_EQ(out[2 * 150], 0);
    EXPECT_EQ(ended->load(), 4u);
}

TEST(Mixer, MusicDecoderRefusesWhatIsNoMusicFile)
{
    std::string error;
    EXPECT_FALSE(MusicDecoder::Open(std::vector<uint8_t>(100, 0x41), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(MusicDecoder::Open({}, error));
}

} // namespace
