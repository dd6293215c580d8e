// The loading picture of a game being loaded: one of three pictures faded in
// from black with its looping animation over it while the game is rebuilt,
// faded out to black when it is done.
#pragma once

#include <cstdint>

class SPRITEOBJ;

class LoadingScreen {
public:
    // Picture 80 + r of the picture pack, r drawn 0..2, onto the back canvas
    // and faded in onto the canvas; animation 34 + r in the first free
    // display slot. Nothing without the screen or the packs.
    LoadingScreen();
    // The animation off the screen and deleted, the picture faded out.
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Shows a frame between two steps of the load, so the animation moves.
    void Present();

private:
    SPRITEOBJ* animation_ = nullptr;
    bool shown_ = false;
};
