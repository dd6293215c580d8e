/*
 * Exercises ARCHIVEOBJ on packs built on the spot: a test typically writes a pack into the data
 * folder, opens it with a cache size and flags, takes entries, and compares their bytes, the last
 * error and the cache's free space. Each cached block costs 12 bytes besides its data, and the
 * expected sizes are worked out from that to the byte. Members of compressed packs are either
 * coded by hand, to reach a chosen path in the decoder, or made by the encoder for a round trip.
 * The decoder's tables are shared between archives and counted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Random.h"
#include "Support/DataFolderTest.h"

using DataBuilder::BuildPack;
using DataBuilder::LzwEncode;
using DataBuilder::LzwPackCodes;
using DataBuilder::PackForm;
using TestSupport::Bytes;
using TestSupport::Counting;

namespace {

// An entry taken from an archive, freed with MemFree.
struct EntryFree {
    void operator()(void* p) const { MemFree(p); }
};
using Entry = std::unique_ptr<void, EntryFree>;

// A coded member is the decoded size in four bytes, lowest first, followed by the packed codes.
// The size is taken as given and not checked against the codes, which lets a test state a wrong
// one: 1000 becomes E8 03 00 00.
Bytes CodedMember(uint32_t decodedSize, const std::vector<uint16_t>& codes)
{
    Bytes m = {uint8_t(decodedSize), uint8_t(decodedSize >> 8), uint8_t(decodedSize >> 16),
               uint8_t(decodedSize >> 24)};
    Bytes stream = LzwPackCodes(codes);
    m.insert(m.end(), stream.begin(), stream.end());
    return m;
}

// A compressed pack whose members are stored as given (already coded).
Bytes CompressedPackOf(const std::vector<Bytes>& stored)
{
    Bytes pack = BuildPack(stored, PackForm::Extended);
    // Marks the pack as compressed by hand. Asking BuildPack to compress would encode the members,
    // which are coded already, a second time.
    pack[2 + kPackExtendedFlagAt] = 1;
    return pack;
}

class ArchiveTest : public TestSupport::DataFolderTest {
protected:
    // Copies an entry out and frees it. A failed request and an empty member both come back as no
    // bytes, so a test that must tell them apart looks at the last error or at the pointer.
    Bytes Get(ARCHIVEOBJ& archive, int32_t index)
    {
        Entry e(archive.GetEntry(index));
        if (!e)
            return {};
        const auto* p = static_cast<const uint8_t*>(e.get());
        return Bytes(p, p + archive.GetEntrySize(index));
    }
};

TEST_F(ArchiveTest, CacheAccountingGrowsToTheLargestMember)
{
    WriteData("three.dat", BuildPack({Counting(100, 0), Counting(100, 1), Counting(100, 2)}));
    ARCHIVEOBJ archive;
    ASSERT_EQ(archive.Open("three.dat", 0, 0), 1);
    EXPECT_EQ(archive.GetLastError(), 0u);  // no stale error after success
    EXPECT_EQ(archive.GetCount(), 3);
    // Twice the largest member and one header: 2 * 100 + 12.
    EXPECT_EQ(archive.GetCacheSize(), 212u);
    EXPECT_EQ(archive.GetLargestFree(), 188u);  // one free block of 200 data bytes
    EXPECT_EQ(Get(archive, 0), Counting(100, 0));
    // The member takes 100 bytes and a header, leaving 200 - 112 = 88; the largest that still fits
    // is 12 less, as it needs a header too.
    EXPECT_EQ(archive.GetLargestFree(), 76u);  // a free block of 88 data bytes remains
    // 100 bytes do not fit into the 76 left, so member 0 has to go. The free space afterwards is
    // the same as before.
    EXPECT_EQ(Get(archive, 1), Counting(100, 1));
    EXPECT_FALSE(archive.IsCached(0));
    EXPECT_TRUE(archive.IsCached(1));
    EXPECT_EQ(archive.GetLargestFree(), 76u);
}

TEST_F(ArchiveTest, RequestedCacheSizeStandsWithTheFixedFlag)
{
    WriteData("fit.dat", BuildPack({Counting(976), Counting(977)}));
    WriteData("small.dat", BuildPack({Counting(5), Counting(0)}));
    // A cache can hold a member of at most its own size less 24, so 1000 bytes take 976 but not
    // 977. Without the fixed flag a size below the largest member is raised to 2 * 977 + 12 =
    // 1966, while 1000 is not below it and stays, even though 977 then fails.
    struct Case {
        uint32_t cacheSize, flags;
        int32_t member;
        bool fits;
        uint32_t cacheAfter;
    };
    const Case cases[] = {
        {1000, ARCHIVE_FIXEDCACHE, 0, true, 1000},  // exactly cache size - 24
        {1000, ARCHIVE_FIXEDCACHE, 1, false, 1000},
        {500, 0, 1, true, 2 * 977 + 12},            // grown to hold the largest
        {1000, 0, 1, false, 1000},                  // not below the largest: stands
        {0, ARCHIVE_FIXEDCACHE, 0, false, 0},
        {11, ARCHIVE_FIXEDCACHE, 0, false, 11},     // too small for any block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cacheSize);
        ARCHIVEOBJ archive;
        ASSERT_EQ(archive.Open("fit.dat", c.cacheSize, c.flags), 1);
        EXPECT_EQ(archive.GetCacheSize(), c.cacheAfter);
        Entry e(archive.GetEntry(c.member));
        EXPECT_EQ(e != nullptr, c.fits);
        EXPECT_EQ(archive.GetLastError(), c.fits ? 0u : ARCHIVE_NOMEMORY);
    }
    // Twice a member under 12 bytes would not hold it with its header.
    ARCHIVEOBJ small;
    ASSERT_EQ(small.Open("small.dat", 0, 0), 1);
    // The usual rule would give 2 * 5 + 12 = 22 bytes, which is less than the 29 that a member of
    // 5 needs.
    EXPECT_EQ(small.GetCacheSize(), 5u + 24u);
    EXPECT_EQ(Get(small, 0), Counting(5));
    EXPECT_EQ(Get(small, 1), Bytes{});
    // The empty member gave no bytes above; the clear error shows that this was a success and not
    // a refusal.
    EXPECT_EQ(small.GetLastError(), 0u);
}

TEST_F(ArchiveTest, EveryRequestGetsItsOwnCopy)
{
    WriteData("p.dat", BuildPack({Counting(64, 9)}));
    ARCHIVEOBJ archive;
    ASSERT_EQ(archive.Open("p.dat", 0, 0), 1);
    Entry first(archive.GetEntry(0));
    Entry second(archive.GetEntry(0));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(std::memcmp(first.get(), second.get(), 64), 0);
    // Spoils and frees the first copy. Neither the cached data nor the second copy may notice.
    std::memset(first.get(), 0xEE, 64);
    first.reset();
    EXPECT_EQ(Get(archive, 0), Counting(64, 9));
    EXPECT_EQ(std::memcmp(second.get(), Counting(64, 9).data(), 64), 0);
}

TEST_F(ArchiveTest, TheLeastRecentlyUsedIsEvictedFirst)
{
    // Room for members 1, 2 and 3 (100 bytes each) and nothing more.
    WriteData("lru.dat", BuildPack({Counting(50), Counting(100), Counting(100), Counting(100)}));
    ARCHIVEOBJ archive;
    // The three blocks take 112 bytes each, and the 24 bytes besides them leave room for no
    // further data, which is why the largest free size below is 0.
    ASSERT_EQ(archive.Open("lru.dat", 12 + 3 * 112 + 12, ARCHIVE_FIXEDCACHE), 1);
    // Asking for member 1 again makes it the most recent, so member 2 is now the oldest and the
    // one to go when member 0 needs room.
    for (int32_t i : {1, 2, 3, 1})
        ASSERT_FALSE(Get(archive, i).empty()) << i;
    EXPECT_EQ(archive.GetLargestFree(), 0u);
    EXPECT_EQ(Get(archive, 0), Counting(50));
    EXPECT_TRUE(archive.IsCached(1));
    EXPECT_FALSE(archive.IsCached(2));
    EXPECT_TRUE(archive.IsCached(3));
}

TEST_F(ArchiveTest, BadIndexNoPackAndNotOpen)
{
    WriteData("p.dat", BuildPack({Counting(3), Counting(4)}));
    ARCHIVEOBJ archive;
    ASSERT_EQ(archive.Open("p.dat", 0, 0), 1);
    // The two values just outside a pack of two members. A refused index leaves the archive
    // usable, as the request after the loop shows.
    for (int32_t index : {-1, 2}) {
        EXPECT_EQ(archive.GetEntry(index), nullptr);
        EXPECT_EQ(archive.GetLastError(), ARCHIVE_BADINDEX);
        EXPECT_EQ(archive.GetEntrySize(index), 0u);
    }
    EXPECT_EQ(Get(archive, 1), Counting(4));

    ARCHIVEOBJ missing;
    EXPECT_EQ(missing.Open("missing.dat", 0, 0), 0);
    EXPECT_EQ(missing.GetLastError(), ARCHIVE_NOTOPEN);
    EXPECT_EQ(missing.GetEntry(0), nullptr);
    // The error is now a different one: opening failed with "not open", while asking an archive
    // without a pack for an entry has its own code.
    EXPECT_EQ(missing.GetLastError(), ARCHIVE_NOPACK);

    ARCHIVEOBJ detached;
    EXPECT_EQ(detached.Attach(nullptr, 0, 0), 0);
    EXPECT_EQ(detached.GetLastError(), ARCHIVE_NOTOPEN);
}

TEST_F(ArchiveTest, DamagedPackFileIsReported)
{
    WriteData("bad.dat", Bytes{1, 0, 10, 0, 0, 0});
    ARCHIVEOBJ archive;
    // The damage is found by Open, before an entry is asked for, and its code differs from that of
    // a missing file.
    EXPECT_EQ(archive.Open("bad.dat", 0, 0), 0);
    EXPECT_EQ(archive.GetLastError(), ARCHIVE_BADPACK);
}

TEST_F(ArchiveTest, FileCutShortAfterOpeningIsReported)
{
    WriteData("cut.dat", BuildPack({Counting(10), Counting(50)}));
    ARCHIVEOBJ archive;
    ASSERT_EQ(archive.Open("cut.dat", 0, 0), 1);
    // Opening has succeeded by now, so the damage can only come to light when a member is read.
    // Member 0 is still whole, but 50 bytes cannot lie in a file of 40.
    std::filesystem::resize_file(DataPath("cut.dat"), 40);
    EXPECT_EQ(Get(archive, 0), Counting(10));
    EXPECT_EQ(archive.GetEntry(1), nullptr);
    EXPECT_EQ(archive.GetLastError(), ARCHIVE_BADPACK);
    EXPECT_FALSE(archive.IsCached(1));
    // The cache has 100 bytes for blocks, and only member 0 with its header is taken off, then one
    // header for the next block: 66. The room meant for the failed member has been given back.
    EXPECT_EQ(archive.GetLargestFree(), 2u * 50 - 10 - 12 - 12);  // member 0 only
}

TEST_F(ArchiveTest, DecodesTheKnownCodeStreams)
{
    // Code 16383 ends a stream and new strings are numbered from 256. In the second member 97 and
    // 98 define 256 as "ab"; 258 is then used at the moment it is being defined, and stands for
    // the previous string plus its own first byte, "aba". The output is a, b, ab, aba, b: eight
    // bytes.
    WriteData("lzw.dat", CompressedPackOf({CodedMember(1, {65, 16383}),
                                           CodedMember(8, {97, 98, 256, 258, 98, 16383}),
                                           CodedMember(0, {16383})}));
    ARCHIVEOBJ archive;
    ASSERT_EQ(archive.Open("lzw.dat", 0, 0), 1);
    EXPECT_EQ(archive.IsCompressed(), 1);
    EXPECT_EQ(archive.GetEntrySize(1), 8u);  // read from the file
    EXPECT_FALSE(archive.IsCached(1));
    EXPECT_EQ(Get(archive, 0), (Bytes{65}));
    EXPECT_EQ(Get(archive, 1), (Bytes{97, 98, 97, 98, 97, 98, 97, 98}));
    EXPECT_TRUE(archive.IsCached(1));
    EXPECT_EQ(archive.GetEntrySize(1), 8u);  // and from the cache
    Entry empty(archive.GetEntry(2));
    // An empty member still gives a pointer that is not null, so null keeps its meaning of
    // failure.
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(archive.GetEntrySize(2), 0u);
}

// A damaged code stream gives no entry, never a half-filled buffer.
TEST_F(ArchiveTest, DamagedCodeStreamsFailCleanly)
{
    struct Case {
        const char* what;
        Bytes member;
    };
    // After 97 and 98 the highest code that can be used is 257, so 300 is refused. The codes 97,
    // 256, 257 make 1 + 2 + 3 = 6 bytes, far from the 1000 claimed. The order matters: members 0
    // and 7 are asked for by index below.
    const std::vector<Case> cases = {
        {"under four bytes", {1, 0, 0}},
        {"no end code", CodedMember(2, {97, 98})},
        {"ends before the decoded size", CodedMember(3, {97, 98, 16383})},
        {"more than the decoded size", CodedMember(1, {97, 98, 16383})},
        {"code above the next free one", CodedMember(4, {97, 98, 300, 16383})},
        {"first code not a literal", CodedMember(2, {256, 97, 16383})},
        {"empty output with data", CodedMember(0, {97, 16383})},
        {"insane decoded size", CodedMember(0xFFFFFFFF, {97, 16383})},
        {"more than the stream can make", CodedMember(1000, {97, 256, 257, 16383})},
        {"only the decoded size", CodedMember(1, {})},
    };
    std::vector<Bytes> members;
    for (const Case& c : cases)
        members.push_back(c.member);
    WriteData("bad.dat", CompressedPackOf(members));
    ARCHIVEOBJ archive;
    ASSERT_EQ(archive.Open("bad.dat", 0, 0), 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(archive.GetEntry(static_cast<int32_t>(i)), nullptr);
        EXPECT_EQ(archive.GetLastError(), ARCHIVE_BADDATA);
    }
    EXPECT_EQ(archive.GetEntrySize(0), 0u);
    // A size of 0xFFFFFFFF is answered with 0, so a caller that sizes a buffer by this does not
    // try to get four gigabytes.
    EXPECT_EQ(archive.GetEntrySize(7), 0u);
    EXPECT_EQ(archive.GetLastError(), ARCHIVE_BADDATA);
}

// Makes the same bytes on each run, since the sequence starts from a fixed value, so a failure can
// be repeated. A kind it does not know is treated as the picture, whose bytes rise by one every 20
// positions and start again after 1280, with 0 or 1 added.
Bytes Generated(const char* kind, size_t size)
{
    Bytes b(size);
    SetRandomSource(nullptr);
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        const std::string k = kind;
        if (k == "noise")
            b[i] = static_cast<uint8_t>(x >> 16);
        else if (k == "run")
            b[i] = 7;
        else if (k == "pattern")
            b[i] = static_cast<uint8_t>("abcabd"[i % 6]);
        else  // picture-like rows: a gradient with some noise
            b[i] = static_cast<uint8_t>((i % 1280) / 20 + ((x >> 28) & 1));
    }
    return b;
}

TEST_F(ArchiveTest, EncoderAndDecoderRoundTrip)
{
    struct Case {
        const char* kind;
        size_t size;
    };
    // Long runs make strings of the 4,000-byte limit; noise fills and
    // freezes the dictionary.
    const Case cases[] = {
        {"noise", 0},     {"noise", 1},        {"noise", 70'000},     {"run", 3'999 * 4'000 / 2},
        {"run", 10'000'001}, {"pattern", 50'000}, {"picture", 200'000},
    };
    std::vector<Bytes> originals;
    for (const Case& c : cases)
        originals.push_back(Generated(c.kind, c.size));
    WriteData("round.dat", BuildPack(originals, PackForm::Extended, true));
    ARCHIVEOBJ archive;
    ASSERT_EQ(archive.Open("round.dat", 0, 0), 1);
    for (size_t i = 0; i < originals.size(); ++i) {
        SCOPED_TRACE(cases[i].kind + std::to_string(cases[i].size));
        EXPECT_EQ(archive.GetEntrySize(static_cast<int32_t>(i)), originals[i].size());
        EXPECT_TRUE(Get(archive, static_cast<int32_t>(i)) == originals[i]);
    }
    // The run member uses strings right up to the limit.
    EXPECT_LT(LzwEncode(originals[3]).size(), 4'000u * 14 / 8 + 16);
}

TEST_F(ArchiveTest, StringPacksHoldMembersUpToAThousandBytes)
{
    Bytes pack;
    std::string error;
    EXPECT_FALSE(DataBuilder::BuildStringPack({Counting(1'001)}, pack, error));
    EXPECT_NE(error.find("1001"), std::string::npos) << error;
    // 1,000 is the largest member that a fixed cache of 1,024 bytes can hold, given the 24 bytes
    // of overhead. The builder's limit and the cache size used below belong together.
    ASSERT_TRUE(DataBuilder::BuildStringPack({Counting(1'000), Counting(20)}, pack, error)) << error;
    WriteData("strings.dat", pack);
    // The ordinary builder has no such limit, so the same cache meets a member one byte too long
    // and has to refuse it.
    WriteData("long.dat", BuildPack({Counting(1'001)}));
    ARCHIVEOBJ strings, tooLong;
    ASSERT_EQ(strings.Open("strings.dat", 1'024, ARCHIVE_FIXEDCACHE), 1);
    EXPECT_EQ(Get(strings, 0), Counting(1'000));
    EXPECT_EQ(Get(strings, 1), Counting(20));
    ASSERT_EQ(tooLong.Open("long.dat", 1'024, ARCHIVE_FIXEDCACHE), 1);
    EXPECT_EQ(tooLong.GetEntry(0), nullptr);
    EXPECT_EQ(tooLong.GetLastError(), ARCHIVE_NOMEMORY);
}

TEST(ArchiveTables, LastArchiveFreesTheSharedTables)
{
    // The count is global. It must be 0 here, or an archive still alive elsewhere would keep the
    // tables and spoil the checks below.
    ASSERT_EQ(gArchiveCount, 0);
    {
        ARCHIVEOBJ first;
        EXPECT_EQ(gLzwReady, 1);
        {
            ARCHIVEOBJ second;
            EXPECT_EQ(gArchiveCount, 2);
        }
        // The second archive is gone but the first still needs the tables, so they have to stay.
        EXPECT_EQ(gLzwReady, 1);
    }
    EXPECT_EQ(gArchiveCount, 0);
    EXPECT_EQ(gLzwReady, 0);
    EXPECT_EQ(gLzwPrefix, nullptr);
    // The tables have to be built anew after they were freed, not just the first time in a
    // program.
    ARCHIVEOBJ again;
    EXPECT_EQ(gLzwReady, 1);
}

} // namespace
