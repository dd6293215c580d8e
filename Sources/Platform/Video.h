// The window and its picture. The game composes its own 640 x 480 16-bit
// frame; the back end only shows it (or keeps it, headless).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

enum class PixelFormat { RGB555, RGB565 };

// What showing a frame gave; the numbers match SurfaceResult's.
enum class ShowResult {
    Ok = 0,
    Lost = 1,          // the display was taken away: RestoreDisplay, try again
    StillDrawing = 2,  // busy for a moment: try again
    Failed = 4,
};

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
    virtual ShowResult Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                               PixelFormat format) = 0;
    // Takes the display back after Present reported it lost.
    virtual ShowResult RestoreDisplay() = 0;
    // The size of the desktop's work area (without panels); false when the
    // desktop does not say.
    virtual bool GetWorkArea(int& width, int& height) = 0;
    // Places the window's client area with its top-left corner at (left,
    // top) of the desktop.
    virtual void MoveWindow(int left, int top) = 0;
    // Lets the desktop draw over the picture, for a dialog box.
    virtual void ShowDesktop() = 0;
    // Frames shown so far.
    virtual uint64_t FrameCount() const = 0;
    // Whether anyone will see the pixels of the next frame shown. When no one
    // will, the game need not compose it: Present still counts it, but may
    // show anything.
    virtual bool FrameWanted() const { return true; }
};

} // namespace Platform
