#include "Platform/Sdl/SdlBackend.h"
#include "Platform/FramePacer.h"
#include "Platform/Sdl/SdlForms.h"
#include "Platform/Sdl/SdlServices.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>

namespace Platform {

namespace {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// Whether the renderer's OpenGL is one of Mesa's rasterisers that draw on
// the processor (a machine without a graphics card, a virtual display):
// they spend several times what SDL's own software renderer does on one
// streaming picture a frame.
bool DrawsOnProcessor(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (name == nullptr)
        return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, software) != nullptr)
            return true;
    return false;
}

// SDL itself, started once per back end and quit with it.
struct SdlLibrary {
    SdlLibrary() = default;
    ~SdlLibrary()
    {
        if (started)
            SDL_Quit();
    }
    bool started = false;
};

class SdlClock final : public Clock {
public:
    uint64_t NowMs() override { return SDL_GetTicks64(); }
    int64_t WallSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    CalendarDate LocalDate() override
    {
        const std::time_t now = std::time(nullptr);
        std::tm parts{};
        if (localtime_r(&now, &parts) == nullptr)
            return UtcDate(now);
        return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday};
    }
};

class SdlVideo final : public Video {
public:
    bool CreateWindow(const WindowSettings& settings, std::string& error) override
    {
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
        window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags));
        if (!window_) {
            error = SDL_GetError();
            return false;
        }
        const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool named = chosen != nullptr && *chosen != '\0';
        // SDL's software renderer draws on the window's own pixels, which
        // SDL would otherwise keep in a texture of OpenGL on some systems,
        // loading the GL driver only to find out whether to.
        if (named && SDL_strcasecmp(chosen, "software") == 0)
            DrawWithoutOpenGl();
        // Frames go out in step with the display, as the full-screen flip
        // waited, so that fades and scrolls are seen (the pacer keeps the
        // step where the present does not).
        renderer_.reset(
            SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer_)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (renderer_ && !named && DrawsOnProcessor(renderer_.get()))
            renderer_.reset();
        if (!renderer_) {
            DrawWithoutOpenGl();
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!renderer_) {
            error = SDL_GetError();
            window_.reset();
            return false;
        }
        SDL_RendererInfo info{};
        // SDL's own software renderer says its present waits for the
        // refresh, but it returns at once.
        const bool vsync = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        pacer_.SetDisplay(vsync ? RefreshPeriod() : FramePacer::kDefaultPeriod, vsync);
        // The picture is scaled to the window with its aspect kept.
        SDL_RenderSetLogicalSize(renderer_.get(), settings.width, settings.height);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        width_ = settings.width;
        height_ = settings.height;
        return true;
    }

    void ShowWindow() override
    {
        if (window_)
            SDL_ShowWindow(window_.get());
    }

    bool HasWindow() const override { return window_ != nullptr; }

    ShowResult Present(const uint16_t* pixels, int width, int height, int pitchBytes, PixelFormat format) override
    {
        if (!renderer_)
            return ShowResult::Failed;
        Uint32 sdlFormat = format == PixelFormat::RGB555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
        if (!texture_ || textureFormat_ != sdlFormat || textureW_ != width || textureH_ != height) {
            texture_.reset(SDL_CreateTexture(renderer_.get(), sdlFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
            if (!texture_) {
                std::fprintf(stderr, "Cannot make the screen texture: %s\n", SDL_GetError());
                return ShowResult::Failed;
            }
            textureFormat_ = sdlFormat;
            textureW_ = width;
            textureH_ = height;
            stale_ = true;
        }
        // A frame like the one on show is not sent again: a screen that
        // waits costs next to nothing. It still takes its refresh, as a
        // page flip of the same picture would.
        if (!stale_ && SameAsShown(pixels, width, height, pitchBytes)) {
            pacer_.BeforeFrame(false);
            ++frames_;
            return ShowResult::Ok;
        }
        KeepShown(pixels, width, height, pitchBytes);
        SDL_UpdateTexture(texture_.get(), nullptr, pixels, pitchBytes);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        pacer_.BeforeFrame(true);
        SDL_RenderPresent(renderer_.get());
        pacer_.AfterFrame(true);
        ++frames_;
        return ShowResult::Ok;
    }

    // The renderer keeps its own copy of the picture: nothing is ever lost.
    ShowResult RestoreDisplay() override { return ShowResult::Ok; }

    bool GetWorkArea(int& width, int& height) override
    {
        SDL_Rect area;
        int display = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) != 0)
            return false;
        width = area.w;
        height = area.h;
        return true;
    }

    void MoveWindow(int left, int top) override
    {
        if (!window_)
            return;
        // SDL places the client area; the window's frame lies around it.
        SDL_SetWindowPosition(window_.get(), left, top);
    }

    // SDL's message boxes are windows of their own above the picture.
    void ShowDesktop() override {}

    uint64_t FrameCount() const override { return frames_; }
    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_.get(); }

    // Forms work in window pixels: the logical size is off while they are
    // drawn, and the last frame is letterboxed by hand.
    void SetLogicalSize(bool on)
    {
        if (renderer_)
            SDL_RenderSetLogicalSize(renderer_.get(), on ? width_ : 0, on ? height_ : 0);
    }

    void DrawLastFrame()
    {
        if (!renderer_ || !texture_)
            return;
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0 || outW <= 0 || outH <= 0)
            return;
        // The largest size of the frame's aspect that fits, centred.
        SDL_Rect to{0, 0, outW, outW * textureH_ / textureW_};
        if (to.h > outH) {
            to.h = outH;
            to.w = outH * textureW_ / textureH_;
        }
        to.x = (outW - to.w) / 2;
        to.y = (outH - to.h) / 2;
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &to);
    }

    // Shows the last frame again, as the game left it.
    void ShowLastFrame()
    {
        if (!renderer_)
            return;
        SDL_RenderClear(renderer_.get());
        if (texture_)
            SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
    }

    // The window's picture must be drawn again (it was uncovered, resized
    // or shown anew): the next frame is presented even when unchanged.
    void Invalidate() { stale_ = true; }
    // No frame comes for a while: the last one is shown again now where
    // the window needs it.
    void ShowLastFrameWhereStale()
    {
        if (!stale_ || !texture_)
            return;
        ShowLastFrame();
        stale_ = false;
    }

