#include "DataBuilder/FontBuilder.h"

#include <cstdlib>
#include <map>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/Fonts.h"

namespace DataBuilder {

namespace {

constexpr int kCellHeight = 16;
constexpr int kInkTop = 5;  // the first row of a 7-row character
constexpr int kAdvance = 6;
constexpr int kSpaceAdvance = 4;

// Seven rows of five pixels, '#' ink.
using Pattern = std::array<const char*, 7>;

const std::map<char, Pattern>& Patterns()
{
    static const std::map<char, Pattern> patterns = {
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"###  ", "#  # ", "#   #", "#   #", "#   #", "#  # ", "###  "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
        {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
        {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
        {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
        {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
        {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
        {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
        {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
        {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
        {'/', {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}},
        {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
        {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
        {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
        {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    };
    return patterns;
}

FontGlyph Blank(uint8_t width)
{
    return FontGlyph{width, kCellHeight, std::vector<uint8_t>(static_cast<size_t>(width) * kCellHeight, 0xFF)};
}

FontGlyph FromPattern(const Pattern& pattern, bool bold)
{
    FontGlyph g = Blank(static_cast<uint8_t>(kAdvance + (bold ? 1 : 0)));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (pattern[row][col] == '#')
                for (int extra = 0; extra <= (bold ? 1 : 0); ++extra)
                    g.bytes[static_cast<size_t>(kInkTop + row) * g.width + col + extra] = 1;
    return g;
}

// A 16 x 16 glyph whose pixel (x, y), both -7.5 .. 7.5 from the centre, is
// ink when inside(x, y) holds.
template <typename Inside>
DbcsFontGlyph Shape(uint8_t second, Inside inside)
{
    DbcsFontGlyph g{kDefaultDbcsFirst, second, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (inside(x * 2 - 15, y * 2 - 15))  // doubled, so the centre is whole
                g.rows[y] = static_cast<uint16_t>(g.rows[y] | (0x8000 >> x));
    return g;
}

} // namespace

std::vector<uint8_t> BuildSysFont(const std::vector<FontGlyph>& glyphs)
{
    std::vector<uint8_t> out;
    PutU16(out, static_cast<uint32_t>(glyphs.size()));
    out.resize(out.size() + glyphs.size() * 4);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        PutU32At(out, 2 + i * 4, static_cast<uint32_t>(out.size()));
        out.push_back(glyphs[i].width);
        out.push_back(glyphs[i].height);
        out.insert(out.end(), glyphs[i].bytes.begin(), glyphs[i].bytes.end());
    }
    return out;
}

std::vector<uint8_t> BuildChiFont(const std::vector<DbcsFontGlyph>& glyphs)
{
    std::vector<uint8_t> out;
    for (const DbcsFontGlyph& g : glyphs) {
        const uint32_t at = DbcsGlyphOffset(g.first, g.second);
        if (out.size() < at + kDbcsGlyphBytes)
            out.resize(at + kDbcsGlyphBytes, 0);
        for (int row = 0; row < 16; ++row) {
            out[at + row * 2] = static_cast<uint8_t>(g.rows[row] >> 8);
            out[at + row * 2 + 1] = static_cast<uint8_t>(g.rows[row]);
        }
    }
    return out;
}

std::vector<FontGlyph> DefaultFontGlyphs(bool bold)
{
    std::vector<FontGlyph> glyphs;
    for (int c = 0; c < kGlyphsPerFont; ++c) {
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        const auto found = Patterns().find(upper);
        if (found != Patterns().end())
            glyphs.push_back(FromPattern(found->second, bold));
        else if (c == ' ')
            glyphs.push_back(Blank(kSpaceAdvance));
        else
            glyphs.push_back(Blank(c < 32 ? 0 : kAdvance));  // control characters take no room
    }
    return glyphs;
}

std::vector<uint8_t> BuildDefaultSysFont()
{
    std::vector<FontGlyph> glyphs = DefaultFontGlyphs(false);
    const std::vector<FontGlyph> bold = DefaultFontGlyphs(true);
    glyphs.insert(glyphs.end(), bold.begin(), bold.end());
    return BuildSysFont(glyphs);
}

std::vector<DbcsFontGlyph> DefaultDbcsGlyphs()
{
    const uint8_t s = kDefaultDbcsSecond;
    return {
        Shape(s, [](int x, int y) { return std::abs(x) >= 11 || std::abs(y) >= 11; }),
        Shape(static_cast<uint8_t>(s + 1), [](int x, int y) { return x * x + y * y <= 13 * 13; }),
        Shape(static_cast<uint8_t>(s + 2), [](int x, int y) { return std::abs(x) + std::abs(y) <= 15; }),
        Shape(static_cast<uint8_t>(s + 3), [](int x, int y) { return std::abs(x) <= 3 || std::abs(y) <= 3; }),
    };
}

bool WriteDefaultFonts(const std::filesystem::path& folder, std::string& error)
{
    return WriteBytes(folder / "sysfont.dat", BuildDefaultSysFont(), error) &&
           WriteBytes(folder / "chifont.dat", BuildChiFont(DefaultDbcsGlyphs()), error);
}

} // namespace DataBuilder
