/*
 * Expands a short list of rule runs into two full lookup tables while compiling, and answers
 * queries from them. BuildTables writes each run's rule byte at active x 79 + new in its set;
 * EffectRule reads the same index after checking its arguments. The pairs are one-way: a new event
 * 14 cancels an active event 1, but an active event 14 has no rule against a new event 1.
 */
#include "Players/EffectRules.h"

namespace {

// Event types 0-34 become effect numbers 44-78, the last row and column of the tables.
constexpr uint32_t Event(uint32_t type)
{
    return kEventEffectFirst + type;
}

// One run of rules: in the set, the active effect against the new effects
// first..last (inclusive).
struct RULERUN {
    uint32_t set;
    uint32_t active;
    uint32_t first;
    uint32_t last;
    uint8_t rule;
};

constexpr uint32_t T = EFFECTRULES_TOOLS;
constexpr uint32_t E = EFFECTRULES_EVENTS;
constexpr uint8_t C = EFFECTRULE_CANCELS;
constexpr uint8_t B = EFFECTRULE_BLOCKS;

// Both ends of a run count, and numbers left between runs have no rule: an active tool 4 blocks
// events 0-9 and 11-34, but not 10. No two runs overlap now; if they did, the later would win.
constexpr RULERUN kRuns[] = {
    // New tools.
    {T, 3, 3, 3, B},
    {T, 4, 3, 4, B},
    {T, 11, 25, 25, C},
    {T, 15, 15, 15, C},
    {T, 17, 17, 17, C},
    {T, 25, 25, 25, C},
    {T, Event(16), 25, 25, B},
    // New events, against active tools.
    {E, 1, Event(6), Event(6), B},
    {E, 1, Event(24), Event(24), B},
    {E, 1, Event(22), Event(22), C},
    {E, 4, Event(0), Event(9), B},
    {E, 4, Event(11), Event(34), B},
    {E, 8, Event(22), Event(22), C},
    {E, 10, Event(6), Event(7), B},
    {E, 11, Event(6), Event(6), B},
    {E, 11, Event(16), Event(16), B},
    {E, 14, Event(22), Event(22), C},
    {E, 18, Event(6), Event(6), B},
    {E, 19, Event(7), Event(7), B},
    {E, 22, Event(0), Event(34), B},
    {E, 23, Event(0), Event(34), B},
    {E, 24, Event(22), Event(22), C},
    {E, 25, Event(16), Event(16), B},
    {E, 26, Event(0), Event(9), B},
    {E, 26, Event(11), Event(34), B},
    {E, 28, Event(14), Event(32), B},
    // New events, against active events.
    {E, Event(1), Event(1), Event(1), B},
    {E, Event(1), Event(14), Event(14), C},
    {E, Event(2), Event(2), Event(2), B},
    {E, Event(2), Event(5), Event(5), B},
    {E, Event(2), Event(16), Event(16), C},
    {E, Event(5), Event(2), Event(2), B},
    {E, Event(5), Event(5), Event(5), B},
    {E, Event(5), Event(14), Event(34), B},
    {E, Event(6), Event(6), Event(6), B},
    {E, Event(7), Event(7), Event(7), B},
    {E, Event(14), Event(14), Event(14), B},
    {E, Event(15), Event(1), Event(1), B},
    {E, Event(15), Event(15), Event(15), B},
    {E, Event(16), Event(2), Event(2), B},
    {E, Event(16), Event(16), Event(16), B},
    {E, Event(17), Event(17), Event(17), B},
    {E, Event(18), Event(18), Event(18), B},
    {E, Event(19), Event(19), Event(19), B},
    {E, Event(20), Event(11), Event(11), B},
    {E, Event(20), Event(20), Event(20), B},
    {E, Event(21), Event(0), Event(9), B},
    {E, Event(21), Event(11), Event(30), B},
    {E, Event(21), Event(33), Event(34), B},
    {E, Event(22), Event(22), Event(22), B},
    {E, Event(23), Event(0), Event(13), B},
    {E, Event(23), Event(23), Event(24), B},
    {E, Event(24), Event(6), Event(6), B},
    {E, Event(24), Event(23), Event(24), B},
};

using TABLES = std::array<EFFECTRULETABLE, kEffectRuleSets>;

constexpr TABLES BuildTables()
{
    TABLES tables{};
    for (const RULERUN& run : kRuns)
        for (uint32_t fresh = run.first; fresh <= run.last; ++fresh)
            tables[run.set][run.active * kEffectNumbers + fresh] = run.rule;
    return tables;
}

} // namespace

// Filled at compile time, so it can be read even while other globals are being initialized.
constinit const TABLES gEffectRules = BuildTables();

uint8_t EffectRule(uint32_t ruleSet, uint32_t active, uint32_t fresh)
{
    // Each number is checked by itself: active 1 with new 79 would give index 158, which belongs
    // to active 2 with new 0.
    if (ruleSet >= kEffectRuleSets || active >= kEffectNumbers || fresh >= kEffectNumbers)
        return EFFECTRULE_NONE;
    return gEffectRules[ruleSet][active * kEffectNumbers + fresh];
}