private:
    // The window's own pixels, shown by the window system, without a
    // texture of OpenGL behind them (unless SDL's variable says otherwise).
    static void DrawWithoutOpenGl() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

    bool SameAsShown(const uint16_t* pixels, int width, int height, int pitchBytes) const
    {
        const size_t row = static_cast<size_t>(width) * 2;
        if (shown_.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
            return false;
        const auto* from = reinterpret_cast<const uint8_t*>(pixels);
        for (int y = 0; y < height; ++y, from += pitchBytes)
            if (std::memcmp(from, shown_.data() + static_cast<size_t>(y) * width, row) != 0)
                return false;
        return true;
    }
    void KeepShown(const uint16_t* pixels, int width, int height, int pitchBytes)
    {
        shown_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        const auto* from = reinterpret_cast<const uint8_t*>(pixels);
        for (int y = 0; y < height; ++y, from += pitchBytes)
            std::memcpy(shown_.data() + static_cast<size_t>(y) * width, from, static_cast<size_t>(width) * 2);
        stale_ = false;
    }

    // One refresh of the window's display; a sixtieth of a second when the
    // display does not say or says something unlikely.
    FramePacer::Microseconds RefreshPeriod() const
    {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_.get());
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate < 24 ||
            mode.refresh_rate > 500)
            return FramePacer::kDefaultPeriod;
        return 1'000'000 / static_cast<FramePacer::Microseconds>(mode.refresh_rate);
    }

    FramePacer pacer_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> texture_;
    Uint32 textureFormat_ = 0;
    int textureW_ = 0, textureH_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t frames_ = 0;
    std::vector<uint16_t> shown_;  // the frame on show, tightly packed
    bool stale_ = true;
};

class SdlDialogs final : public Dialogs {
public:
    SdlDialogs(SdlVideo& video, SdlInput& input, SdlFormHost& host) : video_(video), input_(input), forms_(host) {}
    int32_t RunForm(Form& form, const FormHandler& handler) override { return forms_.Run(form, handler); }
    void MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                       : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                      : SDL_MESSAGEBOX_INFORMATION;
        // The box is a window of its own: the pointer must reach it. What
        // reached the game's window meanwhile is taken in while it still
        // counts for nothing, and the hold comes back as it was.
        input_.PauseHold(true);
        SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), video_.Window());
        input_.Refresh();
        input_.OwnWindowClosed();
        input_.PauseHold(false);
    }

private:
    SdlVideo& video_;
    SdlInput& input_;
    SdlForms forms_;
};

class SdlEvents final : public Events {
public:
    SdlEvents(SdlClock& clock, SdlInput& input, SdlVideo& video) : clock_(clock), input_(input), video_(video) {}

    void WaitEventOrDeadline() override
    {
        Pump(false);
        if (HasQueued())
            return;
        uint64_t next = clock_.NextDeadline();
        uint64_t now = clock_.NowMs();
        if (next > now) {
            // Cap the wait so that a stalled event source cannot hold us.
            uint64_t wait = std::min<uint64_t>(next - now, 250);
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
        }
        Pump(false);
    }

