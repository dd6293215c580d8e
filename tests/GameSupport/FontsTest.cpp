#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "Support/PixelFixture.h"

namespace {

using DataBuilder::DbcsFontGlyph;
using DataBuilder::FontGlyph;

constexpr uint32_t kInk = 0x001F;  // file blue

// A glyph w wide, h high, whose first column is ink.
FontGlyph Bar(uint8_t w, uint8_t h)
{
    FontGlyph g{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0xFF)};
    for (int row = 0; row < h; ++row)
        if (w > 0)
            g.bytes[static_cast<size_t>(row) * w] = 1;
    return g;
}

// Two fonts: font 0 16 rows high, every glyph 10 wide except 'B' (4 rows
// high, shorter than the line) and 'W' (20 wide), the blank without ink;
// font 1 20 rows high, 6 wide.
std::vector<FontGlyph> TestGlyphs()
{
    std::vector<FontGlyph> glyphs;
    for (int c = 0; c < 128; ++c)
        glyphs.push_back(c == 'B'   ? Bar(10, 4)
                         : c == 'W' ? Bar(20, 16)
                         : c == ' ' ? FontGlyph{10, 16, std::vector<uint8_t>(160, 0xFF)}
                                    : Bar(10, 16));
    for (int c = 0; c < 128; ++c)
        glyphs.push_back(Bar(6, 20));
    return glyphs;
}

// One double-byte glyph at A1 A2: its top row and left column are ink.
std::vector<uint8_t> TestChiFont()
{
    DbcsFontGlyph g{0xA1, 0xA2, {}};
    for (auto& row : g.rows)
        row = 0x8000;
    g.rows[0] = 0xFFFF;
    return DataBuilder::BuildChiFont({g});
}

class FontsTest : public TestSupport::PixelFixture {
protected:
    void SetUp() override
    {
        WriteFonts(DataBuilder::BuildSysFont(TestGlyphs()), TestChiFont());
        // Pictures for glyph text: every entry 4 x 2, its left column blue.
        std::vector<std::vector<uint8_t>> members;
        for (int i = 0; i < 256; ++i) {
            std::vector<uint16_t> pixels(4 * 2, 0x7C00);
            pixels[0] = pixels[4] = static_cast<uint16_t>(kInk);
            members.push_back(DataBuilder::BuildOpaqueEntry(4, 2, pixels));
        }
        TestSupport::WriteBytes(folders.Root() / "data" / "digits.dat", DataBuilder::BuildPack(members));
        // The same pictures 0 .. 52 only: '5' (53) has none.
        members.resize('5');
        TestSupport::WriteBytes(folders.Root() / "data" / "short.dat", DataBuilder::BuildPack(members));
        PixelFixture::SetUp();
        ASSERT_EQ(LoadFonts(), -1) << FontError();
    }
    void TearDown() override
    {
        FreeFonts();
        PixelFixture::TearDown();
    }
    void WriteFonts(const std::vector<uint8_t>& sys, const std::vector<uint8_t>& chi)
    {
        TestSupport::WriteBytes(folders.Root() / "data" / "sysfont.dat", sys);
        TestSupport::WriteBytes(folders.Root() / "data" / "chifont.dat", chi);
    }
    uint16_t Ink() const { return FileToNative(kInk); }
    // The pixels of an image's surface, row by row, width x height.
    std::vector<uint16_t> Pixels(IMAGE* image, int width, int height)
    {
        IMAGE* view = LockImage(image);
        EXPECT_NE(view, nullptr);
        std::vector<uint16_t> out;
        if (view == nullptr)
            return out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(static_cast<const uint16_t*>(view->surface)[y * view->width + x]);
        UnlockImage(image);
        MemFree(view);
        return out;
    }
};

TEST_P(FontsTest, LengthsAndWidths)
{
    struct Case {
        const char* text;
        int length;
        int width;
    };
    const Case cases[] = {
        {"\xA1\xA2" "A", 3, 26},
        {"\xA1\xA2\xA1\xA3", 4, 32},
        {"AW", 2, 30},
        {"A\xA1", 1, 10},  // a first byte before the terminator ends the text
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrLenDbcs(c.text), c.length) << c.text;
        EXPECT_EQ(GetTextWidth(c.text), c.width) << c.text;
    }
}

