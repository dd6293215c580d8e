// An X server of a test's own: Xvfb on a display number it finds free,
// openbox managing its windows as a player's desktop does, and xdotool to
// move the pointer, click and type on it as a player would. Every program
// it starts ends with the test's process however that ends, and is stopped
// when the display goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Support/ChildProcess.h"

namespace TestSupport {

class OwnX11Display {
public:
    // The programs it needs that are not installed, each with its Debian
    // package; empty when all are.
    static std::string Missing();

    // The server, then the window manager, their logs and the manager's
    // home in the folder; true once the manager runs.
    bool Start(const std::filesystem::path& folder, std::string& why);
    const std::string& Name() const { return name_; }  // ":N"

    // A run of xdotool doing the words, started.
    ChildProcess StartXdo(const std::vector<std::string>& words) const;
    // The same once a window of the name has the focus (within 10 s, else
    // it ends with status 1): xdotool's own search finds no window that
    // has no class, as SDL's message boxes have none.
    ChildProcess StartXdoOnceFocused(const std::string& windowName, const std::vector<std::string>& words) const;
    // Where the pointer is on the screen, as the server has it now;
    // nothing when xdotool cannot say.
    std::optional<std::pair<int, int>> Pointer() const;
    // Another program's window (xmessage's), which takes the focus as a
    // new window does, open until the display goes.
    bool OpenOtherWindow();

private:
    std::filesystem::path folder_;
    std::string name_;
    // Stopped in the reverse order: the other window, the manager, the
    // server.
    ChildProcess server_;
    ChildProcess manager_;
    ChildProcess other_;
};

} // namespace TestSupport
