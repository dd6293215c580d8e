/*
 * Loads two bitmap fonts and draws text with them: a byte below 0x80 takes a variable-width glyph
 * from the selected single-byte font, and a byte with the top bit set starts a two-byte character
 * of 16 x 16 pixels. LoadFonts checks the glyph table once, and the later single-byte lookups rely
 * on that. RenderChar and RenderText make new images, while DrawTextBox draws into a destination
 * with character pictures kept between calls. The font number, line height and kept pictures are
 * shared state, so SelectFont affects later measuring and rendering.
 */
#include "GameSupport/Fonts.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/TextLayout.h"
#include "Platform/File.h"
#include "Platform/Files.h"

namespace {

constexpr const char* kSysFontFile = "sysfont.dat";
constexpr const char* kChiFontFile = "chifont.dat";

struct FontFile {
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

FontFile gSysFont;
FontFile gChiFont;
// Entries in the single-byte glyph table, set once the file has passed its check; 0 makes
// SelectFont refuse.
uint32_t gGlyphCount = 0;
int gFontNumber = 0;
int gLineHeight = kTextLineHeight;
std::string gFontError;

void Release(FontFile& file)
{
    MemFree(file.bytes);
    file = FontFile{};
}

// Assembled byte by byte, low byte first, so p needs no alignment: 10 02 00 00 (hex) gives 0x210,
// or 528.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

bool ReadWhole(const char* name, FontFile& out)
{
    std::unique_ptr<Platform::File> file = gPlatform != nullptr ? gPlatform->GetFiles().OpenData(name) : nullptr;
    if (!file) {
        gFontError = std::string(name) + " is missing";
        return false;
    }
    const uint64_t size = file->Size();
    if (size == 0 || size > UINT32_MAX) {
        gFontError = std::string(name) + (size == 0 ? " is empty" : " is too large");
        return false;
    }
    out.bytes = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(size)));
    out.size = static_cast<uint32_t>(size);
    if (out.bytes == nullptr || file->Read(out.bytes, out.size) != out.size) {
        gFontError = std::string(name) + (out.bytes == nullptr ? " does not fit in memory" : " cannot be read");
        Release(out);
        return false;
    }
    return true;
}

// Every offset and glyph of the single-byte fonts lies inside the file.
bool CheckSysFont(const FontFile& f)
{
    const std::string name = kSysFontFile;
    if (f.size < kSysFontHeaderBytes) {
        gFontError = name + " is shorter than its glyph count";
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(f.bytes[0]) | static_cast<uint32_t>(f.bytes[1]) << 8;
    if (count < static_cast<uint32_t>(kGlyphsPerFont)) {
        gFontError = name + " holds no whole font";
        return false;
    }
    if (f.size < kSysFontHeaderBytes + count * 4u) {
        gFontError = name + " is shorter than its glyph table";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = ReadU32(f.bytes + kSysFontHeaderBytes + i * 4);
        // The order matters: the unsigned subtractions would wrap if at lay past the end, and the
        // two size bytes may be read only once the header is known to fit. A 10 x 12 glyph needs
        // 120 bytes after its header.
        const bool fits = at <= f.size && f.size - at >= kGlyphHeaderBytes &&
                          f.size - at - kGlyphHeaderBytes >= static_cast<uint32_t>(f.bytes[at]) * f.bytes[at + 1];
        if (!fits) {
            gFontError = name + ": glyph " + std::to_string(i) + " lies past the end of the file";
            return false;
        }
    }
    gGlyphCount = count;
    return true;
}

bool CheckChiFont(const FontFile& f)
{
    if (f.size % kDbcsGlyphBytes != 0) {
        gFontError = std::string(kChiFontFile) + " is cut short inside a glyph";
        return false;
    }
    return true;
}

const uint8_t* Glyph(uint8_t c)
{
    if (gSysFont.bytes == nullptr || c >= kGlyphsPerFont)
        return nullptr;
    // SelectFont accepts only fonts wholly inside the table, which keeps this index in range. With
    // 128 glyphs to a font, character 65 of font 1 is entry 193.
    const uint32_t index = static_cast<uint32_t>(gFontNumber) * kGlyphsPerFont + c;
    return gSysFont.bytes + ReadU32(gSysFont.bytes + kSysFontHeaderBytes + index * 4);
}

int GlyphWidth(uint8_t c)
{
    const uint8_t* glyph = Glyph(c);
    return glyph != nullptr ? glyph[0] : 0;
}

// The 32 bytes of a double-byte glyph, or null when the file has none there.
const uint8_t* DbcsGlyph(uint8_t first, uint8_t second)
{
    const uint32_t at = DbcsGlyphOffset(first, second);
    if (gChiFont.bytes == nullptr || at + kDbcsGlyphBytes > gChiFont.size)
        return nullptr;
    return gChiFont.bytes + at;
}

bool IsLead(uint8_t c)
{
    return (c & 0x80) != 0;
}

// The width of the character at p: 16 for a double-byte one.
int CharWidth(const uint8_t* p)
{
    return IsLead(p[0]) ? kDbcsGlyphSize : GlyphWidth(p[0]);
}

// Writes the character at p into pixels (rows pitch apart, height rows) at
// column x; ink where the glyph has ink, background elsewhere. A glyph row
// past the glyph's own height is background.
void WriteChar(uint16_t* pixels, int pitch, int height, int x, const uint8_t* p, uint16_t ink,
               uint16_t background)
{
    if (IsLead(p[0])) {
        const uint8_t* bits = DbcsGlyph(p[0], p[1]);
        for (int row = 0; row < std::min(height, kDbcsGlyphSize); ++row)
            for (int col = 0; col < kDbcsGlyphSize; ++col) {
                // Each row is two bytes with the leftmost pixel in the top bit: column 10 tests
                // bit 0x20 of the second byte. A missing glyph gives a blank cell.
                const bool on = bits != nullptr && (bits[row * 2 + col / 8] & (0x80 >> (col % 8))) != 0;
                pixels[row * pitch + x + col] = on ? ink : background;
            }
        return;
    }
    const uint8_t* glyph = Glyph(p[0]);
    if (glyph == nullptr)
        return;
    const int w = glyph[0], h = glyph[1];
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < w; ++col) {
            const uint8_t v = row < h ? glyph[kGlyphHeaderBytes + row * w + col] : kGlyphBackground;
            pixels[row * pitch + x + col] = v == kGlyphBackground ? background : ink;
        }
}

