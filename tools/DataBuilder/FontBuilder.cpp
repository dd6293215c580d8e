/*
 * Turns the glyphs of a GNU Unifont hex file into the bytes of the game's two font files.
 * DefaultFontSource reads the hex file through a cache keyed by path, ProportionalFont and
 * DbcsFont convert the result into glyphs, and BuildSysFont and BuildChiFont lay those out as
 * bytes. WriteDefaultFonts runs the whole chain. Another hex file has to be set before the default
 * fonts are asked for, since the path is looked up at each call.
 */
#include "DataBuilder/FontBuilder.h"

#include <algorithm>
#include <map>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/Fonts.h"

namespace DataBuilder {

namespace {

constexpr uint8_t kInk = 0x01;

FontGlyph Blank(int width)
{
    return FontGlyph{static_cast<uint8_t>(width), kHexGlyphHeight,
                     std::vector<uint8_t>(static_cast<size_t>(width) * kHexGlyphHeight, kGlyphBackground)};
}

// The glyph's ink from its first to its last inked column, one column of
// spacing after it (and one more ink column to the right in bold).
FontGlyph Proportional(const HexGlyph* source, bool bold)
{
    // The starting values lie beyond both ends, so that the first ink found replaces them; right
    // stays -1 for a missing or inkless glyph.
    int left = kDbcsGlyphSize, right = -1;
    for (int y = 0; source != nullptr && y < kHexGlyphHeight; ++y)
        for (int x = 0; x < source->width; ++x)
            if (source->Ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int extra = bold ? 1 : 0;
    if (right < 0)
        return Blank(kSpaceWidth + extra);
    // Ink in columns 1 to 6 gives 6 - 1 + 2 = 7 columns, the last one blank; bold gives 8, its
    // second stroke reaching column 6 and leaving column 7 blank.
    FontGlyph g = Blank(right - left + 2 + extra);
    for (int y = 0; y < kHexGlyphHeight; ++y)
        for (int x = left; x <= right; ++x)
            if (source->Ink(x, y))
                for (int stroke = 0; stroke <= extra; ++stroke)
                    g.bytes[static_cast<size_t>(y) * g.width + (x - left) + stroke] = kInk;
    return g;
}

std::map<std::filesystem::path, HexFont>& SourceCache()
{
    // Map nodes do not move, so the pointers handed out by DefaultFontSource stay valid when a
    // font from another path is added.
    static std::map<std::filesystem::path, HexFont> cache;
    return cache;
}

std::filesystem::path& HexFile()
{
    static std::filesystem::path file = kDefaultUnifontHex;
    return file;
}

} // namespace

std::vector<uint8_t> BuildSysFont(const std::vector<FontGlyph>& glyphs)
{
    std::vector<uint8_t> out;
    PutU16(out, static_cast<uint32_t>(glyphs.size()));
    out.resize(out.size() + glyphs.size() * 4);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Offsets count from the start of the file: with 256 glyphs the first one is 2 + 256 * 4 =
        // 1026.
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
        // Glyphs may come in any order: the buffer only grows, and the gaps between them stay
        // zero.
        if (out.size() < at + kDbcsGlyphBytes)
            out.resize(at + kDbcsGlyphBytes, 0);
        for (int row = 0; row < 16; ++row) {
            out[at + row * 2] = static_cast<uint8_t>(g.rows[row] >> 8);
            out[at + row * 2 + 1] = static_cast<uint8_t>(g.rows[row]);
        }
    }
    return out;
}

std::vector<FontGlyph> ProportionalFont(const HexFont& source, bool bold)
{
    std::vector<FontGlyph> glyphs;
    // Control characters still get an entry, of width 0, so that a glyph's index stays equal to
    // its code.
    for (uint32_t c = 0; c < kGlyphsPerFont; ++c)
        glyphs.push_back(c < 0x20 || c == 0x7F ? Blank(0) : Proportional(c == ' ' ? nullptr : source.Find(c), bold));
    return glyphs;
}

std::vector<DbcsFontGlyph> DbcsFont(const HexFont& source, const std::vector<DbcsChar>& chars)
{
    std::vector<DbcsFontGlyph> glyphs;
    for (const DbcsChar& c : chars) {
        const HexGlyph* g = source.Find(c.codePoint);
        if (g == nullptr)
            continue;
        DbcsFontGlyph out{c.first, c.second, {}};
        // An 8-wide glyph moves right by (16 - 8) / 2 = 4, so that a row of 0xFF00 becomes 0x0FF0.
        const int shift = (kDbcsGlyphSize - g->width) / 2;
        for (int row = 0; row < kHexGlyphHeight; ++row)
            out.rows[row] = static_cast<uint16_t>(g->rows[row] >> shift);
        glyphs.push_back(out);
    }
    return glyphs;
}

void SetUnifontHexFile(const std::filesystem::path& file)
{
    HexFile() = file;
}

const std::filesystem::path& UnifontHexFile()
{
    return HexFile();
}

const HexFont* DefaultFontSource(std::string& error)
{
    const std::filesystem::path& file = HexFile();
    if (const auto found = SourceCache().find(file); found != SourceCache().end())
        return &found->second;
    const DbcsCodePage& page = GameCodePage();
    if (!page.error.empty()) {
        error = page.error;
        return nullptr;
    }
    const auto wanted = [&page](uint32_t c) { return c < kGlyphsPerFont || page.codes.count(c) != 0; };
    HexFont font;
    // A failed read is not cached, so a later call tries the file again.
    if (!ReadHexFont(file, wanted, font, error)) {
        error += " (the font glyphs come from GNU Unifont, Debian package unifont)";
        return nullptr;
    }
    return &SourceCache().emplace(file, std::move(font)).first->second;
}

std::vector<FontGlyph> DefaultFontGlyphs(bool bold)
{
    std::string error;
    const HexFont* source = DefaultFontSource(error);
    return source != nullptr ? ProportionalFont(*source, bold) : std::vector<FontGlyph>{};
}

std::vector<DbcsFontGlyph> DefaultDbcsGlyphs()
{
    std::string error;
    const HexFont* source = DefaultFontSource(error);
    return source != nullptr ? DbcsFont(*source, GameCodePage().chars) : std::vector<DbcsFontGlyph>{};
}

bool WriteDefaultFonts(const std::filesystem::path& folder, std::string& error)
{
    // Checked first because the glyph functions below drop the error text and return empty lists.
    if (DefaultFontSource(error) == nullptr)
        return false;
    std::vector<FontGlyph> glyphs = DefaultFontGlyphs(false);
    const std::vector<FontGlyph> bold = DefaultFontGlyphs(true);
    glyphs.insert(glyphs.end(), bold.begin(), bold.end());
    return WriteBytes(folder / "sysfont.dat", BuildSysFont(glyphs), error) &&
           WriteBytes(folder / "chifont.dat", BuildChiFont(DefaultDbcsGlyphs()), error);
}

} // namespace DataBuilder
