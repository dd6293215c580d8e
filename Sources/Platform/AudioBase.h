// What both back ends' audio services share: the table of sound buffers
// with their lock, copy and unlock, the clamping of volume, pan and rate,
// the two line levels, and the music tracks of the data folder. A back end
// only starts, stops and changes what it plays (the SDL one through the mixer, the headless one
// on its virtual clock).
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Platform/Audio.h"
#include "Platform/Files.h"
#include "Platform/Mixer.h"
#include "Platform/MusicFile.h"

namespace Platform {

// The music file of a track: "music/trackNN" with .ogg, .flac or .wav.
std::optional<std::filesystem::path> FindMusicTrack(Files& files, int track);

class AudioBase : public Audio {
public:
    explicit AudioBase(Files& files) : files_(files) {}

    SoundResult CreateSound(const SoundFormat& format, uint32_t bytes, SoundId& id) override;
    void DestroySound(SoundId id) override;
    std::span<uint8_t> LockSound(SoundId id) override;
    void UnlockSound(SoundId id) override;
    bool PlaySound(SoundId id, bool loop) override;
    void StopSound(SoundId id) override;
    bool IsSoundPlaying(SoundId id) override;
    void SetSoundVolume(SoundId id, int32_t volume) override;
    void SetSoundPan(SoundId id, int32_t pan) override;
    void SetSoundFrequency(SoundId id, uint32_t samplesPerSecond) override;

    int MusicTrackCount() override;
    uint32_t MusicTrackSeconds(int track) override;
    bool PlayMusicTrack(int track, std::string& error) override;
    void StopMusic() override;
    bool IsMusicPlaying() override;
    uint32_t MusicVolume() override { return musicVolume_; }
    void SetMusicVolume(uint32_t leftRight) override;
    bool LineLevel(AudioLine line, float& level) override;
    void SetLineLevel(AudioLine line, float level) override;

    // The largest sound buffer and music file accepted.
    static constexpr uint32_t kMaxSoundBytes = 64u << 20;
    static constexpr uint64_t kMaxMusicFileBytes = 512u << 20;

protected:
    struct Sound {
        std::shared_ptr<SoundSamples> samples;
        int32_t volume = 0;
        int32_t pan = 0;
        uint32_t rate = 0;
        bool active = false;  // played and not stopped since
        bool loop = false;
        uint32_t generation = 0;
        EndMark ended = std::make_shared<std::atomic<uint32_t>>(0);
    };

    // Back-end hooks, all on the main thread.
    virtual void Started(SoundId id, const Sound& sound) = 0;
    virtual void Stopped(SoundId id) = 0;
    virtual void Changed(SoundId id, const Sound& sound) = 0;
    // Whether the sound's current play has ended; by default the mark the
    // mixer sets.
    virtual bool Ended(SoundId, const Sound& sound) { return sound.ended->load() == sound.generation; }
    // A music track's play: its length in frames at rate frames a second and,
    // for a back end that plays its samples, its decoder (null otherwise).
    struct MusicLength {
        uint64_t frames = 0;
        uint32_t rate = 1;
    };
    virtual void MusicStarted(std::unique_ptr<MusicDecoder> decoder, MusicLength length, const EndMark& ended,
                              uint32_t generation) = 0;
    // A back end that only times the music needs no decoder once a track's
    // length is known: the track is not decoded again.
    virtual bool PlaysMusicSamples() const { return true; }
    virtual void MusicStopped() = 0;
    virtual void MusicVolumeChanged(uint32_t leftRight) = 0;
    virtual void LineLevelsChanged(float wave, float cd) = 0;
    virtual bool MusicEnded() { return musicEnded_->load() == musicGeneration_; }
    // Every call that creates, plays, stops or changes a sound or the music.
    virtual void Record(const char* /*what*/, uint32_t /*id*/, int64_t /*value*/) {}

    Sound* Find(SoundId id);

private:
    // Sets a value of a sound with set, records it and hands it to a play.
    void Update(SoundId id, const char* what, int64_t (*set)(Sound&, int64_t), int64_t value);

    Files& files_;
    std::map<SoundId, Sound> sounds_;
    SoundId nextId_ = 1;
    std::map<int, MusicLength> trackLengths_;
    bool musicActive_ = false;
    uint32_t musicGeneration_ = 0;
    EndMark musicEnded_ = std::make_shared<std::atomic<uint32_t>>(0);
    uint32_t musicVolume_ = kMusicVolumeFull;
    float lineLevels_[2] = {1.0f, 1.0f};  // wave, CD
};

} // namespace Platform
