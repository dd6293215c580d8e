// Our mixer: sound buffers and one music stream summed into 16-bit stereo.
//
// The main thread hands the mixer commands (start, stop, new gains, new rate,
// music); the audio callback takes them in one brief lock at the start of
// each block and then mixes without locking. The main thread never waits on
// the callback beyond that lock, and the callback never waits on the game.
// The end of a sound is reported back through an atomic generation number.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Audio.h"
#include "Platform/MusicFile.h"

namespace Platform {

struct Gains {
    float left = 1.0f;
    float right = 1.0f;
};

// Hundredths of a decibel to a linear gain; -10,000 and below are silence.
float GainOfVolume(int32_t volume);
// Pan attenuates one side only: negative values the right, positive the left.
Gains GainsOfPan(int32_t pan);
Gains GainsOfSound(int32_t volume, int32_t pan);
// The music volume pair (left low, right high; 0..0xFFFF each) as gains.
Gains GainsOfMusicVolume(uint32_t leftRight);

bool IsPlayableFormat(const SoundFormat& format);
uint32_t BytesPerFrame(const SoundFormat& format);

// Samples handed to the mixer; never changed once handed over.
struct SoundSamples {
    SoundFormat format;
    std::vector<uint8_t> bytes;
};

// Set by the mixer to the generation of a voice when it ends.
using EndMark = std::shared_ptr<std::atomic<uint32_t>>;

class Mixer {
public:
    static constexpr uint32_t kOutputRate = 22050;

    Mixer();
    ~Mixer();

    // Main thread.
    void Start(SoundId id, std::shared_ptr<const SoundSamples> samples, uint32_t rate, bool loop, Gains gains,
               EndMark ended, uint32_t generation);
    void Stop(SoundId id);
    void SetGains(SoundId id, Gains gains);
    void SetRate(SoundId id, uint32_t rate);
    void StartMusic(std::unique_ptr<MusicDecoder> decoder, EndMark ended, uint32_t generation);
    void StopMusic();
    void SetMusicGains(Gains gains);

    // Audio thread: frames stereo frames of 16-bit samples.
    void Mix(int16_t* out, size_t frames);

private:
    enum class Verb { Start, Stop, Gains, Rate, StartMusic, StopMusic, MusicGains };
    struct Command {
        explicit Command(Verb v) : verb(v) {}
        Verb verb;
        SoundId id = 0;
        std::shared_ptr<const SoundSamples> samples;
        std::unique_ptr<MusicDecoder> decoder;
        uint32_t rate = 0;
        bool loop = false;
        Gains gains;
        EndMark ended;
        uint32_t generation = 0;
    };
    struct Voice;
    struct Music;

    void Post(Command c);
    void Apply(Command& c);
    void MixVoice(Voice& v, float* acc, size_t frames);
    void MixMusic(float* acc, size_t frames);

    std::mutex lock_;
    std::vector<Command> pending_;  // guarded by lock_
    // Owned by the audio thread.
    std::vector<Command> taken_;
    std::vector<Voice> voices_;
    std::unique_ptr<Music> music_;
    Gains musicGains_;
    std::vector<float> accumulator_;
};

} // namespace Platform
