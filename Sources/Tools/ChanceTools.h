// The attribute-taking tools (kinds 7-12): each takes 10 to 19 of one
// attribute (kind 7 the first, kind 12 the sixth) from another active
// player and gives what he lost to the user; the target's chart shows the
// loss first.
#pragma once

#include "Tools/TargetTool.h"

class TOOLCHANCEOBJ : public TOOLTAKINGOBJ {
public:
    // The chart of the target's attributes with the loss drawn.
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;
    int IsValidTarget(PLAYEROBJ* character) override { return IsOtherActivePlayer(this, character); }

    uint32_t GetAttribute() const { return kind - 7; }
    const PLAYERSTATS& GetChanges() const { return changes; }

protected:
    // Kind 7 goes on a frame later after its effect and after its chart.
    explicit TOOLCHANCEOBJ(uint32_t kind) : TOOLTAKINGOBJ(kind, TOOLSTATE_PLAYALT, kind == 7) {}

private:
    void ApplyEffect() override;
    RESULTLINES ResultLines() const override;

    PLAYERSTATS changes{};
};

template <uint32_t Kind>
class TOOLCHANCEKINDOBJ : public TOOLCHANCEOBJ {
public:
    TOOLCHANCEKINDOBJ() : TOOLCHANCEOBJ(Kind) {}
};

class TOOLCHANCE07OBJ final : public TOOLCHANCEKINDOBJ<7> {};
class TOOLCHANCE08OBJ final : public TOOLCHANCEKINDOBJ<8> {};
class TOOLCHANCE09OBJ final : public TOOLCHANCEKINDOBJ<9> {};
class TOOLCHANCE10OBJ final : public TOOLCHANCEKINDOBJ<10> {};
class TOOLCHANCE11OBJ final : public TOOLCHANCEKINDOBJ<11> {};
class TOOLCHANCE12OBJ final : public TOOLCHANCEKINDOBJ<12> {};
