/*
 * Derives the native pixel layout from the surface masks and builds the lookup tables that drawing
 * needs. InitPixelFormat sets the blend masks, loads the alpha table, hands the blend tables to
 * the blitter and fills gFileToNative; it may run again, reusing its buffers and refilling them.
 * The colour-mix, multiply and sine tables have their own build steps, and the allocated ones
 * their own free functions. The colour-mix tables are slow to build, so they are read from a file
 * where possible.
 */
#include "GameSupport/PixelFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "GameSupport/Blitter.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PlatformAccess.h"

int gIsRgb555 = 0;
uint32_t gColorKey = 0xFFFF;
// Shifting two packed pixels right by one and applying this mask halves every channel, because it
// clears the bits that slid in from the neighbouring channel or pixel.
uint32_t gHalfMask = 0x7BEF7BEF;
uint32_t gAddHighMask = 0x84108410;
uint32_t gAddLowMask = 0x08210821;
uint16_t* gFileToNative = nullptr;
uint8_t* gAlphaTable = nullptr;
uint8_t* gColourMixTable = nullptr;
int8_t* gMultiplyTable = nullptr;
float gSineTable[360];
float gWaveTable[360];
uint8_t* gSpareBlendTable = nullptr;

namespace {

constexpr const char* kColourMixFile = "mapper.idx";

// The position of the top five bits of a channel mask; -1 for no bits.
int ChannelShift(uint32_t mask)
{
    if ((mask & 0xFFFF) == 0)
        return -1;
    int low = 0;
    while ((mask & (1u << low)) == 0)
        ++low;
    int bits = 0;
    while (low + bits < 32 && (mask & (1u << (low + bits))) != 0)
        ++bits;
    // A six-bit channel skips its lowest bit so that five-bit values fill the top: the RGB565
    // green mask 0x7E0 starts at bit 5 and gives 6, while the RGB555 mask 0x3E0 gives 5.
    return bits == 6 ? low + 1 : low;
}

// Reads the whole of a file of exactly size bytes into buffer.
bool ReadExactly(Platform::File* file, void* buffer, uint32_t size)
{
    return file != nullptr && file->Size() == size && file->Read(buffer, size) == size;
}

} // namespace

int InitPixelFormat(int simd)
{
    if (gPlatform == nullptr)
        return 0;
    const Platform::PixelMasks masks = gPlatform->GetSurfaces().Masks();
    const int red = ChannelShift(masks.red);
    const int green = ChannelShift(masks.green);
    const int blue = ChannelShift(masks.blue);
    if (red < 0 || green < 0 || blue < 0)
        return 0;

    if (gAlphaTable == nullptr) {
        gAlphaTable = static_cast<uint8_t*>(MemAlloc(kAlphaTableBytes));
        if (gAlphaTable == nullptr)
            return 0;
    }
    // Whatever the file leaves out stays zero: a defined (black) blend.
    std::memset(gAlphaTable, 0, kAlphaTableBytes);
    // The green mask alone decides; any layout other than 0x3E0 is handled as RGB565.
    gIsRgb555 = masks.green == 0x3E0 ? 1 : 0;
    const char* alphaFile = gIsRgb555 ? "mapper1.idx" : "mapper2.idx";
    gColorKey = gIsRgb555 ? 0x7FFF : 0xFFFF;
    gHalfMask = gIsRgb555 ? 0x3DEF3DEF : 0x7BEF7BEF;
    gAddHighMask = gIsRgb555 ? 0x42104210 : 0x84108410;
    gAddLowMask = gIsRgb555 ? 0 : 0x08210821;
    {
        std::unique_ptr<Platform::File> file = gPlatform->GetFiles().OpenData(alphaFile);
        size_t got = file ? file->Read(gAlphaTable, kAlphaTableBytes) : 0;
        // A missing or short file is reported but does not fail the start; the zeros set above
        // stand in for the rest.
        if (got < kAlphaTableBytes)
            std::fprintf(stderr, "The alpha table %s %s; alpha blends draw black.\n", alphaFile,
                         file ? "is too short" : "is missing");
    }
    ChooseBlendRoutines(simd != 0);
    // The blitters always get the table set: the table is never undefined.
    SetBlendTables(gSpareBlendTable, gAlphaTable, gMultiplyTable);

    if (gFileToNative == nullptr) {
        gFileToNative = static_cast<uint16_t*>(MemAlloc(32768 * sizeof(uint16_t)));
        if (gFileToNative == nullptr)
            return 0;
    }
    for (uint32_t v = 0; v < 32768; ++v) {
        const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        gFileToNative[v] = static_cast<uint16_t>((r << red) | (g << green) | (b << blue));
    }
    // File white must equal the colour key exactly. In RGB565 the loop gives 0xFFDF, since the
    // lowest green bit stays clear, and not 0xFFFF.
    gFileToNative[32767] = static_cast<uint16_t>(gColorKey);
    return 1;
}

void FreeAlphaTable()
{
    // The blitter is given null before the table is freed, so it is not left with a pointer to
    // freed memory.
    SetBlendTables(gSpareBlendTable, nullptr, gMultiplyTable);
    MemFree(gAlphaTable);
    gAlphaTable = nullptr;
}

