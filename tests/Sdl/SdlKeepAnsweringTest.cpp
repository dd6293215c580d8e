// The window kept answering while the game waits on something other than
// its frames (a print), on SDL's dummy video driver: the window's events
// are taken in and wait for the game, its picture is shown again where the
// window lost it, and a closing is seen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Sdl/SdlDummyTest.h"

using namespace Platform;

namespace {

class SdlKeepAnsweringTest : public SdlDummyTest {
protected:
    void SetUp() override
    {
        SdlDummyTest::SetUp();
        OpenWindow("Waiting");
        if (HasFatalFailure())
            return;
        window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
        renderer = SDL_GetRenderer(window);
        ASSERT_NE(renderer, nullptr);
    }
    void PushWindowEvent(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }
    // The window's pixel at the middle as 0xRRGGBB.
    uint32_t MiddlePixel()
    {
        uint8_t rgba[4] = {};
        const SDL_Rect middle{320, 240, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ABGR8888, rgba, 4), 0) << SDL_GetError();
        return static_cast<uint32_t>(rgba[0]) << 16 | static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SdlKeepAnsweringTest, AnUncoveredWindowShowsItsLastFrameAgainAndAClosingIsSeen)
{
    const std::vector<uint16_t> blue(640 * 480, 0x001F);
    ASSERT_EQ(backend->GetVideo().Present(blue.data(), 640, 480, 640 * 2, PixelFormat::RGB565), ShowResult::Ok);
    // The picture is lost, as under a window that covered it.
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ASSERT_EQ(MiddlePixel(), 0xFF0000u);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(backend->KeepAnswering());
    EXPECT_EQ(MiddlePixel(), 0x0000FFu);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(backend->KeepAnswering());
    EXPECT_FALSE(backend->KeepAnswering());
    // The closing still waits for the game's own loop.
    Events& events = backend->GetEvents();
    bool closed = false;
    while (!closed && events.Peek())
        closed = events.Get().type == EventType::WindowClosed;
    EXPECT_TRUE(closed);
}

} // namespace
