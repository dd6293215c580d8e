// The headless back end: the full twin of the SDL one, for tests and fast
// whole-game runs. No window; a virtual clock that jumps to the next
// deadline whenever the program would wait, so a run takes CPU time only and
// is the same from run to run; input from a script of events at given
// ticks; message boxes and presented frames kept for inspection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Backend.h"
#include "Platform/Headless/HeadlessServices.h"

namespace Platform {

class HeadlessBackend;

// Virtual milliseconds per script tick: the game's tick length.
constexpr uint64_t kScriptTickMs = 33;

// A whole word of the script as a number (decimal, or hexadecimal after 0x).
bool ParseScriptNumber(const std::string& word, int64_t& out);

// The 64-bit hash of a frame's pixels that the hash file records: four
// pixels to a word, four lanes of words, each word xored in, multiplied
// and folded, then the lanes and the count mixed the same way. Every step
// is one-to-one, so frames that differ in one word never hash alike.
uint64_t FrameHash(const uint16_t* pixels, size_t count);

class HeadlessClock final : public Clock {
public:
    uint64_t NowMs() override { return nowMs_; }
    int64_t WallSeconds() override { return wallSeconds_; }
    void SetWallSeconds(int64_t s) { wallSeconds_ = s; }
    void SetRefuseTimers(bool refuse) { refuseTimers_ = refuse; }
    // Moves virtual time forward (never back) and fires the due timers.
    void AdvanceTo(uint64_t ms);

private:
    uint64_t nowMs_ = 0;
    int64_t wallSeconds_ = 1'700'000'000;
};

class HeadlessEvents final : public Events {
public:
    explicit HeadlessEvents(HeadlessBackend& owner) : owner_(owner) {}
    void WaitEventOrDeadline() override;
    void WaitDeadline() override;
    // Takes in the scripted events due by now, without moving the clock.
    void TakeInDue();

protected:
    void Pump(bool block) override;

private:
    HeadlessBackend& owner_;
};

class HeadlessVideo final : public Video {
public:
    explicit HeadlessVideo(HeadlessClock& clock) : clock_(clock) {}
    // Writes the last frame when a frame folder was set.
    ~HeadlessVideo() override;
    HeadlessVideo(const HeadlessVideo&) = delete;
    HeadlessVideo& operator=(const HeadlessVideo&) = delete;
    bool CreateWindow(const WindowSettings& settings, std::string& error) override;
    void ShowWindow() override { shown_ = true; }
    bool HasWindow() const override { return created_; }
    ShowResult Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                       PixelFormat format) override;
    ShowResult RestoreDisplay() override;
    bool GetWorkArea(int& width, int& height) override;
    void MoveWindow(int left, int top) override;
    void ShowDesktop() override { ++desktopShows; }
    uint64_t FrameCount() const override { return frames_; }
    // Every frame is kept unless KeepEveryFrame(false) was said; then only
    // the frames a frame folder or an observer of pixels asks for are (the
    // others are counted and cost one virtual millisecond, as every frame).
    bool FrameWanted() const override
    {
        return keepEveryFrame_ || (!frameFolder_.empty() && frames_ + 1 >= frameFrom_) ||
               (observer_ && observerWantsPixels_) ||
               HashWanted(frames_ + 1);
    }
    void KeepEveryFrame(bool keep) { keepEveryFrame_ = keep; }

