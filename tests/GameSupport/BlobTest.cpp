// Length-prefixed blocks: the empty joined block, splitting and joining, and
// what a split refuses.
#include <gtest/gtest.h>

#include <vector>

#include "GameSupport/Blob.h"
#include "GameSupport/Memory.h"

namespace {

// Copies the whole block, its own length word included: the empty block of three below comes out
// as 16 bytes although its first word says 12.
std::vector<uint8_t> Bytes(const uint8_t* blob)
{
    return {blob, blob + BlobSize(blob)};
}

TEST(BlobTest, WordsAreLittleEndian)
{
    uint8_t b[8];
    PutU32(b, 0x01020304u);
    PutF32(b + 4, 1.0f);
    // 1.0f has the bit pattern 0x3F800000, so its bytes from the lowest up are 00 00 80 3F.
    EXPECT_EQ(std::vector<uint8_t>(b, b + 8), (std::vector<uint8_t>{4, 3, 2, 1, 0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(GetU32(b), 0x01020304u);
    EXPECT_EQ(GetF32(b + 4), 1.0f);
}

TEST(BlobTest, AnEmptyJoinedBlockHoldsCountZeroWords)
{
    uint8_t* blob = NewEmptyBlob(3);
    ASSERT_NE(blob, nullptr);
    // Three parts of length zero are three zero words, 3 * 4 = 12 bytes, and the leading word
    // counts only what follows it.
    EXPECT_EQ(Bytes(blob), (std::vector<uint8_t>{12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    MemFree(blob);
}

TEST(BlobTest, JoiningPutsEachPartInItsPlaceWithItsLengthWord)
{
    uint8_t* joined = NewEmptyBlob(3);
    const std::vector<uint8_t> first = MakeBlob(std::vector<uint8_t>{7, 8});
    const std::vector<uint8_t> third = MakeBlob(std::vector<uint8_t>{9});
    const std::vector<uint8_t>* parts[3] = {&first, nullptr, &third};
    // Each join returns a new block and leaves the old one to the caller. The split pointers point
    // into the old block, so every pass has to split the current block again. Part 1 is never
    // filled and keeps its zero length word.
    for (uint32_t i : {0u, 2u}) {
        uint8_t** split = SplitBlob(joined, 3);
        ASSERT_NE(split, nullptr);
        uint8_t* next = JoinBlobs(const_cast<uint8_t*>(parts[i]->data()), split, i, 3);
        ASSERT_NE(next, nullptr);
        MemFree(split);
        MemFree(joined);
        joined = next;
    }
    // The leading 15 is (4 + 2) + (4 + 0) + (4 + 1).
    EXPECT_EQ(Bytes(joined), (std::vector<uint8_t>{15, 0, 0, 0, 2, 0, 0, 0, 7, 8, 0, 0, 0, 0, 1, 0, 0, 0, 9}));
    uint8_t** split = SplitBlob(joined, 3);
    ASSERT_NE(split, nullptr);
    // A split copies nothing: each pointer is the address of a part's length word inside the
    // joined block. Part 0 starts at 4 and takes 6 bytes, part 1 starts at 10 and takes 4, so part
    // 2 starts at 14.
    EXPECT_EQ(split[0], joined + 4);
    EXPECT_EQ(split[1], joined + 10);
    EXPECT_EQ(split[2], joined + 14);
    MemFree(split);
    MemFree(joined);
}

TEST(BlobTest, ASplitRefusesPartsThatRunPastTheBlock)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> joined;
        uint32_t count;
    };
    // In the last case the first part uses 4 of the 6 bytes, and the 2 left cannot hold a second
    // length word.
    const Case cases[] = {
        {"a part longer than the block", {6, 0, 0, 0, 9, 0, 0, 0, 1, 2}, 1},
        {"fewer parts than asked for", {4, 0, 0, 0, 0, 0, 0, 0}, 2},
        {"a length word cut short", {6, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitBlob(c.joined.data(), c.count), nullptr);
    }
}

TEST(BlobTest, JoiningAnswersNullWhenMemoryRunsOut)
{
    uint8_t* joined = NewEmptyBlob(2);
    uint8_t** split = SplitBlob(joined, 2);
    // The block and its split must exist before allocations start to fail. A failed join frees
    // neither of them, so both are still released below.
    SetMemAllocFailAfter(0);
    const std::vector<uint8_t> part = MakeBlob(std::vector<uint8_t>{1});
    EXPECT_EQ(JoinBlobs(const_cast<uint8_t*>(part.data()), split, 0, 2), nullptr);
    EXPECT_EQ(NewEmptyBlob(2), nullptr);
    SetMemAllocFailAfter(-1);
    MemFree(split);
    MemFree(joined);
}

} // namespace
