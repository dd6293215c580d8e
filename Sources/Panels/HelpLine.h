// A help line: a line of string pack 0 in the game's hint box (display slot
// 76), standing at a corner or at the middle of an edge of the screen, that
// says what a screen's keys do where the screen's own pictures do not say
// it. One line shows at a time in the slot; a screen shows its line when it
// is on the screen and hides it before it fades out or hands on.
#pragma once

#include <cstdint>

class HINTOBJ;
struct IMAGE;

// Pixels between a line and the screen's edge.
constexpr int32_t kHelpLineEdge = 4;

enum class HelpPlace : uint8_t { TopLeft, TopMiddle, TopRight, BottomLeft, BottomMiddle, BottomRight };

// The top left corner of a width x height line at the place, kHelpLineEdge
// pixels in from the edges it stands at.
void HelpPlacePosition(HelpPlace place, int32_t width, int32_t height, int32_t* x, int32_t* y);

// Holds no picture until shown, and frees none when it goes: its owner
// hides it (at the latest when its screen is released).
class HELPLINE {
public:
    // Shows the entry's text at the place (a line shown goes first); an
    // entry that cannot be read shows nothing.
    void Show(int32_t entry, HelpPlace place);
    // The line shown moves to the place.
    void MoveTo(HelpPlace place);
    // With its top left corner at (x, y).
    void MoveTo(int32_t x, int32_t y);
    void Hide();

    // The entry shown (0 none) and its picture (null none).
    int32_t Shown() const;
    IMAGE* Picture() const;

private:
    HINTOBJ* hint_ = nullptr;
    int32_t entry_ = 0;
};
