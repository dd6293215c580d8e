// Small drawing steps the board's panels share: a picture made transparent
// (every pixel the colour key), and pictures drawn at a place of another.
#pragma once

#include <cstdint>

class ARCHIVEOBJ;
struct IMAGE;

// The file colour every transparent pixel is given.
constexpr uint32_t kTransparentColour = 0x7FFF;

// A width x height picture (each side kept within 1..4096) of the given kind,
// all transparent; null when none can be made.
IMAGE* TransparentPicture(int32_t width, int32_t height, uint16_t kind);
// Draws picture (may be null) at (x, y) of target.
void DrawPictureAt(IMAGE* picture, IMAGE* target, int32_t x, int32_t y);
// Loads picture n of pack (an n below 0 loads nothing), draws it at (x, y)
// of target and frees it.
void DrawPackPicture(ARCHIVEOBJ* pack, int32_t n, IMAGE* target, int32_t x, int32_t y);
// Text of glyph pictures of font of gFontsPack at (x, y) of target.
void DrawGlyphsAt(const char* text, IMAGE* target, int32_t x, int32_t y, int font);
// Moves a picture on the screen: its position (the slot draws it there).
void MovePicture(IMAGE* picture, int32_t x, int32_t y);
