// A headless back end in its own folders whose scripted input a test plays
// up to a tick.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace TestSupport {

class ScriptedBackendTest : public ::testing::Test {
protected:
    void Script(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(backend.LoadScript(text, error)) << error;
    }
    // Plays the script up to and including the tick.
    void RunToTick(uint64_t tick)
    {
        backend.VirtualClock().AdvanceTo(tick * Platform::kScriptTickMs);
        backend.GetEvents().Peek();
    }
    // Presents frames, as a loop that presents frames of its own does (a
    // scroll, a fade, a modal wait), until the tick: the time passes and
    // nothing is pumped, so what the script does meanwhile is only seen by
    // a device's own read.
    void PresentFramesToTick(uint64_t tick)
    {
        const uint16_t pixel = 0;
        while (backend.VirtualClock().NowMs() < tick * Platform::kScriptTickMs)
            backend.GetVideo().Present(&pixel, 1, 1, 2, Platform::PixelFormat::RGB565);
    }

    TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

} // namespace TestSupport