TEST_P(FontsTest, SelectingAFontTheFileDoesNotHoldIsRefused)
{
    EXPECT_EQ(LineHeight(), 16);
    EXPECT_EQ(SelectFont(1), -1);
    EXPECT_EQ(LineHeight(), 20);
    EXPECT_EQ(GetTextWidth("AB"), 12);
    EXPECT_EQ(SelectFont(2), 0);  // 256 glyphs / 128
    EXPECT_EQ(SelectFont(-1), 0);
    EXPECT_EQ(CurrentFont(), 1);
    EXPECT_EQ(LineHeight(), 20);
}

TEST_P(FontsTest, DamagedFontFilesAreRefusedWithTheirReason)
{
    std::vector<uint8_t> good = DataBuilder::BuildSysFont(TestGlyphs());
    std::vector<uint8_t> pastEnd = good;
    pastEnd[2 + 4 * 5] = 0xF0;  // glyph 5 starts far beyond the end
    pastEnd[2 + 4 * 5 + 1] = 0xFF;
    std::vector<uint8_t> tooTall = good;
    tooTall.resize(tooTall.size() - 1);  // the last glyph loses a byte
    std::vector<FontGlyph> few = TestGlyphs();
    few.resize(127);
    struct Case {
        std::vector<uint8_t> sys;
        std::vector<uint8_t> chi;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {{0x80}, TestChiFont(), "shorter than its glyph count"},
        {DataBuilder::BuildSysFont(few), TestChiFont(), "holds no whole font"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 100), TestChiFont(), "shorter than its glyph table"},
        {pastEnd, TestChiFont(), "glyph 5 lies past the end"},
        {tooTall, TestChiFont(), "glyph 255 lies past the end"},
        {good, std::vector<uint8_t>(33, 0), "chifont.dat is cut short"},
    };
    for (const Case& c : cases) {
        WriteFonts(c.sys, c.chi);
        EXPECT_EQ(LoadFonts(), 0) << c.reason;
        EXPECT_NE(FontError().find(c.reason), std::string::npos) << FontError();
        EXPECT_EQ(GetTextWidth("A"), 0);  // nothing kept
        EXPECT_EQ(LineHeight(), 16);
    }
    std::filesystem::remove(folders.Root() / "data" / "chifont.dat");
    EXPECT_EQ(LoadFonts(), 0);
    EXPECT_EQ(FontError(), "chifont.dat is missing");
    std::filesystem::remove(folders.Root() / "data" / "sysfont.dat");
    EXPECT_EQ(LoadFonts(), 0);
    EXPECT_EQ(FontError(), "sysfont.dat is missing");
}

TEST_P(FontsTest, CharactersRenderFromTheirOwnBytesOnly)
{
    const uint16_t key = static_cast<uint16_t>(gColorKey);
    IMAGE out{};
    // 'B' has 4 rows in a 16-row line: the rows below are background.
    ASSERT_EQ(RenderChar(&out, "B", kInk), 1);
    EXPECT_EQ(out.width, 10);
    EXPECT_EQ(out.height, 16);
    EXPECT_EQ(out.kind, IMAGE_OPAQUE);
    std::vector<uint16_t> px = Pixels(&out, 10, 16);
    EXPECT_EQ(px[3 * 10], Ink());
    EXPECT_EQ(px[4 * 10], key);
    EXPECT_EQ(px[3 * 10 + 1], key);
    EXPECT_EQ(static_cast<uint16_t*>(out.copy)[3 * 10], Ink());
    ReleaseImage(&out);

    ASSERT_EQ(RenderChar(&out, "\xA1\xA2", kInk), 1);
    EXPECT_EQ(out.width, 16);
    px = Pixels(&out, 16, 16);
    EXPECT_EQ(px[15], Ink());       // the top row
    EXPECT_EQ(px[5 * 16], Ink());   // the left column
    EXPECT_EQ(px[5 * 16 + 1], key);
    ReleaseImage(&out);

    // A character the file has no glyph for is blank.
    ASSERT_EQ(RenderChar(&out, "\xF0\x01", kInk), 1);
    px = Pixels(&out, 16, 16);
    EXPECT_EQ(std::count(px.begin(), px.end(), key), 256);
    ReleaseImage(&out);
}

