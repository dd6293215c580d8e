// The base of the tests' scripted controllers, whose every poll reads what
// the test set or scripted for it, newly pressed bits included: a window
// or a panel opening settles its controller, which for them has nothing to
// forget, so the settle reads no input and takes no step of the script.
#pragma once

#include "GameSupport/Controllers.h"

namespace TestSupport {

class PulseController : public CONTROLLEROBJ {
public:
    void Settle() override {}
};

} // namespace TestSupport
