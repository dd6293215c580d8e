// The engine as the headless viewers start it on a data folder: the
// platform object (TVO_SCRIPT, TVO_FRAMES and the others as the game reads
// them), the hardware, the screen with the two canvases in slots 0 and 1,
// the pixel tables, the data packs and the colour-mix tables.
#pragma once

#include <memory>
#include <string>

class HARDWAREOBJ;
namespace Platform {
class Backend;
}

class VIEWERENGINE {
public:
    VIEWERENGINE();
    ~VIEWERENGINE();
    VIEWERENGINE(const VIEWERENGINE&) = delete;
    VIEWERENGINE& operator=(const VIEWERENGINE&) = delete;

    // name is the viewer's, for its window; false with the reason.
    bool Start(const char* argv0, const char* dataFolder, const char* name, std::string& error);
    // Frees the packs, the canvases, the screen, the hardware and the pixel
    // tables; the platform object stays until the engine goes.
    void StopEngine();

private:
    std::unique_ptr<Platform::Backend> platform_;
    std::unique_ptr<HARDWAREOBJ> hardware_;
};
