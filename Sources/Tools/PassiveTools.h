// The passive tools (kinds 13-15): held, listed and saved like any other
// kind, but used by nobody. Kind 15 also draws, by chance, the character a
// timed tool's effect passes on to.
#pragma once

#include "Tools/ToolKinds.h"

class TOOLPASSIVEOBJ : public TOOLOBJ {
public:
    int CanUse(PLAYEROBJ*) override { return 0; }

protected:
    explicit TOOLPASSIVEOBJ(uint32_t kind) : TOOLOBJ(kind) {}
};

class TOOLPASSIVE15OBJ final : public TOOLPASSIVEOBJ {
public:
    TOOLPASSIVE15OBJ() : TOOLPASSIVEOBJ(15) {}
    int IsValidTarget(PLAYEROBJ* character) override { return HeroineOnly(character); }
    // The one target test of kinds 13, 15, 23 and 24: the heroine only.
    static int HeroineOnly(const PLAYEROBJ* character);
};

class TOOLPASSIVE13OBJ final : public TOOLPASSIVEOBJ {
public:
    TOOLPASSIVE13OBJ() : TOOLPASSIVEOBJ(13) {}
    int IsValidTarget(PLAYEROBJ* character) override { return TOOLPASSIVE15OBJ::HeroineOnly(character); }
};

class TOOLPASSIVE14OBJ final : public TOOLPASSIVEOBJ {
public:
    TOOLPASSIVE14OBJ() : TOOLPASSIVEOBJ(14) {}
};
