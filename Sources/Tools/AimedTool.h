// A tool aimed at one character (kinds 20, 23-26 and 28; kind 27 takes its
// later steps): a human user picks the target in the picker, a computer
// user takes his brain's choice; the effect animation plays over the
// target, the board turns to him, a second animation follows (but for
// kinds 26 and 28), then the kind's effect happens and the user and the
// target speak.
#pragma once

#include "Tools/Tool.h"

class TOOLAIMEDOBJ : public TOOLOBJ {
public:
    uint32_t StateSelect(STATEMACHINE* machine) override;
    uint32_t StatePlay(STATEMACHINE* machine) override;
    uint32_t StatePlayAlt(STATEMACHINE* machine) override;
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;
    uint32_t StateFinish(STATEMACHINE* machine) override;

    const int32_t* GetTargetCell() const { return targetCell; }

protected:
    // The faces, lines and sounds of the result; no target face: -1.
    struct RESULTLINES {
        uint32_t userFace;
        uint32_t userLine;
        int32_t userSound;
        int32_t targetFace;
        uint32_t targetLine;
        int32_t targetSound;
        bool targetVoiced;  // the heroine's own voice instead of a sound
    };
    explicit TOOLAIMEDOBJ(uint32_t kind) : TOOLOBJ(kind) {}
    // What the kind does to the target, and what is said of it.
    virtual void ApplyEffect() = 0;
    virtual RESULTLINES ResultLines() const = 0;
    // Whether the second animation follows the first.
    virtual bool HasSecond() const { return true; }

    int32_t targetCell[2] = {};
};

// Kind 20: the character chosen (anyone, the heroine and the user
// included) turns round on the board.
class TOOLANYONE20OBJ final : public TOOLAIMEDOBJ {
public:
    TOOLANYONE20OBJ() : TOOLAIMEDOBJ(20) {}
    int CanUse(PLAYEROBJ*) override { return 1; }
    int IsValidTarget(PLAYEROBJ*) override { return 1; }

private:
    void ApplyEffect() override;
    RESULTLINES ResultLines() const override;
};

// Kind 23, used on the heroine: her mood becomes 1.
class TOOLHEROINE23OBJ final : public TOOLAIMEDOBJ {
public:
    TOOLHEROINE23OBJ() : TOOLAIMEDOBJ(23) {}
    // 1 while one of the five characters passes the heroine-only test; a
    // human user is told otherwise.
    int CanUse(PLAYEROBJ* user) override;
    int IsValidTarget(PLAYEROBJ* character) override;

private:
    void ApplyEffect() override;
    RESULTLINES ResultLines() const override;
};