TEST_P(FontsTest, KeptCharacterPicturesAreOnePerCharacterAndColour)
{
    struct Case {
        const char* ch;
        uint32_t colour;
    };
    for (const Case& c : {Case{"B", kInk}, Case{"\xA1\xA2", kInk}, Case{"B", 0x7C00}}) {
        IMAGE* kept = KeptCharPicture(c.ch, c.colour);
        ASSERT_NE(kept, nullptr) << c.ch;
        EXPECT_EQ(kept->kind, IMAGE_KEYED);
        EXPECT_EQ(KeptCharPicture(c.ch, c.colour), kept);  // asked again, the same picture
        IMAGE made{};
        ASSERT_EQ(RenderChar(&made, c.ch, c.colour), 1);
        EXPECT_EQ(Pixels(kept, kept->width, kept->height), Pixels(&made, made.width, made.height)) << c.ch;
        ReleaseImage(&made);
    }
    EXPECT_NE(KeptCharPicture("B", kInk), KeptCharPicture("B", 0x7C00));
    EXPECT_EQ(KeptCharPicture("", kInk), nullptr);
    EXPECT_EQ(KeptCharPicture("\xA1", kInk), nullptr);  // a lead byte without its second
}

TEST_P(FontsTest, TextRendersInkOnItsBackgroundAndKeepsTheKind)
{
    IMAGE out{};
    out.kind = IMAGE_KEYED;
    ASSERT_EQ(RenderText(&out, "A\xA1\xA2", (0x7C00u << 16) | kInk), 1);
    EXPECT_EQ(out.kind, IMAGE_KEYED);
    ASSERT_EQ(out.width, 26);
    std::vector<uint16_t> px = Pixels(&out, 26, 16);
    const uint16_t red = FileToNative(0x7C00);
    EXPECT_EQ(px[5 * 26], Ink());
    EXPECT_EQ(px[5 * 26 + 1], red);
    EXPECT_EQ(px[5 * 26 + 10], Ink());  // the double-byte glyph's left column
    EXPECT_EQ(px[5 * 26 + 11], red);
    EXPECT_EQ(px[25], Ink());           // its top row
    ReleaseImage(&out);
    EXPECT_EQ(RenderText(&out, "", kInk), 0);  // nothing to show
    EXPECT_EQ(out.surface, nullptr);
}

