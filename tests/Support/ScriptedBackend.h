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

    TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

} // namespace TestSupport
