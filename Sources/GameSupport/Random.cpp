#include "GameSupport/Random.h"

namespace {

uint32_t gRandomState = 1;
int (*gRandomSource)() = nullptr;
uint32_t gCosmeticState = 1;
int (*gCosmeticSource)() = nullptr;

// The single-precision value nearest 1/32767.
constexpr float kInverseRandMaxSingle = 1.0f / 32767.0f;
// The double nearest 1/32767.
constexpr double kInverseRandMaxDouble = 1.0 / 32767.0;

// The classic linear congruential generator, 15 bits of each state.
int NextDraw(uint32_t& state)
{
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

int32_t Below(int draw, int32_t n)
{
    const double x = static_cast<double>(draw) * kInverseRandMaxDouble;
    if (x == 1.0)
        return n - 1;
    return static_cast<int32_t>(static_cast<double>(n) * x);
}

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
    return NextDraw(gRandomState);
}

int32_t RandomBelow(int32_t n)
{
    return Below(GameRand(), n);
}

void SeedCosmetic(uint32_t seed)
{
    gCosmeticState = seed;
}

void SetCosmeticSource(int (*source)())
{
    gCosmeticSource = source;
}

int CosmeticRand()
{
    if (gCosmeticSource != nullptr)
        return gCosmeticSource();
    return NextDraw(gCosmeticState);
}

uint32_t CosmeticState()
{
    return gCosmeticState;
}

void RestoreCosmeticState(uint32_t state)
{
    gCosmeticState = state;
}

int32_t CosmeticBelow(int32_t n)
{
    return Below(CosmeticRand(), n);
}

int32_t RandomUpTo(int32_t n)
{
    // The product of a 15-bit draw and n, times a float, is exact in double
    // precision for every n the game uses, so the truncation sees the true
    // product and never rounds up onto a whole number.
    const int64_t product = static_cast<int64_t>(GameRand()) * n;
    return static_cast<int32_t>(static_cast<double>(product) * static_cast<double>(kInverseRandMaxSingle));
}
