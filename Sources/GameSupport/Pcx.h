// PCX pictures (versions 5 and 6, one byte per pixel through a 256-colour
// palette), decoded into an image in the native format.
#pragma once

#include <cstdint>

#include "GameSupport/Image.h"

class ARCHIVEOBJ;

// Decodes the picture of a PCX file of size bytes into image at (x, y).
// An image without a surface gets one of the picture's size and a memory
// copy; pixels that fall outside the surface are left out. Returns the
// palette block (handed to the palette effects when applyPalette is set;
// 768 bytes for version 5; for version 6 the 33,536 bytes
// at the file's end), which the caller frees with MemFree, or null after
// printing "PCX file error\n" when the file does not hold together.
uint8_t* LoadPcx(const uint8_t* data, IMAGE* image, int applyPalette, int x, int y, uint32_t size);
// LoadPcx on a pack entry.
uint8_t* LoadPcxEntry(ARCHIVEOBJ* pack, uint32_t index, IMAGE* image, int applyPalette, int x, int y);

constexpr uint32_t kPcxHeaderBytes = 128;
constexpr uint32_t kPcxPaletteBytes = 768;
constexpr uint32_t kPcxVersion6TailBytes = 33'536;
