// Mouse and joysticks (the keyboard state is Keyboard, kept by the event pump).
#pragma once

namespace Platform {

class Input {
public:
    virtual ~Input() = default;
};

} // namespace Platform
