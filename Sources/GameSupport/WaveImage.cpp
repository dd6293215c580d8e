/*
 * Converts between a sound in memory and its RIFF/WAVE bytes. ParseWaveImage checks each size
 * against the bytes present before it reads past it, then fills a view; BuildWaveImage writes the
 * same layout with a 16-byte format. Numbers go through the byte helpers, so the result does not
 * depend on the machine's byte order or alignment.
 */
#include "GameSupport/WaveImage.h"

#include <cstring>

namespace {

uint32_t Read32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// The fields of the wave format every PCM sound needs.
constexpr uint32_t kPcmFormatBytes = 16;
constexpr uint32_t kFullFormatBytes = 18;

} // namespace

SOUNDWAVEFORMAT PcmWaveFormat(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample)
{
    // Bytes for one sample of all channels: stereo at 16 bits gives 2 x 2 = 4, and at 22,050
    // samples a second 88,200 bytes a second.
    const auto blockAlign = static_cast<uint16_t>(channels * (bitsPerSample / 8));
    return SOUNDWAVEFORMAT{kWaveFormatPcm, channels, samplesPerSecond, samplesPerSecond * blockAlign, blockAlign,
                           bitsPerSample, 0};
}

WaveImageKind ParseWaveImage(std::span<const uint8_t> image, WaveImageView& out)
{
    const uint8_t* p = image.data();
    const uint64_t size = image.size();
    if (size < 4 || std::memcmp(p, "RIFF", 4) != 0)
        return WaveImageKind::NotRiff;
    if (size < 20 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return WaveImageKind::Damaged;
    // Held in 64 bits so that the sums below cannot wrap: a size of 0xFFFFFFFF plus 28 would come
    // to 27 in 32 bits and pass the check.
    const uint64_t formatBytes = Read32(p + 16);
    // The 28 covers the data size field as well, which ends at 28 + F, so the read that follows
    // stays inside the image.
    if (formatBytes < kPcmFormatBytes || 28 + formatBytes > size)
        return WaveImageKind::Damaged;
    const uint64_t dataBytes = Read32(p + 24 + formatBytes);
    if (28 + formatBytes + dataBytes > size)
        return WaveImageKind::Damaged;
    const uint8_t* f = p + 20;
    out.format.formatTag = Read16(f);
    out.format.channels = Read16(f + 2);
    out.format.samplesPerSecond = Read32(f + 4);
    out.format.avgBytesPerSecond = Read32(f + 8);
    out.format.blockAlign = Read16(f + 12);
    out.format.bitsPerSample = Read16(f + 14);
    out.format.extraSize = formatBytes >= kFullFormatBytes ? Read16(f + 16) : 0;
    // A view into the caller's bytes, not a copy: the image must outlive it. On the other results
    // out is left untouched.
    out.samples = image.subspan(static_cast<size_t>(28 + formatBytes), static_cast<size_t>(dataBytes));
    return WaveImageKind::Wave;
}

std::vector<uint8_t> BuildWaveImage(const SOUNDWAVEFORMAT& format, std::span<const uint8_t> samples)
{
    constexpr size_t kHeader = 28 + kPcmFormatBytes;
    std::vector<uint8_t> out(kHeader + samples.size());
    uint8_t* p = out.data();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 4 bytes of samples make an image of 48 and a
    // size of 40.
    Put32(p + 4, static_cast<uint32_t>(out.size() - 8));
    std::memcpy(p + 8, "WAVE", 4);
    std::memcpy(p + 12, "fmt ", 4);
    Put32(p + 16, kPcmFormatBytes);
    Put16(p + 20, format.formatTag);
    Put16(p + 22, format.channels);
    Put32(p + 24, format.samplesPerSecond);
    Put32(p + 28, format.avgBytesPerSecond);
    Put16(p + 32, format.blockAlign);
    Put16(p + 34, format.bitsPerSample);
    std::memcpy(p + 36, "data", 4);
    Put32(p + 40, static_cast<uint32_t>(samples.size()));
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!samples.empty())
        std::memcpy(p + kHeader, samples.data(), samples.size());
    return out;
}
