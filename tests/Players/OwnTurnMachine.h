// A turn machine of a test's own: a state handed to the owner's handler,
// and a stand-in state that stays where it is.
#pragma once

#include <cstdint>

#include "GameSupport/StateMachine.h"
#include "Players/Player.h"

namespace TestSupport {

template <uint32_t (PLAYEROBJ::*H)(STATEMACHINE*)>
uint32_t ForwardToOwner(STATEMACHINE* m)
{
    return (static_cast<PLAYEROBJ*>(m->currentOwner)->*H)(m);
}

inline uint32_t StayInState(STATEMACHINE* m)
{
    if (m->phase == SM_FRAME)
        m->request = 0;
    return 1;
}

} // namespace TestSupport
