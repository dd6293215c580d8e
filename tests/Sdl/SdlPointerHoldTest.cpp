// The game window's hold of the pointer under a real X server (Xvfb, with
// openbox as the desktop's window manager), the mouse and the keys worked
// through xdotool as a player works them, the game's mouse seat polled
// every frame. In a window the pointer is held while a seat reads the
// mouse, in either mode: it cannot reach the window's close button.
// Ctrl+F10, or another window taking the focus, lets go of it: it goes
// anywhere, never moved by the game, and the seat reads nothing. The click
// that takes it back is no click of the game's. While nothing reads the
// mouse it is free as well, and a seat given the mouse takes it again. A
// message box gives it back as it found it. Full screen never lets go.
// Without the X programs the tests are skipped, saying what is missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameSupport/Controllers.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Dialogs.h"
#include "Platform/Events.h"
#include "Platform/Keyboard.h"
#include "Platform/Sdl/SdlBackend.h"
#include "Sdl/GlLibraries.h"
#include "Sdl/OwnX11Display.h"
#include "Support/InputDevicesReset.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolders.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kTitle = "Tavrin Vyn Orla II";
constexpr const char* kHeldTitle = "Tavrin Vyn Orla II (Ctrl+F10 lets go of the mouse)";
constexpr uint32_t kF10 = 0x44;
constexpr uint32_t kLeftShift = 0x2A;
constexpr auto kWait = 10s;  // for anything the X server and the manager do

class SdlPointerHoldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = TestSupport::OwnX11Display::Missing(); !missing.empty())
            GTEST_SKIP() << missing << ": the hold of the pointer is not checked under X";
        std::string why;
        ASSERT_TRUE(display.Start(folders.Root() / "x11", why)) << why;
        displayName = std::make_unique<TestSupport::ScopedEnv>("DISPLAY", display.Name());
    }
    void TearDown() override { EndGame(); }

    // The back end, the game's devices and a window of the game's title,
    // which has the focus when this returns; the mouse seat is made, and
    // has read nothing yet, and the game says whether it is on screen.
    void StartGame(bool fullScreen, bool directInputMouse, bool seatOnScreen = true)
    {
        std::string error;
        backend = Platform::CreateSdlBackend(folders.Folders(), error);
        ASSERT_TRUE(backend) << error;
        TestSupport::ResetInputDevices();
        gPlatform = backend.get();
        gDirectInput = &backend->GetInput();
        gUseDirectInputMouse = directInputMouse ? 1 : 0;
        ASSERT_TRUE(backend->GetVideo().CreateWindow(Platform::WindowSettings{kTitle, fullScreen, 640, 480}, error))
            << error;
        backend->GetVideo().ShowWindow();
        // As the game's start-up does: the devices, then the pointer hidden.
        ASSERT_EQ(InitMouse(), 1);
        InitKeyboard();
        backend->GetInput().ShowCursor(false);
        seat = std::make_unique<MOUSECONTROLLEROBJ>(0);
        const auto until = std::chrono::steady_clock::now() + kWait;
        while (!backend->GetInput().Focused() && std::chrono::steady_clock::now() < until) {
            backend->GetInput().Refresh();
            SDL_WaitEventTimeout(nullptr, 10);
        }
        ASSERT_TRUE(backend->GetInput().Focused()) << "the window never had the focus";
        window = SDL_GetKeyboardFocus();
        ASSERT_NE(window, nullptr);
        // Drawn on the processor, the window loads no GL driver, whose own
        // leaks would fail the sanitizer build's leak check at the exit.
        EXPECT_EQ(TestSupport::MappedGlLibraries(), "") << "the window's frames go through OpenGL";
        EXPECT_FALSE(Grabbed()) << "held before the game said a seat reads the mouse";
        EXPECT_EQ(Title(), kTitle);
        SeatOnScreen(seatOnScreen);
    }
    // What the game's loops tell the platform as its seats change.
    void SeatOnScreen(bool onScreen) { backend->GetInput().SetMouseInUse(onScreen); }
    void EndGame()
    {
        seat.reset();
        TestSupport::ResetInputDevices();
        gPlatform = nullptr;
        backend.reset();
    }

    // A frame of the game: the mouse seat polled, the keys read as the
    // board's hidden words read them; what the game saw is kept.
    void Frame()
    {
        seat->Poll();
        uint32_t newDirections = 0, newButtons = 0;
        directionsRead |= seat->ReadDirections(&newDirections) | newDirections;
        buttonsRead |= seat->ReadButtons(&newButtons) | newButtons;
        clicked = clicked || gMouseClicked != 0;
        f10Down = f10Down || IsKeyDown(kF10) != 0;
        IsAnyKeyDown();  // a keyboard lost with the focus is acquired again
        for (uint32_t key = GetKeyPress(); key != 0; key = GetKeyPress())
            keys.push_back(key);
        Platform::Events& events = backend->GetEvents();
        while (events.Peek())
            if (events.Get().type == Platform::EventType::WindowClosed)
                closed = true;
    }
    void Forget()
    {
        directionsRead = buttonsRead = 0;
        clicked = false;
        ClearMouseClick();
    }
    // Frames until done, for 10 s at the most.
    bool FramesUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + kWait;
        for (;;) {
            Frame();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= until)
                return false;
            SDL_WaitEventTimeout(nullptr, 10);
        }
    }
    // xdotool does the words while the game plays its frames, then until
    // the game has seen what they did: until done, or, by default, until a
    // tap of Left Shift after them has come through.
    ::testing::AssertionResult Act(std::vector<std::string> words, std::function<bool()> done = nullptr)
    {
        if (!done) {
            words.insert(words.end(), {"key", "shift"});
            done = [this] { return std::find(keys.begin(), keys.end(), kLeftShift) != keys.end(); };
        }
        TestSupport::ChildProcess run = display.StartXdo(words);
        std::optional<int> status;
        const bool seen = run.Running() && FramesUntil([&] {
            if (!status)
                status = run.EndsWithin();
            return status && done();
        });
        keys.erase(std::remove(keys.begin(), keys.end(), kLeftShift), keys.end());
        if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
            return ::testing::AssertionFailure() << "xdotool did not do " << ::testing::PrintToString(words);
        if (!seen)
            return ::testing::AssertionFailure() << "the game never saw " << ::testing::PrintToString(words);
        return ::testing::AssertionSuccess();
    }

    // Where the server has the pointer (SDL's answer may lag behind a warp).
    SDL_Point Pointer()
    {
        const auto p = display.Pointer();
        EXPECT_TRUE(p) << "xdotool cannot say where the pointer is";
        return p ? SDL_Point{p->first, p->second} : SDL_Point{-1, -1};
    }
    static bool Same(SDL_Point a, SDL_Point b) { return a.x == b.x && a.y == b.y; }
    SDL_Rect ClientArea() const
    {
        SDL_Rect r{};
        SDL_GetWindowPosition(window, &r.x, &r.y);
        SDL_GetWindowSize(window, &r.w, &r.h);
        return r;
    }
    bool InWindow(SDL_Point p) const
    {
        const SDL_Rect r = ClientArea();
        return SDL_PointInRect(&p, &r) == SDL_TRUE;
    }
    SDL_Point Centre() const
    {
        const SDL_Rect r = ClientArea();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // The close button, at the right end of the title bar above the window.
    SDL_Point CloseButton() const
    {
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
        const SDL_Rect r = ClientArea();
        return {r.x + r.w - 8, r.y - std::max(top, 2) / 2};
    }
    static std::vector<std::string> MoveTo(SDL_Point p)
    {
        return {"mousemove", std::to_string(p.x), std::to_string(p.y)};
    }
    // Forty small steps from one place to another, a hundredth of a second apart.
    static std::vector<std::string> Steps(SDL_Point from, SDL_Point to)
    {
        constexpr int kSteps = 40;
        std::vector<std::string> words;
        for (int i = 0; i < kSteps; ++i) {
            const int dx = (to.x - from.x) * (i + 1) / kSteps - (to.x - from.x) * i / kSteps;
            const int dy = (to.y - from.y) * (i + 1) / kSteps - (to.y - from.y) * i / kSteps;
            words.insert(words.end(),
                         {"mousemove_relative", "--", std::to_string(dx), std::to_string(dy), "sleep", "0.01"});
        }
        return words;
    }

    // The seat's own idea of the pointer (the mouse read as a pointer).
    SDL_Point SeatPointer() const
    {
        int32_t x = 0, y = 0;
        seat->GetPosition(&x, &y);
        return {x, y};
    }

    bool Grabbed() const { return SDL_GetWindowMouseGrab(window) == SDL_TRUE; }
    std::string Title() const { return SDL_GetWindowTitle(window); }
    bool PointerShown() const { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
    bool Held() const { return Grabbed() && Title() == kHeldTitle; }
    // Held once the game starts: forty steps to the close button never
    // leave the window (the seat reads them as pushes and puts the pointer
    // back in the middle).
    void HeldAgainstSteps(bool directInputMouse)
    {
        StartGame(false, directInputMouse);
        ASSERT_TRUE(FramesUntil([&] { return Held(); })) << Title();
        EXPECT_FALSE(PointerShown());
        ASSERT_TRUE(Act(Steps(Centre(), CloseButton())));
        EXPECT_TRUE(InWindow(Pointer()));
        EXPECT_NE(directionsRead, 0u);
    }
    // Ctrl+F10, which the game never sees, lets go of the pointer.
    void LetGoWithTheKey()
    {
        ASSERT_TRUE(Act({"key", "ctrl+F10"}));
        EXPECT_FALSE(Grabbed());
        EXPECT_EQ(Title(), kTitle);
        EXPECT_TRUE(PointerShown());
        EXPECT_FALSE(f10Down);
        EXPECT_FALSE(KeySeen(kF10));
    }
    // A click the seat reads in either mode: the mouse read as a pointer
    // reads the button as it is at a frame, so it is held over one.
    ::testing::AssertionResult ClickSeen()
    {
        if (::testing::AssertionResult down = Act({"mousedown", "1"}, [&] { return buttonsRead != 0; }); !down)
            return down;
        return Act({"mouseup", "1"}, [&] { return clicked; });
    }
    bool KeySeen(uint32_t key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

    TestSupport::TempFolders folders;
    TestSupport::ScopedEnv videoDriver{"SDL_VIDEODRIVER", "x11"};
    TestSupport::ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
    // The pointer's hold has nothing to do with how frames are drawn.
    TestSupport::ScopedEnv renderDriver{"SDL_RENDER_DRIVER", "software"};
    TestSupport::OwnX11Display display;
    std::unique_ptr<TestSupport::ScopedEnv> displayName;
    std::unique_ptr<Platform::Backend> backend;
    std::unique_ptr<MOUSECONTROLLEROBJ> seat;
    SDL_Window* window = nullptr;
    uint32_t directionsRead = 0, buttonsRead = 0;  // every bit the seat read
    bool clicked = false;
    bool f10Down = false;
    bool closed = false;  // the window's close button was clicked
    std::vector<uint32_t> keys;  // the key presses the game read, in order
};

TEST_F(SdlPointerHoldTest, InAWindowCtrlF10LetsGoAndTheClickThatTakesThePointerBackActsOnNothing)
{
    ASSERT_NO_FATAL_FAILURE(HeldAgainstSteps(true));
    // Nor does a jump onto the close button in a pick, which reads the
    // pointer where it goes.
    const SDL_Point close = CloseButton();
    seat->SetPointerMode(1);
    ASSERT_TRUE(Act(MoveTo(close)));
    EXPECT_TRUE(InWindow(Pointer()));
    seat->SetPointerMode(0);

    ASSERT_NO_FATAL_FAILURE(LetGoWithTheKey());

    // Free: the pointer goes to the close button, in a jump or in steps,
    // and stays there; the seat reads nothing of it.
    Forget();
    ASSERT_TRUE(Act(MoveTo(close)));
    EXPECT_TRUE(Same(Pointer(), close));
    ASSERT_TRUE(Act(MoveTo(Centre())));
    ASSERT_TRUE(Act(Steps(Centre(), close)));
    EXPECT_TRUE(Same(Pointer(), close));
    ASSERT_TRUE(Act({"click", "1"}, [&] { return closed; })) << "the close button is not where it was looked for";
    EXPECT_EQ(directionsRead, 0u);
    EXPECT_EQ(buttonsRead, 0u);
    EXPECT_FALSE(clicked);

    // Back in the window, a click takes it; neither its press nor its
    // release reaches the seat, however long the button is held.
    ASSERT_TRUE(Act({"mousemove", std::to_string(Centre().x), std::to_string(Centre().y + 100), "mousedown", "1"},
                    [&] { return Held(); }))
        << Title();
    ASSERT_TRUE(Act({}));  // frames go by with the button down
    ASSERT_TRUE(Act({"mouseup", "1"}));
    EXPECT_FALSE(PointerShown());
    EXPECT_EQ(buttonsRead, 0u);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(directionsRead, 0u);

    // Held again, the mouse is the seat's: its next click and push count,
    // and the close button is out of reach once more.
    ASSERT_TRUE(Act({"click", "1"}, [&] { return clicked; }));
    EXPECT_EQ(buttonsRead, 1u);
    ASSERT_TRUE(Act({"mousemove_relative", "--", "0", "-120"}, [&] { return (directionsRead & PAD_UP) != 0; }));
    ASSERT_TRUE(Act(MoveTo(close)));
    EXPECT_TRUE(InWindow(Pointer()));
}

TEST_F(SdlPointerHoldTest, AnotherWindowTakingTheFocusLetsGoAndTheClickThatComesBackActsOnNothing)
{
    StartGame(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Held(); })) << Title();
    ASSERT_TRUE(display.OpenOtherWindow());
    ASSERT_TRUE(FramesUntil([&] { return !backend->GetInput().Focused(); })) << "the other window took no focus";
    EXPECT_FALSE(Grabbed());
    EXPECT_EQ(Title(), kTitle);
    EXPECT_TRUE(PointerShown());

    // The player clicks the game window to come back to it, away from the
    // other window in the middle of the screen.
    Forget();
    const SDL_Rect area = ClientArea();
    ASSERT_TRUE(Act({"mousemove", std::to_string(area.x + 40), std::to_string(area.y + 40), "mousedown", "1"},
                    [&] { return Held(); }))
        << Title();
    ASSERT_TRUE(Act({}));  // frames go by with the button down
    ASSERT_TRUE(Act({"mouseup", "1"}));
    EXPECT_EQ(buttonsRead, 0u);
    EXPECT_FALSE(clicked);
    ASSERT_TRUE(Act({"click", "1"}, [&] { return clicked; }));
    EXPECT_EQ(buttonsRead, 1u);
}