int FreePixelFormat()
{
    MemFree(gFileToNative);
    gFileToNative = nullptr;
    FreeAlphaTable();
    return 1;
}

// Fills both tables by mixing every pair of the 256 colours and searching for the nearest palette
// entry, up to 27 million comparisons in all. The row is the back colour and the column the front
// one. When memory is short, gColourMixTable stays null, which BuildAndWriteColourMixTables tests
// for.
void BuildPaletteBlendTables(const uint8_t* palette)
{
    if (gColourMixTable == nullptr) {
        gColourMixTable = static_cast<uint8_t*>(MemAlloc(kColourMixBytes));
        if (gColourMixTable == nullptr)
            return;
    }
    // Results come only from the first 208 entries, although all 256 serve as inputs.
    constexpr int kSearched = 208;
    int previous = 0;
    auto nearest = [&](int r, int g, int b) {
        int best = -1;
        int bound = 65535;
        for (int k = 0; k < kSearched; ++k) {
            const int dr = r - palette[k * 3], dg = g - palette[k * 3 + 1], db = b - palette[k * 3 + 2];
            const int d = dr * dr + dg * dg + db * db;
            if (d == 0)
                return previous = k;
            // The strict comparison keeps the lowest index on a tie. If no entry is nearer than
            // the bound, the previous result is used again.
            if (d < bound) {
                bound = d;
                best = k;
            }
        }
        if (best >= 0)
            previous = best;
        return previous;
    };
    for (int table = 0; table < 2; ++table) {
        uint8_t* out = gColourMixTable + table * 65536;
        for (int i = 0; i < 256; ++i) {
            const uint8_t* back = palette + i * 3;
            for (int j = 0; j < 256; ++j) {
                const uint8_t* front = palette + j * 3;
                int c[3];
                if (table == 0) {
                    // Moves 40 percent of the way from back to front: 100 and 200 give 140.
                    for (int k = 0; k < 3; ++k)
                        c[k] = back[k] + static_cast<int>((front[k] - back[k]) * 0.4);
                } else {
                    int excess = 0;
                    for (int k = 0; k < 3; ++k) {
                        c[k] = back[k] + front[k];
                        excess = c[k] - 255 > excess ? c[k] - 255 : excess;
                    }
                    // The largest overflow is taken from all three channels, which keeps their
                    // differences. 200, 10, 0 plus 100, 20, 0 gives 300, 30, 0 and then 255, -15,
                    // -45; the search accepts negative values.
                    for (int& v : c)
                        v -= excess;
                }
                out[i * 256 + j] = static_cast<uint8_t>(nearest(c[0], c[1], c[2]));
            }
        }
    }
}

void FreeColourMixTable()
{
    MemFree(gColourMixTable);
    gColourMixTable = nullptr;
}

bool ReadColourMixTables()
{
    Platform::Files& files = gPlatform->GetFiles();
    auto* table = static_cast<uint8_t*>(MemAlloc(kColourMixBytes));
    if (table == nullptr)
        return false;
    // The cache folder's file is tried first, then the data folder's. Reading into a separate
    // buffer keeps the present tables intact if both fail.
    if (!ReadExactly(files.OpenCache(kColourMixFile).get(), table, kColourMixBytes) &&
        !ReadExactly(files.OpenData(kColourMixFile).get(), table, kColourMixBytes)) {
        MemFree(table);
        return false;
    }
    FreeColourMixTable();
    gColourMixTable = table;
    return true;
}

void BuildAndWriteColourMixTables(const uint8_t* palette)
{
    BuildPaletteBlendTables(palette);
    if (gColourMixTable == nullptr)
        return;
    if (std::unique_ptr<Platform::File> file = gPlatform->GetFiles().CreateCache(kColourMixFile))
        file->Write(gColourMixTable, kColourMixBytes);
}

int BuildMultiplyTable()
{
    if (gMultiplyTable != nullptr)
        return 1;
    gMultiplyTable = static_cast<int8_t*>(MemAlloc(64 * 128));
    if (gMultiplyTable == nullptr)
        return 0;
    for (int level = 0; level < 64; ++level) {
        int8_t* row = gMultiplyTable + level * 128;
        for (int v = -63; v <= 63; ++v) {
            const int p = level * v;
            // Plain division would round negative products towards zero; adding 63 first gives the
            // floor, so -1 becomes -1 and not 0. Results lie between -63 and 62 and fit a signed
            // byte.
            row[v + 63] = static_cast<int8_t>(p >= 0 ? p / 64 : -((-p + 63) / 64));
        }
        // v + 63 reaches only 126, so the last column is padding.
        row[127] = 0;
    }
    return 1;
}

void FreeMultiplyTable()
{
    MemFree(gMultiplyTable);
    gMultiplyTable = nullptr;
}

void BuildSineTables()
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    for (int d = 0; d < 360; ++d) {
        gSineTable[d] = static_cast<float>(std::sin(d * kDegree));
        // Rises from 0 through 0.5 at 90 to almost 1 at 179, then drops to 0 at 180 and repeats.
        gWaveTable[d] = static_cast<float>((std::sin(((d % 180) + 270) * kDegree) + 1.0) / 2.0);
    }
}

int HexDigitValue(int character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    // A bad character cannot be told from '0' by the result.
    return 0;
}
