// What the human and the computer tool states share: the choreography of
// a full-screen panel opened over the board, and the use of a tool from
// its making to its end. One tool is used at a time.
#pragma once

#include <cstdint>

class PANELOBJ;
class PLAYEROBJ;
class STATEMACHINE;
class TOOLOBJ;

// The seat's portrait and the calendar move aside and the panel opens for
// the character (the portrait then to the top right, but for seat 1's); at
// leave all of it comes back the other way and the panel is closed and
// deleted (the pointer cleared).
void OpenStatePanel(PLAYEROBJ* character, PANELOBJ* panel);
void CloseStatePanel(PLAYEROBJ* character, PANELOBJ*& panel);

// Frames the turn goes on after a tool's run has ended.
constexpr int32_t kToolEndFrames = 30;

// The tool in use and how far its use has come.
struct TOOLUSE {
    TOOLOBJ* tool = nullptr;
    uint32_t kind = 0;
    int32_t framesLeft = 0;  // after the run's end, frames until the turn ends
    bool ended = false;      // the run has ended, and was acted on
};
extern TOOLUSE gToolUse;

// The tool of the kind made for the user and started in use mode; a kind
// the factory cannot make ends at once.
void BeginToolUse(PLAYEROBJ* user, uint32_t kind);
// One frame: the tool stepped until its run ends, true in that frame
// alone; after it the frames counted down, the turn over when none is left.
bool StepToolUse(PLAYEROBJ* user);
// After the run, kinds 16 and 18 lead into the lot states with the site
// beside the user (words 0 and 1 of the parameter block, word 2 the price
// to pay, 0); true when they do.
// Without a site, and for every other kind, the turn ends as it counts.
bool EnterLotStateAfterTool(PLAYEROBJ* user, STATEMACHINE* machine, uint32_t kind);
// The rule at leave: a tool that acts on somebody (a lasting one that
// was attached, or placed on the board) stays with its holder; any other
// is deleted. The pointer is cleared either way.
void ReleaseUsedTool(TOOLOBJ*& tool);
