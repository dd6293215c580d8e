#include "GameSupport/Random.h"

namespace {

// One generator: its state and the tests' source that replaces it.
struct GENERATOR {
    uint32_t state = 1;
    int (*source)() = nullptr;
};
GENERATOR gGame, gCosmetic, gMiniGames;
// Keeps the mini-games' sequence apart from the game's for one seed.
constexpr uint32_t kMiniGameSeedMix = 0x9E3779B9u;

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

int Draw(GENERATOR& g)
{
    return g.source != nullptr ? g.source() : NextDraw(g.state);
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
    gGame.state = seed;
    SeedMiniGameRandom(seed ^ kMiniGameSeedMix);
}

void SetRandomSource(int (*source)()) { gGame.source = source; }
int GameRand() { return Draw(gGame); }
int32_t RandomBelow(int32_t n) { return Below(GameRand(), n); }

void SeedCosmetic(uint32_t seed) { gCosmetic.state = seed; }
void SetCosmeticSource(int (*source)()) { gCosmetic.source = source; }
int CosmeticRand() { return Draw(gCosmetic); }
int32_t CosmeticBelow(int32_t n) { return Below(CosmeticRand(), n); }

void SeedMiniGameRandom(uint32_t seed) { gMiniGames.state = seed; }
void ReseedMiniGameRandom() { SeedMiniGameRandom(gGame.state ^ kMiniGameSeedMix); }
void SetMiniGameSource(int (*source)()) { gMiniGames.source = source; }
int MiniGameRand() { return Draw(gMiniGames); }
int32_t MiniGameBelow(int32_t n) { return Below(MiniGameRand(), n); }

uint32_t CosmeticState() { return gCosmetic.state; }
void RestoreCosmeticState(uint32_t state) { gCosmetic.state = state; }

int32_t RandomUpTo(int32_t n)
{
    // The product of a 15-bit draw and n, times a float, is exact in double
    // precision for every n the game uses, so the truncation sees the true
    // product and never rounds up onto a whole number.
    const int64_t product = static_cast<int64_t>(GameRand()) * n;
    return static_cast<int32_t>(static_cast<double>(product) * static_cast<double>(kInverseRandMaxSingle));
}