// With the mouse read as a pointer (-m) the seat puts the pointer back in
// the middle after each push: that is holding it too, and it lets go alike.
// Free, the pointer goes where the player takes it and the seat's pointer
// stands still, in a pick as in a push; the click back acts on nothing.
TEST_F(SdlPointerHoldTest, TheMouseReadAsAPointerIsHeldAndLetGoOfAlike)
{
    ASSERT_NO_FATAL_FAILURE(HeldAgainstSteps(false));
    const SDL_Point close = CloseButton();
    ASSERT_NO_FATAL_FAILURE(LetGoWithTheKey());
    Forget();
    const SDL_Point before = SeatPointer();
    ASSERT_TRUE(Act(Steps(Pointer(), {Centre().x + 200, Centre().y + 150})));
    EXPECT_TRUE(Same(Pointer(), {Centre().x + 200, Centre().y + 150})) << "the game moved a free pointer";
    seat->SetPointerMode(1);
    ASSERT_TRUE(Act(Steps(Pointer(), close)));
    EXPECT_TRUE(Same(Pointer(), close)) << "the game moved a free pointer";
    EXPECT_TRUE(Same(SeatPointer(), before)) << "a pick followed a free pointer";
    seat->SetPointerMode(0);
    EXPECT_EQ(directionsRead, 0u);

    // Taken back with a click, where the game had it; nothing acts.
    ASSERT_TRUE(Act({"mousemove", std::to_string(Centre().x - 150), std::to_string(Centre().y + 100), "click", "1"},
                    [&] { return Held(); }))
        << Title();
    ASSERT_TRUE(Act({}));
    EXPECT_EQ(buttonsRead, 0u);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(directionsRead, 0u);
    EXPECT_FALSE(PointerShown());
    ASSERT_TRUE(ClickSeen());
    ASSERT_TRUE(Act({"mousemove_relative", "--", "0", "-120"}, [&] { return (directionsRead & PAD_UP) != 0; }));
    ASSERT_TRUE(Act(MoveTo(close)));
    EXPECT_TRUE(InWindow(Pointer()));
}

