#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSupport/Controllers.h"
#include "GameSupport/InputDevices.h"
#include "Support/InputFixture.h"

namespace {

class ControllersTest : public TestSupport::InputFixture {
protected:
    struct Read {
        uint32_t held, fresh, buttons, freshButtons;
    };
    static Read PollAndRead(CONTROLLEROBJ& c)
    {
        c.Poll();
        Read r{};
        r.held = c.ReadDirections(&r.fresh);
        r.buttons = c.ReadButtons(&r.freshButtons);
        return r;
    }
};

TEST_F(ControllersTest, KeySetsGiveTheirBits)
{
    // Each key of each set, pressed alone: (scan code, direction bit, button bit).
    struct Key {
        int set;
        uint8_t code;
        uint32_t direction, button;
    };
    const Key keys[] = {
        {0, 0xC8, 1, 0}, {0, 0xD0, 2, 0}, {0, 0xCB, 4, 0}, {0, 0xCD, 8, 0}, {0, 0xD3, 0, 1}, {0, 0xD1, 0, 2},
        {1, 0x11, 1, 0}, {1, 0x1F, 2, 0}, {1, 0x1E, 4, 0}, {1, 0x20, 8, 0}, {1, 0x10, 0, 1}, {1, 0x12, 0, 2},
        {2, 0x17, 1, 0}, {2, 0x25, 2, 0}, {2, 0x24, 4, 0}, {2, 0x26, 8, 0}, {2, 0x16, 0, 1}, {2, 0x18, 0, 2},
    };
    KEYCONTROLLEROBJ sets[3] = {KEYCONTROLLEROBJ(0), KEYCONTROLLEROBJ(1), KEYCONTROLLEROBJ(2)};
    uint64_t tick = 0;
    for (const Key& k : keys) {
        SCOPED_TRACE(testing::Message() << "set " << k.set << " key " << int(k.code));
        ++tick;
        Script(std::to_string(tick) + " key " + std::to_string(k.code));
        RunToTick(tick);
        for (int s = 0; s < 3; ++s) {
            const Read r = PollAndRead(sets[s]);
            const bool mine = s == k.set;
            EXPECT_EQ(r.held, mine ? k.direction : 0u);
            EXPECT_EQ(r.buttons, mine ? k.button : 0u);
        }
    }
}

TEST_F(ControllersTest, HeldKeysAreNewlyPressedOnlyInTheFirstPoll)
{
    KEYCONTROLLEROBJ c(0);
    Script("1 keydown 0xC8\n4 keydown 0xCB\n4 keydown 0xD3\n");
    const Read expected[] = {{1, 1, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {5, 4, 1, 1}, {5, 0, 1, 0}};
    for (uint64_t t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        RunToTick(t);
        const Read r = PollAndRead(c);
        const Read& e = expected[t - 1];
        EXPECT_EQ(r.held, e.held);
        EXPECT_EQ(r.fresh, e.fresh);
        EXPECT_EQ(r.buttons, e.buttons);
        EXPECT_EQ(r.freshButtons, e.freshButtons);
    }
}

TEST_F(ControllersTest, APollReadsTheScriptsKeysDueByItsTimeWithoutAPump)
{
    // Right from tick 1 to tick 3; the time passes as in a loop that
    // presents frames of its own, which pumps nothing.
    KEYCONTROLLEROBJ c(0);
    Script("1 keydown 0xCD\n3 keyup 0xCD\n");
    const struct {
        uint64_t ms;
        uint32_t held, fresh;
    } polls[] = {{1 * Platform::kScriptTickMs, 8, 8}, {2 * Platform::kScriptTickMs, 8, 0},
                 {3 * Platform::kScriptTickMs - 1, 8, 0}, {3 * Platform::kScriptTickMs, 0, 0}};
    for (const auto& p : polls) {
        SCOPED_TRACE(p.ms);
        backend.VirtualClock().AdvanceTo(p.ms);
        const Read r = PollAndRead(c);
        EXPECT_EQ(r.held, p.held);
        EXPECT_EQ(r.fresh, p.fresh);
    }
}

// A seat's button let go while a loop presents frames of its own (which
// pumps no events) reads as up at the poll right after the loop, and one
// pressed during the next such loop as newly pressed: the mouse (the seat
// of a one-player game), the mouse read as the pointer, and a joystick.
TEST_F(ControllersTest, AButtonLetGoDuringALoopOfFramesReadsAsUpAtThePollAfterIt)
{
    backend.ScriptedDevices().ConnectJoystick(0);
    ProbeJoysticks();
    struct Case {
        const char* name;
        bool stick;
        int directInputMouse;
        const char* down;
        const char* up;
    };
    const Case cases[] = {
        {"the mouse", false, 1, "mousedown left", "mouseup left"},
        {"the mouse as the pointer", false, 0, "mousedown left", "mouseup left"},
        {"a joystick", true, 1, "stickdown 0 1", "stickup 0 1"},
    };
    uint64_t t = 0;  // each case's ticks from here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShutdownMouse();
        gUseDirectInputMouse = c.directInputMouse;
        ASSERT_EQ(InitMouse(), 1);
        std::unique_ptr<CONTROLLEROBJ> seat;
        if (c.stick)
            seat = std::make_unique<JOYCONTROLLEROBJ>(0);
        else
            seat = std::make_unique<MOUSECONTROLLEROBJ>(0);
        auto at = [t](uint64_t tick, const char* what) { return std::to_string(t + tick) + " " + what + "\n"; };
        Script(at(1, c.down) + at(3, c.up) + at(5, c.down) + at(8, c.up));
        RunToTick(t + 1);
        Read r = PollAndRead(*seat);
        EXPECT_EQ(r.buttons, BUTTON_1);
        EXPECT_EQ(r.freshButtons, BUTTON_1);
        PresentFramesToTick(t + 3);
        EXPECT_EQ(PollAndRead(*seat).buttons, 0u) << "let go during the loop";
        PresentFramesToTick(t + 6);
        r = PollAndRead(*seat);
        EXPECT_EQ(r.buttons, BUTTON_1) << "pressed again during the next loop";
        EXPECT_EQ(r.freshButtons, BUTTON_1);
        RunToTick(t + 9);
        EXPECT_EQ(PollAndRead(*seat).buttons, 0u);
        t += 10;
    }
}

TEST_F(ControllersTest, KindsNumbersAndModes)
{
    backend.ScriptedDevices().ConnectJoystick(1);
    ProbeJoysticks();
    struct Case {
        const char* name;
        std::unique_ptr<CONTROLLEROBJ> c;
        int32_t kind, number, pointerMode, enabled;
    };
    Case cases[] = {
        {"base", std::make_unique<CONTROLLEROBJ>(), 4, -1, 2, 0},
        {"keys 2", std::make_unique<KEYCONTROLLEROBJ>(2), CTRL_KEYBOARD, 2, 0, 1},
        {"keys 3", std::make_unique<KEYCONTROLLEROBJ>(3), CTRL_KEYBOARD, -1, 0, 0},
        {"stick 1", std::make_unique<JOYCONTROLLEROBJ>(1), CTRL_JOYSTICK, 1, 0, 0},
        {"stick 0", std::make_unique<JOYCONTROLLEROBJ>(0), CTRL_JOYSTICK, -1, 0, 0},
        {"mouse", std::make_unique<MOUSECONTROLLEROBJ>(0), CTRL_MOUSE, -1, 0, 1},
        {"manager", std::make_unique<CONTROLLERMGR>(), CTRL_MANAGER, -1, 0, 0},
    };
    Script("1 keydown 0xC8\n1 keydown 0x17\n");
    RunToTick(1);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.c->GetKind(), c.kind);
        EXPECT_EQ(c.c->GetDeviceNumber(), c.number);
        EXPECT_EQ(c.c->GetPointerMode(), c.pointerMode);
        EXPECT_EQ(c.c->IsEnabled(), c.enabled);
    }
    // A set that does not exist and a stick that did not answer give nothing.
    EXPECT_EQ(PollAndRead(*cases[2].c).held, 0u);
    EXPECT_EQ(PollAndRead(*cases[4].c).held, 0u);
    EXPECT_EQ(cases[4].c->GetDirections(), PAD_ABSENT);
    EXPECT_EQ(PollAndRead(*cases[1].c).held, PAD_UP);  // I
}

