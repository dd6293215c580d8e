// Screen transitions: a step writes a full-screen picture into another one
// darkened, brightened or whitened by an amount that the shared counter
// gFadeLevel gives, and lowers the counter. Callers set gFadeLevel to 6 and
// run a step and a present until it is 0 (FadeScreen).
#pragma once

struct IMAGE;

// The side of the full-screen pictures that the steps write.
constexpr int kFadeWidth = 640;
constexpr int kFadeHeight = 480;
constexpr int kFadeSteps = 6;

extern int gFadeLevel;

// A whole transition: gFadeLevel set to 6, then steps of source onto
// destination, each presented, until the counter is 0; then the
// destination's memory copy updated. A step that cannot lock its pictures
// leaves the counter as it was and is tried again, kModalWaitSteps steps
// in all at most: then the fade counts as done (gFadeLevel 0).
void FadeScreen(void (*step)(IMAGE* destination, IMAGE* source), IMAGE* destination, IMAGE* source);

// Level L: every channel shifted right by 7 - L (6 half brightness, 1 black).
void FadeOutStep(IMAGE* destination, IMAGE* source);
// Level L: every channel shifted right by L - 1 (1 the plain source).
void FadeInStep(IMAGE* destination, IMAGE* source);
// Level L: 2 x (7 - L) averaging passes with white; 1 solid white (and 2 on
// an RGB555 display).
void FadeToWhiteStep(IMAGE* destination, IMAGE* source);
// Level 6 solid white, 5..2 give 8, 6, 4, 2 averaging passes, 1 the source.
void FadeFromWhiteStep(IMAGE* destination, IMAGE* source);
// Darkens a full-screen image to half brightness in place; gFadeLevel is
// left as it was.
void DimImage(IMAGE* image);
