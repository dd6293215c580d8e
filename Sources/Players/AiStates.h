// What the computer's turn states share: the way a question state goes
// back once the state it opened has come back, and the frames after a used
// tool (its end is ReleaseUsedTool, Players/ToolStates.h, shared with the
// human).
#pragma once

#include <cstdint>

class STATEMACHINE;


// The phases of a question state: entry clears the resumed flag, a resume
// sets it, a frame with it set goes back to the opener. True when the call
// was handled so; false for a frame that asks (its request cleared).
bool QuestionPhase(STATEMACHINE* machine, bool& resumed);
