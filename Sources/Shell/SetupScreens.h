// What the set-up screens show now, for tests: the seat codes being edited,
// the heroine and the board on view.
#pragma once

#include <cstdint>

int32_t GetSelectSeatCode(int seat);
int32_t GetSelectCurrentSeat();
int32_t GetHeroineShown();
int32_t GetHeroineCount();
// Whether the girl shown last is still hiding.
bool IsHeroineHiding();
int32_t GetMapShown();
bool IsMapChoiceBusy();
