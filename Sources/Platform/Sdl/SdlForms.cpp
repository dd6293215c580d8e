#include "Platform/Sdl/SdlForms.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace Platform {

namespace {

constexpr int kFrameWaitMs = 16;       // about sixty pictures a second
constexpr float kFieldWidth = 220.0f;  // choices, lists and edit fields
constexpr int kListLines = 8;
constexpr int kOwnWindowWidth = 360;   // before the form has been measured
constexpr int kOwnWindowHeight = 240;
constexpr int kFramesToSettle = 3;     // ImGui measures a window in its first two frames
constexpr float kMeasureSpace = 4096.0f;
constexpr float kNestedShift = 32.0f;

} // namespace

struct SdlForms::Shown {
    Form* form;
    Uint32 openedAt;                 // SDL's ticks when the form opened
    std::vector<FormEvent> pending;  // what the last picture's input gave
    bool wasActive = false;          // it had the input in the last picture
};

// Where the forms are drawn, with ImGui's state; it takes down what it set
// up, ImGui first, then the window of its own when it has one.
struct SdlForms::Canvas {
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas()
    {
        if (rendererReady)
            ImGui_ImplSDLRenderer_Shutdown();
        if (platformReady)
            ImGui_ImplSDL2_Shutdown();
        if (context != nullptr)
            ImGui::DestroyContext(context);
        if (ownRenderer != nullptr)
            SDL_DestroyRenderer(ownRenderer);
        if (ownWindow != nullptr)
            SDL_DestroyWindow(ownWindow);
    }

    SDL_Window* window = nullptr;  // the game's, or the own one
    SDL_Renderer* renderer = nullptr;
    bool own = false;  // a window of the forms' own, before the game's
    SDL_Window* ownWindow = nullptr;
    SDL_Renderer* ownRenderer = nullptr;
    int measuredFrames = 0;
    ImGuiContext* context = nullptr;
    bool platformReady = false;
    bool rendererReady = false;
    bool pointerOver = false;  // the pointer's last motion was over the window
    ImVec2 pointer;
    // ImGui sees a key only as held at a picture: a key that went down since
    // the last picture is let go only after the next one.
    std::vector<SDL_Scancode> downSincePicture;
    std::vector<SDL_Event> afterPicture;
    // Mouse buttons (SDL_BUTTON masks) pressed before the form on top
    // opened: ImGui sees them up until they are let go, so that the release
    // of the click that opened a form is no click in it.
    Uint32 heldFromBefore = 0;
};

SdlForms::SdlForms(SdlFormHost& host) : host_(host) {}

SdlForms::~SdlForms()
{
    if (canvas_)
        End();
}

bool SdlForms::Begin(const Form& form)
{
    canvas_ = std::make_unique<Canvas>();
    Canvas& c = *canvas_;
    c.window = host_.GameWindow();
    c.renderer = host_.GameRenderer();
    if (c.window == nullptr || c.renderer == nullptr) {
        c.own = true;
        c.ownWindow = SDL_CreateWindow(form.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kOwnWindowWidth, kOwnWindowHeight,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_ALLOW_HIGHDPI);
        if (c.ownWindow != nullptr) {
            c.ownRenderer = SDL_CreateRenderer(c.ownWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (c.ownRenderer == nullptr)
                c.ownRenderer = SDL_CreateRenderer(c.ownWindow, -1, SDL_RENDERER_SOFTWARE);
        }
        c.window = c.ownWindow;
        c.renderer = c.ownRenderer;
        if (c.renderer == nullptr) {
            std::fprintf(stderr, "Cannot show the form %s: %s\n", form.name.c_str(), SDL_GetError());
            End();
            return false;
        }
    } else {
        host_.BeginFormDrawing();
    }

    IMGUI_CHECKVERSION();
    c.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of ImGui's is written: no settings file, no log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 1.0f;  // the game does not show through
    c.platformReady = ImGui_ImplSDL2_InitForSDLRenderer(c.window);
    c.rendererReady = c.platformReady && ImGui_ImplSDLRenderer_Init(c.renderer);
    if (!c.rendererReady) {
        std::fprintf(stderr, "Cannot show the form %s: the drawing of forms could not start\n", form.name.c_str());
        End();
        return false;
    }
    host_.SetFormSink([this](const SDL_Event& e) { OnEvent(e); });
    return true;
}

void SdlForms::End()
{
    host_.SetFormSink(nullptr);
    const bool own = canvas_->own;
    canvas_.reset();
    if (!own)
        host_.EndFormDrawing();
}

void SdlForms::OnEvent(const SDL_Event& e)
{
    if (!canvas_)
        return;
    Canvas& c = *canvas_;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        const SDL_Scancode code = e.key.keysym.scancode;
        const bool downSince = std::find(c.downSincePicture.begin(), c.downSincePicture.end(), code) !=
                               c.downSincePicture.end();
        if (e.type == SDL_KEYUP && downSince) {
            c.afterPicture.push_back(e);
            return;
        }
        if (e.type == SDL_KEYDOWN)
            c.downSincePicture.push_back(code);
    }
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        const Uint32 button = SDL_BUTTON(e.button.button);
        // A press counts only once the form on top is open; a release ends
        // what a press from before held.
        const bool before = e.type == SDL_MOUSEBUTTONDOWN && !stack_.empty() &&
                            static_cast<Sint32>(e.button.timestamp - stack_.back()->openedAt) < 0;
        c.heldFromBefore = before ? c.heldFromBefore | button : c.heldFromBefore & ~button;
        if (before)
            return;
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    // The game's window (or the forms' own) closed: SDL says quit when the
    // last window goes; the host hands that on to the main loop.
    if (e.type == SDL_QUIT)
        windowClosed_ = true;
    const Uint32 id = SDL_GetWindowID(c.window);
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == id) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            windowClosed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_LEAVE)
            c.pointerOver = false;
    }
    if (e.type == SDL_MOUSEMOTION && e.motion.windowID == id) {
        c.pointerOver = true;
        c.pointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    }
}

