// The print versions' reader: 8- and 24-bit BMPs, bottom-up and top-down,
// and every entry it must refuse with an empty bitmap instead of reading
// past it.
#include <gtest/gtest.h>

#include <functional>

#include "DataBuilder/BmpFiles.h"
#include "GameSupport/Archive.h"
#include "Shell/Bmp.h"
#include "Support/DataFolderTest.h"

namespace BmpTestFile {

using DataBuilder::BuildBmp24;
using DataBuilder::BuildBmp8;
using DataBuilder::SetBmpU16;
using DataBuilder::SetBmpU32;
using TestSupport::Bytes;

// Written as 0xRRGGBB, the same order in which Pixel packs its result, so the two compare
// directly.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// 3 x 2, rows from the top: red green blue / white red green.
Bytes Small8(bool topDown = false)
{
    // The digits are indices into the four colours. A row of three is padded to four bytes in the
    // file. The flag changes the order in which the rows are stored, not the picture.
    return BuildBmp8(3, 2, {0, 1, 2, 3, 0, 1}, {kRed, kGreen, kBlue, kWhite}, topDown);
}

// 2 x 2, rows from the top: red green / blue white.
Bytes Small24(bool topDown = false)
{
    return BuildBmp24(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}, topDown);
}

class BmpTest : public TestSupport::DataFolderTest {
protected:
    // The entries as the one member of a pack; the archive reads them.
    void OpenWith(const std::vector<Bytes>& entries)
    {
        // Entry i of the list becomes entry i of the archive, which is how the tests address their
        // pictures.
        WriteData("prints.dat", DataBuilder::BuildPack(entries));
        ASSERT_EQ(archive.Open("prints.dat", 1 << 20, 0), 1);
    }
    static uint32_t Pixel(const BMPOBJ& bmp, int x, int y)
    {
        uint8_t rgb[3];
        bmp.GetPixel(x, y, rgb);
        // Red goes into the high byte: the bytes 255, 0, 0 give 0xFF0000, which is kRed.
        return uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
    }
    ARCHIVEOBJ archive;
};

TEST_F(BmpTest, EightAndTwentyFourBitPicturesReadBottomUpAndTopDown)
{
    OpenWith({Small8(), Small8(true), Small24(), Small24(true)});
    for (int32_t entry : {0, 1}) {
        const BMPOBJ bmp(&archive, entry);
        ASSERT_FALSE(bmp.IsEmpty()) << bmp.GetFault();
        EXPECT_EQ(bmp.GetWidth(), 3);
        // The height keeps the sign it has in the file, negative for top-down, so code that needs
        // the number of rows must take its absolute value. GetPixel counts y from the top in both
        // cases.
        EXPECT_EQ(bmp.GetHeight(), entry == 0 ? 2 : -2);
        EXPECT_EQ(bmp.GetBitCount(), 8);
        EXPECT_EQ(bmp.GetColourCount(), 4u);
        EXPECT_EQ(bmp.GetImageSize(), 8u);  // two rows of four bytes
        // The pixels follow the 40-byte info header and four colours of four bytes, so they start
        // at byte 56.
        EXPECT_EQ(bmp.GetBits(), bmp.GetInfo() + 40 + 4 * 4);
        EXPECT_EQ(Pixel(bmp, 0, 0), kRed);
        EXPECT_EQ(Pixel(bmp, 2, 0), kBlue);
        EXPECT_EQ(Pixel(bmp, 0, 1), kWhite);
        EXPECT_EQ(Pixel(bmp, 2, 1), kGreen);
        // Column 3 falls on the padding byte of the four-byte row, so the check has to go by the
        // width and not by the row's length.
        EXPECT_EQ(Pixel(bmp, 3, 0), 0u);  // outside: black
    }
    for (int32_t entry : {2, 3}) {
        const BMPOBJ bmp(&archive, entry);
        ASSERT_FALSE(bmp.IsEmpty()) << bmp.GetFault();
        EXPECT_EQ(bmp.GetBitCount(), 24);
        EXPECT_EQ(bmp.GetColourCount(), 0u);
        EXPECT_EQ(bmp.GetBits(), bmp.GetInfo() + 40);
        EXPECT_EQ(Pixel(bmp, 0, 0), kRed);
        EXPECT_EQ(Pixel(bmp, 1, 0), kGreen);
        EXPECT_EQ(Pixel(bmp, 0, 1), kBlue);
        EXPECT_EQ(Pixel(bmp, 1, 1), kWhite);
    }
}

