// The SDL back end's forms, drawn by ImGui on SDL's dummy video driver and
// driven with SDL events pushed from a timer while the form runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Sdl/SdlBackend.h"
#include "Sdl/SdlDummyTest.h"
#include "Support/TempFolders.h"

using namespace Platform;

namespace {

constexpr uint32_t kStepMs = 20;
constexpr int kGiveUpStep = 300;  // about six seconds: the form is closed

class SdlFormsTest : public SdlDummyTest {
protected:
    // The game window with one frame shown: a grey picture.
    SDL_Window* MakeGameWindow(bool fullScreen)
    {
        std::string error;
        EXPECT_TRUE(backend->GetVideo().CreateWindow(WindowSettings{"Game", fullScreen, 640, 480}, error)) << error;
        backend->GetVideo().ShowWindow();
        std::vector<uint16_t> frame(640 * 480, 0x8410);
        EXPECT_EQ(backend->GetVideo().Present(frame.data(), 640, 480, 640 * 2, PixelFormat::RGB565), ShowResult::Ok);
        return WindowTitled("Game");
    }
    static SDL_Window* WindowTitled(const std::string& title)
    {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id); w != nullptr && title == SDL_GetWindowTitle(w))
                return w;
        return nullptr;
    }

    // Runs the form while the actions happen, one step every kStepMs: the
    // action of step n runs at step n.
    using Actions = std::vector<std::pair<int, std::function<void()>>>;
    // The action at step first and every tenth step after it, as a person
    // clicks again while the form has not answered (a slow machine may have
    // drawn no picture yet when the steps come).
    static Actions Again(int first, const std::function<void()>& act)
    {
        Actions out;
        for (int at = first; at < kGiveUpStep; at += 10)
            out.emplace_back(at, act);
        return out;
    }
    int32_t RunWith(Form& form, const FormHandler& handler, Actions actions)
    {
        actions_ = std::move(actions);
        step_ = 0;
        Clock& clock = backend->GetClock();
        const uint32_t timer = clock.SetPeriodicTimer(kStepMs, &SdlFormsTest::Step, this);
        const int32_t result = backend->GetDialogs().RunForm(form, handler);
        clock.KillTimer(timer);
        return result;
    }
    static void Step(void* user)
    {
        auto* self = static_cast<SdlFormsTest*>(user);
        ++self->step_;
        for (auto& [at, act] : self->actions_)
            if (at == self->step_)
                act();
        if (self->step_ == kGiveUpStep)
            Push(SDL_QUIT);
    }
    static void Push(Uint32 type)
    {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    // The pointer moved over the window to (x, y).
    static void MoveTo(SDL_Window* window, int x, int y)
    {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
    }
    // The pointer moved over the window to (x, y), and its left button went
    // down there.
    static void Click(SDL_Window* window, int x, int y)
    {
        MoveTo(window, x, y);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The pointer over the window at (x, y), and the wheel turned by dy.
    static void Wheel(SDL_Window* window, int x, int y, int dy)
    {
        MoveTo(window, x, y);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(window);
        e.wheel.y = dy;
        SDL_PushEvent(&e);
    }
    static void Key(Uint32 type, SDL_Scancode code)
    {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    // A form of one button, whose centre lies 9 pixels below the form's
    // centre in a window with a title bar.
    static Form OneButton(const std::string& name = "ONE")
    {
        Form form;
        form.name = name;
        form.caption = "One button";
        form.fields = {ButtonField(kFormOk, "OK")};
        return form;
    }
    static FormHandler Ending(std::vector<FormEvent>* events = nullptr)
    {
        return [events](Form&, const FormEvent& e) {
            if (events != nullptr)
                events->push_back(e);
            if (e.message == FormMessage::Pressed)
                return FormAnswer::End(e.id == kFormOk ? 10 : 20);
            return FormAnswer::Stay();
        };
    }
    std::vector<Event> TakeEvents()
    {
        std::vector<Event> out;
        while (backend->GetEvents().Peek() && !backend->GetEvents().QuitPosted())
            out.push_back(backend->GetEvents().Get());
        return out;
    }

    Actions actions_;
    int step_ = 0;
};

TEST_F(SdlFormsTest, AClickOnTheButtonEndsTheFormInAnyWindowSize)
{
    struct Case {
        const char* name;
        bool fullScreen;
        int width, height;  // 0: as made
    };
    const Case cases[] = {{"windowed", false, 0, 0}, {"resized", false, 1000, 500}, {"full screen", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SDL_Window* window = MakeGameWindow(c.fullScreen);
        ASSERT_NE(window, nullptr);
        if (c.width != 0)
            SDL_SetWindowSize(window, c.width, c.height);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (c.width != 0) {
            EXPECT_EQ(w, c.width);
        }
        Form form = OneButton();
        std::vector<FormEvent> events;
        // A click beside the button does nothing; one on it ends the form.
        Actions actions = Again(8, [&] { Click(window, w / 2, h / 2 + 9); });
        actions.emplace_back(3, [&] { Click(window, 5, 5); });
        const int32_t result = RunWith(form, Ending(&events), actions);
        EXPECT_EQ(result, 10);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].message, FormMessage::Opened);
        EXPECT_EQ(events[1].message, FormMessage::Pressed);
        // The picture is back at the game's logical size.
        SDL_Renderer* renderer = SDL_GetRenderer(window);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(renderer, &lw, &lh);
        EXPECT_EQ(lw, 640);
        EXPECT_EQ(lh, 480);
    }
}

TEST_F(SdlFormsTest, TheClickThatOpenedAFormSelectsNothingInItButTheNextOneDoes)
{
    SDL_Window* window = MakeGameWindow(false);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const int x = w / 2, y = h / 2 + 6;  // the second row of the list below
    // The button went down over the second row before the form opened; its
    // release comes in the form. The press is queued for the form, or
    // reaches it late, once it is drawn, with the time it happened.
    struct Case {
        const char* name;
        int lateAtStep;  // 0: queued before the form opened
    };
    for (const Case c : {Case{"queued", 0}, Case{"late", 5}}) {
        SCOPED_TRACE(c.name);
        Form form;
        form.name = "LIST";
        form.caption = "A list";
        form.fields = {ListField(10)};
        form.fields[0].items = {"First", "Second", "Third"};
        const Uint32 pressedAt = SDL_GetTicks();
        auto press = [&] {
            MoveTo(window, x, y);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.timestamp = pressedAt;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = x;
            e.button.y = y;
            SDL_PeepEvents(&e, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);  // keeps the time
        };
        Actions actions;
        if (c.lateAtStep == 0)
            press();
        else
            actions.emplace_back(c.lateAtStep, press);
        SDL_Delay(10);
        const int at = c.lateAtStep;
        int32_t afterTheOpeningClick = -2;
        actions.emplace_back(at + 5, [&] { afterTheOpeningClick = form.Selection(10); });
        actions.emplace_back(at + 6, [&] { Click(window, x, y); });
        actions.emplace_back(at + 15, [] { Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); });
        std::vector<FormEvent> events;
        EXPECT_EQ(RunWith(form, Ending(&events), actions), 20);
        EXPECT_EQ(afterTheOpeningClick, -1);
        EXPECT_EQ(form.Selection(10), 1);
        // No double click of the two: only the opening and the cancel.
        EXPECT_EQ(events.size(), 2u);
        EXPECT_EQ(events.back().message, FormMessage::Pressed);
        EXPECT_EQ(events.back().id, kFormCancel);
    }
}