class TextBoxTest : public FontsTest {
protected:
    void SetUp() override
    {
        FontsTest::SetUp();
        canvas = CreateImage(240, 96, 0);
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override
    {
        FreeImage(canvas);
        FontsTest::TearDown();
    }
    uint32_t Draw(const char* text, uint16_t width = 200, uint16_t height = 32, uint32_t outline = 0)
    {
        const BLITRECT box{0, 0, 8, 8, width, height};
        return DrawTextBox(canvas, text, &box, kInk, outline);
    }
    // The canvas pixel at (x, y).
    uint16_t At(int x, int y) { return Pixels(canvas, 240, 96)[y * 240 + x]; }
    // The lowest canvas row with anything drawn on it, or -1.
    int LowestInkRow()
    {
        const std::vector<uint16_t> px = Pixels(canvas, 240, 96);
        for (int y = 95; y >= 0; --y)
            for (int x = 0; x < 240; ++x)
                if (px[y * 240 + x] != 0)
                    return y;
        return -1;
    }
    IMAGE* canvas = nullptr;
};

TEST_P(TextBoxTest, PenMovesOfTheControlCharacters)
{
    const std::string ten(15, 'A'), seventeen(17, 'A');
    struct Case {
        std::string text;
        uint32_t result;
    };
    const Case cases[] = {
        {"\t", 40u << 16},
        {ten + "\t", 160u << 16},           // 150 -> 160
        {seventeen + "\t", 170u << 16},     // 200 is beyond 184
        {"AA\b", 12u << 16},
        {"\b", 0},
        {"AA\rA", 10u << 16},
        {"AA\nA", (10u << 16) | 16},
        {"A\\NA", (10u << 16) | 16},
        {"A\\nA", (10u << 16) | 16},
        {"\\QA", 20u << 16},                // an unknown escape draws its character
        {"\x0b\x0c", 20u << 16},            // 11 and 12 are characters
        {"\\F1AA\\F0", 12u << 16},
        {"A\\C12", 10u << 16},              // escapes cut short by the end
        {"A\\X00", 10u << 16},
        {"A\\F", 10u << 16},
        {"A\\", 10u << 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(c.text.c_str()), c.result) << c.text;
        SelectFont(0);
    }
}

TEST_P(TextBoxTest, ColourEscapes)
{
    struct Case {
        const char* text;
        uint32_t fileColour;
    };
    const Case cases[] = {
        {"A", kInk},
        {"\\C031A", 0xFF00u | 31},
        {"\\c3x9A", 0xFF00u | 3},  // the number stops at the first non-digit
        {"\\X03E0A", 0x03E0},
        {"\\x7c0gA", 0x7C00},      // an invalid digit counts 0
        {"\\X03E0\\XFFFFA", kInk}, // FFFF restores the call's colour
        {"\\C050\\C000A", kInk},   // so does 000, which closes an amount
        {"\\C050\\c0xxA", kInk},   // (a number that stops short at 0 too)
    };
    for (const Case& c : cases) {
        FillImage(canvas, 0);
        Draw(c.text);
        EXPECT_EQ(At(8, 10), FileToNative(c.fileColour)) << c.text;
    }
}

TEST_P(TextBoxTest, TextStaysInsideTheBoxAtEveryHeight)
{
    // A box holds height / 16 whole lines; no kind of new line goes below
    // its last one, and on the last line the pen stops at the right margin.
    const std::string wrapping(120, 'A');
    const std::string wide = std::string(30, 'W');
    const std::string dbcs = [] {
        std::string t;
        for (int i = 0; i < 40; ++i)
            t += "\xA1\xA2";
        return t;
    }();
    const std::string texts[] = {
        wrapping,
        wide,
        dbcs,
        "A\nA\nA\nA\nA\nA\nA" + wrapping,
        "A\\NA\\NA\\NA\\NA\\NA\\NA" + wrapping,
        "A\\nA\\nA\nA\\NA" + dbcs + wrapping,
    };
    for (const uint16_t height : {16, 24, 32, 40, 48}) {
        for (const std::string& text : texts) {
            FillImage(canvas, 0);
            const uint32_t result = Draw(text.c_str(), 200, height);
            const std::string what = std::to_string(height) + " " + text;
            EXPECT_LE(result & 0xFFFF, height - 16u) << what;
            EXPECT_EQ((result & 0xFFFF) % 16, 0u) << what;
            const std::vector<uint16_t> px = Pixels(canvas, 240, 96);
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 240; ++x)
                    if (px[y * 240 + x] != 0) {
                        ASSERT_TRUE(x >= 8 && x < 208 && y >= 8 && y < 8 + height)
                            << what << ": ink at " << x << ", " << y;
                    }
        }
    }
}

TEST_P(TextBoxTest, TextStopsAtTheLastLineOfTheBox)
{
    // 19 characters fill a line of a 200-wide box (x passes 184 at the
    // 18th); on the last line the pen stops there, and a box lower than
    // one line draws nothing.
    struct Case {
        uint16_t height;
        uint32_t result;
        int lowestRow;
    };
    const Case cases[] = {
        {16, 190u << 16, 8 + 15},
        {24, 190u << 16, 8 + 15},
        {32, (190u << 16) | 16, 8 + 31},
        {15, 0, -1},
    };
    const std::string text(60, 'A');
    for (const Case& c : cases) {
        FillImage(canvas, 0);
        EXPECT_EQ(Draw(text.c_str(), 200, c.height), c.result) << c.height;
        EXPECT_EQ(LowestInkRow(), c.lowestRow) << c.height;
    }
}

