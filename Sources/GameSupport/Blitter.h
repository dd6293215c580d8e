// The software blitter: rectangle clipping, the opaque rectangle copy, the
// run-length sprite format and its blits (plain, alpha level, half blend,
// saturating add) and one-pixel rectangle outlines. It works on memory
// images: the surface field is the first pixel and the width the row pitch
// in pixels. Pixels are native 16-bit values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameSupport/Image.h"

// -1 when something was drawn, 0 when the clip left nothing.
int BlitImage(const IMAGE* source, IMAGE* destination, const BLITRECT* rect);
// What BlitImage would answer, drawing nothing.
int BlitImageClips(const IMAGE* source, const IMAGE* destination, const BLITRECT* rect);
// Clips rect against both areas into result; 0 when nothing is left.
int ClipBlitRect(const CLIPAREA& source, const CLIPAREA& destination, const BLITRECT* rect, BLITRECT* result);
void SetBlendTables(uint8_t* spare, uint8_t* alpha, int8_t* multiply);

// Mode 0 sets the outline's pixels to colour, mode 1 XORs them with it (each
// pixel once), other modes draw nothing. Clipped to the view's clip area.
void DrawRectOutline(IMAGE* view, uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint32_t colour, int mode);
// Locks the image and draws the outline on it.
void DrawFrameRect(IMAGE* image, uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint32_t colour, int mode);

// Decodes one PCX line of count bytes from [source, end), each pixel byte
// mapped through table. A run longer than the rest of the line is dropped
// and ends it. Returns the position after the line, or null when the data
// ends first.
const uint8_t* DecodePcxLine(const uint8_t* source, const uint8_t* end, uint8_t* destination, uint32_t count,
                             const uint8_t* table);

// Run-length sprite data: one u32 offset per row, then each row's u16 byte
// length followed by i16 control words (negative: skip, else that many
// pixels follow). True when every row lies inside size bytes, follows the
// previous one, and its words add up to exactly width pixels.
bool ValidateRle(const uint8_t* data, size_t size, int width, int height);
// Converts the pixels inside the runs of valid data through gFileToNative.
void ConvertRleToNative(uint8_t* data, int width, int height);
// The first and last column that row r of valid data draws; false when the
// row holds no pixels.
bool RleRowSpan(const uint8_t* data, int width, int r, int* first, int* last);

// A pixel rule applied to a run of n pixels: destination = rule(s, d).
using RunBlend = void (*)(uint16_t* destination, const uint16_t* source, int n);
extern RunBlend gHalfBlit;
extern RunBlend gAddBlit;
// Chosen once by InitPixelFormat.
void ChooseBlendRoutines(bool simd);

uint16_t HalfPixel(uint16_t s, uint16_t d);
uint16_t AddPixel(uint16_t s, uint16_t d);
// Two pixels per 32-bit word; four per 64 would be the same pixels.
void HalfRunPlain(uint16_t* destination, const uint16_t* source, int n);
void AddRunPlain(uint16_t* destination, const uint16_t* source, int n);
// Eight pixels per SSE2 register (the plain form where there is no SSE2).
void HalfRunSimd(uint16_t* destination, const uint16_t* source, int n);
void AddRunSimd(uint16_t* destination, const uint16_t* source, int n);
