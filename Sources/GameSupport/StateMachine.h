// A set of numbered states, each a handler, run one frame at a time. The
// screens, the characters' turns, each tool and each mini-game run on it.
#pragma once

#include <cstdint>

// Phases: why a handler is being called.
constexpr uint32_t SM_FRAME = 0;
constexpr uint32_t SM_ENTER = 1;
constexpr uint32_t SM_LEAVE = 2;
constexpr uint32_t SM_RESUME = 4;

// Request bits a handler writes.
constexpr uint32_t SM_GOTO = 0x01;
constexpr uint32_t SM_STOP = 0x04;
constexpr uint32_t SM_RETURN = 0x08;
constexpr uint32_t SM_NOLEAVE = 0x10;
// With SM_GOTO | SM_RETURN: return to the state's registered return id
// instead of the state it came from.
constexpr uint32_t SM_TOREGISTERED = 0x20;

constexpr uint32_t kStateParamBytes = 256;

class STATEMACHINE;
using StateHandler = uint32_t (*)(STATEMACHINE* machine);

struct STATEENTRY {
    uint32_t used;
    StateHandler handler;
    uint32_t id;
    uint32_t cameFromId;
    uint32_t returnId;  // given at registration; read by SM_TOREGISTERED
};

class STATEMACHINE {
public:
    explicit STATEMACHINE(uint32_t capacity);
    ~STATEMACHINE();
    STATEMACHINE(const STATEMACHINE&) = delete;
    STATEMACHINE& operator=(const STATEMACHINE&) = delete;

    // Takes the first free record from index 1 up; 0 when the table is full.
    int Register(StateHandler handler, uint32_t id, uint32_t returnId = 0);
    // Seen by handlers from the next Enter on.
    void SetOwner(void* object) { owner = object; }
    // Makes a state current and calls it with SM_ENTER; the previous state
    // gets no leave call. 0 when the id is not registered.
    uint32_t Enter(uint32_t id);
    // One frame; returns the current state's frame result.
    uint32_t Step();
    // Calls the current state with SM_LEAVE and leaves none current.
    void Stop();
    // Index of the first used record with the id, 0 when none.
    uint32_t Find(uint32_t id) const;
    // Index of the first free record, 0 when none.
    uint32_t FindFree() const;

    bool IsRunning() const { return current != nullptr; }
    uint32_t CurrentId() const { return current != nullptr ? current->id : 0; }
    uint32_t& ParamWord() { return *reinterpret_cast<uint32_t*>(params); }

    // Fields the handlers read and write.
    uint32_t phase = 0;
    uint32_t request = 0;
    uint32_t nextId = 0;
    uint32_t frameResult = 0;
    void* currentOwner = nullptr;
    uint8_t* params = nullptr;  // kStateParamBytes, zero when made

private:
    uint32_t Call(uint32_t withPhase);

    STATEENTRY* entries = nullptr;
    STATEENTRY* current = nullptr;
    uint32_t capacity = 0;
    void* owner = nullptr;
};