// A new opaque surface image of width x height whose memory copy and
// surface hold pixels; false (out empty) when none can be made.
bool MakeTextImage(IMAGE* out, int width, int height, const std::vector<uint16_t>& pixels, uint32_t fill)
{
    IMAGE* image = width > 0 && height > 0 && width <= UINT16_MAX
                       ? CreateImage(static_cast<uint16_t>(width), static_cast<uint16_t>(height), fill)
                       : nullptr;
    if (image == nullptr) {
        const uint16_t kind = out->kind;
        std::memset(out, 0, sizeof(IMAGE));
        out->kind = kind;
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), static_cast<uint16_t*>(image->copy));
    RestoreImageFromCopy(image);
    *out = *image;
    // Only the structure is freed; its surface and memory copy now belong to out.
    MemFree(image);
    return true;
}

int NextChar(const uint8_t* p)
{
    return IsLead(p[0]) ? 2 : 1;
}

// The keyed pictures of the characters drawn in text boxes, one per font,
// character and colour, kept until the fonts are loaded or freed. They are
// surfaces of the back end that made them: one made by another back end
// (that back end is gone with its surfaces) is forgotten, not released.
struct GlyphPictures {
    std::unordered_map<uint64_t, IMAGE*> pictures;
    const Platform::Surfaces* owner = nullptr;
};
GlyphPictures gGlyphPictures;
constexpr size_t kMaxGlyphPictures = 4096;

const Platform::Surfaces* CurrentSurfaces()
{
    return gPlatform != nullptr ? &gPlatform->GetSurfaces() : nullptr;
}

void DropGlyphPictures()
{
    const bool ours = gGlyphPictures.owner != nullptr && gGlyphPictures.owner == CurrentSurfaces();
    for (auto& [key, picture] : gGlyphPictures.pictures) {
        if (ours) {
            FreeImage(picture);
        } else {
            MemFree(picture->copy);
            MemFree(picture);
        }
    }
    gGlyphPictures.pictures.clear();
    gGlyphPictures.owner = nullptr;
}

} // namespace

// The picture belongs to the cache, so callers must not free it, and a later call may drop the
// whole cache, so the pointer is for immediate use. Null for an empty text, a lone lead byte or a
// picture that cannot be made.
IMAGE* KeptCharPicture(const char* ch, uint32_t fileColour)
{
    const auto* p = reinterpret_cast<const uint8_t*>(ch);
    if (p[0] == 0 || (IsLead(p[0]) && p[1] == 0))
        return nullptr;
    if (gGlyphPictures.owner != CurrentSurfaces() || gGlyphPictures.pictures.size() >= kMaxGlyphPictures)
        DropGlyphPictures();
    const uint16_t code = IsLead(p[0]) ? static_cast<uint16_t>(p[0] << 8 | p[1]) : p[0];
    // Four 16-bit fields: font, character, native ink colour and colour key, the last because the
    // background is painted with it. Single-byte codes stay below 0x80 and two-byte ones start at
    // 0x8000, so they cannot clash.
    const uint64_t key = static_cast<uint64_t>(static_cast<uint16_t>(gFontNumber)) << 48 |
                         static_cast<uint64_t>(code) << 32 | static_cast<uint64_t>(FileToNative(fileColour)) << 16 |
                         static_cast<uint16_t>(gColorKey);
    const auto found = gGlyphPictures.pictures.find(key);
    if (found != gGlyphPictures.pictures.end())
        return found->second;
    IMAGE* picture = NewImage();
    if (picture == nullptr)
        return nullptr;
    if (RenderChar(picture, ch, fileColour) == 0) {
        FreeImage(picture);
        return nullptr;
    }
    picture->kind = IMAGE_KEYED;
    gGlyphPictures.owner = CurrentSurfaces();
    gGlyphPictures.pictures.emplace(key, picture);
    return picture;
}

