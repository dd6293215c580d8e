// Whole numbers from the game's floating-point amounts: prices and fees
// from a board's site codes, pop-up and counter values. A float cut to a
// whole number saturates to the 32-bit range (NaN gives 0), so an amount
// beyond it never wraps.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

struct IMAGE;

inline int32_t SaturatingTrunc(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The land price of a site: trunc(site code x gInflation), formed in
// double and kept within the money limit, whatever the board's code.
int32_t LandPriceOfCode(uint32_t siteCode);

// Draws the left part of bar at (x, y) of target, as wide as value against
// max on 120 pixels (at most 120); answers that width.
int32_t DrawGauge(int32_t x, int32_t y, IMAGE* target, IMAGE* bar, int32_t value, int32_t max);
