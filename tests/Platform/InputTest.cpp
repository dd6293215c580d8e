/*
 * Checks how scripted keys, mouse moves and sticks reach the reads a game makes. A test loads
 * script lines marked with ticks of 33 ms, runs the back end to a tick and then reads the devices,
 * so what a read returns depends on which ticks have passed since the read before. Keyboard and
 * mouse must be acquired before they can be read; when the window goes to the background they are
 * lost and have to be acquired again. The asynchronous key state and the sticks need no such step.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Sdl/SdlBackend.h"
#include "Platform/VirtualKeys.h"
#include "Support/ScriptedBackend.h"

using Platform::InputResult;
using Platform::KeyEvent;

namespace {

// Both references point into the back end of the base class, which is built before them.
class PlatformInputTest : public TestSupport::ScriptedBackendTest {
protected:
    // Reads until a batch comes back short, since a full one may have more behind it: four events
    // in batches of 3 take two reads. The batch must be at least 1, as a count is never below 0
    // and the loop would not end. The overflow flag is only ever raised here, so the caller clears
    // it first.
    std::vector<KeyEvent> ReadAll(size_t batch, bool* overflowed = nullptr)
    {
        std::vector<KeyEvent> all;
        std::vector<KeyEvent> buffer(batch);
        for (;;) {
            size_t count = 0;
            bool over = false;
            EXPECT_EQ(keyboard.ReadEvents(buffer, count, &over), InputResult::Ok);
            // The loss may be told with any one of the batches, so it is gathered over all of
            // them.
            if (overflowed != nullptr)
                *overflowed = *overflowed || over;
            all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(count));
            if (count < batch)
                return all;
        }
    }

    Platform::Keyboard& keyboard = backend.GetKeyboard();
    Platform::Input& input = backend.GetInput();
};

TEST_F(PlatformInputTest, KeyEventsAreBufferedInOrderAndReadInBatches)
{
    keyboard.Acquire();
    Script("1 keydown 0x1E\n2 keydown 0x30\n2 keydown 0x30  # held: no second event\n3 keyup 0x1E\n4 keyup 0x30\n");
    RunToTick(4);
    const std::vector<KeyEvent> got = ReadAll(3);
    ASSERT_EQ(got.size(), 4u);
    const uint8_t codes[] = {0x1E, 0x30, 0x1E, 0x30};
    // 0x80 marks a press and 0 a release.
    const uint8_t data[] = {0x80, 0x80, 0, 0};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].code, codes[i]);
        EXPECT_EQ(got[i].data, data[i]);
        // Tick 1 is at 33 ms, so the four events stand at 33, 66, 99 and 132.
        EXPECT_EQ(got[i].timeMs, (i + 1) * 33);
        // The repeated press of the held key took no number, so the sequence runs from 1 to 4
        // without a gap.
        EXPECT_EQ(got[i].sequence, i + 1);
    }
    EXPECT_TRUE(ReadAll(10).empty());  // consumed
}

TEST_F(PlatformInputTest, FullBufferDropsTheNewestAndSaysSo)
{
    keyboard.Acquire();
    // Each round is a press and a release, which makes 60 changes for a buffer that holds 56.
    for (int i = 0; i < 30; ++i) {  // 60 changes
        keyboard.SetKey(0x10, true, static_cast<uint64_t>(i));
        keyboard.SetKey(0x10, false, static_cast<uint64_t>(i));
    }
    bool overflowed = false;
    std::vector<KeyEvent> got = ReadAll(10, &overflowed);
    ASSERT_EQ(got.size(), Platform::Keyboard::kBufferEvents);
    EXPECT_TRUE(overflowed);
    EXPECT_EQ(got.front().sequence, 1u);
    // The oldest events are kept, so the last one is number 56 and the four after it are gone.
    EXPECT_EQ(got.back().sequence, 56u);
    // The loss is told once; the numbers after it show the gap.
    keyboard.SetKey(0x10, true);
    overflowed = false;
    got = ReadAll(10, &overflowed);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(overflowed);
    // The dropped changes used up numbers 57 to 60.
    EXPECT_EQ(got[0].sequence, 61u);
}

TEST_F(PlatformInputTest, FocusLossLosesTheKeyboardUntilAcquiredAgain)
{
    std::array<uint8_t, 256> state{};
    size_t count = 0;
    KeyEvent e;
    // A device that was never acquired answers differently from one that was lost, which is
    // checked below.
    EXPECT_EQ(keyboard.ReadState(state), InputResult::NotAcquired);
    keyboard.SetKey(0x01, true);  // not acquired: nothing buffered
    keyboard.Acquire();
    EXPECT_EQ(keyboard.ReadEvents({&e, 1}, count), InputResult::Ok);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(keyboard.ReadState(state), InputResult::Ok);
    // The state shows a key pressed before acquiring, although no event was buffered for it.
    EXPECT_EQ(state[0x01], 0x80);

    // The press at tick 1 is buffered while the keyboard is held, and the loss of focus at tick 2
    // then discards it unread.
    Script("1 keydown 0x02\n2 activate 0\n");
    RunToTick(2);
    EXPECT_EQ(keyboard.ReadState(state), InputResult::Lost);
    EXPECT_EQ(keyboard.ReadEvents({&e, 1}, count), InputResult::Lost);
    EXPECT_FALSE(keyboard.IsDown(0x01));  // everything let go
    keyboard.Acquire();
    ASSERT_EQ(keyboard.ReadState(state), InputResult::Ok);
    EXPECT_EQ(state[0x01], 0);
    EXPECT_EQ(keyboard.ReadEvents({&e, 1}, count), InputResult::Ok);
    EXPECT_EQ(count, 0u);  // the buffer went with the focus
}

// One key and any key read without the state's copy answer as the copy
// does, for every key alone, and as it does while not acquired or lost.
TEST_F(PlatformInputTest, OneKeyAndAnyKeyAnswerAsTheWholeState)
{
    // Set to true before each failing read, to prove that a failure writes false and does not
    // leave the old value.
    bool down = true;
    EXPECT_EQ(keyboard.ReadKey(0x01, down), InputResult::NotAcquired);
    EXPECT_FALSE(down);
    down = true;
    EXPECT_EQ(keyboard.ReadAnyDown(down), InputResult::NotAcquired);
    EXPECT_FALSE(down);
    keyboard.Acquire();
    ASSERT_EQ(keyboard.ReadAnyDown(down), InputResult::Ok);
    EXPECT_FALSE(down);
    std::array<uint8_t, 256> state{};
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        keyboard.SetKey(static_cast<uint8_t>(code), true);
        ASSERT_EQ(keyboard.ReadState(state), InputResult::Ok);
        // Beside the pressed key these are the two ends of the table and the next key, with 255
        // wrapping round to 0, where a wrong index would show.
        for (int other : {0, code, 255, (code + 1) % 256}) {
            ASSERT_EQ(keyboard.ReadKey(static_cast<uint8_t>(other), down), InputResult::Ok);
            EXPECT_EQ(down, (state[static_cast<size_t>(other)] & 0x80) != 0) << other;
        }
        // Only this one key is down, so every place in the table has to be looked at for the
        // answer to be right.
        ASSERT_EQ(keyboard.ReadAnyDown(down), InputResult::Ok);
        EXPECT_TRUE(down);
        keyboard.SetKey(static_cast<uint8_t>(code), false);
        ASSERT_EQ(keyboard.ReadAnyDown(down), InputResult::Ok);
        EXPECT_FALSE(down);
    }
    // The key is still held when the focus goes, so the answer of no key down comes from the loss
    // and not from a release.
    keyboard.SetKey(0x1E, true);
    Script("1 activate 0\n");
    RunToTick(1);
    EXPECT_EQ(keyboard.ReadKey(0x1E, down), InputResult::Lost);
    EXPECT_EQ(keyboard.ReadAnyDown(down), InputResult::Lost);
    EXPECT_FALSE(down);
}

TEST_F(PlatformInputTest, MouseMotionAndButtonsSinceTheLastRead)
{
    Platform::MouseMotion m;
    EXPECT_EQ(input.ReadMouse(m), InputResult::NotAcquired);
    ASSERT_TRUE(input.AcquireMouse());
    Script("1 mousemove 10 -5\n1 mousemove 3 2\n2 click left\n4 mouseto 700 -20\n5 activate 0\n6 activate 1\n");
    RunToTick(1);
    // Motion adds up between reads: 10 + 3 = 13 across and -5 + 2 = -3 down.
    ASSERT_EQ(input.ReadMouse(m), InputResult::Ok);
    EXPECT_EQ(m.dx, 13);
    EXPECT_EQ(m.dy, -3);
    EXPECT_EQ(m.buttons[0], 0);
    RunToTick(3);  // the button went down and up between two reads
    ASSERT_EQ(input.ReadMouse(m), InputResult::Ok);
    EXPECT_EQ(m.buttons[0], 0x80);
    // The short click is told by one read only; the next one shows the button up.
    ASSERT_EQ(input.ReadMouse(m), InputResult::Ok);
    EXPECT_EQ(m.buttons[0], 0);
    RunToTick(4);  // the pointer stops at the picture's edges, the motion does not
    ASSERT_EQ(input.ReadMouse(m), InputResult::Ok);
    // The pointer started at 320 and had moved 13 to 333. The motion counts the full way to 700,
    // 367, while the pointer itself stops at 639.
    EXPECT_EQ(m.dx, 700 - 333);
    int32_t x = 0, y = 0;
    input.CursorPosition(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
    RunToTick(5);
    EXPECT_EQ(input.ReadMouse(m), InputResult::Lost);
    EXPECT_FALSE(input.AcquireMouse());  // not while the window is in the background
    RunToTick(6);
    EXPECT_TRUE(input.AcquireMouse());
    EXPECT_EQ(input.ReadMouse(m), InputResult::Ok);
    input.WarpCursor(320, 240);
    input.CursorPosition(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    ASSERT_EQ(input.ReadMouse(m), InputResult::Ok);
    EXPECT_EQ(m.dx, 0);  // a warp is no motion
}

// A free mouse behaves as lost to the game: reads fail, it cannot be acquired, and motion and
// buttons are dropped rather than saved up.
TEST_F(PlatformInputTest, AFreeMouseCountsNothingUntilTakenBack)
{
    Platform::MouseMotion m;
    EXPECT_FALSE(input.MouseInUse());  // until the game says a seat reads it
    input.SetMouseInUse(true);
    ASSERT_TRUE(input.AcquireMouse());
    ASSERT_EQ(input.ReadMouse(m), InputResult::Ok);
    Script("1 mousedown left\n2 mousemove 80 0\n2 mousedown right\n3 mouseup left\n4 mousemove 5 7\n");
    RunToTick(1);
    int32_t x, y;
    input.CursorPosition(x, y);
    EXPECT_EQ(x, 320);
    input.SetMouseFree(true);  // with the left button held
    // The button still held in the script reads as up as soon as the mouse goes free, so the game
    // sees no button stuck down.
    EXPECT_FALSE(input.AsyncKeyDown(Platform::VirtualKey::LeftButton));
    EXPECT_EQ(input.ReadMouse(m), InputResult::Lost);
    EXPECT_FALSE(input.AcquireMouse());
    // The motion of 80 and the right button's press both come at tick 2, while the mouse is free.
    RunToTick(3);
    EXPECT_FALSE(input.AsyncKeyDown(Platform::VirtualKey::RightButton));  // pressed while free
    // The pointer read as a pointer stands where it went free, and a warp
    // is the game's alone.
    input.CursorPosition(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    input.WarpCursor(300, 200);
    input.CursorPosition(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_TRUE(input.MouseInUse());  // free, still the game's device
    input.SetMouseFree(false);
    input.CursorPosition(x, y);  // taken back where the game left it
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    ASSERT_TRUE(input.AcquireMouse());
    RunToTick(4);
    ASSERT_EQ(input.ReadMouse(m), InputResult::Ok);
    EXPECT_EQ(m.dx, 5);  // only what came after
    EXPECT_EQ(m.dy, 7);
    // The script never releases the right button, so a press kept from the free time would show
    // here.
    EXPECT_EQ(m.buttons, (std::array<uint8_t, 4>{}));  // the right button's press never counts
    input.CursorPosition(x, y);
    // The pointer goes on from where the warp left it: 300 + 5.
    EXPECT_EQ(x, 305);
    input.UnacquireMouse();
    // Being in use is set by the game's word alone; neither acquiring, freeing nor letting go of
    // the mouse changes it.
    EXPECT_TRUE(input.MouseInUse());  // the game says
    input.SetMouseInUse(false);
    EXPECT_FALSE(input.MouseInUse());
}

TEST_F(PlatformInputTest, SticksComeFromTheScript)
{
    Script("0 stick 2\n1 stickpos 2 100 65535\n1 stickdown 2 2\n2 stickup 2 2\n3 stickgone 2\n");
    Platform::HeadlessInput& devices = backend.ScriptedDevices();
    Platform::JoystickState s;
    Platform::JoystickCaps caps;
    EXPECT_FALSE(devices.ReadJoystick(0, s));
    // Sticks are numbered 0 to 15, so 16 is the first number outside the range and simply finds no
    // stick.
    EXPECT_FALSE(devices.ReadJoystick(16, s));
    // No tick has been run yet: a stick line at tick 0 takes effect when the script is loaded.
    ASSERT_TRUE(devices.ReadJoystick(2, s));  // plugged in from the start, centred
    // The centre is half of 65535, rounded down.
    EXPECT_EQ(s.x, 32767u);
    ASSERT_TRUE(devices.GetJoystickCaps(2, caps));
    EXPECT_EQ(caps.xMin, 0u);
    EXPECT_EQ(caps.xMax, 65535u);
    RunToTick(1);
    ASSERT_TRUE(devices.ReadJoystick(2, s));
    EXPECT_EQ(s.x, 100u);
    EXPECT_EQ(s.y, 65535u);
    // Buttons count from 1 in the script and are bits in the state, so button 2 is bit 1, the
    // value 2.
    EXPECT_EQ(s.buttons, 2u);
    RunToTick(2);
    ASSERT_TRUE(devices.ReadJoystick(2, s));
    EXPECT_EQ(s.buttons, 0u);
    RunToTick(3);
    EXPECT_FALSE(devices.ReadJoystick(2, s));
}

TEST_F(PlatformInputTest, BadInputScriptLines)
{
    struct Bad {
        const char* text;
        const char* reason;
    };
    // Several values lie just outside what is allowed: 65536 for a position, stick 16 and button
    // 33. A stick can only be added at tick 0, so adding one at tick 1 is an error even with a
    // valid number.
    const Bad bad[] = {
        {"1 mousemove 5", "the motion"},      {"1 mousemove 5 70000", "the motion"},
        {"1 mouseto 1 2 3", "too many words"}, {"1 click up", "the button"},
        {"1 mousedown", "the button"},        {"1 stick 3", "only be plugged in at tick 0"},
        {"0 stick 16", "the stick"},          {"1 stickpos 0 1 65536", "stick 0 to 15 and X, Y"},
        {"1 stickdown 0 33", "a button 1 to 32"}, {"1 stickgone -1", "the stick"},
    };
    for (const Bad& b : bad) {
        Platform::HeadlessBackend fresh(folders.Folders());
        std::string why;
        EXPECT_FALSE(fresh.LoadScript(b.text, why)) << b.text;
        EXPECT_NE(why.find(b.reason), std::string::npos) << b.text << " -> " << why;
    }
}

// Every key the game names, from SDL's scancode (the USB usage number) to the
// game's scan code and, where the key sets use it, to the virtual key read
// as the asynchronous key state.
TEST_F(PlatformInputTest, SdlKeysTheGameNames)
{
    namespace VK = Platform::VirtualKey;
    struct Key {
        const char* name;
        int sdl;
        uint8_t code;
        int vk;  // 0: no key set uses it
    };
    // Each row holds the key's name, SDL's scancode, the game's scan code and the virtual key. For
    // letters the virtual key is the capital letter's own character code.
    const Key keys[] = {
        {"Escape", 41, 0x01, 0}, {"1", 30, 0x02, 0},   {"2", 31, 0x03, 0},   {"3", 32, 0x04, 0},
        {"4", 33, 0x05, 0},      {"5", 34, 0x06, 0},   {"6", 35, 0x07, 0},   {"7", 36, 0x08, 0},
        {"8", 37, 0x09, 0},      {"9", 38, 0x0A, 0},   {"0", 39, 0x0B, 0},   {"F1", 58, 0x3B, 0},
        {"F2", 59, 0x3C, 0},     {"F3", 60, 0x3D, 0},  {"F4", 61, 0x3E, 0},  {"F11", 68, 0x57, 0},
        {"F12", 69, 0x58, 0},    {"P", 19, 0x19, 0},   {"Up", 82, 0xC8, VK::Up},
        {"Down", 81, 0xD0, VK::Down}, {"Left", 80, 0xCB, VK::Left}, {"Right", 79, 0xCD, VK::Right},
        {"Delete", 76, 0xD3, VK::Delete}, {"Page Down", 78, 0xD1, VK::PageDown},
        {"W", 26, 0x11, 'W'},    {"S", 22, 0x1F, 'S'}, {"A", 4, 0x1E, 'A'},  {"D", 7, 0x20, 'D'},
        {"Q", 20, 0x10, 'Q'},    {"E", 8, 0x12, 'E'},  {"I", 12, 0x17, 'I'}, {"K", 14, 0x25, 'K'},
        {"J", 13, 0x24, 'J'},    {"L", 15, 0x26, 'L'}, {"U", 24, 0x16, 'U'}, {"O", 18, 0x18, 'O'},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        const uint8_t code = Platform::PcScanCodeFromSdl(k.sdl);
        EXPECT_EQ(code, k.code);
        if (k.vk == 0)
            continue;
        // Asked before each press, which also shows that the rows before did not leave this key
        // down.
        EXPECT_FALSE(input.AsyncKeyDown(k.vk));
        // The keyboard was not acquired in this test: the asynchronous state follows the keys all
        // the same.
        keyboard.SetKey(code, true);
        EXPECT_TRUE(input.AsyncKeyDown(k.vk));
        keyboard.SetKey(code, false);
    }
    // The two mouse buttons as virtual keys.
    Script("1 mousedown right\n");
    RunToTick(1);
    // The left button stays up, so the two buttons are not mixed up; the mouse was not acquired
    // either.
    EXPECT_FALSE(input.AsyncKeyDown(VK::LeftButton));
    EXPECT_TRUE(input.AsyncKeyDown(VK::RightButton));
}

} // namespace