TEST_F(ControllersTest, MouseDeadZoneAndTheWayBackToTheMiddle)
{
    ASSERT_EQ(InitMouse(), 1);
    MOUSECONTROLLEROBJ c(0);
    struct Step {
        int dx, dy;
        uint32_t held;
    };
    const Step steps[] = {{50, 0, 0}, {1, 0, PAD_RIGHT}, {-51, 0, PAD_LEFT}, {0, 51, PAD_DOWN},
                          {0, -51, PAD_UP},  {-50, -50, 0}, {101, -60, PAD_RIGHT | PAD_UP}};  // from (270, 190)
    uint64_t tick = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(tick);
        Script(std::to_string(++tick) + " mousemove " + std::to_string(s.dx) + " " + std::to_string(s.dy));
        RunToTick(tick);
        EXPECT_EQ(PollAndRead(c).held, s.held);
        if (s.held != 0) {
            EXPECT_EQ(gMouseX, 320);
            EXPECT_EQ(gMouseY, 240);
            int32_t x = 0, y = 0;
            backend.GetInput().CursorPosition(x, y);
            EXPECT_EQ(x, 320);
            EXPECT_EQ(y, 240);
        }
    }
    c.SetDeadZone(10);
    EXPECT_EQ(gMouseDeadZone, 10);
}

