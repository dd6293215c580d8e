// soundcheck [SOUND [TRACK]]: a manual check of the audio. Starts the
// hardware stages on the back end named by TVO_BACKEND, plays sound SOUND
// of "sfx.dat" (default 122) and then music track TRACK (default 2), each
// to its end, and says what it heard. Exit code 0 when both played.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CommandLine/CommandLine.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Timer.h"
#include "Platform/Backend.h"

namespace {

const CommandLine::Spec kCommandLine{
    "soundcheck",
    "usage: soundcheck [SOUND [TRACK]]\n"
    "Plays sound SOUND of \"sfx.dat\" (default 122) and then music track TRACK\n"
    "(default 2), each to its end, on the back end TVO_BACKEND names, and says\n"
    "what it heard; exit status 0 when both played.\n",
    {},
    0,
    2};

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
    CommandLine::Args args;
    if (const int status = CommandLine::Parse(kCommandLine, argc, argv, args); status >= 0)
        return status;
    const int32_t sound = args.words.size() > 0 ? std::atoi(args.words[0].c_str()) : 122;
    const int32_t track = args.words.size() > 1 ? std::atoi(args.words[1].c_str()) : 2;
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
