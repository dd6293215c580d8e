#include "Platform/Headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>

namespace Platform {

void HeadlessClock::AdvanceTo(uint64_t ms)
{
    // Step from deadline to deadline so that every timer fires at the time
    // it is due, as it would in real time.
    RunDueTimers();
    for (uint64_t next = NextDeadline(); next <= ms; next = NextDeadline()) {
        nowMs_ = std::max(nowMs_, next);
        RunDueTimers();
    }
    nowMs_ = std::max(nowMs_, ms);
}

void HeadlessEvents::Pump(bool block)
{
    for (const Event& e : owner_.TakeDue(false))
        Push(e);
    while (block && !HasQueued()) {
        // Only the script brings events; timers alone never will.
        uint64_t next = owner_.NextScriptedMs();
        if (next == std::numeric_limits<uint64_t>::max()) {
            // Nothing will ever happen again: the script has ended.
            for (const Event& e : owner_.TakeDue(true))
                Push(e);
            break;
        }
        owner_.clock_.AdvanceTo(next);
        for (const Event& e : owner_.TakeDue(false))
            Push(e);
    }
}

void HeadlessEvents::WaitEventOrDeadline()
{
    Pump(false);
    if (HasQueued())
        return;
    uint64_t next = std::min(owner_.clock_.NextDeadline(), owner_.NextScriptedMs());
    if (next == std::numeric_limits<uint64_t>::max()) {
        for (const Event& e : owner_.TakeDue(true))
            Push(e);
        return;
    }
    owner_.clock_.AdvanceTo(next);
    Pump(false);
}

void HeadlessEvents::WaitDeadline()
{
    uint64_t next = owner_.clock_.NextDeadline();
    if (next != std::numeric_limits<uint64_t>::max())
        owner_.clock_.AdvanceTo(next);
    Pump(false);
}

bool HeadlessVideo::CreateWindow(const WindowSettings& settings, std::string& error)
{
    if (failCreate) {
        error = "window creation refused";
        return false;
    }
    settings_ = settings;
    created_ = true;
    return true;
}

void HeadlessVideo::Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                            PixelFormat format)
{
    // Each frame costs one virtual millisecond, so that a loop which never
    // waits (a step on every pass) still sees time pass.
    clock_.AdvanceTo(clock_.NowMs() + 1);
    ++frames_;
    lastWidth_ = width;
    lastHeight_ = height;
    lastFormat_ = format;
    lastFrame_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* row = reinterpret_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y, row += pitchBytes)
        std::copy_n(reinterpret_cast<const uint16_t*>(row), width,
                    lastFrame_.begin() + static_cast<ptrdiff_t>(y) * width);
}

void HeadlessDialogs::MessageBox(const std::string& caption, const std::string& text, MessageIcon)
{
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    messages.push_back(RecordedMessage{clock_.NowMs(), caption, text});
}

HeadlessBackend::HeadlessBackend(FolderSettings folders)
    : Backend(std::move(folders)), events_(*this), video_(clock_), dialogs_(clock_),
      audio_(CreateHeadlessAudio(clock_)), surfaces_(CreateHeadlessSurfaces()), input_(CreateHeadlessInput(keyboard_))
{
}

void HeadlessBackend::ScheduleAt(uint64_t ms, Event e)
{
    e.timeMs = ms;
    Scripted s{ms, scriptOrder_++, e};
    auto at = std::upper_bound(script_.begin(), script_.end(), s, [](const Scripted& a, const Scripted& b) {
        return a.ms != b.ms ? a.ms < b.ms : a.order < b.order;
    });
    script_.insert(at, s);
}

uint64_t HeadlessBackend::NextScriptedMs() const
{
    uint64_t next = script_.empty() ? std::numeric_limits<uint64_t>::max() : script_.front().ms;
    if (tickLimit_ != 0 && !limitClosed_)
        next = std::min(next, tickLimit_ * kScriptTickMs);
    return next;
}

std::vector<Event> HeadlessBackend::TakeDue(bool scriptMustYield)
{
    std::vector<Event> due;
    const uint64_t now = clock_.NowMs();
    size_t n = 0;
    while (n < script_.size() && script_[n].ms <= now) {
        const Event& e = script_[n].event;
        if (e.type == EventType::KeyDown || e.type == EventType::KeyUp)
            keyboard_.SetKey(static_cast<uint8_t>(e.code), e.type == EventType::KeyDown);
        if (e.type == EventType::Activate && e.code == 0)
            keyboard_.ReleaseAll();
        due.push_back(e);
        ++n;
    }
    script_.erase(script_.begin(), script_.begin() + static_cast<ptrdiff_t>(n));
    if (tickLimit_ != 0 && !limitClosed_ && now >= tickLimit_ * kScriptTickMs) {
        limitClosed_ = true;
        due.push_back(Event{EventType::WindowClosed, 0, now});
    }
    if (scriptMustYield && due.empty() && !endClosed_) {
        endClosed_ = true;
        due.push_back(Event{EventType::WindowClosed, 0, now});
    }
    return due;
}

static bool ParseNumber(const std::string& word, int64_t& out)
{
    try {
        size_t used = 0;
        out = std::stoll(word, &used, 0);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

bool HeadlessBackend::LoadScript(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string tickWord, verb, valueWord;
        if (!(words >> tickWord))
            continue;
        words >> verb >> valueWord;
        std::string extra;
        int64_t tick = 0, value = 0;
        auto fail = [&](const char* why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!ParseNumber(tickWord, tick) || tick < 0)
            return fail("the tick must be a number of 0 or more");
        if (words >> extra)
            return fail("too many words");
        bool needsValue = verb == "activate" || verb == "keydown" || verb == "keyup" || verb == "key";
        if (needsValue && (!ParseNumber(valueWord, value) || value < 0 || value > 255))
            return fail("the value must be a number from 0 to 255");
        if (!needsValue && !valueWord.empty())
            return fail("this verb takes no value");
        const auto at = static_cast<uint64_t>(tick);
        const auto code = static_cast<int32_t>(value);
        if (verb == "close")
            ScheduleAtTick(at, EventType::WindowClosed);
        else if (verb == "activate")
            ScheduleAtTick(at, EventType::Activate, code != 0 ? 1 : 0);
        else if (verb == "keydown")
            ScheduleAtTick(at, EventType::KeyDown, code);
        else if (verb == "keyup")
            ScheduleAtTick(at, EventType::KeyUp, code);
        else if (verb == "key") {
            ScheduleAtTick(at, EventType::KeyDown, code);
            ScheduleAtTick(at + 1, EventType::KeyUp, code);
        } else
            return fail("unknown verb");
    }
    return true;
}

} // namespace Platform
