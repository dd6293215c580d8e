// The native 16-bit pixel layout (RGB555 or RGB565), the conversion of the
// data files' 5:5:5 colours to it, the blend masks and routines of the
// blitter, the 16-bit alpha table, the palette colour-mix tables kept in
// "mapper.idx", and the multiply and sine tables.
#pragma once

#include <cstdint>

extern int gIsRgb555;
// Native white: the colour key of all transparent drawing.
extern uint32_t gColorKey;
// Every colour channel without its top bit, in both 16-bit lanes.
extern uint32_t gHalfMask;
// The top bit of every channel, and (RGB565) the lowest bit of every channel.
extern uint32_t gAddHighMask;
extern uint32_t gAddLowMask;
// 32,768 native colours, indexed by a file colour (bit 15 ignored).
extern uint16_t* gFileToNative;

constexpr uint32_t kAlphaTableBytes = 524'288;
constexpr uint32_t kAlphaLevelBytes = 262'144;
constexpr int kAlphaLevels = 2;
// The 16-bit alpha table of "mapper1.idx" (RGB555) or "mapper2.idx" (RGB565).
extern uint8_t* gAlphaTable;

constexpr uint32_t kColourMixBytes = 131'072;
// The picture of the pictures pack whose palette the tables are built from.
constexpr int32_t kColourMixPicture = 54;
// The palette colour-mix tables of "mapper.idx": translucent, then additive;
// entry [row * 256 + column] is a palette index. A buffer of its own.
extern uint8_t* gColourMixTable;

// 64 rows of 128 signed bytes: [level][v + 63] = floor(level * v / 64).
extern int8_t* gMultiplyTable;
extern float gSineTable[360];
extern float gWaveTable[360];
extern uint8_t* gSpareBlendTable;

// Native colour of a file colour.
inline uint16_t FileToNative(uint32_t fileColour)
{
    return gFileToNative[fileColour & 0x7FFF];
}

// Reads the layout of the surfaces, loads the alpha table and chooses the
// blend routines (SIMD ones when simd is set); 0 when the layout is not a
// 16-bit RGB one or memory is short.
int InitPixelFormat(int simd);
int FreePixelFormat();
void FreeAlphaTable();

// Builds the colour-mix tables from 256 RGB triplets (8 bits each).
void BuildPaletteBlendTables(const uint8_t* palette);
void FreeColourMixTable();
// The colour-mix tables from "mapper.idx" (the cache folder, else the data
// folder); only a file of exactly 131,072 bytes is used. False when there
// is none, so that the caller builds them.
bool ReadColourMixTables();
// Builds the tables from the palette and writes "mapper.idx" to the cache
// folder; a failure to write only means they are built again next time.
void BuildAndWriteColourMixTables(const uint8_t* palette);

// The start-up's step: the tables from "mapper.idx", or built from the
// palette of picture kColourMixPicture of pictures and written.
class ARCHIVEOBJ;
void LoadColourMixTables(ARCHIVEOBJ* pictures);

int BuildMultiplyTable();
void FreeMultiplyTable();
void BuildSineTables();

// '0'-'9', 'A'-'F', 'a'-'f'; any other character 0.
int HexDigitValue(int character);
