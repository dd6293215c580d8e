// The bound of every wait on something that should end by itself (a
// sprite's end, a fade, a panel's or a picker's animation): after this many
// steps the wait gives up and the game goes on as if it had ended, so that
// a sequence that holds a frame, has one frame or is missing cannot hold
// the game. A wait that gives up is counted, with the place of the last,
// for the game's checks to report.
#pragma once

#include <cstdint>

constexpr int kModalWaitSteps = 450;

// Waits that lasted their whole bound so far, and where the last one was.
// The place is taken from the caller (the compilers' own builtins: not every
// standard library the fuzz build meets has a source location).
struct WAITPLACE {
    const char* file = "";
    uint32_t line = 0;
    const char* File() const { return file; }
    uint32_t Line() const { return line; }
};
inline uint32_t gWaitsPastBound = 0;
inline WAITPLACE gLastWaitPastBound;

// Called by a wait that gives up.
inline void NoteWaitPastBound(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE())
{
    ++gWaitsPastBound;
    gLastWaitPastBound = WAITPLACE{file, line};
}

// One more step of a wait counted in waited: true once it has lasted bound
// steps, noted the first time.
template <typename Count>
bool StepPastBound(Count& waited, int bound = kModalWaitSteps, const char* file = __builtin_FILE(),
                   uint32_t line = __builtin_LINE())
{
    if (++waited == static_cast<Count>(bound))
        NoteWaitPastBound(file, line);
    return waited >= static_cast<Count>(bound);
}

// The steps of one wait that its owner polls once a frame.
class WAITCOUNTER {
public:
    void Restart() { steps_ = 0; }
    // One more step; true once the wait has lasted its bound.
    bool GivesUp(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE())
    {
        if (++steps_ == kModalWaitSteps)
            NoteWaitPastBound(file, line);
        return steps_ >= kModalWaitSteps;
    }

private:
    int steps_ = 0;
};
