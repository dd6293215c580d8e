// The frames a headless run wrote (Platform/Headless: frame lines and
// TVO_FRAME_EVERY), read back as 8-bit RGB for the scenario tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Support/PngRead.h"

namespace TestSupport {

struct FrameRgb {
    int r = -1, g = -1, b = -1;
    bool operator==(const FrameRgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FrameRgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A 5:5:5 file colour as a frame of the headless display (RGB565) shows it.
inline FrameRgb FrameColour(uint16_t file)
{
    const int r = (file >> 10) & 31, g6 = ((file >> 5) & 31) << 1, b = file & 31;
    return {r << 3 | r >> 2, g6 << 2 | g6 >> 4, b << 3 | b >> 2};
}

// A native pixel of the headless display (RGB565) as 8-bit RGB.
inline FrameRgb NativeRgb(uint16_t p)
{
    const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

// A pixel of a shown frame (RGB565, 640 pixels a row) as 8-bit RGB; none
// for a frame of another size.
inline FrameRgb ShownFramePixel(const std::vector<uint16_t>& frame, int x, int y)
{
    if (frame.size() != 640u * 480u || x < 0 || y < 0 || x >= 640 || y >= 480)
        return {};
    return NativeRgb(frame[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]);
}

// The named frames of a folder ("NAME.png"), each read once.
class NamedFrames {
public:
    explicit NamedFrames(std::filesystem::path folder) : folder_(std::move(folder)) {}

    FrameRgb At(const std::string& name, int x, int y)
    {
        const std::vector<uint8_t>& rgb = Frame(name);
        if (rgb.empty())
            return {};
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // The pixels of a rectangle, row by row.
    std::vector<FrameRgb> Area(const std::string& name, int x, int y, int width, int height)
    {
        std::vector<FrameRgb> out;
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                out.push_back(At(name, column, row));
        return out;
    }
    // How many pixels of the rectangle have the colour.
    int Count(const std::string& name, int x, int y, int width, int height, FrameRgb colour)
    {
        int n = 0;
        for (const FrameRgb& c : Area(name, x, y, width, height))
            n += c == colour ? 1 : 0;
        return n;
    }

private:
    const std::vector<uint8_t>& Frame(const std::string& name)
    {
        auto it = frames_.find(name);
        if (it == frames_.end()) {
            int w = 0, h = 0;
            std::vector<uint8_t> rgb = ReadPngRgb(folder_ / (name + ".png"), w, h);
            EXPECT_TRUE(w == 640 && h == 480) << name << " in " << folder_;
            if (w != 640 || h != 480)
                rgb.clear();
            it = frames_.emplace(name, std::move(rgb)).first;
        }
        return it->second;
    }

    std::filesystem::path folder_;
    std::map<std::string, std::vector<uint8_t>> frames_;
};

} // namespace TestSupport
