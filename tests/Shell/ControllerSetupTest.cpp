/*
 * Checks which input device each of the four seats gets: by the number of joysticks found, by the
 * kinds and numbers recorded in a save, and through a whole WinMain run in information mode. The
 * tests script devices on the backend, let the shell code fill gControllers and gControllerMgr,
 * and compare the seats as (kind, number) pairs. Those globals and the startup options outlive a
 * test, so the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Shell/Application.h"
#include "Shell/ControllerSetup.h"
#include "Shell/StartupOptions.h"
#include "Support/InputFixture.h"
#include "Support/StartupData.h"

namespace {

using Seats = std::vector<std::pair<int32_t, int32_t>>;  // (kind, device number) per seat

constexpr int32_t K = CTRL_KEYBOARD;
constexpr int32_t J = CTRL_JOYSTICK;
constexpr int32_t M = CTRL_MOUSE;

class ControllerSetupTest : public TestSupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        ResetStartupOptions();
        InitMouse();
    }
    void TearDown() override
    {
        DeleteControllers();
        DeleteControllerMgr();
        ResetStartupOptions();
        InputFixture::TearDown();
    }
    // Connects sticks 0 to sticks - 1 and probes again. It unplugs nothing, so a test calling it
    // repeatedly must either raise the count each time or remove sticks first.
    void PlugIn(int sticks)
    {
        for (int i = 0; i < sticks; ++i)
            backend.ScriptedDevices().ConnectJoystick(i);
        ProbeJoysticks();
    }
    static Seats SeatDevices()
    {
        Seats out;
        // An empty seat becomes (-1, -1), so a missing controller shows up in the comparison
        // instead of being dereferenced.
        for (const auto& c : gControllers)
            out.emplace_back(c ? c->GetKind() : -1, c ? c->GetDeviceNumber() : -1);
        return out;
    }
};

TEST_F(ControllerSetupTest, LayoutsByTheNumberOfSticks)
{
    struct Case {
        int sticks;
        int32_t config;
        Seats seats;
    };
    // Keep the cases in rising order, because sticks stay connected from one to the next. Seats
    // left over by the sticks go to key set 0, the mouse, key set 1 and key set 2, in that order.
    // The configuration is 4 less the sticks, down to 0: three sticks give 1, and a fifth stick
    // changes nothing.
    const Case cases[] = {
        {0, 4, {{K, 0}, {M, -1}, {K, 1}, {K, 2}}}, {1, 3, {{J, 0}, {K, 0}, {M, -1}, {K, 1}}},
        {2, 2, {{J, 0}, {J, 1}, {K, 0}, {M, -1}}}, {3, 1, {{J, 0}, {J, 1}, {J, 2}, {K, 0}}},
        {4, 0, {{J, 0}, {J, 1}, {J, 2}, {J, 3}}},  {5, 0, {{J, 0}, {J, 1}, {J, 2}, {J, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sticks);
        PlugIn(c.sticks);
        MakeControllers();
        EXPECT_EQ(gControllerConfig, c.config);
        EXPECT_EQ(SeatDevices(), c.seats);
        EXPECT_EQ(gJoyCount, std::min(c.sticks, 4));
        ASSERT_TRUE(gControllerMgr);
    }
}

TEST_F(ControllerSetupTest, SingleControllerPutsEverySeatOnTheFirstDevice)
{
    gSingleController = 1;
    PlugIn(1);
    MakeControllers();
    EXPECT_EQ(SeatDevices(), (Seats{{J, 0}, {J, 0}, {J, 0}, {J, 0}}));
    EXPECT_NE(gControllers[0].get(), gControllers[1].get());  // one each
}

TEST_F(ControllerSetupTest, RecreatingFromASave)
{
    struct Case {
        const char* name;
        int sticks;
        int32_t kinds[4], numbers[4];
        Seats seats;
    };
    // A recorded device that is present stays, even when seats share it, as in the last case.
    // Otherwise the seat takes the first device no other seat holds: with both sticks gone, key
    // set 0 and the mouse are spoken for, so seats one and two get key sets 1 and 2. In the
    // damaged case, number 9 and kind 7 are not usable and get key sets 0 and 1, and the absent
    // stick gets the mouse.
    const Case cases[] = {
        {"as recorded", 2, {J, J, K, M}, {0, 1, 0, -1}, {{J, 0}, {J, 1}, {K, 0}, {M, -1}}},
        {"sticks gone", 0, {J, J, K, M}, {0, 1, 0, -1}, {{K, 1}, {K, 2}, {K, 0}, {M, -1}}},
        {"one stick left", 1, {J, J, K, M}, {0, 1, 0, -1}, {{J, 0}, {K, 1}, {K, 0}, {M, -1}}},
        {"damaged records", 0, {K, 7, J, K}, {9, 0, -1, 2}, {{K, 0}, {K, 1}, {M, -1}, {K, 2}}},
        {"all free taken", 0, {K, K, K, K}, {0, 0, 0, 0}, {{K, 0}, {K, 0}, {K, 0}, {K, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case plugs in more than sticks 0 and 1, so removing these two undoes the previous
        // case.
        backend.ScriptedDevices().RemoveJoystick(0);
        backend.ScriptedDevices().RemoveJoystick(1);
        PlugIn(c.sticks);
        RecreateControllers(c.kinds, c.numbers);
        EXPECT_EQ(SeatDevices(), c.seats);
        ASSERT_TRUE(gControllerMgr);
    }
}

TEST_F(ControllerSetupTest, TheManagerWorksTheSeats)
{
    MakeControllers();  // key set 0, the mouse, key sets 1 and 2
    Script("1 keydown 0x10\n");  // Q: button 1 of set 1, the third seat
    RunToTick(1);
    gControllerMgr->Poll();
    EXPECT_EQ(gControllerMgr->GetButtons(), BUTTON_1);
}

TEST_F(ControllerSetupTest, InformationModeBoxesFromTheRealStartUp)
{
    // The fixture has already set up input; this takes it down so that WinMain does its own
    // start-up.
    DeleteControllerMgr();
    gDirectInput = nullptr;
    ShutdownMouse();
    TestSupport::WriteStartupData(folders);
    backend.ScriptedDevices().ConnectJoystick(0);
    // Closing the window is what ends the run and lets WinMain return.
    backend.ScheduleAtTick(2, Platform::EventType::WindowClosed);
    EXPECT_EQ(WinMain(backend, "-i"), 0);
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const auto& m : backend.Messages())
        boxes.emplace_back(m.caption, m.text);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Information", "Number of joystick found = 1  Mapping = 1"},
        {"Joystick (default) information", "Status of Joystick 0 : Pad = 0 Button = 0"},
        {"Keyboard (default) information", "Status of Keyboard 0 : Pad = 0 Button = 0"},
        {"Mouse (default) information", "Status of mouse : Pad = 0 Button = 0"},
        {"Keyboard (default) information", "Status of Keyboard 1 : Pad = 0 Button = 0"},
    };
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(backend.FrameStore().desktopShows, 5);  // one before each box
    EXPECT_FALSE(backend.GetInput().CursorShown());
    for (const auto& c : gControllers)  // the shutdown deleted them
        EXPECT_FALSE(c);
    EXPECT_FALSE(gControllerMgr);
}

} // namespace
