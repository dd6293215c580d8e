/*
 * Checks the lookup tables that pixel drawing depends on, for both 16-bit layouts where the layout
 * matters. PixelFixture sets up the globals for the layout given as the test parameter, and the
 * tests compare conversion, alpha, multiply, sine and colour-mix tables with values worked out by
 * hand or by the data builder. The colour-mix part also follows the table out to its cache file
 * and back, where only a file of the exact size is accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GameSupport/Memory.h"
#include "Support/PixelFixture.h"

namespace {

using TestSupport::PixelFixture;

class PixelFormatTest : public PixelFixture {};

TEST_P(PixelFormatTest, LayoutValues)
{
    EXPECT_EQ(gIsRgb555, Is555() ? 1 : 0);
    EXPECT_EQ(gColorKey, Is555() ? 0x7FFFu : 0xFFFFu);
    // The half mask has the top bit of each channel clear, so a pixel shifted right by one keeps
    // no bit from the neighbouring channel; the high mask has just those top bits set.
    EXPECT_EQ(gHalfMask & 0xFFFF, Is555() ? 0x3DEFu : 0x7BEFu);
    EXPECT_EQ(gAddHighMask & 0xFFFF, Is555() ? 0x4210u : 0x8410u);
}

TEST_P(PixelFormatTest, FileColoursConvert)
{
    struct Row {
        uint32_t file;
        uint16_t rgb555;
        uint16_t rgb565;
    };
    // For 565 the five green bits move up by one and the new low bit stays 0, so 0x03E0 becomes
    // 0x07C0. By that rule white would be 0xFFDF, but it has to give the colour key, 0xFFFF.
    const Row rows[] = {
        {0x7FFF, 0x7FFF, 0xFFFF},  // white is the colour key
        {0x7FFE, 0x7FFE, 0xFFDE},  // (31 << 11) | (31 << 6) | 30
        {0x0000, 0x0000, 0x0000},
        {0x7C00, 0x7C00, 0xF800},
        {0x03E0, 0x03E0, 0x07C0},
        {0x001F, 0x001F, 0x001F},
        {0x8421, 0x0421, 0x0841},  // bit 15 is ignored
    };
    for (const Row& r : rows)
        EXPECT_EQ(FileToNative(r.file), Is555() ? r.rgb555 : r.rgb565) << std::hex << r.file;
    if (Is555()) {
        for (uint32_t v = 0; v < 32768; ++v)
            ASSERT_EQ(gFileToNative[v], v);
    }
}

TEST_P(PixelFormatTest, AlphaTableIsReadFromTheLayoutsFile)
{
    const std::vector<uint8_t> expected = DataBuilder::BuildAlphaTable(Is555());
    ASSERT_NE(gAlphaTable, nullptr);
    EXPECT_EQ(std::memcmp(gAlphaTable, expected.data(), kAlphaTableBytes), 0);
}

TEST_P(PixelFormatTest, MissingOrShortAlphaTableLeavesZerosAndIsReported)
{
    const char* name = Is555() ? "mapper1.idx" : "mapper2.idx";
    for (bool present : {false, true}) {
        std::filesystem::remove(folders.Root() / "data" / name);
        if (present)
            TestSupport::WriteBytes(folders.Root() / "data" / name, std::vector<uint8_t>(1000, 0xEE));
        // The data folder's names are read once per backend, so the fixture's own one would not
        // notice the file being removed or replaced.
        Platform::HeadlessBackend fresh{folders.Folders()};
        fresh.GetSurfaces().SetPixelFormat(GetParam());
        gPlatform = &fresh;
        testing::internal::CaptureStderr();
        ASSERT_EQ(InitPixelFormat(0), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(name), std::string::npos) << said;
        EXPECT_EQ(gAlphaTable[present ? 999 : 0], present ? 0xEE : 0);
        EXPECT_EQ(gAlphaTable[1000], 0);
        EXPECT_EQ(gAlphaTable[kAlphaTableBytes - 1], 0);
        // fresh is destroyed at the end of this pass, so the global must stop pointing at it
        // first.
        gPlatform = &backend;
    }
}

INSTANTIATE_BOTH_FORMATS(PixelFormatTest);

TEST(Tables, MultiplyTable)
{
    ASSERT_EQ(BuildMultiplyTable(), 1);
    int8_t* first = gMultiplyTable;
    ASSERT_EQ(BuildMultiplyTable(), 1);
    EXPECT_EQ(gMultiplyTable, first);  // a second call keeps it
    // Each level has a row of 128 bytes, and v from -63 to 63 sits at v + 63, which leaves byte
    // 127 over, expected to be zero. The values below are level * v / 64 rounded down: 63 * 63
    // gives 62.02 and so 62, while 63 * -63 gives -62.02 and so -63.
    auto at = [](int level, int v) { return gMultiplyTable[level * 128 + v + 63]; };
    EXPECT_EQ(at(32, -63), -32);
    EXPECT_EQ(at(63, 63), 62);
    EXPECT_EQ(at(0, -63), 0);
    EXPECT_EQ(at(1, -1), -1);
    EXPECT_EQ(at(63, -63), -63);
    for (int level = 0; level < 64; ++level)
        EXPECT_EQ(gMultiplyTable[level * 128 + 127], 0);
    FreeMultiplyTable();
    EXPECT_EQ(gMultiplyTable, nullptr);
}

TEST(Tables, SineAndWave)
{
    BuildSineTables();
    EXPECT_FLOAT_EQ(gSineTable[90], 1.0f);
    EXPECT_NEAR(gSineTable[180], 0.0f, 1e-6);
    EXPECT_NEAR(gWaveTable[0], 0.0f, 1e-6);
    EXPECT_NEAR(gWaveTable[90], 0.5f, 1e-6);
    EXPECT_NEAR(gWaveTable[179], 1.0f, 1e-3);
    EXPECT_NEAR(gWaveTable[180], 0.0f, 1e-6);
}

TEST(Tables, HexDigits)
{
    const std::pair<char, int> cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'g', 0}, {' ', 0}};
    for (auto [c, v] : cases)
        EXPECT_EQ(HexDigitValue(c), v) << c;
}

// ---- colour-mix tables ------------------------------------------------

class ColourMixTest : public PixelFixture {
protected:
    // Entries 0..255 a ramp of distinct colours, with chosen entries set.
    std::vector<uint8_t> Palette()
    {
        std::vector<uint8_t> p(768);
        for (int i = 0; i < 256; ++i) {
            // Red equals the index, so no two entries of the ramp are alike.
            p[i * 3] = static_cast<uint8_t>(i);
            p[i * 3 + 1] = static_cast<uint8_t>(255 - i);
            p[i * 3 + 2] = static_cast<uint8_t>((i * 7) & 255);
        }
        return p;
    }
    static void Set(std::vector<uint8_t>& p, int i, int r, int g, int b)
    {
        p[i * 3] = static_cast<uint8_t>(r);
        p[i * 3 + 1] = static_cast<uint8_t>(g);
        p[i * 3 + 2] = static_cast<uint8_t>(b);
    }
};

TEST_P(ColourMixTest, ExactMatchTakesTheLowestEntry)
{
    std::vector<uint8_t> p = Palette();
    Set(p, 40, 10, 20, 30);
    Set(p, 41, 10, 20, 30);
    Set(p, 220, 10, 20, 30);  // beyond the searched entries
    uint8_t* alpha = gAlphaTable;
    BuildPaletteBlendTables(p.data());
    EXPECT_EQ(gAlphaTable, alpha);  // a buffer of its own
    // A colour mixed with itself stays as it is, so the diagonal shows which entry the search
    // picks: the lower of two equal ones, and 40 even for entry 220, which the search does not
    // reach.
    EXPECT_EQ(gColourMixTable[41 * 256 + 41], 40);
    EXPECT_EQ(gColourMixTable[220 * 256 + 220], 40);
}

TEST_P(ColourMixTest, TranslucentAndAdditiveMixes)
{
    std::vector<uint8_t> p = Palette();
    Set(p, 10, 200, 100, 50);
    Set(p, 11, 100, 100, 100);
    Set(p, 12, 255, 155, 105);  // the additive mix: excess 45
    Set(p, 13, 160, 100, 70);   // 200 + trunc(-100 * 0.4), 100, 50 + 20
    BuildPaletteBlendTables(p.data());
    // The additive block starts 65536 bytes in, after the translucent one; both are indexed by
    // first * 256 + second. The additive sums are 300, 200 and 150; the largest is 45 over 255,
    // and 45 comes off all three channels, giving 255, 155, 105.
    EXPECT_EQ(gColourMixTable[65536 + 10 * 256 + 11], 12);
    EXPECT_EQ(gColourMixTable[10 * 256 + 11], 13);
}

TEST_P(ColourMixTest, MapperFileIsUsedOnlyAtItsExactSize)
{
    EXPECT_FALSE(ReadColourMixTables());
    std::vector<uint8_t> p = Palette();
    BuildAndWriteColourMixTables(p.data());
    std::vector<uint8_t> built(gColourMixTable, gColourMixTable + kColourMixBytes);
    ASSERT_EQ(std::filesystem::file_size(backend.GetFiles().CachePath("mapper.idx")), kColourMixBytes);
    FreeColourMixTable();
    ASSERT_TRUE(ReadColourMixTables());
    EXPECT_TRUE(std::equal(built.begin(), built.end(), gColourMixTable));
    // One byte too many or too few: not used.
    for (size_t size : {kColourMixBytes + 1, kColourMixBytes - 1}) {
        TestSupport::WriteBytes(backend.GetFiles().CachePath("mapper.idx"), std::vector<uint8_t>(size, 1));
        EXPECT_FALSE(ReadColourMixTables()) << size;
    }
    // The data folder's copy when the cache has none (a fresh start, since
    // the data folder's names are read once).
    std::filesystem::remove(backend.GetFiles().CachePath("mapper.idx"));
    TestSupport::WriteBytes(folders.Root() / "data" / "MAPPER.IDX", std::vector<uint8_t>(kColourMixBytes, 7));
    Platform::HeadlessBackend fresh{folders.Folders()};
    gPlatform = &fresh;
    ASSERT_TRUE(ReadColourMixTables());
    EXPECT_EQ(gColourMixTable[100], 7);
    gPlatform = &backend;
}

INSTANTIATE_BOTH_FORMATS(ColourMixTest);

} // namespace