namespace {

// One character of a text box at (x, y), keyed, over its outline when asked.
void DrawBoxChar(IMAGE* destination, const char* ch, int x, int y, int w, uint32_t colour, bool outlined,
                 uint32_t outlineColour)
{
    BLITRECT rect{0, 0, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w),
                  static_cast<uint16_t>(kTextLineHeight)};
    // An outlined character moves one pixel right and down, and its outline goes first so that the
    // ink lands on top. Each picture is used before the next KeptCharPicture call, which could
    // empty the cache.
    if (outlined) {
        rect.dx = static_cast<int16_t>(rect.dx + 1);
        rect.dy = static_cast<int16_t>(rect.dy + 1);
        if (IMAGE* glyph = KeptCharPicture(ch, outlineColour))
            DrawImageOutlined(glyph, destination, &rect, 1);
    }
    if (IMAGE* glyph = KeptCharPicture(ch, colour))
        DrawImage(glyph, destination, &rect);
}

} // namespace

// Returns -1 on success and 0 on failure, with the reason left in gFontError. CheckSysFont must
// come before SelectFont(0), which needs the glyph count it sets. A failure in either file leaves
// no font loaded.
int LoadFonts()
{
    FreeFonts();
    gFontError.clear();
    if (!ReadWhole(kSysFontFile, gSysFont))
        return 0;
    if (!CheckSysFont(gSysFont) || !ReadWhole(kChiFontFile, gChiFont) || !CheckChiFont(gChiFont)) {
        FreeFonts();
        return 0;
    }
    SelectFont(0);
    return -1;
}

void FreeFonts()
{
    // The pictures are keyed by font number and not by file, so after another load they would show
    // the old glyphs.
    DropGlyphPictures();
    Release(gSysFont);
    Release(gChiFont);
    gGlyphCount = 0;
    gFontNumber = 0;
    gLineHeight = kTextLineHeight;
}

const std::string& FontError()
{
    return gFontError;
}

int SelectFont(int n)
{
    // A font counts only if its whole block of glyphs is in the table: with 128 glyphs to a font,
    // 300 entries hold fonts 0 and 1, and 2 is refused. With nothing loaded the count is 0, so
    // Glyph(0) below is not reached with null.
    if (n < 0 || static_cast<uint64_t>(n + 1) * kGlyphsPerFont > gGlyphCount)
        return 0;
    gFontNumber = n;
    gLineHeight = Glyph(0)[1];
    return -1;
}

int CurrentFont()
{
    return gFontNumber;
}

int LineHeight()
{
    return gLineHeight;
}

// The length in bytes, not characters, without a lone lead byte at the end: 41 A4 40 A4 (hex)
// counts as 3.
int StrLenDbcs(const char* text)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    int n = 0;
    while (p[n] != 0) {
        if (IsLead(p[n]) && p[n + 1] == 0)
            break;
        n += NextChar(p + n);
    }
    return n;
}

int GetTextWidth(const char* text)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    int width = 0;
    // Stops at a lead byte with nothing after it too, since NextChar would step over the
    // terminator.
    for (; p[0] != 0 && !(IsLead(p[0]) && p[1] == 0); p += NextChar(p))
        width += CharWidth(p);
    return width;
}

int FirstCharWidth(const char* text)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    return p[0] == 0 || (IsLead(p[0]) && p[1] == 0) ? 0 : CharWidth(p);
}

int RenderChar(IMAGE* out, const char* text, uint32_t fileColour)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    out->kind = IMAGE_OPAQUE;
    // A 0 x 0 request always fails, which clears out and returns 0.
    if (p[0] == 0 || (IsLead(p[0]) && p[1] == 0))
        return MakeTextImage(out, 0, 0, {}, 0) ? 1 : 0;
    const int w = CharWidth(p);
    const int h = IsLead(p[0]) ? kDbcsGlyphSize : gLineHeight;
    std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
    WriteChar(pixels.data(), w, h, 0, p, FileToNative(fileColour), static_cast<uint16_t>(gColorKey));
    if (!MakeTextImage(out, w, h, pixels, 0))
        return 0;
    out->kind = IMAGE_OPAQUE;
    return 1;
}

