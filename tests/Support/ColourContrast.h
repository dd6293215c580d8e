// The contrast of two colours as a reader sees it: the ratio of their
// relative luminances (sRGB, each plus 0.05), 1 for equal colours and 21
// for black on white; 4.5 is the least for text to be plainly told apart.
#pragma once

#include <algorithm>
#include <cmath>

#include "Support/FramePixels.h"

namespace TestSupport {

inline double RelativeLuminance(const FrameRgb& c)
{
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double ContrastRatio(const FrameRgb& a, const FrameRgb& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace TestSupport
