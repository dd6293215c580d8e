// The bitmap fonts and text drawing. "sysfont.dat" holds proportional
// single-byte fonts of 128 glyphs each; "chifont.dat" holds the 16 x 16
// glyphs of double-byte characters. Game text is a zero-terminated byte
// string in which a byte with bit 7 set starts a two-byte character.
#pragma once

#include <cstdint>
#include <string>

struct IMAGE;
struct BLITRECT;
class ARCHIVEOBJ;

// The layout of both font files, shared with the data builder.
//   "sysfont.dat": u16 glyph count N, N u32 offsets from the file's start,
//   then the glyphs: u8 width, u8 height, width x height bytes row by row
//   (0xFF background, anything else ink). Font f owns glyphs f * 128 ..
//   f * 128 + 127.
//   "chifont.dat": 32-byte glyphs, 16 rows of two bytes, leftmost pixel in
//   the top bit, 1 ink.
constexpr int kGlyphsPerFont = 128;
constexpr uint32_t kSysFontHeaderBytes = 2;
constexpr uint32_t kGlyphHeaderBytes = 2;
constexpr uint8_t kGlyphBackground = 0xFF;
constexpr int kDbcsGlyphSize = 16;
constexpr uint32_t kDbcsGlyphBytes = 32;
// Where the glyph of the double-byte character (first, second) starts.
constexpr uint32_t DbcsGlyphOffset(uint8_t first, uint8_t second)
{
    return ((static_cast<uint32_t>(first) * 256 + second) & 0x7FFF) * kDbcsGlyphBytes;
}
// The pixel height of one line of a text box.
constexpr int kTextLineHeight = 16;

// Reads "sysfont.dat" and "chifont.dat" whole and selects font 0: -1 on
// success; 0 when a file is missing or its contents do not hold together
// (FontError() says which and why), with nothing kept.
int LoadFonts();
void FreeFonts();
// Why the last LoadFonts failed.
const std::string& FontError();

// -1, or 0 (the current font kept) when the file holds no font n.
int SelectFont(int n);
int CurrentFont();
// The height of the current font's first glyph; 16 before any font.
int LineHeight();

// Bytes of text; a double-byte character counts 2.
int StrLenDbcs(const char* text);
// Pixels: the glyph widths of the single-byte characters plus 16 for each
// double-byte one.
int GetTextWidth(const char* text);
// Pixels of the first character of text alone.
int FirstCharWidth(const char* text);

// Renders the first character of text into a new opaque surface image in
// the file colour (the background is the colour key); out receives its
// descriptor. 1, or 0 when no image could be made (out is then empty).
int RenderChar(IMAGE* out, const char* text, uint32_t fileColour);
// The same picture keyed, kept by the fonts (one per font, character and
// colour) until they are loaded or freed: drawn from, never freed by the
// caller. Null when none can be made.
IMAGE* KeptCharPicture(const char* text, uint32_t fileColour);
// Renders the whole text one line high: colours' low 16 bits the ink, its
// high 16 bits the background (file colours). out keeps the kind it had.
// 1, or 0 when no image could be made (empty text included).
int RenderText(IMAGE* out, const char* text, uint32_t colours);

// Formatted text in the box (its destination x, y the top-left corner,
// width and height its size): control characters 8 (back 8 pixels), 9 (next
// multiple of 40), 10 (new line), 13 (line start); escapes \Cnnn (colour
// 0xFF00 | nnn; 000 the call's colour), \Fn (font), \N (new line), \Xhhhh
// (colour; FFFF the call's colour). Lines break by the rule of
// FindLineBreak (TextLayout.h) at the box width less 16. Bit 31 of outline
// draws each character one pixel down and right over an outline in the
// colour of outline's low 15 bits. No line is started below the box.
// Returns (pen x << 16) | (lines * 16).
uint32_t DrawTextBox(IMAGE* destination, const char* text, const BLITRECT* box, uint32_t fileColour,
                     uint32_t outline);

// Draws text (characters below 128) with pictures of pack: character c is
// entry c + font * 128, each picture placed 2 pixels less than its width
// after the one before, starting at rect. Returns 0.
int DrawGlyphText(const char* text, IMAGE* destination, const BLITRECT* rect, ARCHIVEOBJ* pack, int font);