// A game whose seats are on the keys reads nothing of the mouse, though
// the menus' devices still poll it: the pointer is the player's, shown,
// never moved, and the mouse counts for nothing. A seat given the mouse
// takes it at once, in either mode.
TEST_F(SdlPointerHoldTest, NothingReadingTheMouseLeavesThePointerFreeUntilASeatIsGivenIt)
{
    for (const bool directInputMouse : {true, false}) {
        SCOPED_TRACE(directInputMouse ? "the mouse as a device" : "the mouse as a pointer");
        StartGame(false, directInputMouse);
        ASSERT_TRUE(FramesUntil([&] { return Held(); })) << Title();  // the title's menus
        SeatOnScreen(false);
        ASSERT_TRUE(FramesUntil([&] { return !Grabbed(); }));
        EXPECT_EQ(Title(), kTitle);
        EXPECT_TRUE(PointerShown());

        Forget();
        const SDL_Point away{Centre().x + 250, Centre().y - 180};
        ASSERT_TRUE(Act(Steps(Pointer(), away)));
        EXPECT_TRUE(Same(Pointer(), away)) << "the game moved a free pointer";
        ASSERT_TRUE(Act({"click", "1", "sleep", "0.1", "click", "3"}));
        EXPECT_EQ(directionsRead, 0u);
        EXPECT_EQ(buttonsRead, 0u);
        EXPECT_FALSE(clicked);
        const SDL_Point close = CloseButton();
        ASSERT_TRUE(Act(MoveTo(close)));
        EXPECT_TRUE(Same(Pointer(), close));

        ASSERT_TRUE(Act(MoveTo(Centre())));
        SeatOnScreen(true);
        ASSERT_TRUE(FramesUntil([&] { return Held(); })) << Title();
        EXPECT_FALSE(PointerShown());
        ASSERT_TRUE(ClickSeen());
        EXPECT_EQ(buttonsRead, 1u);
        ASSERT_TRUE(Act(MoveTo(close)));
        EXPECT_TRUE(InWindow(Pointer()));
        EndGame();
    }
}

