// Where a printed page is inked: the colour of one of its pixels and the
// box round all that is not white, for pages of RGB rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TestSupport {

// The RGB of the pixel of a page `width` pixels wide, as 0xRRGGBB.
inline uint32_t PageRgb(const std::vector<uint8_t>& rgb, int width, int x, int y)
{
    const uint8_t* p = rgb.data() + 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

// The smallest box holding every pixel that is not white: x, y, width,
// height.
inline std::array<int, 4> InkedBox(const std::vector<uint8_t>& rgb, int width, int height)
{
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (PageRgb(rgb, width, x, y) != 0xFFFFFF) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace TestSupport
