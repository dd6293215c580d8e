/*
 * Computes sounds as mono 16-bit samples, turns them into wave images and bundles these into
 * packs. Chirp and NoiseBurst do the basic synthesis; Tone is a chirp that keeps its pitch, and
 * Tune joins tones end to end. The Default functions derive pitch, length and kind from the
 * numbers they are given, so a number's place in a pack also decides how it sounds. No state is
 * kept between calls. Only the two Write functions at the end touch the disk, and they report
 * failure through their result and the error text.
 */
#include "DataBuilder/SoundBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <system_error>

#include "DataBuilder/MiniGameContent.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/WaveImage.h"
#include "Shell/DataPacks.h"

namespace DataBuilder {

namespace {

// Clamping comes before the cast, since a louder value would not fit 16 bits. Full scale is 32767
// both ways, so -32768 does not occur.
int16_t ToSample(double v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// A short fade at both ends, so no sound starts or stops with a click.
double Envelope(size_t i, size_t count, uint32_t rate)
{
    // The fade lasts 5 ms, which is 40 samples at 8,000 Hz. The lower bound of one sample keeps
    // very low rates from dividing by less than 1.
    const double edge = std::max(1.0, rate * 0.005);
    const double fromStart = static_cast<double>(i) / edge;
    const double fromEnd = static_cast<double>(count - i) / edge;
    return std::min({1.0, fromStart, fromEnd});
}

// At least one frame comes back, even for zero or negative seconds. A quarter second at 22,050 Hz
// is 5512.5 and rounds up to 5513.
size_t FramesOf(double seconds, uint32_t rate)
{
    return static_cast<size_t>(std::max(1.0, std::round(seconds * rate)));
}

} // namespace

std::vector<int16_t> Tone(double seconds, uint32_t rate, double hz, double amplitude)
{
    return Chirp(seconds, rate, hz, hz, amplitude);
}

std::vector<int16_t> Chirp(double seconds, uint32_t rate, double fromHz, double toHz, double amplitude)
{
    const size_t count = FramesOf(seconds, rate);
    std::vector<int16_t> out(count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double hz = fromHz + (toHz - fromHz) * static_cast<double>(i) / static_cast<double>(count);
        // The phase is summed step by step instead of computed from i * hz, so the wave stays
        // continuous while the pitch glides.
        phase += 2.0 * std::numbers::pi * hz / rate;
        out[i] = ToSample(amplitude * Envelope(i, count, rate) * std::sin(phase));
    }
    return out;
}

std::vector<int16_t> NoiseBurst(double seconds, uint32_t rate, uint32_t seed, double amplitude)
{
    const size_t count = FramesOf(seconds, rate);
    std::vector<int16_t> out(count);
    uint32_t state = seed * 2654435761u + 1u;
    for (size_t i = 0; i < count; ++i) {
        // The unsigned arithmetic wraps at 32 bits by design, and the same seed gives the same
        // noise. The low 8 bits, the least random ones of such a generator, are dropped; the other
        // 24 are scaled to the range from -1 up to, but not including, 1.
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        const double decay = 1.0 - static_cast<double>(i) / static_cast<double>(count);
        out[i] = ToSample(amplitude * Envelope(i, count, rate) * decay * white);
    }
    return out;
}

std::vector<int16_t> Tune(std::span<const double> notes, double noteSeconds, uint32_t rate, double amplitude)
{
    std::vector<int16_t> out;
    for (double hz : notes) {
        // A rest is a tone of amplitude 0, so it takes exactly as many samples as a note and the
        // beat holds.
        std::vector<int16_t> note = hz > 0 ? Tone(noteSeconds, rate, hz, amplitude) : Tone(noteSeconds, rate, 0, 0);
        out.insert(out.end(), note.begin(), note.end());
    }
    return out;
}

std::vector<uint8_t> Pcm16Bytes(std::span<const int16_t> samples)
{
    std::vector<uint8_t> out(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The cast keeps the bit pattern of negative samples: -2 becomes FFFE and is stored as FE,
        // FF.
        const auto v = static_cast<uint16_t>(samples[i]);
        out[2 * i] = static_cast<uint8_t>(v);
        out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return out;
}

// Keeps the high byte and moves the middle to 128, as 8-bit wave data expects: -32768 gives 0, 0
// gives 128 and 32767 gives 255.
std::vector<uint8_t> Pcm8Bytes(std::span<const int16_t> samples)
{
    std::vector<uint8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<uint8_t>((samples[i] >> 8) + 128);
    return out;
}

std::vector<uint8_t> MonoWaveImage(std::span<const int16_t> samples, uint32_t rate)
{
    return BuildWaveImage(PcmWaveFormat(1, rate, 16), Pcm16Bytes(samples));
}

std::vector<uint8_t> DefaultSound(int32_t n)
{
    // A sound the mini-games define for this number takes precedence over the generated one.
    if (std::optional<std::vector<uint8_t>> own = MiniGameSound(n))
        return *own;
    constexpr uint32_t kRate = 22050;
    // Pitches walk a semitone a sound through four octaves.
    const double hz = 220.0 * std::pow(2.0, static_cast<double>(n % 48) / 12.0);
    // Each sound of its own length, longer than any voice clip, so that a
    // record of the buffers played names it.
    const double seconds = 0.14 + 0.001 * static_cast<double>(n);
    // Sound 4 is a chirp, as 4 % 3 is 1. It starts at about 277 Hz, lasts 0.144 seconds and, 4
    // being even, falls an octave; sound 7 is odd and rises one.
    switch (n % 3) {
    case 0:
        return MonoWaveImage(Tone(seconds, kRate, hz), kRate);
    case 1:
        return MonoWaveImage(Chirp(seconds, kRate, hz, hz * (n % 2 == 0 ? 0.5 : 2.0)), kRate);
    default:
        return MonoWaveImage(NoiseBurst(seconds, kRate, static_cast<uint32_t>(n)), kRate);
    }
}

std::vector<uint8_t> DefaultVoiceClip(int32_t character, int32_t set, int32_t clip)
{
    constexpr uint32_t kRate = 8000;
    // Five characters share one octave in equal steps, and set 1 lies lower, at three quarters of
    // the pitch.
    const double voice = 330.0 * std::pow(2.0, static_cast<double>(character) / 5.0) * (set == 0 ? 1.0 : 0.75);
    const double first = voice * std::pow(2.0, static_cast<double>(clip % 5) / 12.0);
    // Clip 12 starts two semitones above the voice (12 % 5) and turns one below it (12 / 5 % 7 -
    // 3). The pairs repeat every 35 clips, so the melody alone does not tell clips apart.
    const double second = voice * std::pow(2.0, static_cast<double>((clip / 5) % 7 - 3) / 12.0);
    std::vector<int16_t> samples = Chirp(0.03, kRate, first, second);
    std::vector<int16_t> tail = Chirp(0.03, kRate, second, first);
    samples.insert(samples.end(), tail.begin(), tail.end());
    // A little silence makes every clip of every pack a length of its own:
    // five samples a clip number, one a voice character, set 1 after set 0.
    const size_t extra = static_cast<size_t>(5 * clip + character + (set == 1 ? 5 * kDefaultVoiceClips[0] : 0));
    // Set 0 ends at 4,199 extra samples (clip 839, character 4) and set 1 starts at 4,200, so no
    // lengths meet. This holds only while character stays below 5.
    samples.insert(samples.end(), extra, 0);
    return BuildWaveImage(PcmWaveFormat(1, kRate, 8), Pcm8Bytes(samples));
}

std::vector<int16_t> DefaultTrackSamples(int32_t n, uint32_t rate)
{
    // A four-note figure on a root of its own, played twice.
    const double root = 196.0 * std::pow(2.0, static_cast<double>(n % 12) / 12.0);
    // The closing 0.0 becomes a rest, which parts the two passes. Sixteen notes of 0.25 seconds
    // make 4 seconds.
    const double ratios[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25, 1.0, 0.0};
    std::vector<double> notes;
    for (int repeat = 0; repeat < 2; ++repeat)
        for (double r : ratios)
            notes.push_back(root * r);
    return Tune(notes, 0.25, rate);
}

std::vector<uint8_t> DefaultSoundBank()
{
    std::vector<std::vector<uint8_t>> sounds;
    // Member 0 is silence: a menu whose choose sound is 0 plays none.
    sounds.push_back(MonoWaveImage(std::vector<int16_t>(220, 0), 22050));
    // Members are appended in order, so the position in the bank is the sound's number.
    for (int32_t n = 1; n < kDefaultSoundCount; ++n)
        sounds.push_back(DefaultSound(n));
    return BuildPack(sounds);
}

std::vector<uint8_t> DefaultVoiceContainer()
{
    std::vector<std::vector<uint8_t>> containers;
    // Packs are built from the inside out, and a clip is found by character, then set, then clip
    // number.
    for (int32_t character = 0; character < kVoiceContainerCount; ++character) {
        std::vector<std::vector<uint8_t>> sets;
        for (int32_t set = 0; set < 2; ++set) {
            std::vector<std::vector<uint8_t>> clips;
            for (int32_t clip = 0; clip < kDefaultVoiceClips[set]; ++clip)
                clips.push_back(DefaultVoiceClip(character, set, clip));
            sets.push_back(BuildPack(clips));
        }
        containers.push_back(BuildPack(sets));
    }
    return BuildPack(containers);
}

bool WriteDefaultSounds(const std::filesystem::path& folder, std::string& error)
{
    // If the first file fails, the second is not tried.
    return WriteBytes(folder / "sfx.dat", DefaultSoundBank(), error) &&
           WriteBytes(folder / "voice.dat", DefaultVoiceContainer(), error);
}

bool WriteMusicTrack(const std::filesystem::path& folder, int32_t track, std::span<const int16_t> samples,
                     uint32_t rate, Platform::MusicFileKind kind, std::string& error)
{
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder / "music", ec);
    if (ec) {
        error = "cannot make " + (folder / "music").string() + ": " + ec.message();
        return false;
    }
    const char* extension = kind == Platform::MusicFileKind::Wav    ? "wav"
                            : kind == Platform::MusicFileKind::Flac ? "flac"
                                                                    : "ogg";
    char name[32];
    // Track 7 as Wav becomes "track07.wav"; numbers above 99 simply grow longer.
    std::snprintf(name, sizeof name, "track%02d.%s", track, extension);
    return Platform::WriteMusicFile(folder / "music" / name, samples, 1, rate, kind, error);
}

} // namespace DataBuilder