int32_t SdlForms::Run(Form& form, const FormHandler& handler)
{
    const bool outermost = stack_.empty();
    if (outermost) {
        windowClosed_ = false;
        if (!Begin(form)) {
            handler(form, FormEvent{FormMessage::Opened});
            handler(form, FormEvent{FormMessage::Closed});
            host_.LetGo();
            return kFormClosed;
        }
    }
    Shown shown{&form, SDL_GetTicks(), {}};
    stack_.push_back(&shown);
    canvas_->heldFromBefore |= SDL_GetMouseState(nullptr, nullptr);

    FormAnswer answer = handler(form, FormEvent{FormMessage::Opened});
    while (!answer.end && !windowClosed_) {
        host_.PumpForForm(kFrameWaitMs);
        if (windowClosed_)
            break;
        DrawFrame();
        std::vector<FormEvent> events;
        events.swap(shown.pending);
        for (const FormEvent& e : events) {
            answer = handler(form, e);
            if (answer.end || windowClosed_)
                break;
        }
    }
    int32_t result = answer.code;
    if (!answer.end) {
        handler(form, FormEvent{FormMessage::Closed});
        result = kFormClosed;
    }

    stack_.pop_back();
    host_.LetGo();
    if (outermost)
        End();
    return result;
}

void SdlForms::DrawFrame()
{
    Canvas& c = *canvas_;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // ImGui's SDL back end takes the pointer only over a window that has
    // SDL's focus; the pointer's own motion serves otherwise, so that a form
    // takes clicks as soon as the pointer is over it.
    ImGuiIO& io = ImGui::GetIO();
    if (!ImGui::IsMousePosValid(&io.MousePos) && c.pointerOver)
        io.MousePos = c.pointer;
    const Uint32 kImGuiButtons[] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
    for (int b = 0; b < 3; ++b)
        if ((c.heldFromBefore & kImGuiButtons[b]) != 0)
            io.MouseDown[b] = false;
    // ImGui fits a window to its contents only within the display: the own
    // window is sized from the form, not the form from the window.
    if (c.own)
        io.DisplaySize = ImVec2(kMeasureSpace, kMeasureSpace);
    ImGui::NewFrame();
    for (size_t i = 0; i < stack_.size(); ++i)
        DrawForm(*stack_[i], i + 1 == stack_.size(), i);
    ImGui::Render();

    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    if (!c.own)
        host_.DrawLastFrame();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderPresent(c.renderer);

    c.downSincePicture.clear();
    std::vector<SDL_Event> later;
    later.swap(c.afterPicture);
    for (const SDL_Event& e : later)
        OnEvent(e);
}

void SdlForms::DrawForm(Shown& shown, bool active, size_t depth)
{
    Canvas& c = *canvas_;
    const ImGuiIO& io = ImGui::GetIO();
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings;
    if (c.own) {
        // The form fills its own window, whose title is the caption.
        flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove;
        ImGui::SetNextWindowPos(ImVec2(0, 0));
    } else {
        // Centred; a form over another one a little lower and to the right,
        // so that the one beneath still shows.
        const float shift = kNestedShift * static_cast<float>(depth);
        ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f + shift, io.DisplaySize.y * 0.5f + shift),
                                ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
        // A form taller or wider than the picture, its offset included,
        // scrolls inside it instead of running past its edge (the buttons
        // come last).
        ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                            ImVec2(std::max(1.0f, io.DisplaySize.x - 2.0f * shift),
                                                   std::max(1.0f, io.DisplaySize.y - 2.0f * shift)));
    }
    // The keyboard goes to the form on top, and back to the one beneath
    // when that closes.
    if (active && !shown.wasActive)
        ImGui::SetNextWindowFocus();
    shown.wasActive = active;
    const std::string title = shown.form->caption + "###form" + std::to_string(depth) + shown.form->name;
    if (!active)
        ImGui::BeginDisabled();
    if (ImGui::Begin(title.c_str(), nullptr, flags)) {
        DrawFields(shown, 0, shown.form->fields.size());
        if (active && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false))
            shown.pending.push_back(FormEvent{FormMessage::Pressed, kFormCancel, -1});
        if (c.own && active) {
            // The own window takes the form's size; it is shown, centred,
            // once the size has settled.
            const ImVec2 size = ImGui::GetWindowSize();
            int w = 0, h = 0;
            SDL_GetWindowSize(c.window, &w, &h);
            const int fitW = static_cast<int>(size.x + 0.5f), fitH = static_cast<int>(size.y + 0.5f);
            if ((fitW != w || fitH != h) && fitW > 0 && fitH > 0) {
                SDL_SetWindowSize(c.window, fitW, fitH);
                if (c.measuredFrames < kFramesToSettle)
                    SDL_SetWindowPosition(c.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
            if (++c.measuredFrames == kFramesToSettle) {
                SDL_ShowWindow(c.window);
                SDL_RaiseWindow(c.window);
            }
        }
    }
    ImGui::End();
    if (!active)
        ImGui::EndDisabled();
}

