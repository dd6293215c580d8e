// The slide show of the title: twelve pages of the rules, one after another.
#pragma once

#include <cstdint>

constexpr int32_t kSlideShowPages = 12;

// The page playing (0-11), or 12 once the last has ended.
int32_t GetSlideShowPage();
