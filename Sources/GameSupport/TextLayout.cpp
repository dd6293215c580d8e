/*
 * Splits text into characters and control codes and finds where a line breaks within a width.
 * ReadTextToken reads one token and changes nothing; ApplyTextCode carries out a code on the pen
 * position, colour or font; FindLineBreak runs both over a line to measure it. The current font is
 * shared state that codes change, so FindLineBreak puts it back when done.
 */
#include "GameSupport/TextLayout.h"

#include "GameSupport/Fonts.h"
#include "GameSupport/PixelFormat.h"

namespace {

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(const TextToken& t)
{
    return t.code == TextCode::Char && t.ch[0] == ' ';
}

bool IsDouble(const TextToken& t)
{
    return t.code == TextCode::Char && t.charLength == 2;
}

// Past the blanks that start at text[at].
size_t SkipBlanks(const char* text, size_t size, size_t at, bool tabStops)
{
    for (;;) {
        const TextToken t = ReadTextToken(text + at, size - at, tabStops);
        if (!IsBlank(t))
            return at;
        at += t.length;
    }
}

} // namespace

TextToken ReadTextToken(const char* text, size_t left, bool tabStops)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    TextToken t;
    // The character at p[at], taken with everything before it.
    auto character = [&](size_t at) {
        const uint8_t length = (p[at] & 0x80) != 0 ? 2 : 1;
        // A character cut off by the size or by a zero byte gives an empty token, so reading stops
        // there instead of running past the end.
        if (left < at + length || p[at] == 0 || p[at + length - 1] == 0)
            return TextToken{};
        t.code = TextCode::Char;
        t.length = static_cast<uint32_t>(at + length);
        t.ch = text + at;
        t.charLength = length;
        return t;
    };
    auto code = [&](TextCode c, uint32_t length, uint32_t value = 0) {
        t.code = c;
        t.length = length;
        t.value = value;
        return t;
    };
    if (left == 0 || p[0] == 0)
        return t;
    switch (p[0]) {
    case 8:
        return code(TextCode::Back, 1);
    case 9:
        return code(TextCode::Tab, 1);
    case 10:
        return code(TextCode::LineFeed, 1);
    case 13:
        return code(TextCode::Return, 1);
    case '\\':
        break;
    default:
        return character(0);
    }
    if (left < 2 || p[1] == 0)
        return t;
    // Clearing bit 5 folds lower case to upper, so \c and \C are the same code.
    switch (p[1] & ~0x20) {
    case 'C': {
        if (left < 5)
            return t;
        uint32_t n = 0;  // the number stops at the first non-digit
        for (size_t i = 2; i < 5 && IsDigit(p[i]); ++i)
            n = n * 10 + (p[i] - '0');
        // Five characters are taken even when the number stops early: \C050 gives 0xFF32 and \C7ab
        // gives 0xFF07. Only the low byte is kept, so 300 becomes 44.
        return code(TextCode::Colour, 5, 0xFF00u | (n & 0xFF));
    }
    case 'F':
        if (left < 3 || p[2] == 0)
            return t;
        return code(TextCode::Font, 3, IsDigit(p[2]) ? p[2] - '0' : 0);
    case 'N':
        return code(TextCode::NewLine, 2);
    case 'T':
        // Without tab stops the backslash is dropped and the letter is drawn.
        return tabStops ? code(TextCode::TabStop, 2) : character(1);
    case 'X': {
        if (left < 6)
            return t;
        uint32_t value = 0;
        for (size_t i = 2; i < 6; ++i)
            value = value * 16 + static_cast<uint32_t>(HexDigitValue(p[i]));
        return code(TextCode::HexColour, 6, value);
    }
    default:
        // Any other character after the backslash is drawn as it is.
        return character(1);
    }
}

bool ApplyTextCode(const TextToken& t, int& x, uint32_t& colour, uint32_t ownColour, int limit)
{
    switch (t.code) {
    case TextCode::Back:
        if (x > 0)
            x -= 8;
        return true;
    // Moves to the next multiple of 40, so both 40 and 45 go to 80. A stop past the limit leaves x
    // alone, yet the code still counts as handled.
    case TextCode::Tab:
        if ((x / 40 + 1) * 40 <= limit)
            x = (x / 40 + 1) * 40;
        return true;
    case TextCode::TabStop:
        // Goes on to the next multiple of 16 even from a stop: 5 becomes 16 and 16 becomes 32.
        x = (x + 16) & ~15;
        return true;
    case TextCode::Return:
        x = 0;
        return true;
    case TextCode::Colour:
        // \C000 closes a coloured span (an amount's "\C050%d\C000"): the
        // words after it are in the text's own colour again.
        colour = t.value == kColourEscapeEnd ? ownColour : t.value;
        return true;
    case TextCode::HexColour:
        colour = t.value == 0xFFFF ? ownColour : t.value;
        return true;
    case TextCode::Font:
        SelectFont(static_cast<int>(t.value));
        return true;
    default:
        return false;
    }
}

bool EndsLine(TextCode code)
{
    return code == TextCode::LineFeed || code == TextCode::Return || code == TextCode::NewLine;
}

TextBreak FindLineBreak(const char* text, size_t size, size_t from, int x, int limit, bool tabStops)
{
    const int font = CurrentFont();
    TextBreak fits;     // the last place a break may go
    TextBreak result;   // kNone: the line does not break
    size_t placedEnd = TextBreak::kNone;  // right after the last character placed
    bool lastDouble = false, inked = false;
    for (size_t at = from;;) {
        const TextToken t = ReadTextToken(text + at, size - at, tabStops);
        if (t.code == TextCode::End || EndsLine(t.code))
            break;
        if (t.code != TextCode::Char) {
            uint32_t colour = 0;  // no matter here
            ApplyTextCode(t, x, colour, 0, limit);
            at += t.length;
            continue;
        }
        const bool blank = IsBlank(t), gap = lastDouble && IsDouble(t);
        // Tested when another character comes, so the one that crossed the limit is already
        // placed, and a line takes at least one character however small the limit. With characters
        // 10 wide and a limit of 45, "ab cdef" has x at 50 when the e comes; the saved place at
        // the blank is used, so the line is "ab" and the next starts at the c.
        if (placedEnd != TextBreak::kNone && x > limit) {
            if (blank)
                result = {at, SkipBlanks(text, size, at, tabStops)};
            else if (gap)
                result = {placedEnd, placedEnd};
            else if (fits.end != TextBreak::kNone)
                result = fits;
            else
                result = {placedEnd, placedEnd};
            break;
        }
        // Blanks before the first visible character offer no break, as it would leave an empty
        // line. Between two double-byte characters the break goes right after the first, ahead of
        // any codes, so the next line reads those codes itself.
        if (blank && inked)
            fits = {at, SkipBlanks(text, size, at, tabStops)};
        else if (gap)
            fits = {placedEnd, placedEnd};
        x += FirstCharWidth(t.ch);
        at += t.length;
        placedEnd = at;
        lastDouble = IsDouble(t);
        inked = inked || !blank;
    }
    SelectFont(font);
    return result;
}
