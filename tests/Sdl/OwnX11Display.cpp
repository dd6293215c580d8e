/*
 * Runs a private X display for a test and drives it with outside programs. Start must succeed
 * first: it stores the folder and the display's name, which the later calls put into each child's
 * environment and use for their logs. Start itself goes in two steps, since the window manager can
 * only be launched once the server has reported its number through a pipe. The xdotool runs are
 * handed to the caller as started processes, while the server, the manager and the extra window
 * stay in members and so outlive the call that starts them.
 */
#include "Sdl/OwnX11Display.h"
#include "Support/FileText.h"
#include "Support/InstalledProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string_view>

extern char** environ;

namespace TestSupport {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartWait = 10s;  // for the display's number, the manager, an answer

struct Needed {
    const char* program;
    const char* package;
};
constexpr Needed kNeeded[] = {{"Xvfb", "xvfb"}, {"openbox", "openbox"}, {"xdotool", "xdotool"},
                              {"xmessage", "x11-utils"}};

// The test's environment with the variables given over it.
std::vector<std::string> Environment(const std::vector<std::string>& over)
{
    // The given variables come first, and an inherited entry is copied only if none of them sets
    // the same name. The compared name keeps its equals sign: with DISPLAY=:5 given, an inherited
    // DISPLAY=:0 is dropped but DISPLAYS=1 stays.
    std::vector<std::string> env = over;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(over.begin(), over.end(), [&](const std::string& o) { return o.starts_with(name); }))
            env.emplace_back(entry);
    }
    return env;
}

} // namespace

std::string OwnX11Display::Missing()
{
    std::string missing;
    // Two absent programs give "not installed: Xvfb (Debian's xvfb), openbox (Debian's openbox)".
    for (const Needed& n : kNeeded)
        if (InstalledProgram(n.program).empty())
            missing += std::string(missing.empty() ? "" : ", ") + n.program + " (Debian's " + n.package + ")";
    return missing.empty() ? missing : "not installed: " + missing;
}

bool OwnX11Display::Start(const fs::path& folder, std::string& why)
{
    folder_ = folder;
    fs::create_directories(folder_);
    // The server writes the number of the display it took once it takes
    // connections there.
    int number[2];
    // Close-on-exec keeps both ends out of programs that are not handed them on purpose.
    if (pipe2(number, O_CLOEXEC) != 0) {
        why = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    server_.Start({InstalledProgram("Xvfb"), "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                  Environment({}), folder_ / "xvfb.log", number[1]);
    // With this copy of the write end closed, read can report the end of the pipe once the server
    // is gone.
    close(number[1]);
    std::string text;
    const auto until = std::chrono::steady_clock::now() + kStartWait;
    // The number may arrive in pieces, so only the newline proves it complete.
    while (server_.Running() && text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{number[0], POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait for ever, hence the floor of 0. A timeout or an
        // interrupted poll goes back to the loop's own conditions.
        if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(number[0], buffer, sizeof buffer);
        if (got <= 0)
            break;  // the server ended
        text.append(buffer, static_cast<size_t>(got));
    }
    close(number[0]);
    if (text.find('\n') == std::string::npos) {
        why = "Xvfb took no display within 10 s:\n" + FileText(folder_ / "xvfb.log");
        return false;
    }
    // "5\n" becomes ":5".
    name_ = ":" + text.substr(0, text.find('\n'));

    // The manager runs the command once it manages the screen.
    const fs::path ready = folder_ / "manager-ready";
    manager_.Start({InstalledProgram("openbox"), "--sm-disable", "--startup", "touch " + ready.string()},
                   Environment({"DISPLAY=" + name_, "HOME=" + folder_.string(),
                                "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
                                "XDG_CACHE_HOME=" + (folder_ / "cache").string()}),
                   folder_ / "openbox.log");
    // The file touched by the startup command is the signal. The 5 ms wait for the manager's end
    // also paces the loop.
    for (const auto untilManaged = std::chrono::steady_clock::now() + kStartWait; !fs::exists(ready);) {
        if (!manager_.Running() || manager_.EndsWithin(5ms)) {
            why = "openbox ended at its start:\n" + FileText(folder_ / "openbox.log");
            return false;
        }
        if (std::chrono::steady_clock::now() >= untilManaged) {
            why = "openbox did not start within 10 s:\n" + FileText(folder_ / "openbox.log");
            return false;
        }
    }
    return true;
}

ChildProcess OwnX11Display::StartXdo(const std::vector<std::string>& words) const
{
    std::vector<std::string> args{InstalledProgram("xdotool")};
    args.insert(args.end(), words.begin(), words.end());
    ChildProcess run;
    run.Start(args, Environment({"DISPLAY=" + name_}), folder_ / "xdotool.log");
    return run;
}

ChildProcess OwnX11Display::StartXdoOnceFocused(const std::string& windowName,
                                               const std::vector<std::string>& words) const
{
    // The name and the words go to the shell as its arguments, never as
    // its text.
    const std::string xdo = InstalledProgram("xdotool").string();
    // After -c the shell takes windowName as $0 and the program's path as $1; the shift leaves
    // just the words in $@. 200 sleeps of 0.05 s make the 10 s limit. Through exec, xdotool
    // replaces the shell, so its exit status is the one the caller sees.
    std::vector<std::string> args{InstalledProgram("sh"), "-c",
                                  "xdo=$1; shift; n=0; until [ \"$($xdo getactivewindow getwindowname 2>/dev/null)\" = "
                                  "\"$0\" ]; do n=$((n + 1)); [ $n -le 200 ] || exit 1; sleep 0.05; done; exec $xdo \"$@\"",
                                  windowName, xdo};
    args.insert(args.end(), words.begin(), words.end());
    ChildProcess run;
    run.Start(args, Environment({"DISPLAY=" + name_}), folder_ / "xdotool.log");
    return run;
}

std::optional<std::pair<int, int>> OwnX11Display::Pointer() const
{
    const fs::path answer = folder_ / "pointer.txt";
    // An answer left by an earlier call must not be read as this one's.
    fs::remove(answer);
    ChildProcess run;
    if (!run.Start({InstalledProgram("xdotool"), "getmouselocation", "--shell"}, Environment({"DISPLAY=" + name_}),
                   answer))
        return std::nullopt;
    const std::optional<int> status = run.EndsWithin(kStartWait);
    // The exit status means something only after a normal exit, so WIFEXITED is tested first.
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return std::nullopt;
    std::stringstream lines(FileText(answer));
    std::optional<int> x, y;
    // Lines such as X=512 and Y=384 are picked out and the others skipped; both are required.
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("X="))
            x = std::stoi(line.substr(2));
        if (line.starts_with("Y="))
            y = std::stoi(line.substr(2));
    }
    if (!x || !y)
        return std::nullopt;
    return std::make_pair(*x, *y);
}

bool OwnX11Display::OpenOtherWindow()
{
    // True tells that the program was started, not that its window is already shown or focused.
    return other_.Start({InstalledProgram("xmessage"), "-center", "Another program"},
                        Environment({"DISPLAY=" + name_}), folder_ / "xmessage.log");
}

} // namespace TestSupport
