#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GameSupport/CheatInput.h"
#include "Platform/VirtualKeys.h"
#include "Support/InputFixture.h"

namespace {

uint8_t Letter(char c)
{
    return Platform::ScanCodesOfVirtualKey(c)[0];
}

CHEATENTRY Entry(std::string_view word)
{
    CHEATENTRY e{};
    for (size_t i = 0; i < word.size(); ++i)
        e[1 + i] = Letter(word[i]);
    return e;
}

class CheatInputTest : public TestSupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        InitKeyboard();
        gCheatTable = CHEATTABLE{};
        gCheatTable[1] = Entry("ABCD");
        gCheatTable[2] = Entry("ABXY");
        gCheatTable[5] = Entry("QQ");
        ResetCheatInput();
    }
    void TearDown() override
    {
        gCheatTable = kCheatSequences;
        ResetCheatInput();
        InputFixture::TearDown();
    }
    // Types the letters one every two ticks (down one tick, up the next)
    // and scans once a tick, as the presented frames do.
    void Type(std::string_view letters)
    {
        for (char c : letters) {
            Script(std::to_string(tick_ + 1) + " key " + std::to_string(Letter(c)));
            Frames(2);
        }
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            RunToTick(++tick_);
            ScanCheatInput();
        }
    }
    uint64_t tick_ = 0;
};

TEST_F(CheatInputTest, SequencesTypedCleanly)
{
    Type("ABC");
    EXPECT_EQ(gCheatKeyCount, 3);
    EXPECT_EQ(gCheatFlags, 0u);
    Type("D");
    EXPECT_EQ(gCheatFlags, 1u << 1);
    EXPECT_EQ(gCheatKeyCount, 0);
    Type("QQ");  // a later completion replaces the favour not yet used
    EXPECT_EQ(gCheatFlags, 1u << 5);
}

TEST_F(CheatInputTest, AWrongKeyInTheMiddleStartsOver)
{
    Type("ABZ");
    EXPECT_EQ(gCheatKeyCount, 0);
    Type("CD");
    EXPECT_EQ(gCheatFlags, 0u);
    // The key that broke the match is not the first of a new attempt.
    Type("ABQQ");
    EXPECT_EQ(gCheatFlags, 0u);
    Type("Q");
    EXPECT_EQ(gCheatFlags, 1u << 5);
    Type("ABCD");
    EXPECT_EQ(gCheatFlags, 1u << 1);
}

TEST_F(CheatInputTest, SequencesSharingAPrefixAreFollowedUntilTheyDiffer)
{
    Type("AB");
    EXPECT_EQ(gCheatTable[1][0], 1);
    EXPECT_EQ(gCheatTable[2][0], 1);
    Type("X");
    EXPECT_EQ(gCheatTable[1][0], 0);
    EXPECT_EQ(gCheatTable[2][0], 1);
    Type("Y");
    EXPECT_EQ(gCheatFlags, 1u << 2);
    for (const CHEATENTRY& e : gCheatTable)
        EXPECT_EQ(e[0], 0);  // the completion cleared everyone's progress
}

TEST_F(CheatInputTest, AHeldKeyCountsOnce)
{
    Script(std::to_string(tick_ + 1) + " keydown " + std::to_string(Letter('Q')));
    Frames(10);
    EXPECT_EQ(gCheatKeyCount, 1);
    EXPECT_EQ(gCheatFlags, 0u);
    Script(std::to_string(tick_ + 1) + " keyup " + std::to_string(Letter('Q')));
    Frames(1);
    Type("Q");
    EXPECT_EQ(gCheatFlags, 1u << 5);
}

TEST_F(CheatInputTest, TheShippedTable)
{
    for (size_t i = 0; i < kCheatSequences.size(); ++i) {
        SCOPED_TRACE(i);
        size_t length = 0;
        while (length < 15 && kCheatSequences[i][1 + length] != 0)
            ++length;
        const bool used = i == 1 || i == 2 || i == 3 || i == 4 || i == 5 || i == 7;
        if (used) {
            EXPECT_GE(length, 7u);
            EXPECT_LE(length, 12u);
        } else {
            EXPECT_EQ(length, 0u);
        }
        EXPECT_EQ(kCheatSequences[i][0], 0);
    }
    // Each one typed completes its own bit.
    for (size_t i : {1, 2, 3, 4, 5, 7}) {
        gCheatTable = kCheatSequences;
        for (size_t k = 1; k < 16 && kCheatSequences[i][k] != 0; ++k) {
            Script(std::to_string(tick_ + 1) + " key " + std::to_string(kCheatSequences[i][k]));
            Frames(2);
        }
        EXPECT_EQ(gCheatFlags, 1u << i) << i;
    }
}

} // namespace
