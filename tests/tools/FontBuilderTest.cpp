/*
 * Follows glyphs from Unifont's hex text to pixels drawn by the game's own font code. ParseHexFont
 * reads the text, ProportionalFont and DbcsFont shape the single-byte and double-byte glyphs, and
 * the Build functions pack them into sysfont.dat and chifont.dat. The GameText tests cover the
 * code page that ties a Unicode character to its two game bytes. Tests that render must write both
 * files before they call Start, and the path of the hex file is shared state that TearDown puts
 * back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/GameText.h"
#include "DataBuilder/UnifontHex.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "Support/PixelFixture.h"

namespace {

using DataBuilder::FontGlyph;
using DataBuilder::HexFont;
using DataBuilder::HexGlyph;

// A few glyphs in the hex form: 'A' 8 wide (ink in columns 1..6), U+554A
// 16 wide, and lines that must be skipped.
const char* const kHexFixture =
    "0041:0000000018242442427E424242420000\n"
    "554A:00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810\n"
    "\n"
    "0042:0000\n"
    "0043:00000000182424424G7E424242420000\n"
    "zz41:0000000018242442427E424242420000\n"
    "a line without a code point\n"
    "110000:0000000018242442427E424242420000\n"
    "0041:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"
    "03a9:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\r\n";

TEST(UnifontHex, GoodLinesOfBothWidthsAreReadAndBadOnesSkippedWithTheirLine)
{
    const HexFont font = DataBuilder::ParseHexFont(kHexFixture);
    ASSERT_EQ(font.glyphs.size(), 3u);
    const HexGlyph* a = font.Find('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 8);
    // Rows are 16 bits wide with the leftmost column in the top bit, so the 8-wide row 18 is kept
    // as 0x1800. Its ink lies in columns 3 and 4, which the two Ink checks below rely on.
    EXPECT_EQ(a->rows[4], 0x1800);  // the first row read stays first, the repeat is not taken
    EXPECT_TRUE(a->Ink(3, 4));
    EXPECT_FALSE(a->Ink(2, 4));
    const HexGlyph* wide = font.Find(0x554A);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 16);
    EXPECT_EQ(wide->rows[1], 0x0EFC);
    EXPECT_EQ(wide->rows[15], 0x0810);
    ASSERT_NE(font.Find(0x3A9), nullptr);  // lower-case digits and a CR line end
    EXPECT_EQ(font.Find(0x3A9)->rows[15], 0xFF00);
    EXPECT_EQ(font.Find('B'), nullptr);

    const std::vector<std::string> skipped = {
        "line 4: the glyph has 4 hex digits, not 32 or 64",
        "line 5: the glyph holds a character that is not a hex digit",
        "line 6: no code point and colon at its start",
        "line 7: no code point and colon at its start",
        "line 8: no code point and colon at its start",
        "line 9: a second glyph for a code point already read",
    };
    EXPECT_EQ(font.skipped, skipped);
}

TEST(UnifontHex, OnlyTheWantedCodePointsAreReadAndAMissingFileIsNamed)
{
    const HexFont font = DataBuilder::ParseHexFont(kHexFixture, [](uint32_t c) { return c == 0x554A; });
    EXPECT_EQ(font.glyphs.size(), 1u);
    EXPECT_NE(font.Find(0x554A), nullptr);
    EXPECT_EQ(font.skipped.size(), 3u);  // the bits of unwanted lines are not looked at

    HexFont read;
    std::string error;
    EXPECT_FALSE(DataBuilder::ReadHexFont("/nonexistent/glyphs.hex", {}, read, error));
    EXPECT_EQ(error, "cannot read /nonexistent/glyphs.hex");
}

// The glyph's bytes as text, one row a line: '#' ink, '.' background.
std::string Picture(const FontGlyph& g)
{
    // Only 0xFF counts as background; any other byte is drawn as ink.
    std::string out;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x)
            out += g.bytes[static_cast<size_t>(y) * g.width + x] == 0xFF ? '.' : '#';
        out += '\n';
    }
    return out;
}

// The width is the span from the first to the last ink column plus one empty column. 'A' has ink
// in columns 1 to 6, so it is 7 wide; 'l' has a single column and is 2 wide; 'W' reaches from
// column 0 to 15 and is 17 wide. Bold adds one more column, except to control characters, which
// stay at 0.
TEST(FontBuilder, GlyphsAreAsWideAsTheirInkPlusOneColumn)
{
    const HexFont source = DataBuilder::ParseHexFont(
        "0001:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"  // a control character
        "0020:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"  // the space, with ink even
        "0041:0000000018242442427E424242420000\n"
        "006C:00001010101010101010101010100000\n"  // one column
        "0057:8001800180018001800180018001800180018001800180018001800180018001\n"  // 16 wide
        "002E:00000000000000000000000000000000\n"  // no ink
        "007F:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n");
    const std::vector<FontGlyph> plain = DataBuilder::ProportionalFont(source, false);
    const std::vector<FontGlyph> bold = DataBuilder::ProportionalFont(source, true);
    // One entry for each ASCII code, with or without a glyph in the source, so the code itself is
    // the index.
    ASSERT_EQ(plain.size(), 128u);
    ASSERT_EQ(bold.size(), 128u);
    struct Case {
        int code;
        int plainWidth;
        int boldWidth;
    };
    const Case cases[] = {
        {0x00, 0, 0}, {0x01, 0, 0}, {0x1F, 0, 0}, {0x7F, 0, 0},  // control characters take no room
        {' ', 4, 5}, {'.', 4, 5}, {'!', 4, 5},                    // no ink, or no glyph at all
        {'A', 7, 8}, {'l', 2, 3}, {'W', 17, 18},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain[c.code].width, c.plainWidth) << c.code;
        EXPECT_EQ(bold[c.code].width, c.boldWidth) << c.code;
        for (const std::vector<FontGlyph>* font : {&plain, &bold}) {
            const FontGlyph& g = (*font)[c.code];
            EXPECT_EQ(g.height, 16) << c.code;
            // A glyph of width 0 still has height 16 but holds no bytes.
            EXPECT_EQ(g.bytes.size(), static_cast<size_t>(g.width) * 16) << c.code;
        }
    }
    // 'A' moved to the left edge; bold strokes doubled one pixel to the right.
    const auto rows = [](std::vector<const char*> ink, const char* blank) {
        // Frames the ten ink rows of 'A' with four blank rows above and two below, which makes the
        // full 16.
        std::string out;
        for (int i = 0; i < 4; ++i)
            out = out + blank + "\n";
        for (const char* row : ink)
            out = out + row + "\n";
        for (int i = 0; i < 2; ++i)
            out = out + blank + "\n";
        return out;
    };
    EXPECT_EQ(Picture(plain['A']), rows({"..##...", ".#..#..", ".#..#..", "#....#.", "#....#.", "######.", "#....#.",
                                         "#....#.", "#....#.", "#....#."},
                                        "......."));
    EXPECT_EQ(Picture(bold['A']), rows({"..###...", ".##.##..", ".##.##..", "##...##.", "##...##.", "#######.",
                                        "##...##.", "##...##.", "##...##.", "##...##."},
                                       "........"));
    EXPECT_EQ(Picture(plain[' ']), rows(std::vector<const char*>(10, "...."), "...."));
}

// A code holds its first byte in the high half, so 0xB0A1 stands for the bytes B0 A1 in a text.
TEST(GameText, TheCodePageIsGb2312InItsEucForm)
{
    const DataBuilder::DbcsCodePage& page = DataBuilder::GameCodePage();
    ASSERT_EQ(page.error, "");
    EXPECT_EQ(page.chars.size(), 7445u);  // 682 symbols and 6,763 hanzi
    struct Case {
        char32_t codePoint;
        uint16_t code;
    };
    const Case cases[] = {{U'啊', 0xB0A1}, {U'中', 0xD6D0}, {U'Ω', 0xA6B8}, {U'é', 0xA8A6}, {U'Ａ', 0xA3C1}};
    for (const Case& c : cases) {
        ASSERT_EQ(page.codes.count(c.codePoint), 1u) << static_cast<uint32_t>(c.codePoint);
        EXPECT_EQ(page.codes.at(c.codePoint), c.code);
    }
    for (const DataBuilder::DbcsChar& c : page.chars)
        ASSERT_FALSE(c.first == 0xA2 && c.second == 0xA1);  // a hole of the code page
}

// Positions in the errors count UTF-8 bytes from 0 and point at the start of the faulty character,
// not at the byte where it breaks: "A" followed by a lone C3 fails at byte 1.
TEST(GameText, Utf8TextBecomesGameBytes)
{
    struct Case {
        std::string utf8;
        std::string bytes;  // or the error
        bool converts;
    };
    const Case cases[] = {
        {"Tavrin \\C031Vyn\n", "Tavrin \\C031Vyn\n", true},  // ASCII and escapes as they are
        {"啊", "\xB0\xA1", true},
        {"A中文 1", "A\xD6\xD0\xCE\xC4 1", true},
        {"", "", true},
        {"10 €", "U+20AC (\"€\") at byte 3 has no code in GB2312", false},
        {"A\xC3", "the text is not UTF-8 at byte 1", false},          // cut short
        {"\xC0\x80", "the text is not UTF-8 at byte 0", false},       // overlong
        {"AB\xED\xA0\x80", "the text is not UTF-8 at byte 2", false}, // a surrogate
        {"\xE4\xB8", "the text is not UTF-8 at byte 0", false},
    };
    for (const Case& c : cases) {
        std::string out, error;
        EXPECT_EQ(DataBuilder::Utf8ToGameText(c.utf8, out, error), c.converts) << c.utf8;
        EXPECT_EQ(c.converts ? out : error, c.bytes) << c.utf8;
    }
}

// The data folder is indexed when the pixel format starts, so each test
// writes its font files first and then starts.
class FontFilesTest : public TestSupport::PixelFixture {
protected:
    // Left empty on purpose, so that the base's SetUp does not run before the test has written its
    // files; Start calls it later.
    void SetUp() override {}
    // LoadFonts answers -1 when it succeeds. A failed ASSERT here leaves only this helper, which
    // is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void Start()
    {
        PixelFixture::SetUp();
        ASSERT_EQ(LoadFonts(), -1) << FontError();
    }
    void TearDown() override
    {
        FreeFonts();
        // The path outlives a single test, and one test points it at its own files; without the
        // reset, later tests would read from a folder of that test.
        DataBuilder::SetUnifontHexFile(DataBuilder::kDefaultUnifontHex);
        PixelFixture::TearDown();
    }
    std::filesystem::path Data() const { return folders.Root() / "data"; }
    // The 256 pixels of a double-byte character as the game renders it, ink
    // true.
    std::vector<bool> Rendered(const char* text)
    {
        // A character of the wrong size gives an empty list, which cannot equal the 256 entries
        // expected. The image is released on both ways out.
        IMAGE out{};
        std::vector<bool> ink;
        EXPECT_EQ(RenderChar(&out, text, 0x001F), 1);
        if (out.width != 16 || out.height != 16) {
            ADD_FAILURE() << "the character is " << out.width << " x " << out.height;
            ReleaseImage(&out);
            return ink;
        }
        // The image holds the colour key wherever nothing was drawn, so any other pixel is ink.
        for (uint16_t pixel : TestSupport::ImagePixels(&out))
            ink.push_back(pixel != static_cast<uint16_t>(gColorKey));
        ReleaseImage(&out);
        return ink;
    }
    // Builds the 16 by 16 picture of a source glyph moved right by `shift`. A glyph 8 wide with
    // shift 4 fills columns 4 to 11. The range tests come before Ink, so it is never asked for a
    // column outside the glyph.
    static std::vector<bool> Expected(const HexGlyph& g, int shift)
    {
        std::vector<bool> ink;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ink.push_back(x >= shift && x - shift < g.width && g.Ink(x - shift, y));
        return ink;
    }
};

// The fixture has a glyph for two characters of the code page only, which also shows what the game
// draws for a code without one.
TEST_P(FontFilesTest, DoubleByteGlyphsLieAtTheirCodes)
{
    const HexFont source = DataBuilder::ParseHexFont(kHexFixture);
    const std::vector<DataBuilder::DbcsFontGlyph> glyphs =
        DataBuilder::DbcsFont(source, DataBuilder::GameCodePage().chars);
    ASSERT_EQ(glyphs.size(), 2u);  // 'A' is no double-byte character
    std::vector<FontGlyph> sys = DataBuilder::ProportionalFont(source, false);
    TestSupport::WriteBytes(Data() / "sysfont.dat", DataBuilder::BuildSysFont(sys));
    TestSupport::WriteBytes(Data() / "chifont.dat", DataBuilder::BuildChiFont(glyphs));
    ASSERT_NO_FATAL_FAILURE(Start());

    EXPECT_EQ(Rendered("\xB0\xA1"), Expected(*source.Find(0x554A), 0));  // 16 wide, as it is
    // The free columns are split evenly: (16 - 8) / 2 = 4.
    EXPECT_EQ(Rendered("\xA6\xB8"), Expected(*source.Find(0x3A9), 4));   // 8 wide, centred
    EXPECT_EQ(Rendered("\xB0\xA2"), std::vector<bool>(256, false));     // no glyph: blank
    EXPECT_EQ(GetTextWidth("A\xB0\xA1 "), 7 + 16 + 4);
}

// Compares the rendered characters with the same Unifont glyphs the files were built from, then
// checks sysfont.dat byte for byte and the widths the game measures.
TEST_P(FontFilesTest, TheDefaultFontsComeFromUnifont)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultFonts(Data(), error)) << error;
    ASSERT_NO_FATAL_FAILURE(Start());
    const HexFont* unifont = DataBuilder::DefaultFontSource(error);
    ASSERT_NE(unifont, nullptr) << error;
    EXPECT_EQ(unifont->skipped, std::vector<std::string>{});
    struct Case {
        const char* utf8;
        uint32_t codePoint;
        int shift;
    };
    const Case cases[] = {{"啊", 0x554A, 0}, {"中", 0x4E2D, 0}, {"Ａ", 0xFF21, 0}, {"Ω", 0x3A9, 4}};
    for (const Case& c : cases) {
        std::string text;
        ASSERT_TRUE(DataBuilder::Utf8ToGameText(c.utf8, text, error)) << error;
        ASSERT_NE(unifont->Find(c.codePoint), nullptr) << c.utf8;
        EXPECT_EQ(Rendered(text.c_str()), Expected(*unifont->Find(c.codePoint), c.shift)) << c.utf8;
    }

    // Font 0 is DefaultFontGlyphs(false) byte for byte, font 1 its bold form,
    // and there is no font 2.
    const std::vector<FontGlyph> plain = DataBuilder::DefaultFontGlyphs(false);
    const std::vector<FontGlyph> bold = DataBuilder::DefaultFontGlyphs(true);
    // The two fonts lie one after the other in a single list, plain first, and font numbers follow
    // that order.
    std::vector<FontGlyph> both = plain;
    both.insert(both.end(), bold.begin(), bold.end());
    std::vector<uint8_t> written;
    ASSERT_TRUE(DataBuilder::ReadBytes(Data() / "sysfont.dat", written, error)) << error;
    EXPECT_EQ(written, DataBuilder::BuildSysFont(both));
    for (int c = '!'; c <= '~'; ++c) {  // every printable character has ink and its spacing column
        const FontGlyph& g = plain[c];
        ASSERT_GE(g.width, 2) << c;
        // Ink in the first column and none in the last means the glyph was moved fully left and
        // kept its spacing column. The least width is therefore 2, one column of ink and one of
        // space.
        bool inkFirst = false, inkLast = false;
        for (int y = 0; y < g.height; ++y) {
            inkFirst = inkFirst || g.bytes[static_cast<size_t>(y) * g.width] != 0xFF;
            inkLast = inkLast || g.bytes[static_cast<size_t>(y) * g.width + g.width - 1] != 0xFF;
        }
        EXPECT_TRUE(inkFirst && !inkLast) << c;
        EXPECT_EQ(bold[c].width, g.width + 1) << c;
    }
    EXPECT_EQ(LineHeight(), 16);
    // The tab is a control character and adds nothing, which leaves the 4 of the space.
    EXPECT_EQ(GetTextWidth(" \t"), 4);
    const int width = GetTextWidth("Tavrin");
    EXPECT_EQ(SelectFont(1), -1);
    EXPECT_EQ(LineHeight(), 16);
    // Each of the six letters is one column wider in bold.
    EXPECT_EQ(GetTextWidth("Tavrin"), width + 6);
    // A font that does not exist is answered with 0, where a successful choice gives -1.
    EXPECT_EQ(SelectFont(2), 0);
}

TEST_P(FontFilesTest, AHexFileElsewhereIsReadAndAMissingOneNamedWithItsPackage)
{
    const std::filesystem::path hex = folders.Root() / "glyphs.hex";
    // The length comes from strlen, so the closing zero byte does not end up in the file.
    TestSupport::WriteBytes(hex, std::vector<uint8_t>(kHexFixture, kHexFixture + std::strlen(kHexFixture)));
    DataBuilder::SetUnifontHexFile(hex);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultFonts(Data(), error)) << error;
    const HexFont* source = DataBuilder::DefaultFontSource(error);
    ASSERT_NE(source, nullptr);
    // The same six lines that ParseHexFont reports for this text, so the file was read in place of
    // the default one.
    EXPECT_EQ(source->skipped.size(), 6u);
    EXPECT_EQ(DataBuilder::DefaultDbcsGlyphs().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(GetTextWidth("AB"), 7 + 4);  // 'B' is not in the file

    const std::filesystem::path missing = folders.Root() / "missing.hex";
    // The glyphs already read from the first file must not be used for the new path: writing
    // fails, and DefaultFontGlyphs gives an empty list instead of 128 entries.
    DataBuilder::SetUnifontHexFile(missing);
    EXPECT_FALSE(DataBuilder::WriteDefaultFonts(Data(), error));
    EXPECT_EQ(error, "cannot read " + missing.string() +
                         " (the font glyphs come from GNU Unifont, Debian package unifont)");
    EXPECT_EQ(DataBuilder::DefaultFontGlyphs(false).size(), 0u);
}

// Runs the TEST_P tests once for each pixel format; the plain TESTs above need no screen format
// and run once.
INSTANTIATE_BOTH_FORMATS(FontFilesTest);

} // namespace
