// The factory: one table from kind to class, and the constants each kind
// starts with.
#include <new>

#include "Tools/AimedTool.h"
#include "Tools/BoardTools.h"
#include "Tools/CellTools.h"
#include "Tools/ChanceTools.h"
#include "Tools/PassiveTools.h"
#include "Tools/TargetTool.h"
#include "Tools/TimedTools.h"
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

template <class T>
TOOLOBJ* Make()
{
    return new (std::nothrow) T;
}

using MAKER = TOOLOBJ* (*)();
constexpr MAKER kMakers[kToolKindCount] = {
    Make<TOOLTIMED00OBJ>,   Make<TOOLTIMED01OBJ>,    Make<TOOLTIMED02OBJ>,  Make<TOOLTIMED03OBJ>,
    Make<TOOLTIMED04OBJ>,   Make<TOOLTIMED05OBJ>,    Make<TOOLTARGET06OBJ>, Make<TOOLCHANCE07OBJ>,
    Make<TOOLCHANCE08OBJ>,  Make<TOOLCHANCE09OBJ>,   Make<TOOLCHANCE10OBJ>, Make<TOOLCHANCE11OBJ>,
    Make<TOOLCHANCE12OBJ>,  Make<TOOLPASSIVE13OBJ>,  Make<TOOLPASSIVE14OBJ>, Make<TOOLPASSIVE15OBJ>,
    Make<TOOLCELL16OBJ>,    Make<TOOLCELL17OBJ>,     Make<TOOLCELL18OBJ>,   Make<TOOLCELL19OBJ>,
    Make<TOOLANYONE20OBJ>,  Make<TOOLTIMED21OBJ>,    Make<TOOLPLACE22OBJ>,  Make<TOOLHEROINE23OBJ>,
    Make<TOOLHEROINE24OBJ>, Make<TOOLMONEY25OBJ>,    Make<TOOLMONEY26OBJ>,  Make<TOOLCALENDAR27OBJ>,
    Make<TOOLTARGET28OBJ>,
};

} // namespace

const TOOLCONSTANTS* ToolConstants(uint32_t kind)
{
    return kind < kToolKindCount ? &kConstants[kind] : nullptr;
}

TOOLOBJ* CreateTool(uint32_t kind)
{
    return kind < kToolKindCount ? kMakers[kind]() : nullptr;
}
