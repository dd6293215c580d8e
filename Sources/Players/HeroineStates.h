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

// The reaction to a lot of the cell type at the level, by her mood (0-2)
// and a draw 0-19: buildings of types 7 and 8 change, strike buildings
// (9-11) strike, nothing else changes; nothing at level 2 or above, or in
// another mood.
uint32_t HeroineReaction(uint32_t cellType, uint32_t level, uint32_t mood, int32_t draw);
