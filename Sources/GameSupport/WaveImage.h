// The RIFF/WAVE image of a sound: a member of the sound bank or of a voice
// pack. The one place that knows its layout; the game reads it, the data
// builder writes it.
//
//   offset 0       "RIFF"          offset 8   "WAVE"
//   offset 16      format size F   offset 20  the wave format (F bytes)
//   offset 24 + F  data size D     offset 28 + F  the D bytes of samples
//
// The chunk after the format chunk is taken as the data chunk; no chunk
// name other than "RIFF" and "WAVE" is looked at.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SOUNDWAVEFORMAT {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t avgBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};

constexpr uint16_t kWaveFormatPcm = 1;
// Mono, 22,050 samples per second, 16 bits.
constexpr SOUNDWAVEFORMAT kDefaultWaveFormat{kWaveFormatPcm, 1, 22050, 44100, 2, 16, 0};

SOUNDWAVEFORMAT PcmWaveFormat(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample);

enum class WaveImageKind {
    Wave,     // a RIFF/WAVE image whose sizes fit the bytes there
    NotRiff,  // does not start with "RIFF": raw samples
    Damaged,  // "RIFF" but not "WAVE", or a size that runs past the end
};

struct WaveImageView {
    SOUNDWAVEFORMAT format{};
    std::span<const uint8_t> samples;
};

WaveImageKind ParseWaveImage(std::span<const uint8_t> image, WaveImageView& out);

// A RIFF/WAVE image with a 16-byte format chunk.
std::vector<uint8_t> BuildWaveImage(const SOUNDWAVEFORMAT& format, std::span<const uint8_t> samples);
