#include <gtest/gtest.h>

#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sound.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "Support/BuiltOnce.h"
#include "Support/TempFolders.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A bank of ten half-second sounds, then a raw member and a damaged one; and
// voice packs whose clip n lasts n + 1 seconds.
class SoundBankTest : public ::testing::Test {
protected:
    static constexpr int32_t kRawMember = 10;
    static constexpr int32_t kDamagedMember = 11;

    void SetUp() override
    {
        std::vector<Bytes> sounds;
        for (int i = 0; i < 10; ++i)
            sounds.push_back(DataBuilder::MonoWaveImage(DataBuilder::Tone(0.5, 22050, 300 + 10 * i), 22050));
        sounds.push_back(Bytes(8000, 0x80));  // raw samples: 8,000 bytes
        Bytes damaged = sounds[0];
        damaged[40] = 0xFF;  // a data size past the end
        sounds.push_back(damaged);
        Write("sfx.dat", DataBuilder::BuildPack(sounds));

        std::vector<Bytes> containers;
        for (int c = 0; c < kVoiceContainerCount; ++c) {
            std::vector<Bytes> sets;
            for (int s = 0; s < 2; ++s) {
                std::vector<Bytes> clips;
                for (int n = 0; n < 3; ++n)
                    clips.push_back(DataBuilder::MonoWaveImage(DataBuilder::Tone(n + 1.0, 8000, 500), 8000));
                sets.push_back(DataBuilder::BuildPack(clips));
            }
            containers.push_back(DataBuilder::BuildPack(sets));
        }
        Write("voice.dat", DataBuilder::BuildPack(containers));
        std::string error;
        ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-fonts", folders.Root() / "data", DataBuilder::WriteDefaultFonts, error)) << error;  // the start-up reads them

        backend = std::make_unique<Platform::HeadlessBackend>(folders.Folders());
        gPlatform = backend.get();
        gSound = new SOUNDOBJ();
        gSound->Init();
        ASSERT_EQ(gSound->OpenBank("SFX.DAT", kSoundBankCacheBytes), 1);
        OpenStringAndVoicePacks();
        gVoiceChannel = gSound->AllocChannel();
        gGeneralFlags = GF_VOICE;
    }
    void TearDown() override
    {
        DeleteAllPacks();
        delete gSound;
        gSound = nullptr;
        gVoiceChannel = -1;
        gGeneralFlags = 0;
        gPlatform = nullptr;
    }
    void Write(const char* name, const Bytes& bytes)
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / name, bytes, error)) << error;
    }
    Platform::HeadlessAudio& Audio() { return backend->VirtualAudio(); }

    TestSupport::TempFolders folders;
    std::unique_ptr<Platform::HeadlessBackend> backend;
};

