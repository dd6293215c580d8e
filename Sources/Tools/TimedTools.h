// The timed tools (kinds 0-5 and 21): cast on one character, they put him
// into a condition for three count-downs; the target may block the effect,
// turn it back or pass it on, each paid from his own tool points. The seven
// classes differ only in their constants.
#pragma once

#include "Tools/Tool.h"

class TOOLTIMEDOBJ : public TOOLOBJ {
public:
    uint32_t StateSelect(STATEMACHINE* machine) override;
    uint32_t StatePlay(STATEMACHINE* machine) override;
    uint32_t StatePlayAlt(STATEMACHINE* machine) override;
    uint32_t StateFinish(STATEMACHINE* machine) override;
    // Run out early or late, the condition it set goes while it is still
    // the kind's (another effect may have set its own since).
    uint32_t StateExpire(STATEMACHINE* machine) override;
    // The third count-down clears the target's condition.
    int CountDown() override;
    // 1 while one of the players could be aimed at; a human is told when
    // none can.
    int CanUse(PLAYEROBJ* user) override;

    // The condition of the kind, and its lines: the user's win and the
    // target's loss, the blocked user's and the blocker's, the one who
    // passed it on and the one it came back to.
    struct TIMEDLINES {
        uint32_t condition;
        uint32_t won, lost, blockLost, blockWon, passed, cameBack;
    };
    const TIMEDLINES& Lines() const;

protected:
    explicit TOOLTIMEDOBJ(uint32_t kind) : TOOLOBJ(kind) {}

private:
    // The counter-option of the character aimed at, carried out: the next
    // state.
    uint32_t Counter(PLAYEROBJ* chosen, int32_t option);
};

template <uint32_t Kind>
class TOOLTIMEDKINDOBJ : public TOOLTIMEDOBJ {
public:
    TOOLTIMEDKINDOBJ() : TOOLTIMEDOBJ(Kind) {}
};

class TOOLTIMED00OBJ final : public TOOLTIMEDKINDOBJ<0> {};
class TOOLTIMED01OBJ final : public TOOLTIMEDKINDOBJ<1> {};
class TOOLTIMED02OBJ final : public TOOLTIMEDKINDOBJ<2> {};
class TOOLTIMED03OBJ final : public TOOLTIMEDKINDOBJ<3> {};
class TOOLTIMED04OBJ final : public TOOLTIMEDKINDOBJ<4> {};
class TOOLTIMED05OBJ final : public TOOLTIMEDKINDOBJ<5> {};
class TOOLTIMED21OBJ final : public TOOLTIMEDKINDOBJ<21> {};
