// The 29 kinds of tools: the constants each kind's class starts with, and
// the classes by group as the kinds are grouped (the timed tools, the
// target tool, the attribute-taking tools, the passive tools, the cell
// tools and the others). The kinds whose own states are not built yet
// derive through TOOLKINDOBJ: they carry their name, pictures, record and
// duration for every caller and answer 0 to CanUse, so that nobody uses
// them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Tools/Tool.h"

// What a kind's constructor sets beyond the base.
struct TOOLCONSTANTS {
    uint32_t effectSequence;  // of the tools pack; 0 where chosen at run time
    uint32_t secondSequence;
    uint32_t duration;        // turns left start equal
    uint32_t andMask;
    uint32_t orMask;
    uint32_t removalBits;     // added to the removal class
};
// The constants of kind 0-28, or null.
const TOOLCONSTANTS* ToolConstants(uint32_t kind);

// The name part of a tool text (TOOLOBJ::GetName).
std::string ToolNameOf(std::string_view text);

// A kind whose states come later: only its constants.
template <uint32_t Kind, class Base = TOOLOBJ>
class TOOLKINDOBJ : public Base {
public:
    TOOLKINDOBJ() : Base(Kind) {}
    int CanUse(PLAYEROBJ*) override { return 0; }
};
