// Reading game text one code at a time, and where its lines break. Both
// writers of formatted text (the text box and the message window) read
// their codes here and break their lines by the one rule below.
#pragma once

#include <cstddef>
#include <cstdint>

// What one step of game text is.
enum class TextCode : uint8_t {
    Char,       // a character to draw (after a backslash: the one it quotes)
    Back,       // byte 8: 8 pixels left
    Tab,        // byte 9: the next multiple of 40
    LineFeed,   // byte 10
    Return,     // byte 13: the line's start
    Colour,     // \Cnnn: value 0xFF00 | nnn (\C000: the text's own colour)
    HexColour,  // \Xhhhh: value the 16 bits (0xFFFF: the text's own colour)
    Font,       // \Fn: value n
    NewLine,    // \N
    TabStop,    // \T, where the writer knows it: the next 16-pixel stop
    End,        // the end, or a code or character cut short by it
};

struct TextToken {
    TextCode code = TextCode::End;
    uint32_t length = 0;    // bytes taken
    uint32_t value = 0;     // Colour, HexColour, Font
    const char* ch = nullptr;  // Char: its bytes
    uint8_t charLength = 0;    // Char: 1, or 2 for a double-byte one
};

// The step at text, of which left bytes remain. Letters of the escapes in
// either case; tabStops says whether \T is a code (else it draws a T).
TextToken ReadTextToken(const char* text, size_t left, bool tabStops);

// The value of \C000, which ends a coloured span.
constexpr uint32_t kColourEscapeEnd = 0xFF00;

// What a code changes of the pen, the colour and the font: Back, Tab (only
// to a stop at most limit), TabStop and Return move the pen x; Colour and
// HexColour set colour (\C000 and \XFFFF: ownColour); Font selects the
// font. False, nothing changed, for the steps each writer takes itself: a
// character, the new lines (byte 10, \N) and the end.
bool ApplyTextCode(const TextToken& t, int& x, uint32_t& colour, uint32_t ownColour, int limit);
// Byte 10, byte 13 and \N: the pen goes back to the line's start.
bool EndsLine(TextCode code);

// Where a line breaks. A line holds the characters that start at or before
// limit (the box's width less 16; its first character always); it breaks
// before the first one that does not fit, at the last place that fits of
//  - a blank (the blanks there are dropped),
//  - the gap between two double-byte characters,
// or, when the line has neither after a character other than a blank, right
// after its last character that fits. A line that ends with the text or a
// new line (byte 10, byte 13, \N) before anything fails to fit does not
// break.
struct TextBreak {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t end = kNone;   // the line ends before this byte (kNone: no break)
    size_t next = kNone;  // the next line starts here
};
// The break of the line that starts at text[from] with the pen at x, the
// text size bytes long. The font in force is the line's; fonts the line
// selects are measured with and the font in force is kept.
TextBreak FindLineBreak(const char* text, size_t size, size_t from, int x, int limit, bool tabStops);