// The low 16 bits of colours are the ink and the high 16 the background, both in file format. The
// image is one line high, so a line height below 16 cuts off the lower rows of two-byte
// characters. An empty text has width 0 and returns 0. The caller's kind is kept either way.
int RenderText(IMAGE* out, const char* text, uint32_t colours)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    const int width = GetTextWidth(text), height = gLineHeight;
    const uint16_t ink = FileToNative(colours & 0xFFFF), background = FileToNative(colours >> 16);
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, background);
    int x = 0;
    for (; p[0] != 0 && !(IsLead(p[0]) && p[1] == 0); p += NextChar(p)) {
        WriteChar(pixels.data(), width, height, x, p, ink, background);
        x += CharWidth(p);
    }
    const uint16_t kind = out->kind;
    const bool made = MakeTextImage(out, width, height, pixels, 0x7FFF);
    out->kind = kind;
    return made ? 1 : 0;
}

// Returns where the pen stopped, relative to the box: x in the high 16 bits and the top of its
// line in the low 16. Ending at x = 40 on the second line gives 0x00280010.
uint32_t DrawTextBox(IMAGE* destination, const char* text, const BLITRECT* box, uint32_t fileColour,
                     uint32_t outline)
{
    const size_t size = std::strlen(text);
    // On the last line a character is drawn only if it starts left of limit, so a 16-pixel glyph
    // stays inside: a box 200 wide has limit 184, and a start at 183 ends at 199.
    const int boxWidth = box->width, boxHeight = box->height, limit = boxWidth - 16;
    int lines = 0, x = 0, y = box->dy;
    uint32_t colour = fileColour;
    // The box holds boxHeight / 16 whole lines. Any kind of new line is
    // taken only while the next line fits wholly inside; a refused one
    // leaves the pen on the last line.
    auto onLastLine = [&]() { return (lines + 2) * kTextLineHeight > boxHeight; };
    auto newLine = [&]() {
        // A box 40 high has two lines: on the first the test is 32 > 40 and a new line is allowed,
        // on the second it is 48 > 40 and refused.
        if (onLastLine())
            return false;
        ++lines;
        y += kTextLineHeight;
        x = 0;
        return true;
    };
    const bool outlined = (outline & 0x80000000u) != 0;
    if (boxHeight < kTextLineHeight)
        return 0;  // not one whole line fits
    size_t at = 0;
    TextBreak line = FindLineBreak(text, size, at, x, limit, false);
    while (at < size) {
        // At the break found beforehand, whatever lies between end and next is skipped, and the
        // following break is searched from the new line's start.
        if (at == line.end) {
            if (!newLine())
                break;  // the text goes on past the last line
            at = line.next;
            line = FindLineBreak(text, size, at, x, limit, false);
            continue;
        }
        if (onLastLine() && x >= limit)
            break;
        const TextToken t = ReadTextToken(text + at, size - at, false);
        if (t.code == TextCode::End)
            break;
        if (t.code == TextCode::Char) {
            const int w = FirstCharWidth(t.ch);
            DrawBoxChar(destination, t.ch, box->dx + x, y, w, colour, outlined, outline & 0x7FFF);
            x += w;
        } else if (!ApplyTextCode(t, x, colour, fileColour, limit) && !newLine()) {
            x = 0;  // byte 10 or \N on the last line
        }
        at += t.length;
        // After an explicit line end the break found earlier no longer applies.
        if (EndsLine(t.code))
            line = FindLineBreak(text, size, at, x, limit, false);
    }
    return (static_cast<uint32_t>(x) << 16) | static_cast<uint32_t>(lines * kTextLineHeight);
}

// Draws with pictures from an archive instead of the loaded fonts, on one line without wrapping.
// Each picture is loaded on first use and kept until the end of the call, so a repeated letter is
// loaded once. The pen is a copy of rect.
int DrawGlyphText(const char* text, IMAGE* destination, const BLITRECT* rect, ARCHIVEOBJ* pack, int font)
{
    IMAGE* cache[kGlyphsPerFont] = {};
    BLITRECT at = *rect;
    for (const auto* p = reinterpret_cast<const uint8_t*>(text); p[0] != 0; ++p) {
        if (p[0] >= kGlyphsPerFont)
            continue;  // such text holds only characters below 128
        IMAGE*& picture = cache[p[0]];
        if (picture == nullptr)
            picture = LoadImage(pack, static_cast<uint32_t>(p[0] + font * kGlyphsPerFont));
        if (picture == nullptr)
            continue;
        DrawImage(picture, destination, &at);
        // Neighbours overlap by two pixels: a picture 12 wide moves the pen by 10.
        at.dx = static_cast<int16_t>(at.dx + picture->width - 2);
    }
    for (IMAGE* picture : cache)
        FreeImage(picture);
    return 0;
}