    bool failCreate = false;  // tests: the window cannot be made
    // Faults: the next presents report the display lost (until restored)
    // or busy; restoring can be refused.
    int losePresents = 0;
    int busyPresents = 0;
    bool refuseRestore = false;
    bool lost = false;
    int restores = 0;
    // The desktop: its work area and where the window was placed.
    int workWidth = 1024;
    int workHeight = 738;
    bool hasWorkArea = true;
    int windowLeft = -1;
    int windowTop = -1;
    int desktopShows = 0;
    const WindowSettings& Settings() const { return settings_; }
    bool Shown() const { return shown_; }
    // The last presented frame, tightly packed.
    const std::vector<uint16_t>& LastFrame() const { return lastFrame_; }
    int LastWidth() const { return lastWidth_; }
    int LastHeight() const { return lastHeight_; }
    PixelFormat LastFormat() const { return lastFormat_; }
    // Writes the last presented frame as an 8-bit RGB PNG (each 5- or 6-bit
    // channel c widened by repeating its top bits); false with a reason
    // when there is no frame or the file cannot be written.
    bool WritePng(const std::filesystem::path& path, std::string& error) const;
    // Frames for a person to look at: with every > 0 each every-th frame
    // goes to folder/frameNNNNNN.png (N the frame's number, from 1), and the
    // last frame goes to folder/last.png when the back end ends.
    void SetFrameFolder(const std::filesystem::path& folder, uint64_t every);
    // The every-th frames go to the folder only from this frame on (a
    // replay's last frames); the frames before it are not composed, so a
    // named frame or the last one before it shows an older picture.
    void SetFrameFolderFrom(uint64_t first) { frameFrom_ = first; }
    // Each every-th frame's FrameHash goes to the
    // file as a line "frame hash" (the frame's number from 1, the hash in
    // 16 hexadecimal digits), written as it is presented; those frames are
    // composed as if asked for. False with the reason when the file cannot
    // be made.
    bool SetFrameHashFile(const std::filesystem::path& file, uint64_t every, std::string& error);
    // Called with every presented frame (tightly packed, in the format
    // LastFormat gives) as it is presented; an empty function stops it.
    // Only a look at the run: it changes nothing of it. An observer that
    // does not want the pixels is only told each frame's number (the frame
    // it is handed is the last one kept).
    using FrameObserver = std::function<void(const std::vector<uint16_t>& frame, uint64_t number)>;
    void SetFrameObserver(FrameObserver observer, bool wantsPixels = true)
    {
        observer_ = std::move(observer);
        observerWantsPixels_ = wantsPixels;
    }
    // The last presented frame as folder/NAME.png once the clock reaches ms
    // (when a frame folder was set; a run with nothing presented yet says so
    // on standard error). Only a look at the run: it is written when the
    // back end next looks at the clock, or before a newer frame replaces
    // the one it shows, and it wakes nothing.
    void ScheduleNamedFrame(uint64_t ms, std::string name);
    // Writes the named frames due by ms, in their order.
    void WriteNamedFramesDue(uint64_t ms);

private:
    HeadlessClock& clock_;
    WindowSettings settings_;
    bool created_ = false;
    bool shown_ = false;
    uint64_t frames_ = 0;
    std::vector<uint16_t> lastFrame_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    PixelFormat lastFormat_ = PixelFormat::RGB565;
    std::filesystem::path frameFolder_;
    uint64_t frameEvery_ = 0;
    uint64_t frameFrom_ = 0;
    std::multimap<uint64_t, std::string> namedFrames_;  // by time, then in script order
    FrameObserver observer_;
    bool observerWantsPixels_ = true;
    bool keepEveryFrame_ = true;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> hashFile_{nullptr, &std::fclose};
    uint64_t hashEvery_ = 0;
    bool HashWanted(uint64_t number) const { return hashEvery_ > 0 && number % hashEvery_ == 0; }
};

// A scripted change of the mouse or of a stick.
struct ScriptedInput {
    enum class Kind { MouseBy, MouseTo, MouseDown, MouseUp, StickPosition, StickDown, StickUp, StickGone };
    Kind kind = Kind::MouseBy;
    int32_t a = 0, b = 0, c = 0;  // (dx, dy), (x, y), (button), (stick, x, y), (stick, button), (stick)
};

struct RecordedMessage {
    uint64_t timeMs;
    std::string caption;
    std::string text;
};

// One scripted answer to a form: the values to fill in, then a press, an
// activation or the window's closing.
struct ScriptedAnswer {
    enum class Action { Press, Activate, Close };
    std::string form;
    std::vector<std::pair<int32_t, std::string>> values;  // (field id, value)
    Action action = Action::Press;
    int32_t id = -1;
    int32_t index = -1;
    std::string written;  // the answer as the script has it, for the log
};

// A form as it was shown, for tests.
struct RecordedForm {
    std::string name;
    std::string caption;
    std::vector<std::string> answers;  // the answers it took, as written
    std::vector<FormField> fields;     // as they stood when it ended
    int32_t result = kFormClosed;
    std::string closedBecause;         // why it closed without an answer
};

// Message boxes are logged; forms take their answers from the script's
// dialog lines, in file order.
class HeadlessDialogs final : public Dialogs {
public:
    explicit HeadlessDialogs(HeadlessBackend& owner) : owner_(owner) {}
    void MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    int32_t RunForm(Form& form, const FormHandler& handler) override;

    // The words after "dialog": NAME [ID=VALUE ...] then press ID,
    // activate ID INDEX or close. False with the reason on a bad line.
    bool AddAnswer(const std::vector<std::string>& words, std::string& why);
    size_t AnswersLeft() const { return answers_.size(); }

