// Computer seats whose turns pass at once: the command state opens and
// leaves as every command state does (money shown, the start of the day's
// turn, the condition's start) and ends the turn at its first frame. For
// the tests of the board's turn loop, which need turns that pass, not
// turns that are played.
#pragma once

#include "GameSupport/StateMachine.h"
#include "Players/Characters.h"

namespace TestSupport {

template <class Boy>
class PassingSeat final : public Boy {
public:
    PassingSeat(uint32_t controlType, uint32_t index) : Boy(controlType, index) {}
    uint32_t RunAiCommandState(STATEMACHINE* machine) override
    {
        switch (machine->phase) {
        case SM_ENTER:
            this->OpenCommandState(757, 3);
            this->CloseCommandEntry();
            break;
        case SM_FRAME:
            machine->request = 0;
            this->turnOver = 1;
            break;
        case SM_LEAVE:
            this->LeaveCommandState();
            break;
        default:
            break;
        }
        return 1;
    }
};

// The boy of the seat (0-3) under computer control, whose turns pass.
inline PLAYEROBJ* MakePassingSeat(uint32_t seat)
{
    switch (seat) {
    case 0: return new PassingSeat<BOYAOBJ>(CONTROL_COMPUTER, 0);
    case 1: return new PassingSeat<BOYBOBJ>(CONTROL_COMPUTER, 1);
    case 2: return new PassingSeat<BOYCOBJ>(CONTROL_COMPUTER, 2);
    default: return new PassingSeat<BOYDOBJ>(CONTROL_COMPUTER, 3);
    }
}

} // namespace TestSupport