// A message box is a window of its own, which takes the focus while it is
// up and gives it back when it closes: the hold comes back as it was, the
// way to the box and back moved no seat, and the next click is the seat's.
TEST_F(SdlPointerHoldTest, AMessageBoxGivesThePointerBackAsItFoundIt)
{
    StartGame(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Held(); })) << Title();
    ASSERT_TRUE(Act({}));
    Forget();
    // xdotool waits for the box, goes over the game's window to it and
    // presses its button with the keys.
    TestSupport::ChildProcess answer = display.StartXdoOnceFocused(
        "Printing", {"sleep", "0.3", "mousemove_relative", "--", "-200", "120", "sleep", "0.1", "mousemove_relative",
                     "--", "300", "-200", "sleep", "0.3", "key", "Return"});
    ASSERT_TRUE(answer.Running());
    backend->GetDialogs().MessageBox("Printing", "The printer did not answer.", Platform::MessageIcon::Warning);
    const std::optional<int> status = answer.EndsWithin(kWait);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "xdotool did not answer the box";

    ASSERT_TRUE(FramesUntil([&] { return Held() && backend->GetInput().Focused(); })) << Title();
    // Long enough for any focus news the box left behind to have come.
    bool letGo = false;
    const auto settled = std::chrono::steady_clock::now() + 1500ms;
    FramesUntil([&] {
        letGo = letGo || !Held();
        return std::chrono::steady_clock::now() > settled;
    });
    EXPECT_FALSE(letGo) << "let go after the box: " << Title();
    EXPECT_EQ(directionsRead, 0u) << "the way to the box pushed the seat";
    ASSERT_TRUE(Act({"click", "1"}, [&] { return clicked; })) << "the first click after the box did not act";
    EXPECT_EQ(buttonsRead, 1u);
}

// Full screen covers the screen and holds the pointer as ever, in either
// mode: it never lets go on the key, which the game still never sees.
TEST_F(SdlPointerHoldTest, FullScreenNeverLetsGo)
{
    for (const bool directInputMouse : {true, false}) {
        SCOPED_TRACE(directInputMouse ? "the mouse as a device" : "the mouse as a pointer");
        StartGame(true, directInputMouse);
        keys.clear();
        f10Down = false;
        ASSERT_TRUE(Act(MoveTo(Centre())));
        ASSERT_TRUE(Act({"key", "ctrl+F10"}));
        EXPECT_FALSE(f10Down);
        EXPECT_FALSE(KeySeen(kF10));
        EXPECT_FALSE(Grabbed());
        EXPECT_EQ(Title(), kTitle);
        EXPECT_FALSE(PointerShown());
        Forget();
        ASSERT_TRUE(ClickSeen());
        EXPECT_EQ(buttonsRead, 1u);
        ASSERT_TRUE(Act({"mousemove_relative", "--", "0", "-200"}, [&] { return (directionsRead & PAD_UP) != 0; }));
        EndGame();
    }
}

} // namespace