TEST_F(BmpTest, ZeroFieldsAreFilledInAsTheInfoHeaderIsKept)
{
    Bytes noSizes = Small8();
    SetBmpU32(noSizes, 14 + 20, 0);  // image size
    // 256 colours when the count is 0: a full table, index 3 still white.
    Bytes fullTable = BuildBmp8(3, 2, {0, 1, 2, 3, 0, 1}, std::vector<uint32_t>(256, kBlue));
    // Table entries are four bytes each, so entry 3 lies 12 bytes into the table; white there
    // shows that the table is read that far.
    SetBmpU32(fullTable, DataBuilder::kBmpHeadersBytes + 4 * 3, kWhite);
    SetBmpU32(fullTable, DataBuilder::kBmpColoursUsedAt, 0);
    OpenWith({noSizes, fullTable});
    const BMPOBJ sized(&archive, 0);
    ASSERT_FALSE(sized.IsEmpty());
    // The filled-in size leaves out the padding: 3 x 2 = 6, where the size stated in the file was
    // 8.
    EXPECT_EQ(sized.GetImageSize(), 6u);  // width x height
    EXPECT_EQ(sized.GetInfo()[20], 6);
    const BMPOBJ full(&archive, 1);
    ASSERT_FALSE(full.IsEmpty()) << full.GetFault();
    EXPECT_EQ(full.GetColourCount(), 256u);
    // The count is written back into the kept header too: its low bytes 0 and 1 make 256.
    EXPECT_EQ(full.GetInfo()[32] | full.GetInfo()[33] << 8, 256);
    EXPECT_EQ(Pixel(full, 0, 1), kWhite);
}

TEST_F(BmpTest, AnIndexPastTheColourTableReadsBlack)
{
    // The table holds one colour, so index 0 is red and index 9 lies far outside it.
    OpenWith({BuildBmp8(2, 1, {0, 9}, {kRed})});
    const BMPOBJ bmp(&archive, 0);
    ASSERT_FALSE(bmp.IsEmpty());
    EXPECT_EQ(Pixel(bmp, 0, 0), kRed);
    EXPECT_EQ(Pixel(bmp, 1, 0), 0u);
}

// One kind of damage, done to a sound Small8, and a piece of the reason that GetFault must then
// give.
struct RefusedCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* fault;
};

