// Message boxes. Usable before any window exists; every box is also written
// to standard error so that a failure is visible in a terminal or a log.
#pragma once

#include <string>

namespace Platform {

enum class MessageIcon { None, Warning, Error, Information };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a box with one OK button and returns when it is closed.
    virtual void MessageBox(const std::string& caption, const std::string& text,
                            MessageIcon icon = MessageIcon::None) = 0;
};

} // namespace Platform
