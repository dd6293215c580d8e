// PNG pictures of 16-bit frames, for people to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "Platform/Video.h"

namespace Platform {

// The 8-bit red, green and blue of a 16-bit pixel (bits replicated).
void PixelToRgb(uint16_t pixel, PixelFormat format, uint8_t rgb[3]);

// Writes width x height 8-bit RGB triplets as a PNG file (folders made as
// needed); false with a reason.
bool WritePngRgb(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgb,
                 std::string& error);

} // namespace Platform
