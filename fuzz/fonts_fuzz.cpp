// Fuzz target of the fonts: a small single-byte font file (two fonts) and a
// small double-byte font file made by the data builder, one of them damaged
// by the input (cut short, bytes overwritten), both served from memory and
// loaded; when they load, text from the input is measured, rendered and
// drawn in a text box.
//
// Input: byte 0 picks the file to damage (bit 0: the double-byte one) and
// the font to select (bit 1); bytes 1-2 a length to cut it to (0xFFFF:
// none); byte 3 the count n of text bytes at the input's end; then patches
// of three bytes (a u16 offset and a value) up to the text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/FontBuilder.h"
#include "FuzzData.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"

namespace {

std::vector<uint8_t> BaseSysFont()
{
    std::vector<DataBuilder::FontGlyph> glyphs;
    for (int i = 0; i < 2 * kGlyphsPerFont; ++i) {
        DataBuilder::FontGlyph g;
        g.width = static_cast<uint8_t>(i % 5);
        g.height = static_cast<uint8_t>(1 + i % 3);
        g.bytes.assign(size_t(g.width) * g.height, kGlyphBackground);
        for (size_t b = 0; b < g.bytes.size(); b += 2)
            g.bytes[b] = 1;
        glyphs.push_back(g);
    }
    return DataBuilder::BuildSysFont(glyphs);
}

std::vector<uint8_t> BaseChiFont()
{
    std::vector<DataBuilder::DbcsFontGlyph> glyphs;
    for (uint8_t second : {0x01, 0x05, 0x0F}) {
        DataBuilder::DbcsFontGlyph g;
        g.first = 0x80;
        g.second = second;
        for (size_t r = 0; r < g.rows.size(); ++r)
            g.rows[r] = static_cast<uint16_t>(0x8001u << (r % 2));
        glyphs.push_back(g);
    }
    return DataBuilder::BuildChiFont(glyphs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 4)
        return 0;
    Fuzz::Folder();
    static const bool ready = InitPixelFormat(1) == 1;
    static const std::vector<uint8_t> sysFont = BaseSysFont(), chiFont = BaseChiFont();
    if (!ready)
        return 0;
    const bool damageChi = (data[0] & 1) != 0;
    std::vector<uint8_t> damaged = damageChi ? chiFont : sysFont;
    const size_t textBytes = std::min<size_t>(data[3], size - 4);
    const size_t patchesEnd = size - textBytes;
    Fuzz::Damage(damaged, data, 1, 4, patchesEnd);
    const std::string text(reinterpret_cast<const char*>(data + patchesEnd), textBytes);

    Platform::Files& files = gPlatform->GetFiles();
    files.ServeDataFromMemory("sysfont.dat", damageChi ? sysFont : damaged);
    files.ServeDataFromMemory("chifont.dat", damageChi ? damaged : chiFont);
    if (LoadFonts() == 0)
        return 0;
    SelectFont((data[0] >> 1) & 1);
    StrLenDbcs(text.c_str());
    GetTextWidth(text.c_str());
    LineHeight();
    IMAGE* canvas = CreateImage(48, 40, 0x0421);
    IMAGE* rendered = NewImage();
    if (RenderText(rendered, text.c_str(), 0x7FFF0000u) != 0)
        DrawWholeImage(canvas, rendered);
    FreeImage(rendered);
    IMAGE* glyph = NewImage();
    RenderChar(glyph, text.c_str(), 0x7C00);
    FreeImage(glyph);
    for (int16_t x : {-3, 5}) {
        const BLITRECT box{0, 0, x, 2, 40, 30};
        DrawTextBox(canvas, text.c_str(), &box, 0x03E0, data[0] & 4 ? 0x80000000u | 0x001F : 0);
    }
    FreeImage(canvas);
    FreeFonts();
    return 0;
}
