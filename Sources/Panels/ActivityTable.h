// The activities a house offers: per kind 0..5 (the house kind less 1) ten
// options of two outcomes each. Option 0, outcome 0 is the kind's regular
// activity; options 1..9 are its random situations, whose outcome 0 or 1 is
// the player's answer. Constant data.
#pragma once

#include <cstdint>

struct ACTIVITYOPTION {
    int32_t option;        // 0..9
    int32_t offerFollows;  // after a situation: 1 the regular offer follows, 0 the visit ends
    int32_t turns;         // turns of the activity the outcome starts (0 none)
    int32_t changes[6];    // attribute changes a turn (used x 10)
    int32_t affection;     // the heroine's affection toward the player
    int32_t money;         // thousands: negative a price, positive a gain
    int32_t meter;         // meter change a turn (used x 10)
};
static_assert(sizeof(ACTIVITYOPTION) == 48);

constexpr int kActivityKinds = 6;
constexpr int kActivityOptions = 10;

struct ACTIVITY {
    ACTIVITYOPTION options[kActivityOptions][2];
};
static_assert(sizeof(ACTIVITY) == 960);

extern const ACTIVITY gActivityTable[kActivityKinds];
// The line of string pack 0 of kind k's regular offer; situation n is base + n.
extern const uint32_t gActivityMessageBase[kActivityKinds];
