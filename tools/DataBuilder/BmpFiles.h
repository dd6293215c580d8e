// Windows BMP files as the album's print versions hold them: the 14-byte
// file header, a 40-byte info header, an optional colour table and the
// pixel rows padded to four bytes, bottom-up unless asked top-down.
#pragma once

#include <cstdint>
#include <vector>

namespace DataBuilder {

// Offsets of the info header's fields in the file (after the file header).
constexpr uint32_t kBmpWidthAt = 14 + 4;
constexpr uint32_t kBmpHeightAt = 14 + 8;
constexpr uint32_t kBmpBitCountAt = 14 + 14;
constexpr uint32_t kBmpCompressionAt = 14 + 16;
constexpr uint32_t kBmpColoursUsedAt = 14 + 32;
constexpr uint32_t kBmpHeadersBytes = 14 + 40;

// width x height palette indices (rows from the top) with a palette of
// 0xRRGGBB colours.
std::vector<uint8_t> BuildBmp8(int width, int height, const std::vector<uint8_t>& indices,
                               const std::vector<uint32_t>& palette, bool topDown = false);
// width x height RGB triplets (rows from the top).
std::vector<uint8_t> BuildBmp24(int width, int height, const std::vector<uint8_t>& rgb, bool topDown = false);

// Little-endian words written into a file's bytes.
void SetBmpU16(std::vector<uint8_t>& bmp, uint32_t at, uint16_t value);
void SetBmpU32(std::vector<uint8_t>& bmp, uint32_t at, uint32_t value);

} // namespace DataBuilder
