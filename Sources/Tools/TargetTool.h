// The tools that take something from another player and give it to the
// user: the target tool (kind 6: a tenth of his cash or up to nine tool
// points, by a coin) and, through the same steps, the attribute-taking
// tools (Tools/ChanceTools.h). Nothing stays on the target.
#pragma once

#include "Players/Player.h"
#include "Tools/AimedTool.h"

// An aimed tool whose effect animation is followed by the board turned to
// the target and, after a pause of a frame where the kind has one, the
// state the kind goes on with.
class TOOLTAKINGOBJ : public TOOLAIMEDOBJ {
public:
    uint32_t StatePlay(STATEMACHINE* machine) override;
    // 1 while one of the five characters can be aimed at; a human is told
    // when none can.
    int CanUse(PLAYEROBJ* who) override { return AnyTargetFor(this, who, kCharacterCount); }

    int32_t GetAmount() const { return amount; }

protected:
    TOOLTAKINGOBJ(uint32_t kind, uint32_t afterEffect, bool pauses)
        : TOOLAIMEDOBJ(kind), afterEffect_(afterEffect), pauses_(pauses)
    {
    }
    // The sub-step of a state waiting one frame before it goes on.
    static constexpr uint32_t kPausedStep = 9;

    int32_t amount = 0;

private:
    uint32_t afterEffect_;
    bool pauses_;
};

class TOOLTARGET06OBJ final : public TOOLTAKINGOBJ {
public:
    TOOLTARGET06OBJ() : TOOLTAKINGOBJ(6, TOOLSTATE_BLOCKING, true) {}
    uint32_t StatePlay(STATEMACHINE* machine) override;
    // The taking: cash from the target to the user, or tool points.
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;
    // Any character but the heroine and the user, whatever his state.
    int IsValidTarget(PLAYEROBJ* character) override;

    int32_t GetCoin() const { return coin; }

private:
    void ApplyEffect() override {}
    RESULTLINES ResultLines() const override;

    int32_t coin = 0;  // 0 cash, 1 tool points
};
