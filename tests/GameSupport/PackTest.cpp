/*
 * Builds small packs with BuildPack, writes them to a data folder and reads them back through the
 * pack reader. A pack is opened by name or from a member of another pack; its members are then
 * opened by index, read in sequence and closed before the pack is. The expectations also cover the
 * file handle that open members share and the error code left behind when a pack is refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/Pack.h"
#include "Support/DataFolderTest.h"

using DataBuilder::BuildPack;
using DataBuilder::PackForm;
using TestSupport::Bytes;
using TestSupport::Counting;

namespace {

class PackTest : public TestSupport::DataFolderTest {
protected:
    // Returns a member's full contents, or an empty vector if it cannot be opened. A member of
    // length 0 gives an empty vector too, so a test that must tell the two apart has to call
    // OpenMember itself.
    Bytes ReadWhole(PACKOBJ* pack, int32_t index)
    {
        PACKMEMBER* m = OpenMember(index, pack);
        if (m == nullptr)
            return {};
        Bytes out(GetMemberSize(m));
        EXPECT_EQ(ReadMember(m, out.data(), static_cast<uint32_t>(out.size())), out.size());
        CloseMember(m);
        return out;
    }
};

TEST_F(PackTest, BothFormsReadTheirMembers)
{
    const std::vector<Bytes> members = {Counting(10), Counting(0), Counting(300, 7), Counting(1, 99)};
    WriteData("plain.dat", BuildPack(members, PackForm::Plain));
    WriteData("extended.dat", BuildPack(members, PackForm::Extended));
    // The names differ in case from the files written above, so the lookup has to ignore case.
    for (const char* name : {"PLAIN.DAT", "Extended.Dat"}) {
        SCOPED_TRACE(name);
        PACKOBJ* pack = OpenPack(name);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->count, 4);
        EXPECT_EQ(IsPackCompressed(pack), 0);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(ReadWhole(pack, i), members[size_t(i)]) << i;
        EXPECT_EQ(OpenMember(4, pack), nullptr);
        EXPECT_EQ(OpenMember(-1, pack), nullptr);
        EXPECT_FALSE(pack->file);  // the directory was read and the file closed
        ClosePack(pack);
    }
}

TEST_F(PackTest, EmptyExtendedPackAndCompressedFlag)
{
    WriteData("empty.dat", BuildPack({}, PackForm::Extended));
    WriteData("coded.dat", BuildPack({Counting(5)}, PackForm::Extended, true));
    PACKOBJ* empty = OpenPack("empty.dat");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count, 0);
    EXPECT_EQ(OpenMember(0, empty), nullptr);
    EXPECT_EQ(IsPackCompressed(empty), 0);
    ClosePack(empty);
    PACKOBJ* coded = OpenPack("coded.dat");
    ASSERT_NE(coded, nullptr);
    EXPECT_EQ(IsPackCompressed(coded), 1);
    ClosePack(coded);
    EXPECT_EQ(IsPackCompressed(nullptr), 0);
    ClosePack(nullptr);
}

TEST_F(PackTest, ReadsAreClampedToTheMember)
{
    WriteData("p.dat", BuildPack({Counting(20), Counting(8, 100)}));
    PACKOBJ* pack = OpenPack("p.dat");
    ASSERT_NE(pack, nullptr);
    PACKMEMBER* m = OpenMember(0, pack);
    ASSERT_NE(m, nullptr);
    uint8_t buffer[16];
    EXPECT_EQ(ReadMember(m, buffer, 16), 16u);
    // 16 of the 20 bytes are gone, so a request for 10 gets the last 4, the values 16 to 19, and
    // does not run on into the next member.
    EXPECT_EQ(ReadMember(m, buffer, 10), 4u);
    EXPECT_EQ(buffer[0], 16);
    EXPECT_EQ(buffer[3], 19);
    EXPECT_EQ(ReadMember(m, buffer, 10), 0u);
    CloseMember(m);
    ClosePack(pack);
}

TEST_F(PackTest, MembersShareOneFileHandle)
{
    WriteData("p.dat", BuildPack({Counting(4), Counting(4, 50)}));
    PACKOBJ* pack = OpenPack("p.dat");
    ASSERT_NE(pack, nullptr);
    PACKMEMBER* first = OpenMember(0, pack);
    PACKMEMBER* second = OpenMember(1, pack);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(pack->openMembers, 2u);
    // The handle's address is kept to show that closing one member leaves the same file open for
    // the other; the file goes when openMembers reaches 0.
    Platform::File* shared = pack->file.get();
    ASSERT_NE(shared, nullptr);
    CloseMember(first);
    EXPECT_EQ(pack->file.get(), shared);
    uint8_t b[4];
    EXPECT_EQ(ReadMember(second, b, 4), 4u);
    EXPECT_EQ(b[0], 50);
    CloseMember(second);
    EXPECT_EQ(pack->openMembers, 0u);
    EXPECT_FALSE(pack->file);
    ClosePack(pack);
}

TEST_F(PackTest, NestedTwoLevelsDeep)
{
    const Bytes leaf = Counting(33, 200);
    const Bytes inner = BuildPack({Counting(3), leaf}, PackForm::Extended);
    const Bytes middle = BuildPack({Counting(9, 1), inner});
    // Index 1 holds the nested pack at each level: tree.dat, then middle, then inner, whose own
    // member 1 is the leaf.
    WriteData("tree.dat", BuildPack({Counting(17), middle}));

    PACKOBJ* top = OpenPack("tree.dat");
    ASSERT_NE(top, nullptr);
    PACKOBJ* second = OpenNestedPack(top, 1);
    ASSERT_NE(second, nullptr);
    ClosePack(top);  // a nested pack stands on its own
    EXPECT_STREQ(second->name, "tree.dat");
    EXPECT_EQ(second->count, 2);
    EXPECT_EQ(ReadWhole(second, 0), Counting(9, 1));
    PACKOBJ* third = OpenNestedPack(second, 1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->count, 2);
    // The nested pack lies in the same file, so its base is the position its parent recorded for
    // the member.
    EXPECT_EQ(third->baseOffset, second->members[1].position);
    EXPECT_EQ(ReadWhole(third, 1), leaf);
    EXPECT_EQ(OpenNestedPack(second, 2), nullptr);
    EXPECT_EQ(OpenNestedPack(nullptr, 0), nullptr);
    ClosePack(third);
    ClosePack(second);
}

Bytes Le16(uint16_t v)
{
    return {uint8_t(v), uint8_t(v >> 8)};
}

Bytes Le32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A short or damaged pack fails to open, as a file and as a nested pack.
TEST_F(PackTest, DamagedPacksFailCleanly)
{
    const Bytes good = BuildPack({Counting(4), Counting(4)});
    Bytes truncatedHeader = BuildPack({Counting(4)}, PackForm::Extended);
    truncatedHeader.resize(50);
    // Bytes 66 and 67 hold 0x8000, low byte first, which is -32768 as a signed 16-bit count.
    Bytes negativeExtended(102, 0);
    negativeExtended[66] = 0x00;
    negativeExtended[67] = 0x80;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // A plain pack starts with a 16-bit count and then count + 1 offsets of 32 bits, the last one
    // marking the end. With 2 members the directory takes 2 + 3 * 4 = 14 bytes, and the offsets
    // 14, 18, 16 fail because they fall. With 1 member it takes 10, so a first offset of 4 lies
    // inside the directory and an end of 99 lies past the 14 bytes present.
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"one byte", {1}},
        {"negative count", Join({Le16(0x8001), Bytes(64, 0)})},
        {"negative extended count", negativeExtended},
        {"extended header cut short", truncatedHeader},
        {"directory cut short", Join({Le16(5), Le32(22), Le32(22)})},
        {"offsets fall", Join({Le16(2), Le32(14), Le32(18), Le32(16), Bytes(4, 0)})},
        {"last offset beyond the end", Join({Le16(1), Le32(10), Le32(99), Bytes(4, 0)})},
        {"first member inside the directory", Join({Le16(1), Le32(4), Le32(10), Bytes(4, 0)})},
        {"member cut short", Bytes(good.begin(), good.end() - 1)},
    };
    // The damaged packs become members in the order of the cases, with the good one last, so one
    // index serves the file name and the nested member alike.
    std::vector<Bytes> holders;
    for (size_t i = 0; i < cases.size(); ++i)
        WriteData("bad" + std::to_string(i) + ".dat", cases[i].bytes);
    for (const Case& c : cases)
        holders.push_back(c.bytes);
    holders.push_back(good);
    WriteData("holder.dat", BuildPack(holders));

    PACKOBJ* holder = OpenPack("holder.dat");
    ASSERT_NE(holder, nullptr);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(OpenPack(("bad" + std::to_string(i) + ".dat").c_str()), nullptr);
        EXPECT_EQ(GetLastPackError(), PackError::Damaged);
        EXPECT_EQ(OpenNestedPack(holder, static_cast<int32_t>(i)), nullptr);
        EXPECT_EQ(GetLastPackError(), PackError::Damaged);
    }
    PACKOBJ* fine = OpenNestedPack(holder, static_cast<int32_t>(cases.size()));
    EXPECT_NE(fine, nullptr);
    EXPECT_EQ(GetLastPackError(), PackError::None);
    ClosePack(fine);
    ClosePack(holder);

    EXPECT_EQ(OpenPack("missing.dat"), nullptr);
    EXPECT_EQ(GetLastPackError(), PackError::NotFound);
    EXPECT_EQ(OpenPack("../data/holder.dat"), nullptr);
}

} // namespace
