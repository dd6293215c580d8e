/*
 * Builds a two-way table of the double-byte characters by asking iconv about each possible byte
 * pair, then encodes UTF-8 text by looking code points up in it. The table is made at the first
 * character outside ASCII, so plain ASCII text converts even where iconv lacks the code page. A
 * failed table build is kept as a message in the table and surfaces as the error of the text that
 * needed it.
 */
#include "DataBuilder/GameText.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace DataBuilder {

namespace {

constexpr const char* kCodePageName = "GB2312";

struct IconvClose {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Iconv = std::unique_ptr<void, IconvClose>;

// The code point of the two bytes, or 0 when the code page has no
// character there.
char32_t Convert(iconv_t cd, uint8_t first, uint8_t second)
{
    char in[2] = {static_cast<char>(first), static_cast<char>(second)};
    unsigned char out[8] = {};
    char* inAt = in;
    char* outAt = reinterpret_cast<char*>(out);
    size_t inLeft = sizeof in, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    // A pair counts only if iconv consumes both bytes and writes exactly one four-byte UTF-32
    // unit; an error, leftover input or several characters all give 0.
    if (iconv(cd, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 4)
        return 0;
    return static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
           static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
}

DbcsCodePage MakeCodePage()
{
    DbcsCodePage page;
    const iconv_t cd = iconv_open("UTF-32LE", kCodePageName);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        page.error = std::string("the system's iconv cannot convert ") + kCodePageName + ": " + std::strerror(errno);
        return page;
    }
    // Ownership starts after the failure check, because the pointer would take the failure value
    // -1 for a real descriptor and close it.
    const Iconv owner{cd};
    for (int first = kDbcsFirstByte; first <= kDbcsLastByte; ++first)
        for (int second = kDbcsFirstByte; second <= kDbcsLastByte; ++second) {
            const char32_t codePoint = Convert(cd, static_cast<uint8_t>(first), static_cast<uint8_t>(second));
            if (codePoint < 0x80)
                continue;  // no character there (or one that is single-byte anyway)
            page.chars.push_back({static_cast<uint8_t>(first), static_cast<uint8_t>(second), codePoint});
            // The first byte is the high half: 0xB0 0xA1 becomes 0xB0A1. If two pairs gave one
            // code point, emplace would keep the lower code.
            page.codes.emplace(codePoint, static_cast<uint16_t>(first * 256 + second));
        }
    if (page.chars.empty())
        page.error = std::string("the system's iconv gives no characters of ") + kCodePageName;
    return page;
}

std::string CodePointName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The character starting at text[at]: its code point and byte count, or
// false when the bytes there are not UTF-8 (overlong forms and surrogates
// included).
bool DecodeUtf8(std::string_view text, size_t at, char32_t& c, size_t& length)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        c = lead;
        length = 1;
        return true;
    }
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 pass U+10FFFF;
    // they and stray continuation bytes get length 0.
    length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0)
        return false;
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes.
    c = lead & (0x7F >> length);
    if (text.size() - at < length)
        return false;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return false;
        // Bytes E5 95 8A build up as 0x5, 0x155, 0x554A.
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    return c >= smallest && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

const DbcsCodePage& GameCodePage()
{
    static const DbcsCodePage page = MakeCodePage();
    return page;
}

bool Utf8ToGameText(std::string_view utf8, std::string& out, std::string& error)
{
    // On failure, out keeps the characters converted before the bad one.
    out.clear();
    for (size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        size_t length = 0;
        if (!DecodeUtf8(utf8, at, c, length)) {
            error = "the text is not UTF-8 at byte " + std::to_string(at);
            return false;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            const DbcsCodePage& page = GameCodePage();
            const auto found = page.codes.find(c);
            if (found == page.codes.end()) {
                // The table's own error goes first, since with an empty table every character
                // would seem to lack a code.
                error = page.error.empty() ? CodePointName(c) + " (\"" + std::string(utf8.substr(at, length)) +
                                                 "\") at byte " + std::to_string(at) + " has no code in " +
                                                 kCodePageName
                                           : page.error;
                return false;
            }
            out.push_back(static_cast<char>(found->second >> 8));
            out.push_back(static_cast<char>(found->second & 0xFF));
        }
        at += length;
    }
    return true;
}

} // namespace DataBuilder
