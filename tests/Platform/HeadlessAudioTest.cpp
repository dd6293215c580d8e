/*
 * Exercises the headless back end's audio against its virtual clock, so playing times are checked
 * to the millisecond without waiting for real time. A test makes a sound or writes a track, starts
 * it, moves the clock to just before and then exactly onto the expected end, and asks whether it
 * still plays. The audio and the clock belong to the same back end, which is why moving one ends
 * sounds in the other. The device also keeps a list of the calls made to it, which some tests
 * compare entry by entry.
 */
#include <gtest/gtest.h>
#include <fstream>

#include "DataBuilder/SoundBuilder.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

using namespace Platform;

namespace {

// The members are built in the order they stand: the back end needs the folders' paths, and the
// two references need the back end.
class HeadlessAudioTest : public ::testing::Test {
protected:
    // Uses EXPECT, as gtest's ASSERT macros only work in functions that return nothing. After a
    // failed create the test therefore goes on with whatever id was left.
    SoundId Make(SoundFormat format, uint32_t bytes)
    {
        SoundId id = 0;
        EXPECT_EQ(audio.CreateSound(format, bytes, id), SoundResult::Ok);
        return id;
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void WriteTrack(int track, double seconds, uint32_t rate, MusicFileKind kind)
    {
        // The sample count is cut to a whole number: 3.5 s at 8,000 Hz gives 28,000 samples, all
        // of the same value, since only the length matters here.
        std::vector<int16_t> samples(static_cast<size_t>(seconds * rate), 1000);
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteMusicTrack(folders.Root() / "data", track, samples, rate, kind, error))
            << error;
    }

