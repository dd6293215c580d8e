/*
 * Checks music playback on a headless backend, where a virtual clock replaces real time and every
 * audio call is recorded with its time and value. The fixture writes short WAV tracks to a
 * temporary folder and points gPlatform at the backend. A test then opens the music, plays, stops
 * or fades a track, moves the clock, and compares the recorded calls with the state in gCdAudio.
 * OpenMusic has to come first, since it sets up the object and the timer that counts a repeated
 * track down.
 */
#include <gtest/gtest.h>

#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace {

// Tracks 2 (5 s), 3 (3 min 20 s) and 4 (2 s), quiet WAV files at a low rate.
class CdAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [track, seconds] : {std::pair{2, 5}, std::pair{3, 200}, std::pair{4, 2}}) {
            // At 1000 samples a second a track lasts exactly the given seconds: track 3 gets 200 *
            // 1000 = 200,000 samples.
            std::vector<int16_t> samples(static_cast<size_t>(seconds) * 1000, 100);
            std::string error;
            ASSERT_TRUE(DataBuilder::WriteMusicTrack(folders.Root() / "data", track, samples, 1000,
                                                     Platform::MusicFileKind::Wav, error))
                << error;
        }
        backend = std::make_unique<Platform::HeadlessBackend>(folders.Folders());
        gPlatform = backend.get();
    }
    // Music and timer are shut down while gPlatform still points to the backend, which is
    // destroyed only after this returns. CloseMusic must accept a second call, because one test
    // has already closed the music itself.
    void TearDown() override
    {
        CloseMusic();
        StopGameTimer();
        gPlatform = nullptr;
    }
    Platform::HeadlessAudio& Audio() { return backend->VirtualAudio(); }
    // Start times of the music in virtual milliseconds; a restart shows up as one more entry.
    std::vector<uint64_t> PlayTimes()
    {
        std::vector<uint64_t> out;
        for (const Platform::AudioCall& c : Audio().CallsOf("music-play"))
            out.push_back(c.timeMs);
        return out;
    }

    TestSupport::TempFolders folders;
    std::unique_ptr<Platform::HeadlessBackend> backend;
};

TEST_F(CdAudioTest, OpensOnTheTracksOfTheMusicFolder)
{
    EXPECT_EQ(OpenMusic(0), 1);
    ASSERT_NE(gCdAudio, nullptr);
    // Three files give a count of 4: the count reaches up to the highest track number, and track
    // 1, which has no file, has length 0.
    EXPECT_EQ(gCdAudio->GetTrackCount(), 4u);
    EXPECT_EQ(gCdAudio->GetTrackLength(3), 200u);
    EXPECT_EQ(gCdAudio->GetTrackLength(1), 0u);
    EXPECT_EQ(gCdAudio->track, kNoTrack);
    EXPECT_EQ(backend->GetClock().TimerCount(), 1u);
    // Zero means success here, so a track that does not exist must answer something else.
    EXPECT_NE(gCdAudio->PlayTrack(9, 0), 0u);
    EXPECT_EQ(gCdAudio->PlayTrack(2, 0), 0u);
    EXPECT_EQ(gCdAudio->track, 2);
    gCdAudio->enabled = 0;
    EXPECT_EQ(gCdAudio->PlayTrack(2, 0), kMusicDisabled);
    CloseMusic();
    EXPECT_EQ(gCdAudio, nullptr);
    EXPECT_EQ(backend->GetClock().TimerCount(), 0u);
}

