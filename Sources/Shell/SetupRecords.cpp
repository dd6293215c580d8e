/*
 * Holds a new game's set-up choices and the rules for giving seats a controller. ResetSetupRecords
 * rebuilds records from a constant table, while ChangeSeatCode edits the caller's array of codes
 * and leaves gSetupRecords alone. It steps through the list from OfferedSetupCodes.
 */
#include "Shell/SetupRecords.h"

#include <algorithm>

std::array<SETUPRECORD, kSetupSeats> gSetupRecords{};
int32_t gSetupMode = 0;
int32_t gHeroineChoice = -1;
int32_t gMapChoice = -1;

namespace {

// Every default record balances to the same 170.
constexpr struct {
    int32_t attributes[6];
    int32_t traits[12];
    int special;
} kDefaults[kSetupSeats] = {
    {{20, 10, 30, 10, 20, 30}, {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 2},
    {{10, 20, 10, 30, 30, 20}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, 0},
    {{10, 30, 30, 20, 10, 20}, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
    {{30, 10, 20, 30, 20, 10}, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
};

void ResetSeat(int seat)
{
    // Zeroed first, so a reset seat also goes back to the computer with no points left.
    SETUPRECORD r{};
    r.seat = seat;
    std::copy(std::begin(kDefaults[seat].attributes), std::end(kDefaults[seat].attributes), r.attributes);
    std::copy(std::begin(kDefaults[seat].traits), std::end(kDefaults[seat].traits), r.traits);
    r.specials[kDefaults[seat].special] = 1;
    gSetupRecords[seat] = r;
}

constexpr int32_t kOfferOrder[8] = {SETUP_MOUSE, SETUP_KEYS_ARROWS, SETUP_KEYS_IJKL, SETUP_KEYS_WSAD, 5, 6, 7, 8};

} // namespace

void ResetSetupRecords(int32_t seat)
{
    if (seat == -1) {
        for (int i = 0; i < kSetupSeats; ++i)
            ResetSeat(i);
    } else if (seat >= 0 && seat < kSetupSeats) {
        ResetSeat(seat);
    }
}

int OfferedSetupCodes(int32_t joyCount, int32_t out[8])
{
    // Two joysticks give 6 codes: 1, 4, 3, 2, 5, 6. The clamp keeps n within the 8 entries of both
    // arrays.
    const int n = 4 + std::clamp(joyCount, 0, 4);
    std::copy_n(kOfferOrder, n, out);
    return n;
}

void ChangeSeatCode(int32_t codes[kSetupSeats], int seat, int32_t mode, int32_t joyCount)
{
    int32_t offered[8];
    const int n = OfferedSetupCodes(joyCount, offered);
    // Where the seat's code stands in the offered list; -1 before the first
    // (the computer, or a code that is not offered).
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (offered[i] == codes[seat])
            at = i;
    if (mode == 0) {
        // An index of -1 leads to the mouse and the last code wraps to it, so the only human never
        // becomes the computer.
        codes[seat] = offered[(at + 1) % n];
        for (int other = 0; other < kSetupSeats; ++other)
            if (other != seat)
                codes[other] = SETUP_COMPUTER;
        return;
    }
    // No wrap here: with seat 0 on the mouse and seat 1 on the arrows, a press on seat 0 skips
    // code 4 and takes 3. Past the end the seat turns to the computer, and the next press searches
    // from the start.
    for (int i = at + 1; i < n; ++i) {
        bool held = false;
        for (int other = 0; other < kSetupSeats; ++other)
            held = held || (other != seat && codes[other] == offered[i]);
        if (!held) {
            codes[seat] = offered[i];
            return;
        }
    }
    codes[seat] = SETUP_COMPUTER;
}
