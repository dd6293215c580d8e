// Bitmap glyphs in the ".hex" form of GNU Unifont (Debian package unifont):
// one glyph a line, "XXXX:BITS", the code point in hexadecimal, then 32 hex
// digits (8 x 16 pixels, two digits a row) or 64 (16 x 16, four digits a
// row), rows top to bottom, the leftmost pixel in each row's highest bit.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace DataBuilder {

constexpr const char* kDefaultUnifontHex = "/usr/share/unifont/unifont.hex";
constexpr int kHexGlyphHeight = 16;

// One glyph: 8 or 16 pixels wide, 16 rows; the leftmost pixel is bit 15 of
// its row (an 8-wide glyph uses bits 15..8).
struct HexGlyph {
    uint8_t width = 8;
    std::array<uint16_t, kHexGlyphHeight> rows{};

    bool Ink(int x, int y) const { return (rows[y] & (0x8000u >> x)) != 0; }
};

struct HexFont {
    std::unordered_map<uint32_t, HexGlyph> glyphs;
    // One "line N: reason" for each line that was skipped.
    std::vector<std::string> skipped;

    // The glyph of a code point, or null.
    const HexGlyph* Find(uint32_t codePoint) const;
};

// Parses hex-form text. Only the code points that wanted accepts are kept
// (every one when wanted is empty); the bits of other lines are not read.
// Lines that do not parse, and repeats of a code point already kept, are
// skipped and listed; empty lines are passed over.
HexFont ParseHexFont(std::string_view text, const std::function<bool(uint32_t)>& wanted = {});

// Reads and parses a hex file; false with a reason naming the file when it
// cannot be read.
bool ReadHexFont(const std::filesystem::path& file, const std::function<bool(uint32_t)>& wanted, HexFont& font,
                 std::string& error);

} // namespace DataBuilder
