/*
 * Runs the program on virtual time, with its input and events taken from a script and its frames
 * kept in memory. LoadScript turns lines into entries sorted by time. The waits of HeadlessEvents
 * advance the clock to the next entry or timer, and TakeDue then applies the input and hands over
 * the events that have come due. Present also moves the clock, and copies a frame when a picture
 * or hash asks for it. Video, dialogs, audio and file stamps share the one clock, so their times
 * agree.
 */
#include "Platform/Headless/HeadlessBackend.h"

#include "Platform/PngFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <limits>
#include <sstream>

namespace Platform {

namespace {

// One line a frame, flushed at once, so that a run which dies keeps the
// hashes of the frames it showed.
void WriteFrameHash(std::FILE* file, uint64_t number, const std::vector<uint16_t>& frame)
{
    const uint64_t hash = FrameHash(frame.data(), frame.size());
    std::fprintf(file, "%llu %016llx\n", static_cast<unsigned long long>(number), static_cast<unsigned long long>(hash));
    std::fflush(file);
}

constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t MixWord(uint64_t hash, uint64_t word)
{
    // The multiplication carries differences only upwards; folding the high half down lets them
    // reach the low bits before the next word comes in.
    hash = (hash ^ word) * kHashMultiplier;
    return hash ^ (hash >> 32);
}

uint64_t PixelWord(const uint16_t* p, size_t n)
{
    uint64_t word = 0;
    // On a little-endian machine the copy gives the same word as the loop below, with the first
    // pixel in the low 16 bits, so a frame hashes alike on every machine.
    if (n == 4 && std::endian::native == std::endian::little) {
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    for (size_t i = 0; i < n; ++i)
        word |= static_cast<uint64_t>(p[i]) << (16 * i);
    return word;
}

} // namespace

uint64_t FrameHash(const uint16_t* pixels, size_t count)
{
    // Independent lanes, so that the multiplications overlap: a frame is
    // hashed in a small part of the time one chain of them would take.
    uint64_t lanes[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x100000001b3ull, 0x1b300000001ull};
    // 23 pixels make 5 whole words: the first loop takes words 0 to 3, one a lane, the second puts
    // word 4 into lane 0, and pixels 20 to 22 go in with the count.
    const size_t words = count / 4;
    size_t w = 0;
    for (; w + 4 <= words; w += 4)
        for (int l = 0; l < 4; ++l)
            lanes[l] = MixWord(lanes[l], PixelWord(pixels + 4 * (w + l), 4));
    for (; w < words; ++w)
        lanes[w % 4] = MixWord(lanes[w % 4], PixelWord(pixels + 4 * w, 4));
    // The last pixels, fewer than four, with the count beside them so that
    // trailing zero pixels still count.
    uint64_t hash = MixWord(static_cast<uint64_t>(count), PixelWord(pixels + 4 * words, count % 4));
    for (const uint64_t lane : lanes)
        hash = MixWord(hash, lane);
    return hash;
}

void HeadlessClock::AdvanceTo(uint64_t ms)
{
    // Step from deadline to deadline so that every timer fires at the time
    // it is due, as it would in real time.
    RunDueTimers();
    // The deadline is asked for anew on each pass, because a timer that fires may set another one
    // that is also due by ms.
    for (uint64_t next = NextDeadline(); next <= ms; next = NextDeadline()) {
        // A deadline already past must not turn the clock back.
        nowMs_ = std::max(nowMs_, next);
        RunDueTimers();
    }
    nowMs_ = std::max(nowMs_, ms);
}

void HeadlessEvents::TakeInDue()
{
    for (const Event& e : owner_.TakeDue(false))
        Push(e);
}

void HeadlessEvents::Pump(bool block)
{
    // What is due at the present time comes first; without block this is all that happens, and the
    // clock stands still.
    TakeInDue();
    while (block && !HasQueued()) {
        // Only the script brings events; timers alone never will.
        uint64_t next = owner_.NextScriptedMs();
        if (next == std::numeric_limits<uint64_t>::max()) {
            // Nothing will ever happen again: the script has ended.
            for (const Event& e : owner_.TakeDue(true))
                Push(e);
            // Leaves even with an empty queue: the closing event is given only once, so a later
            // blocking call would otherwise loop forever.
            break;
        }
        // Timers due on the way fire inside this call. An entry that only moves the mouse queues
        // no event, so the loop then goes on to the next one.
        owner_.clock_.AdvanceTo(next);
        TakeInDue();
    }
}

void HeadlessEvents::WaitEventOrDeadline()
{
    Pump(false);
    if (HasQueued())
        return;
    // Whichever comes first ends the wait. Unlike Pump, this returns after one step even if only a
    // timer fired and no event is queued.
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
    // Script entries do not shorten this wait; those passed on the way are taken in by the Pump
    // below. With no timer set the clock does not move.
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

ShowResult HeadlessVideo::Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                                  PixelFormat format)
{
    // Stays so until RestoreDisplay succeeds. These refusals do not use up losePresents, count no
    // frame and take no time.
    if (lost)
        return ShowResult::Lost;
    // Each count loses the display once: with 2, the first present after a restore loses it again.
    if (losePresents > 0) {
        --losePresents;
        lost = true;
        return ShowResult::Lost;
    }
    // A busy answer also leaves the frame count and the clock alone, so a caller that retries gets
    // the same frame number it would have had.
    if (busyPresents > 0) {
        --busyPresents;
        return ShowResult::StillDrawing;
    }
    // The frames asked for by now show the picture this one replaces.
    WriteNamedFramesDue(clock_.NowMs());
    // Each frame costs one virtual millisecond, so that a loop which never
    // waits (a step on every pass) still sees time pass. There is no display
    // to keep pace with: a frame does not take a refresh period here, as it
    // does in the window, so the frames a loop presents of its own (a
    // scroll, a fade) take no game ticks and the scripts keep their timing.
    clock_.AdvanceTo(clock_.NowMs() + 1);
    ++frames_;
    // Saves the copy when nobody needs the picture. The observer is still told of the frame, but
    // gets the last picture kept with the new number.
    if (!FrameWanted() && !HashWanted(frames_)) {
        if (observer_)
            observer_(lastFrame_, frames_);
        return ShowResult::Ok;
    }
    // Size and format are set only together with the pixels, as WritePng reads them as one
    // picture.
    lastWidth_ = width;
    lastHeight_ = height;
    lastFormat_ = format;
    lastFrame_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* row = reinterpret_cast<const uint8_t*>(pixels);
    // The pitch is in bytes and may be larger than the row; the copy is packed without the gap, so
    // the hash and the PNG see pixels only.
    for (int y = 0; y < height; ++y, row += pitchBytes)
        std::copy_n(reinterpret_cast<const uint16_t*>(row), width,
                    lastFrame_.begin() + static_cast<ptrdiff_t>(y) * width);
    if (observer_)
        observer_(lastFrame_, frames_);
    if (HashWanted(frames_))
        WriteFrameHash(hashFile_.get(), frames_, lastFrame_);
    // With every 10 and a start at 25, the files are frame000030.png, frame000040.png and so on.
    if (frameEvery_ > 0 && frames_ % frameEvery_ == 0 && frames_ >= frameFrom_) {
        char name[32];
        std::snprintf(name, sizeof name, "frame%06llu.png", static_cast<unsigned long long>(frames_));
        std::string error;
        if (!WritePng(frameFolder_ / name, error))
            std::fprintf(stderr, "%s\n", error.c_str());
    }
    return ShowResult::Ok;
}

ShowResult HeadlessVideo::RestoreDisplay()
{
    // Refused attempts count too.
    ++restores;
    if (refuseRestore)
        return ShowResult::Failed;
    lost = false;
    return ShowResult::Ok;
}

bool HeadlessVideo::GetWorkArea(int& width, int& height)
{
    if (!hasWorkArea)
        return false;
    width = workWidth;
    height = workHeight;
    return true;
}

void HeadlessVideo::MoveWindow(int left, int top)
{
    windowLeft = left;
    windowTop = top;
}

HeadlessVideo::~HeadlessVideo()
{
    // The last picture kept is written at the end of the run, if a folder was named and a frame
    // was ever copied.
    if (frameFolder_.empty() || lastFrame_.empty())
        return;
    std::string error;
    if (!WritePng(frameFolder_ / "last.png", error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

void HeadlessVideo::ScheduleNamedFrame(uint64_t ms, std::string name)
{
    namedFrames_.emplace(ms, std::move(name));
}

void HeadlessVideo::WriteNamedFramesDue(uint64_t ms)
{
    // Entries due exactly at ms are included.
    const auto end = namedFrames_.upper_bound(ms);
    for (auto it = namedFrames_.begin(); it != end && !frameFolder_.empty(); ++it) {
        std::string error;
        if (!WritePng(frameFolder_ / (it->second + ".png"), error))
            std::fprintf(stderr, "frame %s: %s\n", it->second.c_str(), error.c_str());
    }
    // Erased even if the writing failed or no folder is set, so that a name is tried once and not
    // again at the next look.
    namedFrames_.erase(namedFrames_.begin(), end);
}

bool HeadlessVideo::SetFrameHashFile(const std::filesystem::path& file, uint64_t every, std::string& error)
{
    hashFile_.reset(std::fopen(file.c_str(), "w"));
    if (!hashFile_) {
        error = "cannot write the frame hashes to " + file.string();
        return false;
    }
    // 0 would be no usable step, so it becomes 1.
    hashEvery_ = every > 0 ? every : 1;
    return true;
}

void HeadlessVideo::SetFrameFolder(const std::filesystem::path& folder, uint64_t every)
{
    frameFolder_ = folder;
    frameEvery_ = every;
}

bool HeadlessVideo::WritePng(const std::filesystem::path& path, std::string& error) const
{
    if (lastFrame_.empty()) {
        // Reached when a picture is asked for before the first frame was copied; the callers print
        // the text and go on.
        error = "no frame has been presented";
        return false;
    }
    std::vector<uint8_t> rgb(lastFrame_.size() * 3);
    for (size_t i = 0; i < lastFrame_.size(); ++i)
        PixelToRgb(lastFrame_[i], lastFormat_, &rgb[i * 3]);
    return WritePngRgb(path, lastWidth_, lastHeight_, rgb, error);
}

void HeadlessDialogs::MessageBox(const std::string& caption, const std::string& text, MessageIcon)
{
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    messages.push_back(RecordedMessage{owner_.clock_.NowMs(), caption, text});
}

HeadlessBackend::HeadlessBackend(FolderSettings folders)
    : Backend(std::move(folders)), events_(*this), video_(clock_), dialogs_(*this),
      audio_(CreateHeadlessAudio(clock_, GetFiles())), surfaces_(CreateHeadlessSurfaces()), input_(CreateHeadlessInput(keyboard_))
{
    // Saves carry the virtual wall clock, so that their labels repeat.
    GetFiles().StampWritesWith(&clock_);
    // A poll reads the script's input due by the virtual time of the poll.
    input_->SetRefresh([this] { events_.TakeInDue(); });
}

void HeadlessBackend::Insert(Scripted s)
{
    // The running number decides between entries of the same millisecond, so they are taken in the
    // order in which they were added.
    s.order = scriptOrder_++;
    auto at = std::upper_bound(script_.begin(), script_.end(), s, [](const Scripted& a, const Scripted& b) {
        return a.ms != b.ms ? a.ms < b.ms : a.order < b.order;
    });
    script_.insert(at, s);
}

void HeadlessBackend::ScheduleAt(uint64_t ms, Event e)
{
    // The event carries the time it was due, even if the program only fetches it later.
    e.timeMs = ms;
    Insert(Scripted{ms, 0, e, false, {}});
}

void HeadlessBackend::ScheduleInputAtTick(uint64_t tick, ScriptedInput change)
{
    const uint64_t ms = tick * kScriptTickMs;
    Insert(Scripted{ms, 0, Event{}, true, change});
}

// What a, b and c mean depends on the kind: a motion or place in a and b, a button in a, or the
// stick in a with its position or button after it. ParseLine has checked the ranges of those from
// a script.
void HeadlessBackend::Apply(const ScriptedInput& c)
{
    using Kind = ScriptedInput::Kind;
    HeadlessInput& in = *input_;
    switch (c.kind) {
    case Kind::MouseBy: in.PointerMovedBy(c.a, c.b); break;
    case Kind::MouseTo: in.PointerMovedTo(c.a, c.b); break;
    case Kind::MouseDown: in.ButtonChanged(static_cast<MouseButton>(c.a), true); break;
    case Kind::MouseUp: in.ButtonChanged(static_cast<MouseButton>(c.a), false); break;
    case Kind::StickPosition: in.SetJoystickPosition(c.a, static_cast<uint32_t>(c.b), static_cast<uint32_t>(c.c)); break;
    case Kind::StickDown: in.SetJoystickButton(c.a, c.b, true); break;
    case Kind::StickUp: in.SetJoystickButton(c.a, c.b, false); break;
    case Kind::StickGone: in.RemoveJoystick(c.a); break;
    }
}

uint64_t HeadlessBackend::NextScriptedMs() const
{
    uint64_t next = script_.empty() ? std::numeric_limits<uint64_t>::max() : script_.front().ms;
    // The tick limit counts as an entry of its own, so a wait stops there even when the script has
    // more to come later or nothing at all. The largest value means that nothing is left.
    if (tickLimit_ != 0 && !limitClosed_)
        next = std::min(next, tickLimit_ * kScriptTickMs);
    return next;
}

// Takes all entries due by now out of the script, in order. Input changes are applied on the spot
// and do not appear in the result; events are returned for the queue. With scriptMustYield an
// empty result is replaced, once, by the closing of the window, so that a program waiting for
// input comes to its end.
std::vector<Event> HeadlessBackend::TakeDue(bool scriptMustYield)
{
    std::vector<Event> due;
    const uint64_t now = clock_.NowMs();
    video_.WriteNamedFramesDue(now);
    size_t n = 0;
    while (n < script_.size() && script_[n].ms <= now) {
        const Scripted& s = script_[n++];
        if (s.isInput) {
            Apply(s.input);
            continue;
        }
        const Event& e = s.event;
        // The keyboard state changes as the event is taken from the script, so a program that
        // polls the keys sees the press even before it handles the event.
        if (e.type == EventType::KeyDown || e.type == EventType::KeyUp)
            keyboard_.SetKey(static_cast<uint8_t>(e.code), e.type == EventType::KeyDown, e.timeMs);
        if (e.type == EventType::Activate)
            input_->FocusChanged(e.code != 0);
        due.push_back(e);
    }
    // Removed in one go after the loop, since s refers into the script while an entry is handled.
    script_.erase(script_.begin(), script_.begin() + static_cast<ptrdiff_t>(n));
    // The flag lets the limit close the window once; NextScriptedMs looks at it too and then stops
    // offering the limit as a time to wait for.
    if (tickLimit_ != 0 && !limitClosed_ && now >= tickLimit_ * kScriptTickMs) {
        limitClosed_ = true;
        due.push_back(Event{EventType::WindowClosed, 0, now});
    }
    if (scriptMustYield && due.empty() && !endClosed_) {
        endClosed_ = true;
        due.push_back(Event{EventType::WindowClosed, 0, now});
        // Nothing is presented any more: the frames still asked for would
        // show the picture that stands now.
        video_.WriteNamedFramesDue(std::numeric_limits<uint64_t>::max());
    }
    return due;
}

bool ParseScriptNumber(const std::string& word, int64_t& out)
{
    try {
        size_t used = 0;
        // Base 0 takes the form from the prefix: 27 and 0x1B are the same number, and 010 is 8.
        // Comparing the used length refuses words such as 12a. A word without digits or out of
        // range throws and ends below as false.
        out = std::stoll(word, &used, 0);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

// Reads one line into scheduled entries. A refusal must leave its reason in why, because
// LoadScript looks at that text and not at the result.
bool HeadlessBackend::ParseLine(uint64_t at, const std::string& verb, const std::vector<std::string>& values,
                                std::string& why)
{
    using Kind = ScriptedInput::Kind;
    if (verb == "dialog")
        return dialogs_.AddAnswer(values, why);
    if (verb == "frame") {
        // The name becomes a file in the frame folder with .png added, so a path with folders is
        // refused.
        if (values.size() != 1 || !IsSafeRelativeName(values[0]) || values[0].find('/') != std::string::npos) {
            why = "the frame needs one plain name";
            return false;
        }
        // Not a scripted event: a look at the run must not change it.
        video_.ScheduleNamedFrame(at * kScriptTickMs, values[0]);
        return true;
    }
    struct Verb {
        const char* name;
        size_t count;
        const char* missing;  // what a missing or bad value is told
    };
    // The count is the largest number of values a verb takes. Too many are refused right after the
    // lookup; too few are found by the checks further down, which answer with the text in the
    // third column.
    static const Verb kVerbs[] = {
        {"close", 0, ""},
        {"activate", 1, "the value must be a number from 0 to 255"},
        {"keydown", 1, "the value must be a number from 0 to 255"},
        {"keyup", 1, "the value must be a number from 0 to 255"},
        {"key", 1, "the value must be a number from 0 to 255"},
        {"mousemove", 2, "the motion must be two numbers from -65535 to 65535"},
        {"mouseto", 2, "the place must be two numbers from -65535 to 65535"},
        {"mousedown", 1, "the button must be left, right or middle"},
        {"mouseup", 1, "the button must be left, right or middle"},
        {"click", 1, "the button must be left, right or middle"},
        {"stick", 1, "the stick must be a number from 0 to 15"},
        {"stickgone", 1, "the stick must be a number from 0 to 15"},
        {"stickpos", 3, "the values must be a stick 0 to 15 and X, Y from 0 to 65535"},
        {"stickdown", 2, "the values must be a stick 0 to 15 and a button 1 to 32"},
        {"stickup", 2, "the values must be a stick 0 to 15 and a button 1 to 32"},
    };
    const Verb* v = nullptr;
    for (const Verb& candidate : kVerbs)
        if (verb == candidate.name)
            v = &candidate;
    if (v == nullptr) {
        why = "unknown verb";
        return false;
    }
    if (values.size() > v->count) {
        why = v->count == 0 ? "this verb takes no value" : "too many words";
        return false;
    }
    // The values as numbers within [low, high]; buttons of the mouse by name.
    std::vector<int64_t> n(values.size());
    auto number = [&](size_t i, int64_t low, int64_t high) {
        // The order matters: the value must exist and parse before n[i] is compared.
        return i < values.size() && ParseScriptNumber(values[i], n[i]) && n[i] >= low && n[i] <= high;
    };
    auto mouseButton = [&](int32_t& out) {
        // The place in this list is the number that Apply casts to MouseButton, so the two orders
        // must agree.
        static const char* const kNames[] = {"left", "right", "middle"};
        for (int32_t b = 0; b < 3; ++b)
            if (!values.empty() && values[0] == kNames[b]) {
                out = b;
                return true;
            }
        return false;
    };
    auto fail = [&] {
        why = v->missing;
        return false;
    };
    // Only used after number() has accepted the value, so the narrowing loses nothing.
    auto c32 = [&](size_t i) { return static_cast<int32_t>(n[i]); };
    const std::string name = v->name;
    if (name == "close") {
        ScheduleAtTick(at, EventType::WindowClosed);
    } else if (v->count == 1 && (name == "activate" || name.rfind("key", 0) == 0)) {
        if (!number(0, 0, 255))
            return fail();
        // Any value but 0 activates, and is passed on as 1.
        if (name == "activate")
            ScheduleAtTick(at, EventType::Activate, c32(0) != 0 ? 1 : 0);
        if (name == "keydown" || name == "key")
            ScheduleAtTick(at, EventType::KeyDown, c32(0));
        // A key at tick 10 goes down at 10 and up at 11, so a program that polls once a tick can
        // see it held.
        if (name == "keyup" || name == "key")
            ScheduleAtTick(name == "key" ? at + 1 : at, EventType::KeyUp, c32(0));
    } else if (name == "mousemove" || name == "mouseto") {
        if (!number(0, -65535, 65535) || !number(1, -65535, 65535))
            return fail();
        ScheduleInputAtTick(at, {name == "mousemove" ? Kind::MouseBy : Kind::MouseTo, c32(0), c32(1), 0});
    } else if (name == "mousedown" || name == "mouseup" || name == "click") {
        int32_t b = 0;
        if (!mouseButton(b))
            return fail();
        // A click is both halves, with the release one tick after the press, as for a key.
        if (name != "mouseup")
            ScheduleInputAtTick(at, {Kind::MouseDown, b, 0, 0});
        if (name != "mousedown")
            ScheduleInputAtTick(name == "click" ? at + 1 : at, {Kind::MouseUp, b, 0, 0});
    } else if (name == "stick" || name == "stickgone") {
        if (!number(0, 0, kMaxJoysticks - 1))
            return fail();
        if (name == "stickgone") {
            // Pulling a stick out is scheduled like other input, while plugging it in below takes
            // effect as the script is loaded.
            ScheduleInputAtTick(at, {Kind::StickGone, c32(0), 0, 0});
        } else if (at != 0) {
            why = "a stick can only be plugged in at tick 0";
            return false;
        } else {
            input_->ConnectJoystick(c32(0));  // there before the program looks
        }
    } else if (name == "stickpos") {
        // Both axes are unsigned here, unlike the mouse, so Apply can cast them to uint32_t.
        if (!number(0, 0, kMaxJoysticks - 1) || !number(1, 0, 65535) || !number(2, 0, 65535))
            return fail();
        ScheduleInputAtTick(at, {Kind::StickPosition, c32(0), c32(1), c32(2)});
    } else {  // stickdown, stickup
        // Stick buttons count from 1, sticks from 0.
        if (!number(0, 0, kMaxJoysticks - 1) || !number(1, 1, 32))
            return fail();
        ScheduleInputAtTick(at, {name == "stickdown" ? Kind::StickDown : Kind::StickUp, c32(0), c32(1), 0});
    }
    return true;
}

// Stops at the first bad line and names it in error. Entries from the lines before it stay
// scheduled, so a failed load does not leave the script as it was.
bool HeadlessBackend::LoadScript(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Empty and comment lines count too, so the number matches what an editor shows.
        ++number;
        // A # starts a comment anywhere in the line, also within a value.
        if (size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string tickWord, verb, word;
        if (!(words >> tickWord))
            continue;
        // A line with a tick alone leaves the verb empty, which ParseLine refuses as unknown.
        words >> verb;
        std::vector<std::string> values;
        while (words >> word)
            values.push_back(word);
        int64_t tick = 0;
        std::string why;
        // The sign is checked here, before the cast to unsigned would turn -1 into a huge tick.
        if (!ParseScriptNumber(tickWord, tick) || tick < 0)
            why = "the tick must be a number of 0 or more";
        else
            ParseLine(static_cast<uint64_t>(tick), verb, values, why);
        if (!why.empty()) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

} // namespace Platform
