#include <vector>

#include "GameSupport/PlatformAccess.h"
#include "Shell/AppGlobals.h"
#include "Shell/MainLoop.h"

void PresentScreen()
{
    // Until the screen object composes the display slots, the frame is the
    // plain black work picture.
    static std::vector<uint16_t> frame;
    frame.assign(static_cast<size_t>(640 * 480), 0);
    gPlatform->GetVideo().Present(frame.data(), 640, 480, 640 * 2, Platform::PixelFormat::RGB565);
}
