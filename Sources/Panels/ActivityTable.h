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
// The three lengths of the regular offer, in turns.
constexpr uint32_t kActivityOfferTurns[3] = {2, 4, 6};
// A running activity's changes and meter change a turn: the table's words
// times this.
constexpr int32_t kActivityScale = 10;

// What a character's running activity can hold: its turns left at most
// (the longest offer or outcome) and the least and the most of a change
// and of a meter change a turn, as scaled (0, a cleared activity's, among
// them).
struct ACTIVITYBOUNDS {
    uint32_t turns;
    int32_t lowChange, highChange;
    int32_t lowMeter, highMeter;
};
ACTIVITYBOUNDS ActivityBounds();
// The line of string pack 0 of kind k's regular offer; situation n is base + n.
extern const uint32_t gActivityMessageBase[kActivityKinds];