TEST_F(SdlFormsTest, EscapeIsTheCancelCommandEvenWhenTappedBetweenTwoPictures)
{
    MakeGameWindow(false);
    Form form = OneButton();
    auto tap = [] {
        Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    };
    EXPECT_EQ(RunWith(form, Ending(), {{3, tap}}), 20);
}

TEST_F(SdlFormsTest, KeyReleasesReachTheGameAndKeyPressesDoNot)
{
    MakeGameWindow(false);
    Keyboard& keys = backend->GetKeyboard();
    keys.Acquire();
    keys.SetKey(0x3C, true);  // F2 held as the form opens
    Form form = OneButton();
    EXPECT_EQ(RunWith(form, Ending(),
                      {{2, [] { Key(SDL_KEYUP, SDL_SCANCODE_F2); }},
                       {3, [] { Key(SDL_KEYDOWN, SDL_SCANCODE_A); }},
                       {6, [] { Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); }}}),
              20);
    std::vector<int32_t> ups, downs;
    for (const Event& e : TakeEvents()) {
        if (e.type == EventType::KeyUp)
            ups.push_back(e.code);
        if (e.type == EventType::KeyDown)
            downs.push_back(e.code);
    }
    EXPECT_EQ(ups, (std::vector<int32_t>{0x3C}));
    EXPECT_TRUE(downs.empty());
    EXPECT_FALSE(keys.IsDown(0x1E));
    EXPECT_FALSE(keys.IsDown(0x01));
}

