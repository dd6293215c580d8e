/*
 * Types key sequences through scripted input and checks how the scanner follows them in
 * gCheatTable. The fixture swaps in a small table, and each frame advances the input by one tick
 * and then scans once. A scan moves the progress marks and gCheatKeyCount, and a completed
 * sequence sets the bit of its table index in gCheatFlags. The last test puts the real table back
 * and types its sequences by their stored scan codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/CheatInput.h"
#include "GameSupport/Sound.h"
#include "Platform/VirtualKeys.h"
#include "Support/InputFixture.h"

namespace {

// The character itself serves as the virtual-key code, which works for capital letters only. The
// first scan code of the key is used.
uint8_t Letter(char c)
{
    return Platform::ScanCodesOfVirtualKey(c)[0];
}

// Byte 0 of an entry is its progress mark and starts at zero. The scan codes follow from byte 1,
// and the first zero after them ends the sequence.
CHEATENTRY CheatEntry(std::string_view word)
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
        // The index decides the flag: entry 5 completes as 1u << 5. Entries 1 and 2 share their
        // first two letters on purpose, so that both can be in progress at once.
        gCheatTable[1] = CheatEntry("ABCD");
        gCheatTable[2] = CheatEntry("ABXY");
        gCheatTable[5] = CheatEntry("QQ");
        ResetCheatInput();
    }
    void TearDown() override
    {
        // The table is global, so the real one is put back for whatever runs next.
        gCheatTable = kCheatSequences;
        ResetCheatInput();
        InputFixture::TearDown();
    }
    // Types the letters one every two ticks (down one tick, up the next)
    // and scans once a tick, as the presented frames do.
    void Type(std::string_view letters)
    {
        for (char c : letters) {
            // The key is down in the first of the two frames and up in the second. Without that
            // gap the two letters of "QQ" would look like one held key.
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
    // Keeps counting across calls, so each new script line lies later than the ticks already run.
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

TEST_F(CheatInputTest, ACompletedSequencePlaysItsSound)
{
    // A bank whose sound 62 is the only one of its length.
    std::vector<std::vector<uint8_t>> sounds;
    for (int32_t i = 0; i < 64; ++i)
        sounds.push_back(DataBuilder::DefaultSound(i == kCheatSound ? 7 : 3));
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / "bank.dat", DataBuilder::BuildPack(sounds), error));
    SOUNDOBJ sound;
    sound.Init();
    ASSERT_EQ(sound.OpenBank("bank.dat", 409600), 1);
    gSound = &sound;
    Type("ABC");
    EXPECT_TRUE(backend.VirtualAudio().CallsOf("play").empty());
    Type("D");
    // Cleared before the checks below, since a failing ASSERT leaves the function at once and
    // gSound would then point to a destroyed local.
    gSound = nullptr;
    const auto created = backend.VirtualAudio().CallsOf("create");
    ASSERT_EQ(created.size(), 1u);
    // Only one sound in the bank has this length, so the size of the created buffer tells which
    // sound was played.
    EXPECT_EQ(created[0].value, static_cast<int64_t>(sounds[kCheatSound].size() - 44));
    EXPECT_EQ(backend.VirtualAudio().CallsOf("play").size(), 1u);
}

TEST_F(CheatInputTest, AWrongKeyInTheMiddleStartsOver)
{
    // Z fits neither C nor X, so both entries lose their progress and the later "CD" has nothing
    // to continue.
    Type("ABZ");
    EXPECT_EQ(gCheatKeyCount, 0);
    Type("CD");
    EXPECT_EQ(gCheatFlags, 0u);
    // The key that broke the match is not the first of a new attempt.
    Type("ABQQ");
    // The first Q only breaks off "AB"; the second is the first key of "QQ", so a third is needed.
    EXPECT_EQ(gCheatFlags, 0u);
    Type("Q");
    EXPECT_EQ(gCheatFlags, 1u << 5);
    Type("ABCD");
    EXPECT_EQ(gCheatFlags, 1u << 1);
}

TEST_F(CheatInputTest, SequencesSharingAPrefixAreFollowedUntilTheyDiffer)
{
    Type("AB");
    // Still 1 after two keys: the byte marks an entry as being followed, while gCheatKeyCount
    // holds the position.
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
    // Ten scans see the key down, but only the change from up to down counts. Progress survives
    // the wait and the release, so one more Q completes the sequence.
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
        // An entry has room for 15 codes after its mark, so the bound stops the search at the last
        // byte even if no zero follows.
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
        // Compares the whole flag word, so the bit left by the sequence before must be gone too.
        EXPECT_EQ(gCheatFlags, 1u << i) << i;
    }
}

} // namespace
