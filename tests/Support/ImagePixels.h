// The pixels of an image read back for a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"

namespace TestSupport {

// The pixels of a surface image, row by row, width x height (the whole
// image when not given).
inline std::vector<uint16_t> ImagePixels(IMAGE* image, int width = -1, int height = -1)
{
    width = width < 0 ? image->width : width;
    height = height < 0 ? image->height : height;
    std::vector<uint16_t> out;
    IMAGE* view = LockImage(image);
    EXPECT_NE(view, nullptr);
    if (view == nullptr)
        return out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(static_cast<uint16_t*>(view->surface)[y * view->width + x]);
    UnlockImage(image);
    MemFree(view);
    return out;
}

} // namespace TestSupport
