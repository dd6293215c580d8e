/*
 * Tests the two ways of scaling a draw to a range and the generators behind them. RandomTest swaps
 * in a source that returns gNextDraw, so a single draw can be fixed; the RandomGenerator tests use
 * the real generators, whose state carries over between calls and is therefore seeded before each
 * sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameSupport/Random.h"

namespace {

int gNextDraw = 0;
int FixedDraw()
{
    return gNextDraw;
}

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { SetRandomSource(FixedDraw); }
    void TearDown() override { SetRandomSource(nullptr); }
};

TEST_F(RandomTest, EdgeValues)
{
    struct Case {
        int32_t n;
        int draw;
        int32_t below;
        int32_t upTo;
    };
    // 7 * 4681 is exactly 32767, so RandomBelow gives 1 while RandomUpTo stays at 0; one draw
    // higher both give 1. The top draw 32767 would scale to n itself and is held at n - 1.
    const Case cases[] = {
        {1, 0, 0, 0},        {1, 32767, 0, 0},    {1, 16000, 0, 0},
        {7, 0, 0, 0},        {7, 4681, 1, 0},     {7, 4680, 0, 0},
        {7, 4682, 1, 1},     {7, 9362, 2, 1},     {7, 32766, 6, 6},
        {7, 32767, 6, 6},    {2, 16383, 0, 0},    {2, 16384, 1, 1},
        {100, 32767, 99, 99}, {100, 0, 0, 0},
        {3, 10923, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " draw=" << c.draw);
        gNextDraw = c.draw;
        EXPECT_EQ(RandomBelow(c.n), c.below);
        EXPECT_EQ(RandomUpTo(c.n), c.upTo);
    }
}

TEST_F(RandomTest, AgreeExceptAtExactMultiples)
{
    for (int32_t n : {2, 3, 5, 6, 7, 10, 12, 29, 100, 365}) {
        for (int r = 0; r <= kRandMax; ++r) {
            gNextDraw = r;
            const int32_t below = RandomBelow(n);
            const int32_t upTo = RandomUpTo(n);
            const int64_t product = static_cast<int64_t>(n) * r;
            ASSERT_GE(upTo, 0);
            ASSERT_LT(below, n);
            ASSERT_LT(upTo, n);
            // The two differ by one where the product is an exact multiple of kRandMax. Draw 0 is
            // left out because both give 0 there, and the top draw because both give n - 1.
            if (product % kRandMax == 0 && product != 0 && r != kRandMax)
                ASSERT_EQ(upTo, below - 1) << n << " " << r;
            else
                ASSERT_EQ(upTo, below) << n << " " << r;
        }
    }
}

TEST(RandomGenerator, SeededSequenceRepeatsAndStaysInRange)
{
    SeedRandom(1234);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(GameRand());
    SeedRandom(1234);
    std::set<int> distinct;
    for (int i = 0; i < 1000; ++i) {
        int r = GameRand();
        ASSERT_EQ(r, first[i]);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kRandMax);
        distinct.insert(r);
    }
    EXPECT_GT(distinct.size(), 900u);
    SeedRandom(1);
    EXPECT_EQ(GameRand(), 16838);  // the classic generator's first draw
}

// The mini-games draw from a generator of their own: however many they
// take, the game's draws go on as they would have, and a reseed from the
// game's generator takes nothing from it and repeats.
TEST(RandomGenerator, MiniGameDrawsLeaveTheGamesSequenceAlone)
{
    SeedRandom(99);
    std::vector<int> plain;
    for (int i = 0; i < 20; ++i)
        plain.push_back(GameRand());
    SeedRandom(99);
    std::vector<int> mixed, games;
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < i; ++k)
            games.push_back(MiniGameBelow(40));
        mixed.push_back(GameRand());
    }
    EXPECT_EQ(mixed, plain);
    EXPECT_NE(std::set<int>(games.begin(), games.end()).size(), 1u);
    ReseedMiniGameRandom();
    const int first = MiniGameRand();
    // The second reseed gives the same first draw only if the first one took nothing from the
    // game's generator.
    ReseedMiniGameRandom();
    EXPECT_EQ(MiniGameRand(), first);
    // Brings the game's generator to the same point again, 20 draws after seed 99, this time with
    // no mini-game draws in between.
    SeedRandom(99);
    for (int i = 0; i < 20; ++i)
        GameRand();
    ReseedMiniGameRandom();
    EXPECT_EQ(MiniGameRand(), first) << "the same game state, the same mini-games";
    SeedRandom(1);
}

} // namespace
