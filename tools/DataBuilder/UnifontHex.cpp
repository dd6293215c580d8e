/*
 * Turns hex-form text into a HexFont. ReadHexFont loads the whole file into memory and hands it to
 * ParseHexFont, which cuts it into lines, reads the code point before the colon, asks the caller's
 * filter and only then decodes the bits. A line that does not parse does not end the run: its
 * number and reason go into skipped and the loop goes on.
 */
#include "DataBuilder/UnifontHex.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "GameSupport/PixelFormat.h"

namespace DataBuilder {

namespace {

constexpr uint32_t kLastCodePoint = 0x10FFFF;

// A hex digit's value, or -1.
int HexValue(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0 ? HexDigitValue(c) : -1;
}

// The code point before the colon: one to six hex digits, at most U+10FFFF.
bool ParseCodePoint(std::string_view digits, uint32_t& codePoint)
{
    // Six digits are at most 24 bits, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 6)
        return false;
    codePoint = 0;
    for (char c : digits) {
        const int v = HexValue(c);
        if (v < 0)
            return false;
        codePoint = codePoint * 16 + static_cast<uint32_t>(v);
    }
    // Six digits can still reach FFFFFF, so the range needs its own test.
    return codePoint <= kLastCodePoint;
}

// The bits after the colon; the reason when they do not make a glyph.
bool ParseBits(std::string_view bits, HexGlyph& glyph, std::string& reason)
{
    if (bits.size() != 32 && bits.size() != 64) {
        reason = "the glyph has " + std::to_string(bits.size()) + " hex digits, not 32 or 64";
        return false;
    }
    // 32 digits give 2 a row and a width of 8; 64 give 4 and 16.
    const int digitsPerRow = static_cast<int>(bits.size()) / kHexGlyphHeight;
    glyph.width = static_cast<uint8_t>(digitsPerRow * 4);
    for (int row = 0; row < kHexGlyphHeight; ++row) {
        uint32_t value = 0;
        for (int d = 0; d < digitsPerRow; ++d) {
            const int v = HexValue(bits[static_cast<size_t>(row * digitsPerRow + d)]);
            if (v < 0) {
                reason = "the glyph holds a character that is not a hex digit";
                return false;
            }
            value = value * 16 + static_cast<uint32_t>(v);
        }
        // Moves the leftmost pixel to bit 15 for both widths: an 8-wide row "3C" becomes 0x3C00, a
        // 16-wide row is not shifted.
        glyph.rows[row] = static_cast<uint16_t>(value << (16 - glyph.width));
    }
    return true;
}

} // namespace

// The pointer leads into the map, so it must not be used after the font is destroyed or assigned
// anew, as ReadHexFont does.
const HexGlyph* HexFont::Find(uint32_t codePoint) const
{
    const auto found = glyphs.find(codePoint);
    return found != glyphs.end() ? &found->second : nullptr;
}

HexFont ParseHexFont(std::string_view text, const std::function<bool(uint32_t)>& wanted)
{
    HexFont font;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes all that is left and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before empty lines are passed over, so that reported numbers match the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        auto skip = [&](const std::string& reason) {
            font.skipped.push_back("line " + std::to_string(lineNumber) + ": " + reason);
        };
        const size_t colon = line.find(':');
        uint32_t codePoint = 0;
        if (colon == std::string_view::npos || !ParseCodePoint(line.substr(0, colon), codePoint)) {
            skip("no code point and colon at its start");
            continue;
        }
        // An empty std::function throws when called, hence the first test.
        if (wanted && !wanted(codePoint))
            continue;
        HexGlyph glyph;
        std::string reason;
        if (!ParseBits(line.substr(colon + 1), glyph, reason)) {
            skip(reason);
            continue;
        }
        // emplace leaves the first glyph in place.
        if (!font.glyphs.emplace(codePoint, glyph).second)
            skip("a second glyph for a code point already read");
    }
    return font;
}

bool ReadHexFont(const std::filesystem::path& file, const std::function<bool(uint32_t)>& wanted, HexFont& font,
                 std::string& error)
{
    // Opened at its end, so that tellg gives the size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string text;
    if (in) {
        text.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Catches a failed open as well as a short read; font is still untouched here.
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    font = ParseHexFont(text, wanted);
    return true;
}

} // namespace DataBuilder
