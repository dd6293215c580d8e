// soundcheck [SOUND [TRACK]]: a manual check of the audio. Starts the
// hardware stages on the back end named by TVO_BACKEND, plays sound SOUND
// of "sfx.dat" (default 122) and then music track TRACK (default 2), each
// to its end, and says what it heard. Exit code 0 when both played.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameSupport/CdAudio.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Timer.h"
#include "Platform/Backend.h"

namespace {

// Waits while playing() holds, at most limit ticks; the ticks waited.
template <typename Playing>
uint32_t WaitWhile(Playing playing, uint32_t limit)
{
    const uint32_t start = gTickCount.load();
    while (playing() && gTickCount.load() - start < limit)
        WaitTicks(1);
    return gTickCount.load() - start;
}

int Check(int32_t sound, int32_t track)
{
    HARDWAREOBJ hardware;
    if (!hardware.IsReady()) {
        std::fprintf(stderr, "soundcheck: the hardware start-up failed\n");
        return 1;
    }
    Platform::Audio& audio = gPlatform->GetAudio();
    std::printf("audio device: %s\n", audio.HasDevice() ? "open" : "none, the game runs silent");
    int failures = 0;

    // PlaySfx takes the first free channel: channel 0 here.
    if (PlaySfx(sound) != 1 || gSound->IsPlaying(0) == 0) {
        std::printf("sound %d: did not start\n", sound);
        ++failures;
    } else {
        const uint32_t ticks = WaitWhile([] { return gSound->IsPlaying(0) != 0; }, 10 * 30);
        std::printf("sound %d: played for about %u ms%s\n", sound, ticks * kTickMs,
                    gSound->IsPlaying(0) ? ", still playing" : "");
        failures += gSound->IsPlaying(0);
    }

    const uint32_t seconds = gCdAudio != nullptr ? gCdAudio->GetTrackLength(static_cast<uint8_t>(track)) : 0;
    PlayMusic(track, 0);
    if (!audio.IsMusicPlaying()) {
        std::printf("music track %d: did not start\n", track);
        ++failures;
    } else {
        const uint32_t ticks = WaitWhile([&] { return audio.IsMusicPlaying(); }, (seconds + 2) * 31);
        std::printf("music track %d (%u s): played for about %u ms%s\n", track, seconds, ticks * kTickMs,
                    audio.IsMusicPlaying() ? ", still playing" : "");
        failures += audio.IsMusicPlaying() ? 1 : 0;
    }
    StopMusic();
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t sound = argc > 1 ? std::atoi(argv[1]) : 122;
    const int32_t track = argc > 2 ? std::atoi(argv[2]) : 2;
    std::string error;
    std::unique_ptr<Platform::Backend> platform =
        Platform::CreateBackendFromEnvironment(Platform::ExecutablePath(argv[0]), error);
    if (!platform) {
        std::fprintf(stderr, "soundcheck: %s\n", error.c_str());
        return 1;
    }
    gPlatform = platform.get();
    const int result = Check(sound, track);
    gPlatform = nullptr;
    return result;
}
