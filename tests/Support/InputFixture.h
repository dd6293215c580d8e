// A headless back end set up as the game's platform, with the game's input
// state reset before and after each test, and scripted input played up to
// a tick.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace TestSupport {

inline void ResetInputDevices()
{
    ShutdownKeyboard();
    ShutdownMouse();
    gDirectInput = nullptr;
    gUseDirectInputMouse = 1;
    gMouseX = gMouseY = 0;
    gMouseButtons = 0;
    gMouseClicked = 0;
    gMouseDeadZone = 50;
    gJoyMask = 0;
    gJoyCount = 0;
}

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInputDevices();
        gPlatform = &backend;
        gDirectInput = &backend.GetInput();
    }
    void TearDown() override
    {
        ResetInputDevices();
        gPlatform = nullptr;
    }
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
