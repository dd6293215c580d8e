#include <gtest/gtest.h>

#include "GameSupport/Hardware.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/Timer.h"
#include "Support/InputFixture.h"

namespace {

class HardwareTest : public TestSupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        gDirectInput = nullptr;  // the start-up takes it itself
    }
};

TEST_F(HardwareTest, InputStagesComeUpAndGoDownInOrder)
{
    backend.ScriptedDevices().ConnectJoystick(0);
    backend.ScriptedDevices().ConnectJoystick(1);
    {
        HARDWAREOBJ hardware;
        ASSERT_EQ(hardware.IsReady(), 1);
        EXPECT_EQ(hardware.Stages(), 11);
        EXPECT_EQ(gDirectInput, &backend.GetInput());
        EXPECT_EQ(gMouseDevice, &backend.GetInput());
        EXPECT_EQ(gMouseAcquired, 1);
        EXPECT_EQ(gJoyMask, 3u);
        EXPECT_EQ(gJoyCount, 2);
        ASSERT_NE(gKeyboardDevice, nullptr);
        EXPECT_TRUE(gKeyboardDevice->Acquired());
    }
    EXPECT_EQ(gDirectInput, nullptr);
    EXPECT_EQ(gMouseDevice, nullptr);
    EXPECT_EQ(gKeyboardDevice, nullptr);
    EXPECT_FALSE(backend.GetKeyboard().Acquired());
    EXPECT_EQ(gTimerId, nullptr);
    EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(HardwareTest, AMouseThatCannotBeOpenedStopsTheStartUp)
{
    backend.ScriptedDevices().refuseMouse = true;
    HARDWAREOBJ hardware;
    EXPECT_EQ(hardware.IsReady(), 0);
    EXPECT_EQ(hardware.Stages(), 0);  // undone
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].caption, "ERROR");
    EXPECT_EQ(backend.Messages()[0].text, "Mouse initialization failed!");
    EXPECT_EQ(gDirectInput, nullptr);
    EXPECT_EQ(gTimerId, nullptr);  // the stages after it never ran
    EXPECT_EQ(gKeyboardDevice, nullptr);
}

TEST_F(HardwareTest, AMouseWithoutTheFocusIsNoFailure)
{
    backend.GetInput().FocusChanged(false);
    HARDWAREOBJ hardware;
    EXPECT_EQ(hardware.IsReady(), 1);
    EXPECT_EQ(gMouseAcquired, 0);
    EXPECT_TRUE(backend.Messages().empty());
}

} // namespace
