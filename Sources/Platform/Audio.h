// Sound buffers and music, mixed by our own mixer into one 22,050 Hz 16-bit
// stereo stream.
//
// A sound buffer holds PCM samples of one format (8-bit unsigned or 16-bit
// signed, mono or stereo, any rate); it is filled by lock, copy, unlock and
// then played from its start, once or looping. Volume is in hundredths of a
// decibel (0 full, -10,000 silent); pan runs from -10,000 (the right side
// silent) to 10,000 (the left side silent). Music is the numbered tracks of
// the data folder's music folder ("music/track02.ogg"; .flac and .wav are
// found too), played one at a time to their end.
//
// Two lines of the mixer have a level a player sets: wave (every sound
// and voice) and CD (the music, on top of its volume, which the fades set).
// Both are full when the program starts and keep their level for the run.
//
// Without an audio device every call still succeeds and nothing is heard.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

struct SoundFormat {
    uint16_t channels = 1;           // 1 or 2, interleaved
    uint32_t samplesPerSecond = 22050;
    uint16_t bitsPerSample = 16;     // 8 (unsigned) or 16 (signed)
};

// 0 names no sound.
using SoundId = uint32_t;

enum class SoundResult { Ok, BadFormat, BadSize };

constexpr int32_t kSoundVolumeSilent = -10000;
constexpr int32_t kSoundPanLeft = -10000;
constexpr int32_t kSoundPanRight = 10000;
// Music volume: left in the low 16 bits, right in the high 16 bits.
constexpr uint32_t kMusicVolumeFull = 0xFFFFFFFFu;

enum class AudioLine { Wave, Cd };

class Audio {
public:
    virtual ~Audio() = default;

    // False when no audio device could be opened.
    virtual bool HasDevice() const = 0;

    // A buffer of exactly bytes bytes of silence.
    virtual SoundResult CreateSound(const SoundFormat& format, uint32_t bytes, SoundId& id) = 0;
    virtual void DestroySound(SoundId id) = 0;
    // The buffer's bytes for writing (empty for an unknown id); a play
    // started after UnlockSound hears what was written.
    virtual std::span<uint8_t> LockSound(SoundId id) = 0;
    virtual void UnlockSound(SoundId id) = 0;
    // Plays from the start, once or looping; false for an unknown id.
    virtual bool PlaySound(SoundId id, bool loop) = 0;
    virtual void StopSound(SoundId id) = 0;
    // True from the play until the last sample has been mixed; a looping
    // sound plays until it is stopped.
    virtual bool IsSoundPlaying(SoundId id) = 0;
    // Clamped to their ranges; they act on a playing sound at once.
    virtual void SetSoundVolume(SoundId id, int32_t volume) = 0;
    virtual void SetSoundPan(SoundId id, int32_t pan) = 0;
    virtual void SetSoundFrequency(SoundId id, uint32_t samplesPerSecond) = 0;

    // The highest track number found (1..99), 0 when there is no music.
    virtual int MusicTrackCount() = 0;
    // Length of a track in whole seconds, 0 when it is missing or unreadable.
    virtual uint32_t MusicTrackSeconds(int track) = 0;
    // Stops any track and plays this one to its end; false with a reason.
    virtual bool PlayMusicTrack(int track, std::string& error) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() = 0;
    virtual uint32_t MusicVolume() = 0;
    virtual void SetMusicVolume(uint32_t leftRight) = 0;

    // A line's level, 0 (silent) to 1 (full); false, with level 0, when
    // there is no audio device (then there is no line to set).
    virtual bool LineLevel(AudioLine line, float& level) = 0;
    // Clamped to 0..1; nothing without an audio device.
    virtual void SetLineLevel(AudioLine line, float level) = 0;
};

} // namespace Platform