    std::vector<RecordedMessage> messages;
    std::vector<RecordedForm> forms;

private:
    // Fills in the answer's values and checks its action against the form;
    // false with the reason when it does not fit.
    static bool Fill(Form& form, const ScriptedAnswer& answer, std::string& why);

    HeadlessBackend& owner_;
    std::deque<ScriptedAnswer> answers_;
    int depth_ = 0;             // forms open now
    bool windowClosed_ = false; // the window was closed during the open forms
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(FolderSettings folders);

    const char* Name() const override { return "headless"; }
    Clock& GetClock() override { return clock_; }
    Events& GetEvents() override { return events_; }
    Video& GetVideo() override { return video_; }
    Dialogs& GetDialogs() override { return dialogs_; }
    Audio& GetAudio() override { return *audio_; }
    Surfaces& GetSurfaces() override { return *surfaces_; }
    Input& GetInput() override { return *input_; }
    HeadlessInput& ScriptedDevices() { return *input_; }

    HeadlessClock& VirtualClock() { return clock_; }
    HeadlessVideo& FrameStore() { return video_; }
    HeadlessAudio& VirtualAudio() { return *audio_; }
    HeadlessSurfaces& SurfaceStore() { return *surfaces_; }
    const std::vector<RecordedMessage>& Messages() const { return dialogs_.messages; }
    const std::vector<RecordedForm>& Forms() const { return dialogs_.forms; }
    HeadlessDialogs& ScriptedDialogs() { return dialogs_; }

    // Queues a scripted event at a virtual time; events at one time keep
    // the order in which they were added.
    void ScheduleAt(uint64_t ms, Event e);
    void ScheduleAtTick(uint64_t tick, EventType type, int32_t code = 0)
    {
        ScheduleAt(tick * kScriptTickMs, Event{type, code, 0});
    }
    void ScheduleInputAtTick(uint64_t tick, ScriptedInput change);
    // Reads a script: one event a line, "<tick> <verb> [values]", with the
    // verbs close, activate 0|1, keydown CODE, keyup CODE, key CODE (down,
    // then up one tick later), mousemove DX DY, mouseto X Y, mousedown B,
    // mouseup B, click B (B left, right or middle; down, then up one tick
    // later), stick N (tick 0 only: stick N is plugged in when the program
    // starts), stickpos N X Y, stickdown N B, stickup N B (B 1-32),
    // stickgone N, frame NAME (the last presented frame written as NAME.png
    // into the frame folder; no event: it neither wakes the program nor
    // keeps a run going, and one after the script's end is written when
    // the window is closed for it), and dialog NAME [ID=VALUE ...] press ID |
    // activate ID INDEX | close (one answer to form NAME; answers are taken
    // in file order and their tick is not a time); '#' starts a comment.
    // False with the line's number and the reason in error on a bad line.
    bool LoadScript(const std::string& text, std::string& error);
    // After this many ticks of virtual time the window is closed, so a run
    // always ends; 0 = no limit.
    void SetTickLimit(uint64_t ticks) { tickLimit_ = ticks; }

private:
    friend class HeadlessEvents;
    friend class HeadlessDialogs;
    // Takes the scripted events that are due, applying their key changes,
    // and the window's closing at the tick limit or the script's end.
    std::vector<Event> TakeDue(bool scriptMustYield);
    uint64_t NextScriptedMs() const;

    struct Scripted {
        uint64_t ms;
        uint64_t order;
        Event event;
        bool isInput = false;  // a mouse or stick change instead of an event
        ScriptedInput input{};
    };
    void Insert(Scripted s);
    void Apply(const ScriptedInput& change);
    bool ParseLine(uint64_t tick, const std::string& verb, const std::vector<std::string>& values,
                   std::string& why);
    HeadlessClock clock_;
    HeadlessEvents events_;
    HeadlessVideo video_;
    HeadlessDialogs dialogs_;
    std::unique_ptr<HeadlessAudio> audio_;
    std::unique_ptr<HeadlessSurfaces> surfaces_;
    std::unique_ptr<HeadlessInput> input_;
    std::vector<Scripted> script_;  // sorted by (ms, order)
    uint64_t scriptOrder_ = 0;
    uint64_t tickLimit_ = 0;
    bool limitClosed_ = false;
    bool endClosed_ = false;
};

} // namespace Platform