// Small8 is 78 bytes: 14 and 40 of headers, 16 of colours, 8 of rows. Each case breaks one thing,
// so the reason shows which check caught it. Cutting 4 bytes loses a stored row; cutting 1 loses
// only padding and is refused as well. The count 0xFFFFFFFF times four does not fit in 32 bits, so
// a size worked out in 32 bits would wrap. The height -4097 shows that the limit applies to the
// size without its sign.
const RefusedCase kRefused[] = {
    {"BadSignature", [](Bytes& b) { b[1] = 'X'; }, "no BMP"},
    {"ShorterThanItsHeaders", [](Bytes& b) { b.resize(14 + 39); }, "shorter than the BMP headers"},
    {"HeaderPastTheEnd", [](Bytes& b) { SetBmpU32(b, 14, static_cast<uint32_t>(b.size())); }, "info header"},
    {"CoreHeader", [](Bytes& b) { SetBmpU32(b, 14, 12); }, "info header"},
    {"ColoursPastTheEnd", [](Bytes& b) { SetBmpU32(b, DataBuilder::kBmpColoursUsedAt, 0xFFFFFFFF); },
     "colour table"},
    {"RowsPastTheEnd", [](Bytes& b) { b.resize(b.size() - 4); }, "pixel rows"},
    {"PaddingPastTheEnd", [](Bytes& b) { b.resize(b.size() - 1); }, "pixel rows"},
    {"WidthZero", [](Bytes& b) { SetBmpU32(b, DataBuilder::kBmpWidthAt, 0); }, "size"},
    {"HeightZero", [](Bytes& b) { SetBmpU32(b, DataBuilder::kBmpHeightAt, 0); }, "size"},
    {"WiderThan4096", [](Bytes& b) { SetBmpU32(b, DataBuilder::kBmpWidthAt, 4097); }, "size"},
    {"TallerThan4096TopDown", [](Bytes& b) { SetBmpU32(b, DataBuilder::kBmpHeightAt, static_cast<uint32_t>(-4097)); },
     "size"},
    {"SixteenBits", [](Bytes& b) { SetBmpU16(b, DataBuilder::kBmpBitCountAt, 16); }, "8 nor 24"},
    {"FourBits", [](Bytes& b) { SetBmpU16(b, DataBuilder::kBmpBitCountAt, 4); }, "8 nor 24"},
    {"RunLengthCoded", [](Bytes& b) { SetBmpU32(b, DataBuilder::kBmpCompressionAt, 1); }, "compressed"},
};

TEST_F(BmpTest, DamagedEntriesGiveAnEmptyBitmapWithTheirReason)
{
    std::vector<Bytes> entries;
    for (const RefusedCase& c : kRefused) {
        // Starts again from sound bytes, so damages do not add up, and the entries keep the order
        // of the table.
        Bytes b = Small8();
        c.damage(b);
        entries.push_back(b);
    }
    OpenWith(entries);
    for (size_t i = 0; i < std::size(kRefused); ++i) {
        SCOPED_TRACE(kRefused[i].name);
        const BMPOBJ bmp(&archive, static_cast<int32_t>(i));
        EXPECT_TRUE(bmp.IsEmpty());
        EXPECT_EQ(bmp.GetInfo(), nullptr);
        EXPECT_EQ(bmp.GetBits(), nullptr);
        EXPECT_EQ(bmp.GetWidth(), 0);
        EXPECT_EQ(bmp.GetImageSize(), 0u);
        EXPECT_NE(bmp.GetFault().find(kRefused[i].fault), std::string::npos) << bmp.GetFault();
        // Preset to other values, so the zeros below prove that GetPixel writes black even for an
        // empty bitmap.
        uint8_t rgb[3] = {1, 2, 3};
        bmp.GetPixel(0, 0, rgb);
        EXPECT_EQ(rgb[0] | rgb[1] | rgb[2], 0);
    }
    const BMPOBJ missing(&archive, 99);
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.GetFault(), "the entry is missing");
    const BMPOBJ noPack(nullptr, 0);
    EXPECT_TRUE(noPack.IsEmpty());
}

TEST_F(BmpTest, AFailedLoadEmptiesABitmapThatHeldOne)
{
    Bytes bad = Small24();
    bad[0] = 0;
    OpenWith({Small24(), bad});
    BMPOBJ bmp(&archive, 0);
    ASSERT_FALSE(bmp.IsEmpty());
    // A failed load must drop the earlier picture too, or the caller would go on using the old
    // one. The next good load fills the same object again and clears the reason.
    EXPECT_EQ(bmp.Load(&archive, 1), 0);
    EXPECT_TRUE(bmp.IsEmpty());
    EXPECT_EQ(bmp.Load(&archive, 0), 1);
    EXPECT_TRUE(bmp.GetFault().empty());
}

} // namespace BmpTestFile
