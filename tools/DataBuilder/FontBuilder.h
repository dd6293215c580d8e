// The two font files: "sysfont.dat" (proportional single-byte fonts of 128
// glyphs each) and "chifont.dat" (16 x 16 double-byte glyphs), and the
// default fonts of the data set, converted from GNU Unifont's glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/GameText.h"
#include "DataBuilder/UnifontHex.h"

namespace DataBuilder {

// One single-byte glyph: width x height bytes row by row, 0xFF background.
struct FontGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    std::vector<uint8_t> bytes;

    bool operator==(const FontGlyph&) const = default;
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

// The space's width in the plain font.
constexpr uint8_t kSpaceWidth = 4;

// A proportional font of the 128 single-byte codes, 16 rows high, from the
// source's glyphs: each printable character as wide as its ink columns
// plus one column of spacing (a character without ink, the space included,
// kSpaceWidth); the control characters 0..31 and 127 take no room. Bold
// doubles every stroke one pixel to the right: each glyph but the empty
// ones one column wider.
std::vector<FontGlyph> ProportionalFont(const HexFont& source, bool bold);
// The double-byte glyphs of every character of chars the source has: a 16-
// wide glyph as it is, an 8-wide one centred.
std::vector<DbcsFontGlyph> DbcsFont(const HexFont& source, const std::vector<DbcsChar>& chars);

// The hex file the default fonts come from (kDefaultUnifontHex until set).
void SetUnifontHexFile(const std::filesystem::path& file);
const std::filesystem::path& UnifontHexFile();
// The glyphs the default fonts need (ASCII and the code page's characters),
// read from UnifontHexFile() once per process; null with a reason naming the
// file and its package when the file cannot be read.
const HexFont* DefaultFontSource(std::string& error);

// The default fonts from DefaultFontSource(): font 0 plain, font 1 bold, and
// the double-byte glyphs; empty when the source cannot be read.
std::vector<FontGlyph> DefaultFontGlyphs(bool bold);
std::vector<DbcsFontGlyph> DefaultDbcsGlyphs();

bool WriteDefaultFonts(const std::filesystem::path& folder, std::string& error);

} // namespace DataBuilder
