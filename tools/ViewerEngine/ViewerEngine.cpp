/*
 * Runs the engine without a visible window, on the headless back end, so that viewers can take
 * pictures of its frames. Start publishes the back end through gPlatform, then builds the
 * hardware, the screen, two 640 by 480 canvases and the data packs on top of it. StopEngine takes
 * down the engine part alone; the back end lasts until the destructor.
 */
#include "ViewerEngine/ViewerEngine.h"

#include <cstdlib>

#include "GameSupport/DataPacks.h"
#include "Shell/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "Platform/Backend.h"
#include "Platform/Headless/HeadlessBackend.h"

VIEWERENGINE::VIEWERENGINE() = default;

VIEWERENGINE::~VIEWERENGINE()
{
    // The engine goes first, while gPlatform still points at a live back end; the pointer is
    // cleared before its target is freed.
    StopEngine();
    gPlatform = nullptr;
    platform_.reset();
}

// After a false return, whatever was already built stays until StopEngine or the destructor.
bool VIEWERENGINE::Start(const char* argv0, const char* dataFolder, const char* name, std::string& error)
{
    // Must precede the back end's creation, which reads the environment; the 1 overrides values
    // the user exported.
    setenv("TVO_BACKEND", "headless", 1);
    setenv("TVO_DATA", dataFolder, 1);
    platform_ = Platform::CreateBackendFromEnvironment(Platform::ExecutablePath(argv0), error);
    if (!platform_)
        return false;
    gPlatform = platform_.get();
    // The viewers keep pictures of what the screen shows: every frame is
    // composed, not only those a frame folder asks for.
    if (auto* headless = dynamic_cast<Platform::HeadlessBackend*>(platform_.get()))
        headless->FrameStore().KeepEveryFrame(true);
    platform_->GetVideo().CreateWindow(Platform::WindowSettings{name, false, 640, 480}, error);
    platform_->GetVideo().ShowWindow();
    hardware_ = std::make_unique<HARDWAREOBJ>();
    gScreen = new SCREENOBJ;
    // Stops at the first failure, so the screen is never initialised on hardware that is not
    // ready.
    if (!hardware_->IsReady() || gScreen->Init(100, hardware_->OptionBits()) == 0 ||
        InitPixelFormat(hardware_->Mmx()) == 0) {
        error = std::string("the engine cannot start on ") + dataFolder;
        return false;
    }
    gScreenWidth = 640;
    gScreenHeight = 480;
    gScreenPixels = 640 * 480;
    gBackCanvas = CreateImage(640, 480, 0);
    gCanvas = CreateImage(640, 480, 0);
    gScreen->AddObject(0, gBackCanvas, 0);
    gScreen->AddObject(1, gCanvas, 0);
    const char* missing = OpenDataPacks();
    LoadColourMixTables(gBitmapsPack);
    if (missing != nullptr) {
        error = std::string("the data file \"") + missing + "\" cannot be read";
        return false;
    }
    return true;
}

void VIEWERENGINE::StopEngine()
{
    // hardware_ doubles as the started flag: reset below, it makes a second call do nothing.
    if (!hardware_)
        return;
    DeleteAllPacks();
    FreeImage(gCanvas);
    gCanvas = nullptr;
    FreeImage(gBackCanvas);
    gBackCanvas = nullptr;
    delete gScreen;
    gScreen = nullptr;
    hardware_.reset();
    FreePixelFormat();
    FreeColourMixTable();
}
