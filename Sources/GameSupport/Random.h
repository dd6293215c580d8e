// Random numbers: the program's own generator with the standard maximum of
// 32767, and the two ways the game turns a draw into a number below n.
#pragma once

#include <cstdint>

constexpr int kRandMax = 32767;

// Seeds the generator (the start-up seeds it with the time).
void SeedRandom(uint32_t seed);
// One draw, 0..32767.
int GameRand();
// Tests: draws come from this function instead of the generator; null
// restores the generator.
void SetRandomSource(int (*source)());

// The cosmetic generator: draws for what only looks alive (frame delays,
// the board's wandering decorations), kept apart from the game's so that
// drawing a frame more or less never changes a game's course. Same
// generator and the same arithmetic as the game's.
void SeedCosmetic(uint32_t seed);
int CosmeticRand();
void SetCosmeticSource(int (*source)());
// The cosmetic generator's state, and that state put back: what is made
// only to be looked at and dropped leaves the draws of the game in play as
// they were.
uint32_t CosmeticState();
void RestoreCosmeticState(uint32_t state);
// 0..n-1 as RandomBelow makes it, from a cosmetic draw.
int32_t CosmeticBelow(int32_t n);

// The mini-games' generator: the game chosen for a mini-game turn and all
// its play draw from it, so that a mini-game played (or its length) never
// shifts the board's draws. SeedRandom seeds it too; a new game and a load
// seed it again from the game's generator as it stands, drawing nothing.
// Same generator and the same arithmetic as the game's.
void SeedMiniGameRandom(uint32_t seed);
void ReseedMiniGameRandom();
int MiniGameRand();
void SetMiniGameSource(int (*source)());
// 0..n-1 as RandomBelow makes it, from a mini-game draw.
int32_t MiniGameBelow(int32_t n);

// 0..n-1: floor of n * r / 32767, computed in double precision; r = 32767
// gives n - 1.
int32_t RandomBelow(int32_t n);
// 0..n-1: n * r times the single-precision value nearest 1/32767, truncated.
// That factor lies just below 1/32767, so where n * r is a non-zero multiple
// of 32767 the result is one less than RandomBelow's.
int32_t RandomUpTo(int32_t n);
