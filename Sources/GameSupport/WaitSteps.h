// The bound of every wait on something that should end by itself (a
// sprite's end, a fade, a panel's or a picker's animation): after this many
// steps the wait gives up and the game goes on as if it had ended, so that
// a sequence that holds a frame, has one frame or is missing cannot hold
// the game.
#pragma once

constexpr int kModalWaitSteps = 450;

// The steps of one wait that its owner polls once a frame.
class WAITCOUNTER {
public:
    void Restart() { steps_ = 0; }
    // One more step; true once the wait has lasted its bound.
    bool GivesUp() { return ++steps_ >= kModalWaitSteps; }

private:
    int steps_ = 0;
};