TEST_F(ControllersTest, MousePointerModeGivesOnlyButtons)
{
    ASSERT_EQ(InitMouse(), 1);
    MOUSECONTROLLEROBJ c(0);
    c.SetPointerMode(1);
    EXPECT_EQ(c.GetPointerMode(), 1);
    Script("1 mousemove 200 100\n1 mousedown left\n");
    RunToTick(1);
    const Read r = PollAndRead(c);
    EXPECT_EQ(r.held, 0u);
    EXPECT_EQ(r.buttons, BUTTON_1);
    EXPECT_EQ(r.freshButtons, BUTTON_1);
    int32_t x = 0, y = 0;
    c.GetPosition(&x, &y);
    EXPECT_EQ(x, 520);
    EXPECT_EQ(y, 340);
    // Back in pad mode the old reference point still counts.
    c.SetPointerMode(0);
    EXPECT_EQ(PollAndRead(c).held, PAD_RIGHT | PAD_DOWN);
}

TEST_F(ControllersTest, ManagerTakesTheFirstActiveSeat)
{
    backend.ScriptedDevices().ConnectJoystick(0);
    ProbeJoysticks();
    KEYCONTROLLEROBJ keys0(0), keys2(2);
    JOYCONTROLLEROBJ absentStick(5);
    CONTROLLERMGR mgr;
    mgr.Attach({&absentStick, &keys0, nullptr, &keys2});
    // Seat 3 presses button 1 (U of set 2): the manager reports it.
    Script("1 keydown 0x16\n2 keydown 0xC8\n3 keyup 0xC8\n3 keyup 0x16\n");
    RunToTick(1);
    Read r = PollAndRead(mgr);
    EXPECT_EQ(r.buttons, BUTTON_1);
    EXPECT_EQ(r.freshButtons, BUTTON_1);
    EXPECT_EQ(r.held, 0u);
    // Seats 1 and 3 both active: seat 1's values.
    RunToTick(2);
    r = PollAndRead(mgr);
    EXPECT_EQ(r.held, PAD_UP);
    EXPECT_EQ(r.fresh, PAD_UP);
    EXPECT_EQ(r.buttons, 0u);
    RunToTick(3);
    r = PollAndRead(mgr);
    EXPECT_EQ(r.held | r.fresh | r.buttons | r.freshButtons, 0u);
}

