/*
 * Plays numbered tracks through the platform's audio and repeats them by counting seconds on a
 * periodic timer. The free functions act on one shared player, which OpenMusic creates and
 * CloseMusic destroys; its open flag stays 0 when there are no tracks.
 */
#include "GameSupport/CdAudio.h"

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Timer.h"

CDAUDIOOBJ* gCdAudio = nullptr;

namespace {

constexpr uint32_t kRepeatFlag = 2;

Platform::Audio& Audio()
{
    return gPlatform->GetAudio();
}

} // namespace

CDAUDIOOBJ::CDAUDIOOBJ()
{
    if (gPlatform == nullptr || Audio().MusicTrackCount() == 0)
        return;
    // The timer runs on the clock, on the main thread: it never races the
    // calls that start and stop tracks.
    timer = gPlatform->GetClock().SetPeriodicTimer(kMusicTimerMs, CdTimerProc, this);
    open = 1;
    repeat = 0;
    secondsLeft = 0;
}

CDAUDIOOBJ::~CDAUDIOOBJ()
{
    if (open)
        Stop();
    // The timer holds a pointer to this object, so it must end before the object does.
    if (timer != 0)
        gPlatform->GetClock().KillTimer(timer);
    timer = 0;
    open = 0;
}

uint32_t CDAUDIOOBJ::PlayTrack(uint8_t number, int32_t repeatFlag)
{
    if (!enabled)
        return kMusicDisabled;
    if (!open)
        return kMusicNotOpen;
    std::string error;
    if (!Audio().PlayMusicTrack(number, error))
        return kMusicPlayFailed;
    track = number;
    if (repeatFlag != 0) {
        // An unknown length leaves repeat unset; a count of 0 would restart the track at the next
        // tick.
        if (uint32_t seconds = GetTrackLength(number); seconds != 0) {
            secondsLeft = seconds;
            repeat = 1;
        }
    }
    return 0;
}

uint32_t CDAUDIOOBJ::Stop()
{
    repeat = 0;
    if (!open)
        return kMusicNotOpen;
    Audio().StopMusic();
    return 0;
}

void CDAUDIOOBJ::OnTimer()
{
    if (!repeat)
        return;
    // A 3-second track counts down over three ticks and restarts on the fourth, where PlayTrack
    // reloads the count.
    if (secondsLeft == 0)
        PlayTrack(track, 1);
    else
        --secondsLeft;
}

uint32_t CDAUDIOOBJ::GetTrackLength(uint8_t number)
{
    return open ? Audio().MusicTrackSeconds(number) : 0;
}

uint32_t CDAUDIOOBJ::GetTrackCount()
{
    return open ? static_cast<uint32_t>(Audio().MusicTrackCount()) : 0;
}

uint32_t CDAUDIOOBJ::FadeOut(uint32_t ticksPerStep)
{
    // The volume pair needs a device to act on, as the CD's line did.
    if (gPlatform == nullptr || !Audio().HasDevice())
        return kMusicNoVolume;
    const uint32_t saved = Audio().MusicVolume();
    // The left volume is the low half of the pair, the right one the high half.
    uint32_t left = saved & 0xFFFFu;
    uint32_t right = saved >> 16;
    // Division rounds down, so the fade may not reach silence: 50 drops by 2 per step and ends at
    // 10.
    const uint32_t leftStep = left / kMusicFadeSteps;
    const uint32_t rightStep = right / kMusicFadeSteps;
    for (int32_t i = 0; i < kMusicFadeSteps; ++i) {
        left -= leftStep;
        right -= rightStep;
        Audio().SetMusicVolume(left | right << 16);
        WaitTicks(ticksPerStep);
    }
    // Stops before the volume returns, or the track would be heard at full level again.
    Stop();
    Audio().SetMusicVolume(saved);
    return 0;
}

void CdTimerProc(void* user)
{
    static_cast<CDAUDIOOBJ*>(user)->OnTimer();
}

int OpenMusic(int32_t)
{
    // Deleting the old player first ends its music and timer before a new one starts.
    delete gCdAudio;
    gCdAudio = new CDAUDIOOBJ();
    return gCdAudio->open;
}

void CloseMusic()
{
    delete gCdAudio;
    gCdAudio = nullptr;
}

int PlayMusic(int32_t track, uint32_t flags)
{
    if (gCdAudio == nullptr)
        return 1;
    // Stop clears repeat, which PlayTrack never does; without it, a track meant to play once would
    // inherit the previous track's repetition.
    gCdAudio->Stop();
    gCdAudio->PlayTrack(static_cast<uint8_t>(track), static_cast<int32_t>(flags & kRepeatFlag));
    return 1;
}

void StopMusic()
{
    if (gCdAudio != nullptr)
        gCdAudio->Stop();
}

uint32_t FadeOutMusic(uint32_t ticksPerStep)
{
    return gCdAudio != nullptr ? gCdAudio->FadeOut(ticksPerStep) : 0;
}
