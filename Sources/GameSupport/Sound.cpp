/*
 * Plays sounds held in memory on numbered channels, each owning at most one platform buffer.
 * PlayImage parses the image, creates a buffer, copies the samples in and starts it. Nothing
 * reports the end of a sound: a finished buffer is freed when IsPlaying next asks about its
 * channel, which PlayImage and AllocChannel both do. Pan and volume belong to the channel and
 * outlast its buffers. WaitVoiceEnd polls the voice channel the same way while it keeps frames
 * coming.
 */
#include "GameSupport/Sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Timer.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Screen.h"

SOUNDOBJ* gSound = nullptr;
int32_t gVoiceChannel = -1;
void (*gAnimateBoardHook)() = nullptr;

namespace {

// The result codes a buffer creation reports in its message box.
constexpr uint32_t kErrorBadFormat = 0x88780064;
constexpr uint32_t kErrorInvalidParam = 0x80070057;
constexpr int32_t kVoiceWaitPeriods = 300;

Platform::Audio* PlatformAudio()
{
    return gPlatform != nullptr ? &gPlatform->GetAudio() : nullptr;
}

// Turns 0..100 into an attenuation: 100 gives 0, 50 gives -5000 and 0 gives -10000.
int32_t AppliedVolume(int32_t volume)
{
    return (volume - 100) * 100;
}

} // namespace

SOUNDOBJ::SOUNDOBJ() = default;

SOUNDOBJ::~SOUNDOBJ()
{
    DeleteBank();
    bank = nullptr;
    for (SOUNDCHANNEL& c : channels)
        ReleaseBuffer(c);
}

void SOUNDOBJ::ReleaseBuffer(SOUNDCHANNEL& c)
{
    if (c.buffer == 0)
        return;
    // With the platform already gone there is nothing to destroy the buffer with, so the id is
    // only forgotten.
    if (Platform::Audio* audio = PlatformAudio())
        audio->DestroySound(c.buffer);
    c.buffer = 0;
}

int SOUNDOBJ::Init(int32_t, int32_t, int32_t, int32_t, uint32_t)
{
    // No audio device is the machine without a sound driver: sound is off
    // and every later play does nothing.
    Platform::Audio* audio = PlatformAudio();
    available = audio != nullptr && audio->HasDevice() ? 1 : 0;
    waveFormat = kDefaultWaveFormat;
    return 0;
}

// The last argument is ignored and the sound plays once. An image that is not RIFF is refused
// here, not taken as raw samples.
int SOUNDOBJ::PlayWave(int32_t channel, std::span<const uint8_t> image, int32_t)
{
    return PlayImage(channel, image, false, false);
}

int SOUNDOBJ::PlayImage(int32_t channel, std::span<const uint8_t> image, bool rawAllowed, bool loop)
{
    Platform::Audio* audio = PlatformAudio();
    // A busy channel refuses the new sound; the old one is not cut off. IsPlaying also frees a
    // finished buffer, so the channel owns none when the new id is stored below.
    if (!available || audio == nullptr || !IsChannel(channel) || IsPlaying(channel) || image.empty())
        return 0;
    std::span<const uint8_t> samples;
    WaveImageView wave;
    switch (ParseWaveImage(image, wave)) {
    case WaveImageKind::Wave:
        waveFormat = wave.format;
        samples = wave.samples;
        break;
    case WaveImageKind::NotRiff:
        if (!rawAllowed)
            return 0;
        // Raw data has no header: the whole image is samples, played in the format waveFormat
        // already holds.
        samples = image;
        break;
    case WaveImageKind::Damaged:
        return 0;
    }

    Platform::SoundId id = 0;
    // Preset so that a format other than PCM takes the error path below without a buffer being
    // asked for.
    Platform::SoundResult made = Platform::SoundResult::BadFormat;
    if (waveFormat.formatTag == kWaveFormatPcm)
        made = audio->CreateSound(Platform::SoundFormat{waveFormat.channels, waveFormat.samplesPerSecond,
                                                        waveFormat.bitsPerSample},
                                  static_cast<uint32_t>(samples.size()), id);
    if (made != Platform::SoundResult::Ok) {
        char text[64];
        std::snprintf(text, sizeof text, "Create DirectSoundBuffer Error = %x",
                      made == Platform::SoundResult::BadFormat ? kErrorBadFormat : kErrorInvalidParam);
        gPlatform->GetDialogs().MessageBox("Error", text);
        return 0;
    }

    SOUNDCHANNEL& c = channels[channel];
    c.buffer = id;
    audio->SetSoundPan(id, c.pan);
    audio->SetSoundVolume(id, AppliedVolume(c.volume));
    std::span<uint8_t> bytes = audio->LockSound(id);
    // The smaller of the two sizes bounds the copy, so it neither overruns the buffer nor reads
    // past the image.
    std::memcpy(bytes.data(), samples.data(), std::min(bytes.size(), samples.size()));
    audio->UnlockSound(id);
    // If the start fails, the channel still owns the buffer, and a later IsPlaying that finds it
    // silent frees it.
    return audio->PlaySound(id, loop) ? 1 : 0;
}

