/*
 * Runs numbered states through their handlers, with phase telling a handler why it is called.
 * States are registered in a fixed table and Enter starts one; Step then calls the current handler
 * and acts on the request and nextId it wrote. Index 0 of the table is never used, so that 0 can
 * mean not found, and a capacity of 8 holds 7 states.
 */
#include "GameSupport/StateMachine.h"

#include <cstring>

#include "GameSupport/Memory.h"

STATEMACHINE::STATEMACHINE(uint32_t capacityIn)
{
    entries = static_cast<STATEENTRY*>(MemAlloc(capacityIn * sizeof(STATEENTRY)));
    params = static_cast<uint8_t*>(MemAlloc(kStateParamBytes));
    // A failed allocation leaves capacity at 0, so the searches find nothing and Register and
    // Enter return 0.
    if (entries != nullptr) {
        std::memset(entries, 0, capacityIn * sizeof(STATEENTRY));
        capacity = capacityIn;
    }
    if (params != nullptr)
        std::memset(params, 0, kStateParamBytes);
}

STATEMACHINE::~STATEMACHINE()
{
    MemFree(entries);
    MemFree(params);
}

uint32_t STATEMACHINE::FindFree() const
{
    if (capacity < 2)
        return 0;
    for (uint32_t i = 1; i < capacity; ++i)
        if (entries[i].used == 0)
            return i;
    return 0;
}

uint32_t STATEMACHINE::Find(uint32_t id) const
{
    if (capacity < 2)
        return 0;
    for (uint32_t i = 1; i < capacity; ++i)
        if (entries[i].used != 0 && entries[i].id == id)
            return i;
    return 0;
}

int STATEMACHINE::Register(StateHandler handler, uint32_t id, uint32_t returnId)
{
    uint32_t at = FindFree();
    if (at == 0)
        return 0;
    entries[at] = STATEENTRY{1, handler, id, 0, returnId};
    return 1;
}

uint32_t STATEMACHINE::Call(uint32_t withPhase)
{
    phase = withPhase;
    return current->handler(this);
}

uint32_t STATEMACHINE::Enter(uint32_t id)
{
    uint32_t at = Find(id);
    if (at == 0)
        return 0;
    current = &entries[at];
    current->cameFromId = 0;
    currentOwner = owner;
    return Call(SM_ENTER);
}

uint32_t STATEMACHINE::Step()
{
    if (current == nullptr)
        return 0;
    frameResult = Call(SM_FRAME);
    if (request & SM_GOTO) {
        const bool isReturn = (request & SM_RETURN) != 0;
        if (isReturn) {
            nextId = (request & SM_TOREGISTERED) != 0 ? current->returnId : current->cameFromId;
            // This drops SM_NOLEAVE as well, so a return to a known state makes the leave call.
            request = 0;
        }
        // Looked up before the leave call, so an unknown id leaves the current state in place.
        uint32_t at = Find(nextId);
        if (at == 0)
            return 0;
        if ((request & SM_NOLEAVE) == 0)
            Call(SM_LEAVE);
        STATEENTRY* target = &entries[at];
        // A return keeps the target's old value: after A to B to C, going back to B still lets B
        // return to A.
        if (!isReturn)
            target->cameFromId = current->id;
        current = target;
        Call(isReturn ? SM_RESUME : SM_ENTER);
        return frameResult;
    }
    if (request & SM_STOP) {
        Call(SM_LEAVE);
        current = nullptr;
    }
    return frameResult;
}

void STATEMACHINE::Stop()
{
    if (current == nullptr)
        return;
    request = SM_STOP;
    Call(SM_LEAVE);
    current = nullptr;
}
