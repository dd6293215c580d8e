// The window and its picture. The game composes its own 640 x 480 16-bit
// frame; the back end only shows it (or keeps it, headless).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

enum class PixelFormat { RGB555, RGB565 };

struct WindowSettings {
    std::string title;
    bool fullScreen = true;
    int width = 640;
    int height = 480;
};

class Video {
public:
    virtual ~Video() = default;

    // Makes the (still hidden) window; false with a reason on failure.
    virtual bool CreateWindow(const WindowSettings& settings, std::string& error) = 0;
    virtual void ShowWindow() = 0;
    virtual bool HasWindow() const = 0;
    // Shows one frame: width x height pixels, pitch in bytes.
    virtual void Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                         PixelFormat format) = 0;
    // Frames shown so far.
    virtual uint64_t FrameCount() const = 0;
};

} // namespace Platform
