// What each kind of tool starts with, and what using one costs: tables
// every caller reads, kept apart from the classes that use them.
#include "Tools/Tool.h"
#include "Tools/ToolKinds.h"

const int32_t gToolCosts[kToolKindCount] = {30, 40, 20, 20, 15, 30, 40, 15, 15, 15, 15, 15, 15, 20, 25,
                                            15, 10, 50, 30, 20, 15, 20, 20, 15, 15, 80, 80, 80, 90};
const int32_t gToolOptionCosts[3] = {20, 25, 15};

namespace {

constexpr uint32_t kAll = 0xFFFFFFFF;
constexpr uint32_t kTimed = kToolRemovalTimed;
// The barrier stops whoever walks into it: no rolling on, no mini-game.
constexpr uint32_t kBarrierMask = ~uint32_t{0x101};
constexpr uint32_t kPassiveSituation = 0x2000;

constexpr TOOLCONSTANTS kConstants[kToolKindCount] = {
    {35, 14, 3, kAll, 0, kTimed},   // 0
    {36, 15, 3, kAll, 0, kTimed},   // 1
    {37, 16, 3, kAll, 0, kTimed},   // 2
    {38, 17, 3, kAll, 0, kTimed},   // 3
    {39, 18, 3, kAll, 0, kTimed},   // 4
    {40, 19, 3, kAll, 0, kTimed},   // 5
    {41, 0, 0, kAll, 0, 0},         // 6
    {42, 21, 0, kAll, 0, 0},        // 7
    {43, 21, 0, kAll, 0, 0},        // 8
    {44, 21, 0, kAll, 0, 0},        // 9
    {45, 21, 0, kAll, 0, 0},        // 10
    {46, 21, 0, kAll, 0, 0},        // 11
    {47, 21, 0, kAll, 0, 0},        // 12
    {0, 0, 0, kAll, 0, 0},          // 13: the sequence is chosen at run time
    {0, 0, 0, kAll, kPassiveSituation, 0},  // 14
    {0, 0, 0, kAll, kPassiveSituation, 0},  // 15
    {51, 0, 0, kAll, 0, 0},         // 16
    {52, 25, 0, kAll, 0, 0},        // 17
    {53, 0, 0, kAll, 0, 0},         // 18
    {54, 64, 0, kAll, 0, 0},        // 19
    {55, 26, 0, kAll, 0, kTimed},   // 20
    {56, 27, 3, kAll, 0, kTimed},   // 21
    {57, 0, 6, kBarrierMask, 0, 0}, // 22
    {58, 31, 0, kAll, 0, 0},        // 23
    {59, 32, 0, kAll, 0, 0},        // 24
    {60, 33, 0, kAll, 0, 0},        // 25
    {61, 0, 0, kAll, 0, 0},         // 26
    {62, 34, 0, kAll, 0, 0},        // 27
    {63, 0, 0, kAll, 0, 0},         // 28
};

// The timed kinds last their turns; no other kind lasts as long.
constexpr bool TimedKindsLastTheirTurns()
{
    for (uint32_t kind = 0; kind < kToolKindCount; ++kind)
        if (IsTimedToolKind(kind) != (kConstants[kind].duration == kTimedToolTurns))
            return false;
    return true;
}
static_assert(TimedKindsLastTheirTurns());

} // namespace

const TOOLCONSTANTS* ToolConstants(uint32_t kind)
{
    return kind < kToolKindCount ? &kConstants[kind] : nullptr;
}