TEST_F(SoundBankTest, EightEffectsBesideTheVoiceStartSeven)
{
    EXPECT_EQ(gVoiceChannel, 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(PlaySfx(i), 1) << i;
    EXPECT_EQ(PlaySfx(7), -1);
    EXPECT_EQ(Audio().CallsOf("play").size(), 7u);
    for (int32_t channel = 1; channel < kSoundChannels; ++channel) {
        EXPECT_EQ(gSound->IsPlaying(channel), 1);
        EXPECT_EQ(gSound->Channel(channel).flags & SOUNDCHANNEL_RESERVED, 0u);
    }
    // Once they have ended the channels are free again.
    backend->VirtualClock().AdvanceTo(500);
    EXPECT_EQ(PlaySfx(7), 1);
    // A missing member plays nothing but takes and gives back a channel.
    EXPECT_EQ(PlaySfx(500), 1);
    EXPECT_EQ(PlaySfx(kDamagedMember), 1);
    EXPECT_EQ(Audio().CallsOf("play").size(), 8u);
}

TEST_F(SoundBankTest, ARawMemberPlaysInTheFormatLastSet)
{
    // Before any RIFF sound: mono 16-bit at 22,050 Hz, 8,000 bytes last
    // 8000 / 44100 s.
    ASSERT_NE(gSound->PlaySample(1, kRawMember, 0), 0);
    backend->VirtualClock().AdvanceTo(181);
    EXPECT_EQ(gSound->IsPlaying(1), 1);
    backend->VirtualClock().AdvanceTo(182);
    EXPECT_EQ(gSound->IsPlaying(1), 0);

    // A voice clip (16-bit mono at 8,000 Hz) sets the format.
    PlayVoice(0, 0, 0);
    EXPECT_EQ(gSound->WaveFormat().samplesPerSecond, 8000u);
    const uint64_t start = backend->VirtualClock().NowMs();
    ASSERT_NE(gSound->PlaySample(2, kRawMember, 0), 0);
    backend->VirtualClock().AdvanceTo(start + 499);
    EXPECT_EQ(gSound->IsPlaying(2), 1);
    backend->VirtualClock().AdvanceTo(start + 500);
    EXPECT_EQ(gSound->IsPlaying(2), 0);
    // Looping keeps it playing.
    ASSERT_NE(gSound->PlaySample(3, kRawMember, 1), 0);
    backend->VirtualClock().AdvanceTo(start + 60'000);
    EXPECT_EQ(gSound->IsPlaying(3), 1);
}

TEST_F(SoundBankTest, VoiceLinesPlayOnlyWithTheVoiceOptionOn)
{
    gGeneralFlags = 0;
    EXPECT_EQ(PlayVoice(1, 0, 2), gVoiceChannel);
    EXPECT_EQ(gSound->IsPlaying(gVoiceChannel), 0);
    EXPECT_TRUE(Audio().CallsOf("play").empty());

    gGeneralFlags = GF_VOICE;
    EXPECT_EQ(PlayVoice(1, 0, 2), gVoiceChannel);  // three seconds
    EXPECT_EQ(gSound->IsPlaying(gVoiceChannel), 1);
    // The next line cuts the first one off.
    backend->VirtualClock().AdvanceTo(1000);
    PlayVoice(4, 1, 0);  // one second
    EXPECT_EQ(Audio().CallsOf("stop").size(), 1u);
    EXPECT_EQ(Audio().CallsOf("play").size(), 2u);
    backend->VirtualClock().AdvanceTo(2000);
    EXPECT_EQ(gSound->IsPlaying(gVoiceChannel), 0);
    // A missing clip or pack plays nothing and leaves a line playing.
    PlayVoice(2, 0, 1);
    PlayVoice(2, 0, 99);
    PlayVoice(5, 0, 0);
    PlayVoice(-1, 0, 0);
    EXPECT_EQ(gSound->IsPlaying(gVoiceChannel), 1);
    EXPECT_EQ(Audio().CallsOf("play").size(), 3u);
}

TEST_F(SoundBankTest, HardwareStagesOpenTheBankAndUndoTheSoundObject)
{
    delete gSound;
    gSound = nullptr;
    {
        HARDWAREOBJ hardware;
        ASSERT_EQ(hardware.IsReady(), 1);
        EXPECT_EQ(hardware.Stages(), 11);
        ASSERT_NE(gSound, nullptr);
        EXPECT_NE(gSound->Bank(), nullptr);
        EXPECT_EQ(gSound->IsAvailable(), 1);
    }
    EXPECT_EQ(gSound, nullptr);

    // Without an audio device sound is off and the start-up goes on.
    Audio().SetHasDevice(false);
    {
        HARDWAREOBJ hardware;
        EXPECT_EQ(hardware.Stages(), 11);
        EXPECT_EQ(gSound->IsAvailable(), 0);
        EXPECT_EQ(PlaySfx(1), 1);
        EXPECT_TRUE(Audio().CallsOf("play").empty());
    }
    EXPECT_TRUE(backend->Messages().empty());

    // A missing bank stops the start-up at counter 1.
    std::filesystem::remove(folders.Root() / "data" / "sfx.dat");
    Platform::HeadlessBackend bare{folders.Folders()};
    gPlatform = &bare;
    {
        HARDWAREOBJ hardware;
        EXPECT_EQ(hardware.IsReady(), 0);
        EXPECT_EQ(hardware.Stages(), 0);
        EXPECT_EQ(gSound, nullptr);
        ASSERT_EQ(bare.Messages().size(), 1u);
        EXPECT_EQ(bare.Messages()[0].caption, "ERROR");
        EXPECT_EQ(bare.Messages()[0].text, "Error in reading SFX.DAT");
        EXPECT_EQ(bare.GetClock().TimerCount(), 0u);
    }
    gPlatform = backend.get();
}

} // namespace
