// The box round the pixels of a picture that are not of one colour (its
// paper, or the colour key), for pictures of native pixels row by row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TestSupport {

// Inclusive bounds; right below left when every pixel is of the colour.
struct PIXELBOX {
    int left;
    int top;
    int right;
    int bottom;
};

inline PIXELBOX BoxOfOthers(const std::vector<uint16_t>& pixels, int width, uint16_t colour)
{
    const int height = width > 0 ? static_cast<int>(pixels.size()) / width : 0;
    PIXELBOX box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<size_t>(y * width + x)] != colour) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

} // namespace TestSupport