TEST_F(CdAudioTest, ARepeatedTrackRestartsAtThe201stTimerStep)
{
    OpenMusic(0);
    EXPECT_EQ(PlayMusic(3, 2), 1);
    EXPECT_EQ(gCdAudio->secondsLeft, 200u);
    // The timer steps at 1 s, 2 s, ...: 200 count down, the 201st restarts.
    backend->VirtualClock().AdvanceTo(200'999);
    EXPECT_EQ(PlayTimes(), (std::vector<uint64_t>{0}));
    EXPECT_EQ(gCdAudio->secondsLeft, 0u);
    backend->VirtualClock().AdvanceTo(201'000);
    EXPECT_EQ(PlayTimes(), (std::vector<uint64_t>{0, 201'000}));
    EXPECT_EQ(gCdAudio->secondsLeft, 200u);
    // A full cycle is 201 s, one step more than the track's length, so the next restart falls at
    // 201,000 + 201,000 = 402,000. One jump of the clock still runs every timer step in between.
    backend->VirtualClock().AdvanceTo(402'000);
    EXPECT_EQ(PlayTimes(), (std::vector<uint64_t>{0, 201'000, 402'000}));
}

TEST_F(CdAudioTest, TheLastTrackPlaysOnceToItsEnd)
{
    OpenMusic(0);
    PlayMusic(4, 0);
    EXPECT_EQ(gCdAudio->repeat, 0);
    backend->VirtualClock().AdvanceTo(1999);
    EXPECT_TRUE(Audio().IsMusicPlaying());
    backend->VirtualClock().AdvanceTo(2000);
    EXPECT_FALSE(Audio().IsMusicPlaying());
    // Goes far past the end, so that a restart by the countdown would show as a second play.
    backend->VirtualClock().AdvanceTo(60'000);
    EXPECT_EQ(PlayTimes().size(), 1u);
}

TEST_F(CdAudioTest, StopMusicDuringTheCountdownEndsTheRepeat)
{
    OpenMusic(0);
    PlayMusic(2, 2);
    // Three steps of the five-second countdown have run; left alone, the track would start again
    // at 6 s.
    backend->VirtualClock().AdvanceTo(3'500);
    StopMusic();
    EXPECT_EQ(gCdAudio->repeat, 0);
    EXPECT_FALSE(Audio().IsMusicPlaying());
    backend->VirtualClock().AdvanceTo(100'000);
    EXPECT_EQ(PlayTimes(), (std::vector<uint64_t>{0}));
    // A new play without repeat does not bring the old countdown back.
    PlayMusic(2, 0);
    backend->VirtualClock().AdvanceTo(200'000);
    EXPECT_EQ(PlayTimes().size(), 2u);
}

TEST_F(CdAudioTest, FadeOutTakesTwentyStepsAndRestoresTheVolume)
{
    OpenMusic(0);
    // The fade waits on the game tick count, so the game timer has to be running. Twenty steps of
    // 2 ticks each give the 40 ticks expected below.
    StartGameTimer();
    PlayMusic(3, 2);
    const uint32_t start = gTickCount.load();
    EXPECT_EQ(FadeOutMusic(2), 0u);
    EXPECT_EQ(gTickCount.load() - start, 40u);
    std::vector<int64_t> volumes;
    for (const Platform::AudioCall& c : Audio().CallsOf("music-volume"))
        volumes.push_back(c.value);
    ASSERT_EQ(volumes.size(), 21u);
    // Integer division gives 3276, so the first step sets 62259 and the twentieth 65535 - 65520 =
    // 15, not quite zero. Both 16-bit halves of the value carry the same level. The 21st call is
    // the return to full volume.
    const int64_t step = 0xFFFF / 20;
    EXPECT_EQ(volumes[0], (0xFFFF - step) | (0xFFFF - step) << 16);
    EXPECT_EQ(volumes[19], (0xFFFF - 20 * step) | (0xFFFF - 20 * step) << 16);
    EXPECT_EQ(volumes[20], 0xFFFFFFFF);
    EXPECT_EQ(Audio().MusicVolume(), Platform::kMusicVolumeFull);
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_EQ(gCdAudio->repeat, 0);
    // The stop came after the last step, before the volume came back.
    const auto& calls = Audio().Calls();
    EXPECT_EQ(calls[calls.size() - 2].what, "music-stop");
}

TEST_F(CdAudioTest, WithoutMusicFilesTheGameRunsSilent)
{
    std::filesystem::remove_all(folders.Root() / "data" / "music");
    Platform::HeadlessBackend empty{folders.Folders()};
    gPlatform = &empty;
    // Opening reports 0 and starts no timer, yet gCdAudio exists afterwards and PlayMusic still
    // answers 1, so callers need no special case for missing music.
    EXPECT_EQ(OpenMusic(0), 0);
    EXPECT_EQ(empty.GetClock().TimerCount(), 0u);
    EXPECT_EQ(PlayMusic(2, 2), 1);
    EXPECT_EQ(gCdAudio->GetTrackCount(), 0u);
    EXPECT_EQ(gCdAudio->repeat, 0);
    CloseMusic();
    EXPECT_TRUE(empty.VirtualAudio().Calls().empty());
    // The second backend is a local that ends with this test, so TearDown must find the fixture's
    // own backend again.
    gPlatform = backend.get();
}

TEST_F(CdAudioTest, NoAudioDeviceMeansNoFade)
{
    Audio().SetHasDevice(false);
    OpenMusic(0);
    StartGameTimer();
    PlayMusic(2, 0);
    EXPECT_EQ(FadeOutMusic(2), kMusicNoVolume);
    // The game timer was started, but the fade gives up before waiting for a single tick.
    EXPECT_EQ(gTickCount.load(), 0u);
    EXPECT_TRUE(Audio().CallsOf("music-volume").empty());
}

} // namespace