// Columns from x0, step apart, n of them.
std::vector<int> Columns(int x0, int n, int step = 10)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(x0 + i * step);
    return out;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Dbcs(int n)
{
    std::string t;
    for (int i = 0; i < n; ++i)
        t += "\xA1\xA2";
    return t;
}

TEST_P(TextBoxTest, LinesBreakAtTheLastBlankOrDoubleByteGapThatFits)
{
    // A 200-wide box: a line holds the characters that start at or before
    // 184. Every glyph but the blank has ink in its first column, so a
    // line's ink columns are where its characters start.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::vector<int>> lines;
    };
    const std::string a17(17, 'a'), a18(18, 'a'), a19(19, 'a');
    const std::vector<Case> cases = {
        {"blanks", "aaaaa aaaaa aaaaa aaaaa", {Columns(0, 5) + Columns(60, 5) + Columns(120, 5), Columns(0, 5)}},
        {"several blanks", "aaaaa aaaaa aaaaa   aaaaa", {Columns(0, 5) + Columns(60, 5) + Columns(120, 5), Columns(0, 5)}},
        {"the last character at the limit", a17 + " a", {Columns(0, 17) + Columns(180, 1)}},
        {"a blank at the limit", a18 + " a", {Columns(0, 18), Columns(0, 1)}},
        {"a line exactly full", a19 + " aa", {Columns(0, 19), Columns(0, 2)}},
        {"exactly full, then a new line", a19 + "\\Naa", {Columns(0, 19), Columns(0, 2)}},
        {"a word longer than the line", "aa " + std::string(25, 'a'), {Columns(0, 2), Columns(0, 19), Columns(0, 6)}},
        {"a long word alone", std::string(25, 'a'), {Columns(0, 19), Columns(0, 6)}},
        {"double-byte", Dbcs(14), {Columns(0, 12, 16), Columns(0, 2, 16)}},
        {"a gap after the blank", "aaaa " + Dbcs(10), {Columns(0, 4) + Columns(50, 9, 16), Columns(0, 1)}},
        {"a blank after the gaps", Dbcs(3) + " " + std::string(16, 'a'), {Columns(0, 3, 16), Columns(0, 16)}},
        {"no break between double-byte and single-byte", Dbcs(11) + "aaaa",
         {Columns(0, 10, 16), Columns(0, 1) + Columns(16, 4)}},
        {"codes between the characters", "aaaaa\\C031 aaaaa aaaaa\\X7C00 aa\\F0aaa",
         {Columns(0, 5) + Columns(60, 5) + Columns(120, 5), Columns(0, 5)}},
    };
    for (const Case& c : cases) {
        FillImage(canvas, 0);
        Draw(c.text.c_str(), 200, 48);
        const std::vector<uint16_t> px = Pixels(canvas, 240, 96);
        for (size_t line = 0; line < 3; ++line) {
            std::vector<int> inked;
            const int y = 8 + 16 * static_cast<int>(line) + 5;
            for (int x = 0; x < 232; ++x)
                if (px[y * 240 + 8 + x] != 0)
                    inked.push_back(x);
            const std::vector<int> want = line < c.lines.size() ? c.lines[line] : std::vector<int>{};
            EXPECT_EQ(inked, want) << c.what << ", line " << line;
        }
    }
}

TEST_P(TextBoxTest, OutlinedTextSitsOnePixelDownAndRight)
{
    Draw("A", 200, 32, 0x80000000u | 0x7C00);
    const uint16_t red = FileToNative(0x7C00);
    EXPECT_EQ(At(9, 10), Ink());  // the character's ink column moved right
    EXPECT_EQ(At(8, 10), red);    // its outline to the left
    EXPECT_EQ(At(10, 10), red);   // and to the right
    EXPECT_EQ(At(9, 8), red);     // above its first row
    EXPECT_EQ(At(7, 10), 0);
}