    TestSupport::TempFolders folders;
    HeadlessBackend backend{folders.Folders()};
    HeadlessAudio& audio = backend.VirtualAudio();
    HeadlessClock& clock = backend.VirtualClock();
};

TEST_F(HeadlessAudioTest, ASoundLastsItsBytesOverItsByteRate)
{
    // 4,410 bytes of mono 16-bit sound at 22,050 Hz: 100 ms.
    SoundId id = Make(SoundFormat{1, 22050, 16}, 4410);
    ASSERT_TRUE(audio.PlaySound(id, false));
    clock.AdvanceTo(99);
    EXPECT_TRUE(audio.IsSoundPlaying(id));
    clock.AdvanceTo(100);
    EXPECT_FALSE(audio.IsSoundPlaying(id));

    // Played again at twice the rate: 50 ms.
    audio.SetSoundFrequency(id, 44100);
    ASSERT_TRUE(audio.PlaySound(id, false));
    // Clock times are absolute: the second play starts at 100, so its 50 ms end at 150.
    clock.AdvanceTo(149);
    EXPECT_TRUE(audio.IsSoundPlaying(id));
    clock.AdvanceTo(150);
    EXPECT_FALSE(audio.IsSoundPlaying(id));

    // Looping plays until stopped.
    ASSERT_TRUE(audio.PlaySound(id, true));
    // The loop started at 150, so by now the 50 ms sound has gone round 197 times.
    clock.AdvanceTo(10'000);
    EXPECT_TRUE(audio.IsSoundPlaying(id));
    audio.StopSound(id);
    EXPECT_FALSE(audio.IsSoundPlaying(id));
}

// The list holds the values after clamping: -12000 is noted as -10000 and 12000 as 10000. For a
// create the value is the byte count, for a play it is 1 when looping.
TEST_F(HeadlessAudioTest, EveryCallIsRecordedWithItsClampedValue)
{
    SoundId id = Make(SoundFormat{2, 11025, 8}, 64);
    clock.AdvanceTo(5);
    audio.SetSoundVolume(id, -12000);
    audio.SetSoundPan(id, 12000);
    audio.PlaySound(id, true);
    audio.StopSound(id);
    audio.DestroySound(id);
    std::vector<std::pair<std::string, int64_t>> seen;
    for (const AudioCall& c : audio.Calls()) {
        EXPECT_EQ(c.id, id);
        seen.emplace_back(c.what, c.value);
    }
    std::vector<std::pair<std::string, int64_t>> expected{
        {"create", 64}, {"volume", -10000}, {"pan", 10000}, {"play", 1}, {"stop", 0}, {"destroy", 0}};
    EXPECT_EQ(seen, expected);
    // The create came at time 0; the volume call, second in the list, came after the clock moved
    // to 5.
    EXPECT_EQ(audio.Calls()[1].timeMs, 5u);
    EXPECT_FALSE(audio.PlaySound(id, false));  // gone
}

TEST_F(HeadlessAudioTest, BuffersAreMadeOnlyInFormatsTheMixerPlays)
{
    struct Case {
        SoundFormat format;
        uint32_t bytes;
        SoundResult result;
    };
    // Each refused case breaks one rule only: the three-channel one has 6 bytes, a whole frame, so
    // just its channel count can be at fault. A single byte of stereo 8-bit sound is half a frame
    // and is still accepted.
    for (Case c : {Case{{1, 22050, 16}, 2, SoundResult::Ok}, Case{{2, 8000, 8}, 1, SoundResult::Ok},
                   Case{{3, 22050, 16}, 6, SoundResult::BadFormat}, Case{{0, 22050, 16}, 2, SoundResult::BadFormat},
                   Case{{1, 22050, 12}, 2, SoundResult::BadFormat}, Case{{1, 0, 16}, 2, SoundResult::BadFormat},
                   Case{{1, 22050, 16}, 0, SoundResult::BadSize},
                   Case{{1, 22050, 16}, AudioBase::kMaxSoundBytes + 1, SoundResult::BadSize}}) {
        // Starts at a value that is not 0, so the check below proves that a refused create sets
        // the id to 0.
        SoundId id = 99;
        EXPECT_EQ(audio.CreateSound(c.format, c.bytes, id), c.result) << c.format.channels << " " << c.bytes;
        EXPECT_EQ(id != 0, c.result == SoundResult::Ok);
    }
}

TEST_F(HeadlessAudioTest, LockedBytesStartSilentAndAreKept)
{
    SoundId id = Make(SoundFormat{1, 22050, 8}, 3);
    std::span<uint8_t> bytes = audio.LockSound(id);
    ASSERT_EQ(bytes.size(), 3u);
    // 8-bit samples are unsigned, so silence is the middle value 0x80 and not 0.
    EXPECT_EQ(bytes[0], 0x80);
    bytes[1] = 7;
    audio.UnlockSound(id);
    EXPECT_EQ(audio.LockSound(id)[1], 7);
    // An id that was never given out yields an empty span, so callers can test for that before
    // writing.
    EXPECT_TRUE(audio.LockSound(12345).empty());
}

// The play still reports success, so a game without sound takes its usual path. The sound would
// last a second and loops, and the clock has not moved, yet it is already over.
TEST_F(HeadlessAudioTest, WithoutADeviceEveryPlayEndsAtOnce)
{
    audio.SetHasDevice(false);
    SoundId id = Make(SoundFormat{1, 22050, 16}, 44100);
    EXPECT_TRUE(audio.PlaySound(id, true));
    EXPECT_FALSE(audio.IsSoundPlaying(id));
}

TEST_F(HeadlessAudioTest, MusicTracksAreFoundByNumberAndPlayTheirLength)
{
    EXPECT_EQ(audio.MusicTrackCount(), 0);
    WriteTrack(2, 3.5, 8000, MusicFileKind::Wav);
    WriteTrack(4, 2.0, 8000, MusicFileKind::Flac);
    WriteTrack(5, 1.0, 8000, MusicFileKind::Ogg);
    // A fresh back end: the data folder's index is built once.
    HeadlessBackend fresh{folders.Folders()};
    HeadlessAudio& music = fresh.VirtualAudio();
    // The count is the highest track number, not the number of files: tracks 2, 4 and 5 give 5,
    // and the gaps at 1 and 3 are included.
    EXPECT_EQ(music.MusicTrackCount(), 5);
    // Lengths are told in whole seconds, rounded down, while playing uses the exact length: track
    // 2 tells 3 but plays for 3,500 ms.
    EXPECT_EQ(music.MusicTrackSeconds(2), 3u);
    EXPECT_EQ(music.MusicTrackSeconds(4), 2u);
    EXPECT_EQ(music.MusicTrackSeconds(5), 1u);
    EXPECT_EQ(music.MusicTrackSeconds(3), 0u);

    std::string error;
    EXPECT_FALSE(music.PlayMusicTrack(3, error));
    EXPECT_NE(error.find("no music track 3"), std::string::npos);
    ASSERT_TRUE(music.PlayMusicTrack(2, error)) << error;
    fresh.VirtualClock().AdvanceTo(3499);
    EXPECT_TRUE(music.IsMusicPlaying());
    fresh.VirtualClock().AdvanceTo(3500);
    EXPECT_FALSE(music.IsMusicPlaying());
    ASSERT_TRUE(music.PlayMusicTrack(4, error));
    music.StopMusic();
    EXPECT_FALSE(music.IsMusicPlaying());
    // Only the plays of tracks 2 and 4 are listed; the failed play of track 3 left no entry.
    ASSERT_EQ(music.CallsOf("music-play").size(), 2u);
    EXPECT_EQ(music.CallsOf("music-play")[1].value, 4);
    // Track 2 ran out by itself, which is not recorded as a stop.
    EXPECT_EQ(music.CallsOf("music-stop").size(), 1u);
}

// The headless back end only times the music: a track whose length it
// knows is not read again (here its file has gone meanwhile) and plays as
// long as before.
TEST_F(HeadlessAudioTest, ATrackPlayedAgainIsTimedByTheLengthReadTheFirstTime)
{
    WriteTrack(3, 1.5, 8000, MusicFileKind::Ogg);
    HeadlessBackend fresh{folders.Folders()};
    HeadlessAudio& music = fresh.VirtualAudio();
    std::string error;
    ASSERT_TRUE(music.PlayMusicTrack(3, error)) << error;
    // The paths are gathered first and removed afterwards, because changing a folder while
    // iterating over it leaves open what the iterator still returns.
    std::vector<std::filesystem::path> tracks;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.Root() / "data"))
        if (entry.is_regular_file())
            tracks.push_back(entry.path());
    for (const auto& track : tracks)
        std::filesystem::remove(track);
    // The second play is timed from here, so the checks hold wherever the clock stands.
    const uint64_t start = fresh.VirtualClock().NowMs();
    ASSERT_TRUE(music.PlayMusicTrack(3, error)) << error;
    EXPECT_EQ(music.MusicTrackSeconds(3), 1u);
    fresh.VirtualClock().AdvanceTo(start + 1499);
    EXPECT_TRUE(music.IsMusicPlaying());
    fresh.VirtualClock().AdvanceTo(start + 1500);
    EXPECT_FALSE(music.IsMusicPlaying());
    EXPECT_EQ(music.CallsOf("music-play").size(), 2u);
}

TEST_F(HeadlessAudioTest, AFileThatIsNoMusicIsReportedNotPlayed)
{
    std::filesystem::create_directories(folders.Root() / "data" / "Music");
    std::string text = "not music";
    std::string error;
    { std::ofstream(folders.Root() / "data" / "Music" / "TRACK07.OGG") << text; }
    HeadlessBackend fresh{folders.Folders()};
    // The number comes from the file's name alone, so a file that cannot be decoded still counts;
    // only its length and its playing show that it is no music.
    EXPECT_EQ(fresh.VirtualAudio().MusicTrackCount(), 7);
    EXPECT_EQ(fresh.VirtualAudio().MusicTrackSeconds(7), 0u);
    EXPECT_FALSE(fresh.VirtualAudio().PlayMusicTrack(7, error));
    EXPECT_NE(error.find("TRACK07.OGG"), std::string::npos);
}

} // namespace
