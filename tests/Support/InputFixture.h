// A headless back end set up as the game's platform, with the game's input
// state reset before and after each test, and scripted input played up to
// a tick.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/InputDevicesReset.h"
#include "Support/ScriptedBackend.h"
#include "Support/SoundBankFile.h"

namespace TestSupport {

class InputFixture : public ScriptedBackendTest {
protected:
    void SetUp() override
    {
        ResetInputDevices();
        WriteSoundBank(folders);
        gPlatform = &backend;
        gDirectInput = &backend.GetInput();
    }
    void TearDown() override
    {
        ResetInputDevices();
        gPlatform = nullptr;
    }
};

} // namespace TestSupport