TEST_P(TextBoxTest, CharacterPicturesAreKeptUntilTheFontsAreFreed)
{
    Draw("AB", 200, 32, 0x80000000u | 0x7C00);
    const std::vector<uint16_t> first = Pixels(canvas, 240, 96);
    const size_t live = Store().LiveCount();
    EXPECT_GT(live, 1u);  // the canvas and the pictures of the characters
    FillImage(canvas, 0);
    Draw("AB", 200, 32, 0x80000000u | 0x7C00);
    EXPECT_EQ(Store().LiveCount(), live);  // the same characters and colours make nothing
    EXPECT_EQ(Pixels(canvas, 240, 96), first);
    FreeFonts();
    EXPECT_EQ(Store().LiveCount(), 1u);  // the canvas alone
    ASSERT_EQ(LoadFonts(), -1) << FontError();
    FillImage(canvas, 0);
    Draw("AB", 200, 32, 0x80000000u | 0x7C00);
    EXPECT_EQ(Pixels(canvas, 240, 96), first);  // made afresh, the same
}

TEST_P(TextBoxTest, AnotherBackEndDrawsWithPicturesOfItsOwn)
{
    Draw("A");
    const std::vector<uint16_t> first = Pixels(canvas, 240, 96);
    {
        Platform::HeadlessBackend other{folders.Folders()};
        other.GetSurfaces().SetPixelFormat(GetParam());
        gPlatform = &other;
        IMAGE* there = CreateImage(240, 96, 0);
        const BLITRECT box{0, 0, 8, 8, 200, 32};
        DrawTextBox(there, "A", &box, kInk, 0);
        EXPECT_EQ(TestSupport::ImagePixels(there), first);
        EXPECT_EQ(other.SurfaceStore().LiveCount(), 2u);  // the image and its own picture of 'A'
        FreeImage(there);
        gPlatform = &backend;
    }
    // The pictures of the back end that is gone are not used again.
    FillImage(canvas, 0);
    Draw("A");
    EXPECT_EQ(Pixels(canvas, 240, 96), first);
}

TEST_P(FontsTest, GlyphTextDrawsPicturesFromThePack)
{
    ARCHIVEOBJ pack;
    ASSERT_EQ(pack.Open("digits.dat", 65536, 0), 1);
    IMAGE* canvas = CreateImage(20, 4, 0);
    const BLITRECT rect{0, 0, 1, 1, 4, 2};
    EXPECT_EQ(DrawGlyphText("121", canvas, &rect, &pack, 1), 0);
    EXPECT_EQ(rect.dx, 1);  // the caller's rectangle is left as it was
    const std::vector<uint16_t> px = Pixels(canvas, 20, 4);
    for (int x : {1, 3, 5})  // each picture 2 pixels less than its width on
        EXPECT_EQ(px[20 + x], Ink()) << x;
    EXPECT_EQ(px[20 + 7], FileToNative(0x7C00));
    EXPECT_EQ(px[20 + 9], 0);
    FreeImage(canvas);
}

TEST_P(FontsTest, GlyphTextSkipsHighCharactersAndMissingPictures)
{
    // Neither a character of 128 or more nor one without a picture ('5' in
    // the short pack) draws or moves the pen.
    ARCHIVEOBJ pack;
    ASSERT_EQ(pack.Open("short.dat", 65536, 0), 1);
    IMAGE* canvas = CreateImage(20, 4, 0);
    const BLITRECT rect{0, 0, 1, 1, 4, 2};
    EXPECT_EQ(DrawGlyphText("1\xC1" "5" "\xFF" "2", canvas, &rect, &pack, 0), 0);
    const std::vector<uint16_t> px = Pixels(canvas, 20, 4);
    EXPECT_EQ(px[20 + 1], Ink());                   // '1' at 1
    EXPECT_EQ(px[20 + 3], Ink());                   // '2' right after it, at 3
    EXPECT_EQ(px[20 + 6], FileToNative(0x7C00));
    EXPECT_EQ(px[20 + 7], 0);                       // nothing further right
    FreeImage(canvas);
    EXPECT_EQ(Store().LiveCount(), 0u);             // the cache let go of every picture
}

INSTANTIATE_BOTH_FORMATS(FontsTest);
INSTANTIATE_BOTH_FORMATS(TextBoxTest);

} // namespace
