// The image library's readers of pack entries, and the colour-mix tables
// built from a picture of a pack.
#include "GameSupport/Archive.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Pcx.h"
#include "GameSupport/PixelFormat.h"

IMAGE* LoadImage(ARCHIVEOBJ* pack, uint32_t index)
{
    if (pack == nullptr)
        return nullptr;
    // Bit 31 is a flag and not part of the entry number: 0x80000005 reads entry 5 and keeps its
    // sprite as loaded.
    const auto member = static_cast<int32_t>(index & ~kKeepAsLoaded);
    auto* entry = static_cast<uint8_t*>(pack->GetEntry(member));
    if (entry == nullptr)
        return nullptr;
    // The entry's ownership passes on here, so it must not be freed afterwards, even when null
    // comes back.
    return LoadImageFromEntry(entry, pack->GetEntrySize(member), (index & kKeepAsLoaded) != 0);
}

uint8_t* LoadPcxEntry(ARCHIVEOBJ* pack, uint32_t index, IMAGE* image, int applyPalette, int x, int y)
{
    if (pack == nullptr)
        return nullptr;
    const auto member = static_cast<int32_t>(index);
    auto* entry = static_cast<uint8_t*>(pack->GetEntry(member));
    if (entry == nullptr)
        return nullptr;
    uint8_t* palette = LoadPcx(entry, image, applyPalette, x, y, pack->GetEntrySize(member));
    // The entry is freed whether or not a palette came back; the palette is a separate block that
    // the caller frees with MemFree.
    MemFree(entry);
    return palette;
}

void LoadColourMixTables(ARCHIVEOBJ* pictures)
{
    // The picture is needed only when the tables cannot be read ready-made.
    if (ReadColourMixTables())
        return;
    IMAGE* image = NewImage();
    if (image == nullptr)
        return;
    if (uint8_t* palette = LoadPcxEntry(pictures, kColourMixPicture, image, 0, 0, 0)) {
        BuildAndWriteColourMixTables(palette);
        MemFree(palette);
    }
    FreeImage(image);
}
