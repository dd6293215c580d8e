// The keys through SDL's own event queue, on the dummy video driver: a
// poll reads them as they are at that moment, and a slider held steps once
// a game step. Events are put into SDL's
// queue with times of the test's own clock, as the window system hands
// them over while a loop that presents frames of its own (the title's
// scroll, a fade) pumps nothing; the poll that comes after such a loop
// reads the key let go meanwhile, and each change keeps its event's time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "GameSupport/Controllers.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "Panels/Buttons.h"
#include "Panels/Slider.h"
#include "Platform/Keyboard.h"
#include "Sdl/SdlDummyTest.h"

using namespace Platform;

namespace {

class SdlKeyPollTest : public SdlDummyTest {
protected:
    void SetUp() override
    {
        SdlDummyTest::SetUp();
        ASSERT_TRUE(backend);
        gPlatform = backend.get();
        backend->GetKeyboard().Acquire();
        gKeyboardDevice = &backend->GetKeyboard();
    }
    void TearDown() override
    {
        gKeyboardDevice = nullptr;
        gPlatform = nullptr;
        SdlDummyTest::TearDown();
    }
    // A key changes at a time of the test's clock, into SDL's queue only.
    static void Put(bool down, SDL_Scancode key, Uint32 timeMs)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.timestamp = timeMs;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1) << SDL_GetError();
    }
};

TEST_F(SdlKeyPollTest, AKeyLetGoWhileNothingPumpsReadsAsUpAtTheNextPoll)
{
    struct Step {
        const char* what;
        bool down;
        SDL_Scancode key;
        Uint32 timeMs;
        bool poll;              // a poll after it (else the next change comes first)
        bool messageLoopFirst;  // the main loop pumps before the poll
        uint32_t held, fresh;   // what the poll reads
    };
    // Taps of 80, 40 and 20 ms, each let go during a loop of frames.
    const Step steps[] = {
        {"right pressed before a frame", true, SDL_SCANCODE_RIGHT, 1000, true, true, PAD_RIGHT, PAD_RIGHT},
        {"right let go during the scroll", false, SDL_SCANCODE_RIGHT, 1080, true, false, 0, 0},
        {"left pressed during a loop", true, SDL_SCANCODE_LEFT, 1300, true, false, PAD_LEFT, PAD_LEFT},
        {"left let go 40 ms on", false, SDL_SCANCODE_LEFT, 1340, true, false, 0, 0},
        {"right pressed again", true, SDL_SCANCODE_RIGHT, 1600, true, true, PAD_RIGHT, PAD_RIGHT},
        {"right let go 20 ms on", false, SDL_SCANCODE_RIGHT, 1620, true, false, 0, 0},
    };
    KEYCONTROLLEROBJ arrows(0);
    std::vector<KeyEvent> expected;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const uint8_t code = s.key == SDL_SCANCODE_RIGHT ? ScanCode::Right : ScanCode::Left;
        if (s.timeMs != 0) {
            Put(s.down, s.key, s.timeMs);
            expected.push_back(KeyEvent{code, static_cast<uint8_t>(s.down ? 0x80 : 0), s.timeMs,
                                        static_cast<uint32_t>(expected.size() + 1)});
        }
        if (s.messageLoopFirst)
            backend->GetEvents().Peek();
        if (!s.poll)
            continue;
        arrows.Poll();
        uint32_t fresh = 0;
        EXPECT_EQ(arrows.ReadDirections(&fresh), s.held);
        EXPECT_EQ(fresh, s.fresh);
        // The device's state of single keys is the key as it is.
        EXPECT_EQ(IsKeyDown(code), s.down ? 1 : 0);
    }
    // Each change is buffered with its event's own time, in order, and the
    // message loop still gets every event.
    std::vector<KeyEvent> buffered(16);
    size_t count = 0;
    ASSERT_EQ(backend->GetKeyboard().ReadEvents(buffered, count), InputResult::Ok);
    ASSERT_EQ(count, expected.size());
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buffered[i].code, expected[i].code);
        EXPECT_EQ(buffered[i].data, expected[i].data);
        EXPECT_EQ(buffered[i].timeMs, expected[i].timeMs);
        EXPECT_EQ(buffered[i].sequence, expected[i].sequence);
    }
    Events& events = backend->GetEvents();
    for (const KeyEvent& k : expected) {
        ASSERT_TRUE(events.Peek());
        const Event e = events.Get();
        EXPECT_EQ(e.type, k.data != 0 ? EventType::KeyDown : EventType::KeyUp);
        EXPECT_EQ(e.code, k.code);
        EXPECT_EQ(e.timeMs, k.timeMs);
    }
}

// A slider on a panel driven by the arrows, one poll and update a game
// step of the test's clock (33 ms): the knob moves once a step while left
// is held, and a release is read at the next step, also when it came
// during a loop of frames that pumped nothing.
TEST_F(SdlKeyPollTest, ASliderHeldStepsOnceAGameStepAndStopsAtTheNextAfterTheRelease)
{
    constexpr Uint32 kStepMs = 33;
    struct Case {
        const char* what;
        Uint32 heldMs;    // from the press (at a step) to the release
        bool duringLoop;  // let go while the step's own loop of frames runs
        uint32_t notches;
    };
    const Case cases[] = {
        {"a tap of one step", kStepMs, false, 1},
        {"a tap of one step let go during the loop", kStepMs, true, 1},
        {"an 80 ms tap", 80, true, 3},
        {"held for a second", 1000, false, 31},
    };
    const BUTTON row{100, 100, 120, 30, 100, 100, -1, -1, -1, 0, 0, nullptr, 0};
    Uint32 now = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KEYCONTROLLEROBJ arrows(0);
        BUTTONPANELOBJ panel(1, &row, 0, &arrows, nullptr, nullptr);
        SLIDEROBJ slider(0, nullptr, 0, 0, 0, 0, 1000, 1000, 1);
        slider.Attach(&panel, 0);
        Put(true, SDL_SCANCODE_LEFT, now);
        const Uint32 release = now + c.heldMs;
        bool released = false;
        for (int step = 0; step < 60; ++step, now += kStepMs) {
            // The main loop's pump before the step, unless the release came
            // while the last step's loop presented its frames.
            if (!released && release <= now) {
                released = true;
                Put(false, SDL_SCANCODE_LEFT, release);
                if (!c.duringLoop)
                    backend->GetEvents().Peek();
            } else {
                backend->GetEvents().Peek();
            }
            arrows.Poll();
            panel.Update(nullptr);
        }
        EXPECT_EQ(1000 - slider.GetValue(), c.notches);
        while (backend->GetEvents().Peek())
            backend->GetEvents().Get();
    }
}

} // namespace
