// Small self-made sounds and music: tones, chirps, noise bursts and short
// tunes, as sound-bank members (RIFF/WAVE images) and as music tracks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Platform/MusicFile.h"

namespace DataBuilder {

// Mono 16-bit samples.
std::vector<int16_t> Tone(double seconds, uint32_t rate, double hz, double amplitude = 0.4);
std::vector<int16_t> Chirp(double seconds, uint32_t rate, double fromHz, double toHz, double amplitude = 0.4);
std::vector<int16_t> NoiseBurst(double seconds, uint32_t rate, uint32_t seed, double amplitude = 0.3);
// A tune of notes (Hz, 0 = a rest), each lasting noteSeconds.
std::vector<int16_t> Tune(std::span<const double> notes, double noteSeconds, uint32_t rate, double amplitude = 0.3);

// Unsigned 8-bit samples of 16-bit ones.
std::vector<uint8_t> Pcm8Bytes(std::span<const int16_t> samples);
// Little-endian bytes of 16-bit samples.
std::vector<uint8_t> Pcm16Bytes(std::span<const int16_t> samples);
// A RIFF/WAVE image of mono 16-bit samples.
std::vector<uint8_t> MonoWaveImage(std::span<const int16_t> samples, uint32_t rate);

// Sound n of the default bank, distinguishable from its neighbours: a tone,
// a chirp or a noise burst of its own pitch and length.
std::vector<uint8_t> DefaultSound(int32_t n);
// The default bank's sounds: every number the screens play; member 0 is
// silence.
constexpr int32_t kDefaultSoundCount = 173;

// Voice clip of the default voice packs: a short two-note call in the
// voice character's own pitch (0-3 the heroines, 4 the narrator), 8-bit
// mono at 8,000 Hz; the clip number shapes its melody.
std::vector<uint8_t> DefaultVoiceClip(int32_t character, int32_t set, int32_t clip);
// Clips per voice pack: set 0 holds the ordinary lines (numbered like the
// lines of the character's own string pack), set 1 the narration.
constexpr int32_t kDefaultVoiceClips[2] = {840, 100};

// Music track n of the default data set: a few seconds' tune of its own.
std::vector<int16_t> DefaultTrackSamples(int32_t n, uint32_t rate);

// The sound bank "sfx.dat" and the voice container "voice.dat" of the
// default data set: five containers of two voice packs each.
std::vector<uint8_t> DefaultSoundBank();
std::vector<uint8_t> DefaultVoiceContainer();
bool WriteDefaultSounds(const std::filesystem::path& folder, std::string& error);

// Writes "music/trackNN.ext" under folder.
bool WriteMusicTrack(const std::filesystem::path& folder, int32_t track, std::span<const int16_t> samples,
                     uint32_t rate, Platform::MusicFileKind kind, std::string& error);

} // namespace DataBuilder
