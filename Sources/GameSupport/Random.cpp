#include "GameSupport/Random.h"

namespace {

uint32_t gRandomState = 1;
int (*gRandomSource)() = nullptr;

// The single-precision value nearest 1/32767.
constexpr float kInverseRandMaxSingle = 1.0f / 32767.0f;
// The double nearest 1/32767.
constexpr double kInverseRandMaxDouble = 1.0 / 32767.0;

} // namespace

void SeedRandom(uint32_t seed)
{
    gRandomState = seed;
}

void SetRandomSource(int (*source)())
{
    gRandomSource = source;
}

int GameRand()
{
    if (gRandomSource != nullptr)
        return gRandomSource();
    // The classic linear congruential generator, 15 bits of each state.
    gRandomState = gRandomState * 1103515245u + 12345u;
    return static_cast<int>((gRandomState >> 16) & 0x7FFF);
}

int32_t RandomBelow(int32_t n)
{
    const double x = static_cast<double>(GameRand()) * kInverseRandMaxDouble;
    if (x == 1.0)
        return n - 1;
    return static_cast<int32_t>(static_cast<double>(n) * x);
}

int32_t RandomUpTo(int32_t n)
{
    // The product of a 15-bit draw and n, times a float, is exact in double
    // precision for every n the game uses, so the truncation sees the true
    // product and never rounds up onto a whole number.
    const int64_t product = static_cast<int64_t>(GameRand()) * n;
    return static_cast<int32_t>(static_cast<double>(product) * static_cast<double>(kInverseRandMaxSingle));
}