int SOUNDOBJ::SetPan(int32_t channel, int32_t pan)
{
    if (!IsChannel(channel))
        return 0;
    SOUNDCHANNEL& c = channels[channel];
    c.pan = std::clamp(pan, Platform::kSoundPanLeft, Platform::kSoundPanRight);
    if (c.buffer != 0)
        PlatformAudio()->SetSoundPan(c.buffer, c.pan);
    return 1;
}

int SOUNDOBJ::SetVolume(int32_t channel, int32_t volume)
{
    if (!IsChannel(channel))
        return 0;
    SOUNDCHANNEL& c = channels[channel];
    // Kept even when no buffer exists; PlayImage applies it to the channel's next sound.
    c.volume = volume;
    if (c.buffer != 0)
        PlatformAudio()->SetSoundVolume(c.buffer, AppliedVolume(volume));
    return 1;
}

int32_t SOUNDOBJ::AllocChannel()
{
    for (int32_t i = 0; i < kSoundChannels; ++i) {
        SOUNDCHANNEL& c = channels[i];
        if ((c.flags & SOUNDCHANNEL_RESERVED) != 0 || IsPlaying(i))
            continue;
        c.flags |= SOUNDCHANNEL_RESERVED;
        // Pan and volume go back to their defaults so that the previous user's settings do not
        // carry over.
        c.pan = 0;
        c.volume = 100;
        ReleaseBuffer(c);
        return i;
    }
    return -1;
}

int SOUNDOBJ::ReleaseChannel(int32_t channel)
{
    if (!IsChannel(channel))
        return 0;
    // Only the reservation ends. A sound in progress plays on, and AllocChannel passes over the
    // channel until it has finished.
    channels[channel].flags &= ~SOUNDCHANNEL_RESERVED;
    return 1;
}

int SOUNDOBJ::Stop(int32_t channel)
{
    if (!IsChannel(channel))
        return 0;
    // The buffer stays with the channel after the stop; IsPlaying frees it later.
    if (channels[channel].buffer != 0)
        PlatformAudio()->StopSound(channels[channel].buffer);
    return 1;
}

int SOUNDOBJ::IsPlaying(int32_t channel)
{
    if (!IsChannel(channel))
        return 0;
    SOUNDCHANNEL& c = channels[channel];
    if (c.buffer == 0)
        return 0;
    if (PlatformAudio()->IsSoundPlaying(c.buffer))
        return 1;
    ReleaseBuffer(c);
    return 0;
}

int WaitVoiceEnd()
{
    if (gSound == nullptr)
        return 0;
    // Deadlines advance in fixed steps from the starting count, so time spent drawing is not added
    // to each period: from 100 with gFrameTicks 4 they are 104, 108, 112.
    uint32_t next = gTickCount.load() + gFrameTicks;
    int32_t periods = 0;
    // With no voice channel reserved (-1) IsPlaying answers 0 and the loop is skipped. The period
    // limit ends the wait even if the sound does not stop.
    while (gSound->IsPlaying(gVoiceChannel) && periods < kVoiceWaitPeriods) {
        // Without the game timer the count never moves: every pass is a
        // period.
        WaitUntilTick(next);
        next += gFrameTicks;
        ++periods;
        if (gAnimateBoardHook != nullptr)
            gAnimateBoardHook();
        PresentScreen();
        gRedrawAll = 0;
    }
    return gSound->IsPlaying(gVoiceChannel);
}