TEST_F(ControllersTest, ManagerPollsEverySeatEachFrame)
{
    KEYCONTROLLEROBJ keys0(0), keys2(2);
    JOYCONTROLLEROBJ absentStick(5);
    CONTROLLERMGR mgr;
    mgr.Attach({&keys0, nullptr, &keys2, &absentStick});
    // Seat 0 holds Up from tick 1 to 6; seat 2 presses and lets go of
    // button 1 (U of set 2) meanwhile, then holds it from tick 4 on.
    Script("1 keydown 0xC8\n2 keydown 0x16\n3 keyup 0x16\n4 keydown 0x16\n6 keyup 0xC8\n");
    struct Step {
        Read manager;
        uint32_t seat2Buttons;
    };
    const Step steps[] = {
        {{PAD_UP, PAD_UP, 0, 0}, 0},
        {{PAD_UP, 0, 0, 0}, BUTTON_1},  // seat 2's press is seen by seat 2
        {{PAD_UP, 0, 0, 0}, 0},         // and so is its release
        {{PAD_UP, 0, 0, 0}, BUTTON_1},
        {{PAD_UP, 0, 0, 0}, BUTTON_1},
        {{0, 0, BUTTON_1, 0}, BUTTON_1},  // seat 0 let go: seat 2's old key is not new
        {{0, 0, BUTTON_1, 0}, BUTTON_1},
    };
    for (uint64_t t = 1; t <= std::size(steps); ++t) {
        SCOPED_TRACE(t);
        RunToTick(t);
        const Read r = PollAndRead(mgr);
        const Step& e = steps[t - 1];
        EXPECT_EQ(r.held, e.manager.held);
        EXPECT_EQ(r.fresh, e.manager.fresh);
        EXPECT_EQ(r.buttons, e.manager.buttons);
        EXPECT_EQ(r.freshButtons, e.manager.freshButtons);
        EXPECT_EQ(keys2.GetButtons(), e.seat2Buttons);
    }
}

// A press read by one controller, its button still held, when a window
// opens on another controller of the same keys last polled before the
// press: settled at the opening, that controller reads the button as held
// and not newly pressed, and reads the next press as new. The manager
// settles each of its seats.
TEST_F(ControllersTest, ASettledControllerTakesOnlyLaterPressesAsNew)
{
    KEYCONTROLLEROBJ startup(0), own(0), other(1);
    CONTROLLERMGR mgr;
    mgr.Attach({&startup, &other, nullptr, nullptr});
    RunToTick(1);
    own.Poll();  // last polled before the press
    Script("2 keydown 0xD3\n5 keyup 0xD3\n6 keydown 0xD3\n7 keydown 0x10\n");
    RunToTick(2);
    EXPECT_EQ(PollAndRead(mgr).freshButtons, BUTTON_1);  // closes the window before
    own.Settle();
    Read r = PollAndRead(own);
    EXPECT_EQ(r.buttons, BUTTON_1);
    EXPECT_EQ(r.freshButtons, 0u);
    RunToTick(5);
    EXPECT_EQ(PollAndRead(own).buttons, 0u);
    RunToTick(6);
    EXPECT_EQ(PollAndRead(own).freshButtons, BUTTON_1);
    // Settling the manager settles its seats: Q of set 1, held since tick 7,
    // is not new to the seat either.
    RunToTick(7);
    mgr.Settle();
    EXPECT_EQ(mgr.GetButtons(), BUTTON_1);
    EXPECT_EQ(PollAndRead(other).freshButtons, 0u);
    r = PollAndRead(mgr);
    EXPECT_EQ(r.buttons, BUTTON_1);
    EXPECT_EQ(r.freshButtons, 0u);
}

} // namespace
