// The heroine's own turn: she always rolls, walks the roads as everyone
// does, and where she stops beside a lot she may speak and change its
// building, at random, weighted by her mood. Her stop changes neither her
// affection nor her mood.
#pragma once

#include <cstdint>

// What her stop does to a lot.
constexpr uint32_t HEROINE_NOTHING = 0;  // at most one of her idle lines
constexpr uint32_t HEROINE_GROW = 1;     // a level more
constexpr uint32_t HEROINE_SHRINK = 2;   // a level less; at level 0 the lot is lost
constexpr uint32_t HEROINE_TOP = 3;      // up to the top level
constexpr uint32_t HEROINE_LOSS = 4;     // the owner loses the lot
constexpr uint32_t HEROINE_STRIKE = 5;   // the strike building strikes a lot in view
constexpr uint32_t HEROINE_IDLE = 6;     // one of her idle lines

// Lines of her pack: a building grows, shrinks, jumps to the top or is
// lost, the strike of a building of type 9, 10 or 11, and ten idle lines.
constexpr uint32_t kGrowLine = 579;
constexpr uint32_t kShrinkLine = 580;
constexpr uint32_t kTopLine = 581;
constexpr uint32_t kLossLine = 582;
constexpr uint32_t kStrikeLines[3] = {583, 584, 585};
constexpr uint32_t kIdleLine = 586;
constexpr int32_t kIdleLines = 10;

// The reaction to a lot of the cell type at the level, by her mood (0-2)
// and a draw 0-19: buildings of types 7 and 8 change, strike buildings
// (9-11) strike, nothing else changes; nothing at level 2 or above, or in
// another mood.
uint32_t HeroineReaction(uint32_t cellType, uint32_t level, uint32_t mood, int32_t draw);

// Her choices of the week, each picked and said on its weekday at the start
// of her turn: the choice's slot, how many there are and the lines of each.
struct DAYTABLE {
    int32_t weekday;
    uint32_t slot;
    int32_t choices;
    int32_t lines;  // the line said is base + RandomBelow(lines) + 1; 0: base + 1
    const int32_t* bases;
};
constexpr int32_t kTuesdayBases[6] = {257, 262, 267, 272, 277, 282};
constexpr int32_t kMondayBases[13] = {287, 290, 293, 296, 299, 302, 305, 308, 311, 314, 317, 320, 323};
constexpr int32_t kWednesdayBases[12] = {326, 327, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337};
constexpr DAYTABLE kDayTables[3] = {
    {1, 1, 13, 3, kMondayBases},
    {2, 0, 6, 5, kTuesdayBases},
    {3, 2, 12, 0, kWednesdayBases},
};
