// The question window a turn state keeps open over its frames (no loop of
// its own): made on the state's entry in the wide frame of the character's
// layout, at the character's window position 0 on the board windows' slot,
// answered with the character's controller; stepped once a frame by the
// state; put out of sight when a choice leads to another state; deleted
// when the state is left.
//
// A state keeps one STATEWINDOW in its module storage. The object holds
// only a pointer: Close must be called (on leave), nothing is freed at exit.
#pragma once

#include <cstdint>
#include <string>

#include "Players/SpeechWindow.h"

class MESSAGEWINDOWOBJ;
class PLAYEROBJ;

// Hint of a choice: entry of string pack 0, or none.
constexpr int32_t kNoHint = -1;

// A choice button of a state window: hit and drawing position, size,
// normal and selected picture, the animation first..last (delay 3) and the
// hint entry.
struct STATECHOICE {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t normal;
    int32_t selected;
    int32_t first;
    int32_t last;
    int32_t hint = kNoHint;
};
// The records and animations of a set of choices; the first one selected.
CHOICES StateChoices(std::initializer_list<STATECHOICE> choices);

// An amount in the window's number colour, "\C050%d\C000", truncated toward
// zero; amounts beyond the 64-bit range are written at its ends.
std::string AmountText(double amount);
// Entry of string pack 0.
std::string EntryText(int32_t entry);

class STATEWINDOW {
public:
    // Makes and shows the window (after closing one still open): frame by
    // the character's layout mode, the choices, the text typed at
    // gTextSpeed in the window colours, the choose and move sounds.
    void Open(PLAYEROBJ* player, const CHOICES& choices, const std::string& text);
    // New text and choices in the open window, back at its place: the
    // selected button and animations as given.
    void Reset(PLAYEROBJ* player, const CHOICES& choices, const std::string& text);
    // One frame: redrawn when gRedrawAll is set, then updated. The chosen
    // index, or -1 while nothing is chosen (or no window is open).
    int32_t Step();
    // Moves the window off the screen and hides its hint.
    void PutOutOfSight();
    // Deletes the window; nothing when none is open.
    void Close();

    bool IsOpen() const { return window != nullptr; }
    MESSAGEWINDOWOBJ* Get() const { return window; }

private:
    MESSAGEWINDOWOBJ* window = nullptr;
};
