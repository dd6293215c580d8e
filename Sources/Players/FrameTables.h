// The first sequence ids of the characters' actions in the animation pack:
// each action has four, one per direction, from the first on. The boys'
// ids are their class's frame base plus an offset per action 0-23; the
// heroines list seven actions of their own.
#pragma once

#include <cstdint>

constexpr uint32_t kBoyActionOffsets[24] = {88, 16, 8,  4,  0,  52, 48, 80, 76, 68, 72, 84,
                                            20, 56, 12, 24, 60, 44, 92, 40, 36, 28, 32, 64};
constexpr uint32_t kBoyFrameBases[4] = {0, 192, 288, 384};

constexpr uint32_t kHeroineActions[7] = {0, 1, 2, 3, 18, 24, 25};
constexpr uint32_t kHeroineFirstIds[4][7] = {
    {492, 484, 480, 488, 496, 500, 504},
    {184, 112, 104, 536, 188, 540, 544},
    {520, 512, 508, 516, 524, 528, 532},
    {595, 587, 583, 591, 599, 603, 607},
};
