// Button records for tests: a 33 x 28 hit rectangle at (x, y), drawn at the
// same place, without pictures.
#pragma once

#include "Panels/Buttons.h"

namespace TestSupport {

inline BUTTON Button(int32_t x, int32_t y, bool disabled = false, uintptr_t hint = 0)
{
    return BUTTON{disabled ? (x | kButtonDisabled) : x, y, 33, 28, x, y, -1, -1, -1, 0, hint, nullptr, 0};
}

} // namespace TestSupport
