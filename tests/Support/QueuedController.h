// A keyboard-like controller that plays a queue of inputs, one a poll, from
// a state's or a panel's frames and the windows they open alike. Each entry
// is held and newly pressed at once (its held-only directions held without
// a new press); nothing is held between the entries.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "Support/PulseController.h"

namespace TestSupport {

class QueuedController final : public PulseController {
public:
    struct Input {
        uint32_t directions = 0;
        uint32_t buttons = 0;
        uint32_t heldOnly = 0;
    };
    void Poll() override
    {
        Input in;
        if (!inputs.empty()) {
            in = inputs.front();
            inputs.pop_front();
        }
        directions = in.directions | in.heldOnly;
        newDirections = in.directions;
        buttons = newButtons = in.buttons;
        enabled = 1;
        ++polls;
    }
    int32_t GetPointerMode() override { return 0; }
    int32_t GetKind() override { return CTRL_KEYBOARD; }
    void Queue(std::initializer_list<Input> more) { inputs.insert(inputs.end(), more); }

    std::deque<Input> inputs;
    int polls = 0;
};
constexpr QueuedController::Input kNothing{};
constexpr QueuedController::Input kButton1{0, BUTTON_1};
constexpr QueuedController::Input kButton2{0, BUTTON_2};
constexpr QueuedController::Input kRight{PAD_RIGHT, 0};

} // namespace TestSupport
