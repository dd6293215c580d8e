// The rules between an active (older) effect and a new one, by effect
// number: a tool's number is its kind 0-28, an event's 44 + its type 0-34
// (numbers 29-43 belong to no effect). New tools are looked up in rule set
// 1, new events in rule set 0.
#pragma once

#include <array>
#include <cstdint>

constexpr uint32_t kEffectNumbers = 79;
constexpr uint32_t kEventEffectFirst = 44;
constexpr uint32_t kEffectRuleSets = 2;
constexpr uint32_t EFFECTRULES_EVENTS = 0;  // the set a new event is looked up in
constexpr uint32_t EFFECTRULES_TOOLS = 1;   // the set of a new tool

// The rule bytes: none, the new effect cancels the older one, the older
// one blocks the new one.
constexpr uint8_t EFFECTRULE_NONE = 0;
constexpr uint8_t EFFECTRULE_CANCELS = 1;
constexpr uint8_t EFFECTRULE_BLOCKS = 2;

// The two tables, byte active x 79 + new of each set; every byte the rules
// name no rule for is 0.
using EFFECTRULETABLE = std::array<uint8_t, kEffectNumbers * kEffectNumbers>;
extern const std::array<EFFECTRULETABLE, kEffectRuleSets> gEffectRules;

// The rule of (active, new) in the set; 0 for a set or a number outside
// the tables.
uint8_t EffectRule(uint32_t ruleSet, uint32_t active, uint32_t fresh);
