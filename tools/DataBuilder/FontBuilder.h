// The two font files: "sysfont.dat" (proportional single-byte fonts of 128
// glyphs each) and "chifont.dat" (16 x 16 double-byte glyphs), and the
// default fonts of the data set, drawn by hand for this project.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

// One single-byte glyph: width x height bytes row by row, 0xFF background.
struct FontGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    std::vector<uint8_t> bytes;
};

// One double-byte glyph: 16 rows, the leftmost pixel in the top bit.
struct DbcsFontGlyph {
    uint8_t first = 0;
    uint8_t second = 0;
    std::array<uint16_t, 16> rows{};
};

// "sysfont.dat" holding the glyphs in order (font f = glyphs f * 128 ..).
std::vector<uint8_t> BuildSysFont(const std::vector<FontGlyph>& glyphs);
// "chifont.dat" just long enough for its highest glyph; the rest is blank.
std::vector<uint8_t> BuildChiFont(const std::vector<DbcsFontGlyph>& glyphs);

// The 128 glyphs of the default font, 16 rows high: letters (lower case
// drawn as capitals), digits and common punctuation 5 x 7 on a 6-pixel
// advance; bold doubles every stroke one pixel to the right.
std::vector<FontGlyph> DefaultFontGlyphs(bool bold);
// Font 0 plain, font 1 bold.
std::vector<uint8_t> BuildDefaultSysFont();
// The double-byte codes of the default glyphs: a frame, a disc, a diamond
// and a cross.
constexpr uint8_t kDefaultDbcsFirst = 0xA1;
constexpr uint8_t kDefaultDbcsSecond = 0xA1;
constexpr int kDefaultDbcsCount = 4;
std::vector<DbcsFontGlyph> DefaultDbcsGlyphs();

bool WriteDefaultFonts(const std::filesystem::path& folder, std::string& error);

} // namespace DataBuilder