void SdlForms::DrawFields(Shown& shown, size_t begin, size_t end)
{
    std::vector<FormField>& fields = shown.form->fields;
    end = std::min(end, fields.size());
    bool lastWasButton = false;
    for (size_t i = begin; i < end; ++i) {
        FormField& f = fields[i];
        ImGui::PushID(static_cast<int>(i));
        if (f.kind == FieldKind::Button && lastWasButton)
            ImGui::SameLine();
        lastWasButton = f.kind == FieldKind::Button;
        switch (f.kind) {
        case FieldKind::Text:
            ImGui::TextUnformatted(f.text.c_str());
            break;
        case FieldKind::Group: {
            // A frame drawn around the caption and the members.
            const ImGuiStyle& style = ImGui::GetStyle();
            const size_t last = std::min(end, i + 1 + static_cast<size_t>(std::max(f.members, 0)));
            ImGui::BeginGroup();
            ImGui::Dummy(ImVec2(0, style.ItemSpacing.y * 0.5f));
            ImGui::Indent(style.ItemSpacing.x);
            ImGui::TextUnformatted(f.text.c_str());
            DrawFields(shown, i + 1, last);
            ImGui::Unindent(style.ItemSpacing.x);
            ImGui::EndGroup();
            const ImVec2 from = ImGui::GetItemRectMin(), to = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddRect(ImVec2(from.x - 2, from.y), ImVec2(to.x + style.ItemSpacing.x, to.y + 4),
                                                ImGui::GetColorU32(ImGuiCol_Border));
            ImGui::Dummy(ImVec2(0, 4));
            i = last - 1;
            break;
        }
        case FieldKind::Check:
            ImGui::Checkbox(f.text.c_str(), &f.checked);
            break;
        case FieldKind::Choice: {
            const bool valid = f.selected >= 0 && f.selected < static_cast<int32_t>(f.items.size());
            ImGui::SetNextItemWidth(kFieldWidth);
            const std::string label = f.text + "##choice";
            if (ImGui::BeginCombo(label.c_str(), valid ? f.items[static_cast<size_t>(f.selected)].c_str() : "")) {
                for (size_t n = 0; n < f.items.size(); ++n) {
                    const bool chosen = static_cast<int32_t>(n) == f.selected;
                    ImGui::PushID(static_cast<int>(n));
                    if (ImGui::Selectable(f.items[n].c_str(), chosen))
                        f.selected = static_cast<int32_t>(n);
                    if (chosen)
                        ImGui::SetItemDefaultFocus();
                    ImGui::PopID();
                }
                ImGui::EndCombo();
            }
            break;
        }
        case FieldKind::List: {
            const int lines = std::clamp(static_cast<int>(f.items.size()), 1, kListLines);
            const float height = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(lines) +
                                 ImGui::GetStyle().FramePadding.y * 2.0f;
            const std::string label = f.text + "##list";
            if (ImGui::BeginListBox(label.c_str(), ImVec2(kFieldWidth, height))) {
                for (size_t n = 0; n < f.items.size(); ++n) {
                    ImGui::PushID(static_cast<int>(n));
                    if (ImGui::Selectable(f.items[n].c_str(), static_cast<int32_t>(n) == f.selected,
                                          ImGuiSelectableFlags_AllowDoubleClick)) {
                        f.selected = static_cast<int32_t>(n);
                        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
                            shown.pending.push_back(FormEvent{FormMessage::Activated, f.id, f.selected});
                    }
                    ImGui::PopID();
                }
                ImGui::EndListBox();
            }
            break;
        }
        case FieldKind::Edit: {
            ImGui::SetNextItemWidth(kFieldWidth);
            ImGui::InputText("##edit", &f.text);
            break;
        }
        case FieldKind::Button: {
            const std::string label = f.text + "##button";
            if (ImGui::Button(label.c_str(), ImVec2(std::max(80.0f, ImGui::CalcTextSize(f.text.c_str()).x + 16), 0)))
                shown.pending.push_back(FormEvent{FormMessage::Pressed, f.id, -1});
            break;
        }
        }
        ImGui::PopID();
    }
}

} // namespace Platform
