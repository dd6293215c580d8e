// The passive tools (kinds 13-15): held, listed and saved like any other
// kind, but used by nobody: a human who tries is told so. Kind 15 also
// draws, by chance, the player a timed tool's effect passes on to. The
// states of a use are kept complete though the game never starts one.
#pragma once

#include "Tools/Tool.h"

// The effect animations of a passive tool by the target's character id
// (0-9; ids 7-9 have none).
extern const uint32_t gToolAnimByCharacter[10];
extern const uint32_t gToolAnimByCharacter2[10];

class TOOLPASSIVEOBJ : public TOOLOBJ {
public:
    uint32_t StateSelect(STATEMACHINE* machine) override;
    uint32_t StatePlay(STATEMACHINE* machine) override;
    uint32_t StateFinish(STATEMACHINE* machine) override;
    uint32_t StateExpire(STATEMACHINE* machine) override;
    // The one body of kinds 13-15: refused, a human user told so.
    int CanUse(PLAYEROBJ* user) override;
    // The end of a use's effect: its animation and the lit figure given back.
    void EndPlay();

protected:
    explicit TOOLPASSIVEOBJ(uint32_t kind) : TOOLOBJ(kind) {}
    // The effect sequence and the second class word by the target's
    // character; a target of no known character leaves them.
    void TakeAnimations();
    // Counts the wait down: 0 while it lasts, then the run stops.
    uint32_t WaitFrame(STATEMACHINE* machine);
    // State 30 of a use: a wait of 40 frames, the effect's end on leaving.
    uint32_t WaitingFinish(STATEMACHINE* machine);
    // The use's target choice (state 10), and the state that takes the
    // animations from a target already chosen (15); each goes on into the
    // effect over the user.
    uint32_t PickState(STATEMACHINE* machine);
    uint32_t AnimationState(STATEMACHINE* machine);
    uint32_t EffectOnUser(STATEMACHINE* machine);
    // What a kind does with the chosen one before its effect.
    virtual void TakeOver(PLAYEROBJ*) {}
};

// Kinds 13 and 15: aimed at the heroine alone; shown blocking, the random
// draw of a player.
class TOOLPASSIVEDRAWOBJ : public TOOLPASSIVEOBJ {
public:
    uint32_t StateSelect(STATEMACHINE* machine) override { return PickState(machine); }
    uint32_t StateSelectAlt(STATEMACHINE* machine) override { return AnimationState(machine); }
    uint32_t StateFinish(STATEMACHINE* machine) override { return WaitingFinish(machine); }
    // The draw: the player taken at random among those the base target
    // test accepts (as for a tool of the first player); then a pause.
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;
    int IsValidTarget(PLAYEROBJ* character) override;

protected:
    explicit TOOLPASSIVEDRAWOBJ(uint32_t kind) : TOOLPASSIVEOBJ(kind) {}
};

class TOOLPASSIVE15OBJ final : public TOOLPASSIVEDRAWOBJ {
public:
    TOOLPASSIVE15OBJ() : TOOLPASSIVEDRAWOBJ(15) {}
    // The one target test of kinds 13, 15, 23 and 24: the heroine only.
    static int HeroineOnly(const PLAYEROBJ* character);
};

class TOOLPASSIVE13OBJ final : public TOOLPASSIVEDRAWOBJ {
public:
    TOOLPASSIVE13OBJ() : TOOLPASSIVEDRAWOBJ(13) {}
};

// Kind 14: takes over a kind-7 tool the chosen player holds; attached to
// its user.
class TOOLPASSIVE14OBJ final : public TOOLPASSIVEOBJ {
public:
    TOOLPASSIVE14OBJ() : TOOLPASSIVEOBJ(14) {}
    uint32_t StateSelect(STATEMACHINE* machine) override { return PickState(machine); }
    uint32_t StateSelectAlt(STATEMACHINE* machine) override { return AnimationState(machine); }
    uint32_t StateFinish(STATEMACHINE* machine) override;
    // Its second animation over the user's cell, then a pause.
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;
    // The record, then the animations by the target's character.
    void Load(const TOOLRECORD& record) override;
    uint32_t GetSecondClassWord() const { return classWords[1]; }

private:
    // The kind-7 tool of the chosen player taken over, when he holds one
    // this tool may take.
    void TakeOver(PLAYEROBJ* chosen) override;
};