TEST_F(SdlFormsTest, ClosingTheWindowClosesEveryFormAndTheQuitWaitsForTheMainLoop)
{
    MakeGameWindow(false);
    Form outer = OneButton("OUTER"), inner = OneButton("INNER");
    std::vector<FormEvent> outerEvents, innerEvents;
    int32_t innerResult = 0;
    FormHandler outerHandler = [&](Form&, const FormEvent& e) {
        outerEvents.push_back(e);
        if (e.message == FormMessage::Opened)
            innerResult = backend->GetDialogs().RunForm(inner, Ending(&innerEvents));
        return FormAnswer::Stay();
    };
    EXPECT_EQ(RunWith(outer, outerHandler, {{4, [] { Push(SDL_QUIT); }}}), kFormClosed);
    EXPECT_EQ(innerResult, kFormClosed);
    ASSERT_FALSE(innerEvents.empty());
    EXPECT_EQ(innerEvents.back().message, FormMessage::Closed);
    EXPECT_EQ(outerEvents.back().message, FormMessage::Closed);
    bool closed = false;
    for (const Event& e : TakeEvents())
        closed = closed || e.type == EventType::WindowClosed;
    EXPECT_TRUE(closed);
}

TEST_F(SdlFormsTest, AFormTallerThanThePictureScrollsToItsButtonsEvenOverAnother)
{
    SDL_Window* window = MakeGameWindow(false);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Form outer = OneButton("OUTER");
    Form tall;
    tall.name = "TALL";
    tall.caption = "Tall";
    for (int i = 0; i < 40; ++i)
        tall.fields.push_back(TextField("Line " + std::to_string(i)));
    tall.fields.push_back(ButtonField(kFormOk, "OK"));
    FormHandler outerHandler = [&](Form&, const FormEvent& e) {
        if (e.message == FormMessage::Opened)
            return FormAnswer::End(backend->GetDialogs().RunForm(tall, Ending()));
        return FormAnswer::Stay();
    };
    // The form over another stands a little right and below the centre;
    // scrolled to its end, its OK lies inside the picture's lower edge.
    const int x = w / 2 + 32;
    Actions actions;
    for (int at = 5; at + 2 < kGiveUpStep; at += 5) {
        actions.emplace_back(at, [&] { Wheel(window, x, h / 2, -10); });
        actions.emplace_back(at + 2, [&] { Click(window, x, h - 18); });
    }
    EXPECT_EQ(RunWith(outer, outerHandler, actions), 10);
}

TEST_F(SdlFormsTest, BeforeTheGameWindowTheFormHasAWindowOfItsOwn)
{
    Form form = OneButton();
    form.caption = "Own window";
    SDL_Window* own = nullptr;
    int w = 0, h = 0;
    Uint32 flags = 0;
    auto clickCentre = [&] {
        own = WindowTitled("Own window");
        ASSERT_NE(own, nullptr);
        flags = SDL_GetWindowFlags(own);
        if ((flags & SDL_WINDOW_SHOWN) == 0)
            return;  // still measuring the form
        SDL_GetWindowSize(own, &w, &h);
        Click(own, w / 2, h / 2);  // the form fills it, without a title bar
    };
    EXPECT_EQ(RunWith(form, Ending(), Again(8, clickCentre)), 10);
    EXPECT_TRUE((flags & SDL_WINDOW_SHOWN) != 0);
    EXPECT_TRUE((flags & SDL_WINDOW_ALWAYS_ON_TOP) != 0);
    // Sized to the form, and gone with it.
    EXPECT_GT(w, 60);
    EXPECT_LT(w, 200);
    EXPECT_LT(h, 100);
    EXPECT_EQ(WindowTitled("Own window"), nullptr);
    EXPECT_FALSE(backend->GetVideo().HasWindow());
}

TEST_F(SdlFormsTest, ImGuiWritesNoFileIntoTheStartFolder)
{
    const auto start = std::filesystem::current_path();
    const auto scratch = folders.Root() / "cwd";
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    MakeGameWindow(false);
    Form form = OneButton();
    RunWith(form, Ending(), {{5, [] { Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); }}});
    std::filesystem::current_path(start);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

} // namespace
