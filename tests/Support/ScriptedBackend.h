// A headless back end in its own folders whose scripted input a test plays
// up to a tick.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace TestSupport {

// A key of a script laid from the back end's present time: down at the
// given ticks from now, up the held ticks after.
struct KEYPRESS {
    uint32_t key;
    uint64_t at;
    uint64_t held;
};
// The script of those presses, which replaces the one before.
inline void ScriptKeysFromNow(Platform::HeadlessBackend& backend, std::initializer_list<KEYPRESS> presses)
{
    const uint64_t now = backend.VirtualClock().NowMs() / Platform::kScriptTickMs;
    std::string script;
    for (const KEYPRESS& p : presses)
        script += std::to_string(now + p.at) + " keydown " + std::to_string(p.key) + "\n" +
                  std::to_string(now + p.at + p.held) + " keyup " + std::to_string(p.key) + "\n";
    std::string error;
    ASSERT_TRUE(backend.LoadScript(script, error)) << error;
}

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
