// Our mixer: sound buffers and one music stream summed into 16-bit stereo.
//
// The main thread hands the mixer commands (start, stop, new gains, new rate,
// music); the audio callback takes them in one brief lock at the start of
// each block and then mixes without locking. The main thread never waits on
// the callback beyond that lock, and the callback never waits on the game.
// The end of a sound is reported back through an atomic generation number.
//
// The callback allocates and frees nothing: the main thread owns every
// sample buffer, music decoder and music state, and the callback only uses
// them through plain pointers. The main thread lets go of a play once its
// end mark shows that the callback is done with it (at the next command, or
// when the mixer goes); the voice table is reserved once.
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
    // The wave line's gain over every sound, the CD line's over the music.
    void SetLineGains(float wave, float cd);

    // Audio thread: frames stereo frames of 16-bit samples.
    void Mix(int16_t* out, size_t frames);

    // Main thread: lets go of the plays the callback has finished with.
    void Collect();

    // The most voices playing at once; a start beyond them ends at once.
    static constexpr size_t kMaxVoices = 256;

private:
    enum class Verb { Start, Stop, Gains, Rate, StartMusic, StopMusic, MusicGains, LineGains };
    struct Music;
    struct Held;
    // Plain values only: taking and dropping commands frees nothing.
    struct Command {
        Verb verb = Verb::Stop;
        SoundId id = 0;
        Held* play = nullptr;  // Start and StartMusic
        uint32_t rate = 0;
        bool loop = false;
        Gains gains;
    };
    struct Voice;
    // A play handed to the callback, kept alive by the main thread until the
    // callback sets done (after its last look at the play).
    struct Held {
        std::shared_ptr<const SoundSamples> samples;
        std::unique_ptr<Music> music;
        EndMark ended;
        uint32_t generation = 0;
        std::atomic<bool> done{false};
    };
    // Audio thread: the play's end is reported and the play handed back.
    static void Finish(Held* play);

    void Post(const Command& c);
    void Apply(const Command& c);
    void MixBlock(int16_t* out, size_t frames);
    void MixVoice(Voice& v, float* acc, size_t frames);
    void MixMusic(float* acc, size_t frames);

    std::mutex lock_;
    std::vector<Command> pending_;  // guarded by lock_
    // Main thread only.
    std::vector<std::unique_ptr<Held>> held_;
    // Owned by the audio thread.
    std::vector<Command> taken_;
    std::vector<Voice> voices_;
    Music* music_ = nullptr;
    Held* musicPlay_ = nullptr;
    Gains musicGains_;
    Gains lineGains_;  // left the wave line, right the CD line
    std::vector<float> accumulator_;
};

} // namespace Platform