    void WaitDeadline() override
    {
        uint64_t next = clock_.NextDeadline();
        uint64_t now = clock_.NowMs();
        if (next != std::numeric_limits<uint64_t>::max() && next > now)
            SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(next - now, 250)));
        Pump(false);
    }

    void SetFormSink(std::function<void(const SDL_Event&)> sink) { formSink_ = std::move(sink); }

    void PumpForForm(int waitMs)
    {
        const uint64_t next = clock_.NextDeadline();
        const uint64_t now = clock_.NowMs();
        if (next > now)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint64_t>(next - now, static_cast<uint64_t>(waitMs))));
        Pump(false);
    }

    // Takes in every event SDL has by now, without firing timers: the
    // devices' states are then those of this moment.
    void TakeInWaiting()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Translate(e);
    }

protected:
    void Pump(bool block) override
    {
        for (;;) {
            TakeInWaiting();
            clock_.RunDueTimers();
            if (!block || HasQueued())
                return;
            uint64_t next = clock_.NextDeadline();
            uint64_t now = clock_.NowMs();
            int wait = next == std::numeric_limits<uint64_t>::max() ? 250
                                                                    : static_cast<int>(std::min<uint64_t>(next > now ? next - now : 0, 250));
            SDL_WaitEventTimeout(nullptr, wait);
        }
    }

private:
    void Translate(const SDL_Event& e)
    {
        const uint64_t now = clock_.NowMs();
        translated_.clear();
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
            video_.Invalidate();
        if (formSink_) {
            // A form has the input; the game still sees keys let go, the
            // focus changing and the window closing.
            formSink_(e);
            if (e.type != SDL_KEYUP && e.type != SDL_WINDOWEVENT && e.type != SDL_QUIT)
                return;
        }
        if (input_.Translate(e, now, translated_)) {
            for (const Event& ev : translated_)
                Push(ev);
            return;
        }
        switch (e.type) {
        case SDL_QUIT:
            Push(Event{EventType::WindowClosed, 0, now});
            break;
        default:
            break;
        }
    }

    SdlClock& clock_;
    SdlInput& input_;
    SdlVideo& video_;
    std::vector<Event> translated_;
    std::function<void(const SDL_Event&)> formSink_;
};

class SdlBackend final : public Backend, private SdlFormHost {
public:
    explicit SdlBackend(FolderSettings folders)
        : Backend(std::move(folders)), input_(keyboard_, [this] { return video_.Window(); }),
          events_(clock_, input_, video_), dialogs_(video_, input_, *this)
    {
        input_.SetRefresh([this] { events_.TakeInWaiting(); });
    }

    bool Start(std::string& error)
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            return false;
        }
        library_.started = true;
        input_.OpenJoysticks();
        audio_ = CreateSdlAudio(GetFiles());
        surfaces_ = CreateSdlSurfaces();
        return true;
    }

    const char* Name() const override { return "sdl"; }
    Clock& GetClock() override { return clock_; }
    Events& GetEvents() override { return events_; }
    Video& GetVideo() override { return video_; }
    Dialogs& GetDialogs() override { return dialogs_; }
    Audio& GetAudio() override { return *audio_; }
    Surfaces& GetSurfaces() override { return *surfaces_; }
    Input& GetInput() override { return input_; }
    bool KeepAnswering() override
    {
        const bool closed = events_.TakeInSeeingClose();
        video_.ShowLastFrameWhereStale();
        return !closed;
    }

private:
    SDL_Window* GameWindow() override { return video_.Window(); }
    SDL_Renderer* GameRenderer() override { return video_.Renderer(); }
    void BeginFormDrawing() override
    {
        video_.SetLogicalSize(false);
        input_.PauseHold(true);
    }
    void EndFormDrawing() override
    {
        input_.PauseHold(false);
        video_.SetLogicalSize(true);
        video_.ShowLastFrame();
    }
    void DrawLastFrame() override { video_.DrawLastFrame(); }
    void SetFormSink(std::function<void(const SDL_Event&)> sink) override { events_.SetFormSink(std::move(sink)); }
    void PumpForForm(int waitMs) override { events_.PumpForForm(waitMs); }
    void LetGo() override { input_.LetGo(); }

    // Declared first so that SDL is quit after every SDL object is gone.
    SdlLibrary library_;
    SdlClock clock_;
    SdlVideo video_;
    SdlInput input_;
    SdlEvents events_;
    SdlDialogs dialogs_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Surfaces> surfaces_;
};

} // namespace

std::unique_ptr<Backend> CreateSdlBackend(FolderSettings folders, std::string& error)
{
    auto backend = std::make_unique<SdlBackend>(std::move(folders));
    if (!backend->Start(error))
        return nullptr;
    return backend;
}

} // namespace Platform
