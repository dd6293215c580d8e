#include <gtest/gtest.h>

#include "GameSupport/InputDevices.h"
#include "Support/InputFixture.h"

namespace {

class InputDevicesTest : public TestSupport::InputFixture {};

TEST_F(InputDevicesTest, KeysAndKeyPresses)
{
    EXPECT_EQ(IsKeyDown(0x19), 0);  // no keyboard yet
    EXPECT_EQ(GetKeyPress(), 0u);
    InitKeyboard();
    ASSERT_NE(gKeyboardDevice, nullptr);
    // Two presses overlapping before the game reads: both come out, in order.
    Script("1 keydown 0x19\n2 keydown 0x02\n3 keyup 0x19\n4 keyup 0x02\n6 key 0x0B\n");
    RunToTick(1);
    EXPECT_EQ(IsKeyDown(0x19), 1);
    EXPECT_EQ(IsKeyDown(0x02), 0);
    EXPECT_EQ(IsKeyDown(256), 0);
    EXPECT_EQ(IsAnyKeyDown(), 1);
    RunToTick(4);
    EXPECT_EQ(IsAnyKeyDown(), 0);
    EXPECT_EQ(GetKeyPress(), 0x19u);
    EXPECT_EQ(GetKeyPress(), 0x02u);
    EXPECT_EQ(GetKeyPress(), 0u);  // only key-ups were left
    RunToTick(7);
    EXPECT_EQ(GetKeyPress(), 0x0Bu);
    ShutdownKeyboard();
    EXPECT_EQ(gKeyboardDevice, nullptr);
}

// A loop that presents frames of its own pumps no events: each read of the
// keyboard after it sees the keys as they are at the read, the first read
// after the loop as well as any other. Each case's key changes during its
// own loop, and its read is the first one after it.
TEST_F(InputDevicesTest, EachKeyboardReadSeesTheKeysAsTheyAreAfterALoopOfFrames)
{
    InitKeyboard();
    struct Case {
        const char* name;
        const char* script;
        uint64_t pumpedTo, loopTo;  // taken in by the message loop, then frames
        uint32_t (*read)();
        uint32_t before, after;  // what the read answers after the pump, after the loop
    };
    const Case cases[] = {
        {"Enter held, let go during the loop", "1 keydown 0x1C\n3 keyup 0x1C\n", 1, 3,
         [] { return static_cast<uint32_t>(IsKeyDown(0x1C)); }, 1, 0},
        {"the last key down let go during the loop", "5 keydown 0x39\n7 keyup 0x39\n", 5, 7,
         [] { return static_cast<uint32_t>(IsAnyKeyDown()); }, 1, 0},
        {"A tapped during the loop", "10 key 0x1E\n", 9, 11, [] { return GetKeyPress(); }, 0, 0x1E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script(c.script);
        RunToTick(c.pumpedTo);
        while (GetKeyPress() != 0) {
        }
        EXPECT_EQ(c.read(), c.before);
        PresentFramesToTick(c.loopTo);
        EXPECT_EQ(c.read(), c.after);
    }
}

TEST_F(InputDevicesTest, LostKeyboardIsAcquiredAgainAndReportsNoKeyOnce)
{
    InitKeyboard();
    Script("1 keydown 0x01\n2 activate 0\n3 activate 1\n4 keydown 0x01\n");
    RunToTick(2);
    EXPECT_EQ(IsKeyDown(0x01), 0);  // lost: acquired again, no key this time
    RunToTick(4);
    EXPECT_EQ(IsKeyDown(0x01), 1);
    EXPECT_EQ(GetKeyPress(), 0x01u);
}

TEST_F(InputDevicesTest, RelativeMouseStopsAtThePictureEdges)
{
    ASSERT_EQ(InitMouse(), 1);
    EXPECT_EQ(gMouseAcquired, 1);
    EXPECT_EQ(gMouseX, 320);
    EXPECT_EQ(gMouseY, 240);
    struct Step {
        int dx, dy, x, y;
    };
    const Step steps[] = {{10, -20, 330, 220}, {-400, 0, 0, 220}, {900, 300, 639, 479}, {-1, -1, 638, 478}};
    uint64_t tick = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(tick);
        Script(std::to_string(++tick) + " mousemove " + std::to_string(s.dx) + " " + std::to_string(s.dy));
        RunToTick(tick);
        MOUSESTATE m;
        ReadMouse(&m);
        EXPECT_EQ(m.x, s.x);
        EXPECT_EQ(m.y, s.y);
        EXPECT_EQ(m.reserved, 0u);
    }
}

TEST_F(InputDevicesTest, TheClickRule)
{
    struct Case {
        const char* script;  // from tick 1; one poll a tick up to tick 4
        int clicked;
    };
    const Case cases[] = {
        {"1 mousedown left\n2 mouseup left\n", 1},
        {"1 click left\n", 1},  // down and up between two polls still counts
        {"1 mousedown right\n2 mousedown left\n3 mouseup left\n", 0},
        {"1 mousedown left\n", 0},
        {"1 mousedown right\n2 mouseup right\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestSupport::TempFolders f;
        Platform::HeadlessBackend fresh(f.Folders());
        TestSupport::ResetInputDevices();
        gPlatform = &fresh;
        gDirectInput = &fresh.GetInput();
        std::string error;
        ASSERT_TRUE(fresh.LoadScript(c.script, error)) << error;
        ASSERT_EQ(InitMouse(), 1);
        MOUSESTATE m{};
        for (uint64_t t = 1; t <= 4; ++t) {
            fresh.VirtualClock().AdvanceTo(t * Platform::kScriptTickMs);
            fresh.GetEvents().Peek();
            ReadMouse(&m);
        }
        EXPECT_EQ(m.clicked, c.clicked);
        ReadMouseAndClearClick(&m);
        EXPECT_EQ(gMouseClicked, 0);
        ShutdownMouse();
    }
    gPlatform = &backend;
    gDirectInput = &backend.GetInput();
}

TEST_F(InputDevicesTest, PointerModeGivesThePictureCoordinatesClamped)
{
    gUseDirectInputMouse = 0;
    ASSERT_EQ(InitMouse(), 1);
    EXPECT_EQ(gMouseDevice, nullptr);
    Script("1 mouseto 700 -20\n1 mousedown left\n2 mouseto 100 200\n2 mouseup left\n");
    MOUSESTATE m;
    RunToTick(1);
    ReadMouse(&m);
    EXPECT_EQ(m.x, 639);
    EXPECT_EQ(m.y, 0);
    EXPECT_EQ(m.buttons, 1u);
    RunToTick(2);
    ReadMouse(&m);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 200);
    EXPECT_EQ(m.clicked, 1);
    SetMousePos(320, 240);
    int32_t x = 0, y = 0;
    backend.GetInput().CursorPosition(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
}

TEST_F(InputDevicesTest, MouseNotAcquiredAtTheStartIsAcquiredByALaterPoll)
{
    backend.GetInput().FocusChanged(false);  // the window has no focus yet
    ASSERT_EQ(InitMouse(), 1);
    EXPECT_EQ(gMouseAcquired, 0);
    Script("1 mousemove 5 5\n2 activate 1\n3 mousemove 7 0\n4 activate 0\n5 activate 1\n6 mousemove 1 0\n");
    MOUSESTATE m;
    RunToTick(1);
    ReadMouse(&m);
    EXPECT_EQ(gMouseAcquired, 0);
    EXPECT_EQ(m.x, 320);  // no focus: no motion
    RunToTick(2);
    ReadMouse(&m);
    EXPECT_EQ(gMouseAcquired, 1);
    RunToTick(3);
    ReadMouse(&m);
    EXPECT_EQ(m.x, 327);
    RunToTick(4);  // lost, and cannot be acquired in the background
    ReadMouse(&m);
    EXPECT_EQ(gMouseAcquired, 0);
    RunToTick(5);
    ReadMouse(&m);
    EXPECT_EQ(gMouseAcquired, 1);
    RunToTick(6);
    ReadMouse(&m);
    EXPECT_EQ(m.x, 328);
}

TEST_F(InputDevicesTest, RefusedMouseFailsTheSetUp)
{
    backend.ScriptedDevices().refuseMouse = true;
    EXPECT_EQ(InitMouse(), 0);
    gUseDirectInputMouse = 0;  // the pointer needs no device
    EXPECT_EQ(InitMouse(), 1);
}

TEST_F(InputDevicesTest, JoystickThresholdBoundaries)
{
    Platform::HeadlessInput& devices = backend.ScriptedDevices();
    devices.ConnectJoystick(0);
    devices.ConnectJoystick(3, {1000, 66535, 5000, 70535, 2});  // ranges not starting at 0
    EXPECT_EQ(ProbeJoysticks(), 0b1001u);
    EXPECT_EQ(gJoyCount, 2);
    EXPECT_EQ(gJoyThresholds[0].xLow, 26213u);
    EXPECT_EQ(gJoyThresholds[0].xHigh, 39320u);
    EXPECT_EQ(gJoyThresholds[0].yLow, 26213u);
    EXPECT_EQ(gJoyThresholds[0].yHigh, 39320u);
    struct Case {
        uint32_t x, y, directions;
    };
    const Case cases[] = {
        {32767, 32767, 0}, {26212, 32767, 4}, {26213, 32767, 0}, {39320, 32767, 0}, {39321, 32767, 8},
        {32767, 26212, 1}, {32767, 39321, 2}, {0, 0, 5},          {65535, 65535, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        uint32_t buttons = 0, newDirs = 0, newButtons = 0;
        devices.SetJoystickPosition(0, c.x, c.y);
        EXPECT_EQ(ReadJoystick(0, &buttons, &newDirs, &newButtons), c.directions);
        // The same positions shifted by the minimum read the same on stick 3.
        devices.SetJoystickPosition(3, c.x + 1000, c.y + 5000);
        EXPECT_EQ(ReadJoystick(3, &buttons, &newDirs, &newButtons), c.directions);
    }
}

TEST_F(InputDevicesTest, JoystickNewlyPressedAndAbsentSticks)
{
    Script("0 stick 1\n1 stickpos 1 0 32767\n1 stickdown 1 1\n1 stickdown 1 3\n3 stickgone 1\n");
    ProbeJoysticks();
    uint32_t buttons = 9, newDirs = 9, newButtons = 9;
    const uint32_t absent[] = {ReadJoystick(0, &buttons, &newDirs, &newButtons),
                               ReadJoystick(-1, &buttons, &newDirs, &newButtons),
                               ReadJoystick(16, &buttons, &newDirs, &newButtons)};
    for (uint32_t r : absent)
        EXPECT_EQ(r, kJoyAbsent);
    EXPECT_EQ(buttons | newDirs | newButtons, 0u);
    RunToTick(1);
    EXPECT_EQ(ReadJoystick(1, &buttons, &newDirs, &newButtons), 4u);
    EXPECT_EQ(buttons, 1u);  // button 3 is no game button
    EXPECT_EQ(newDirs, 4u);
    EXPECT_EQ(newButtons, 1u);
    RunToTick(2);
    EXPECT_EQ(ReadJoystick(1, &buttons, &newDirs, &newButtons), 4u);
    EXPECT_EQ(newDirs | newButtons, 0u);
    RunToTick(3);
    EXPECT_EQ(ReadJoystick(1, &buttons, &newDirs, &newButtons), kJoyAbsent);
}

} // namespace
