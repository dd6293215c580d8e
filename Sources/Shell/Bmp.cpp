/*
 * Reads an uncompressed BMP picture of 8 or 24 bits from a pack entry and answers for its size and
 * single pixels. Load checks the headers, colour table and rows against the entry's length before
 * it copies them into one buffer, without the file header. The colour and pixel pointers lead into
 * that buffer, so they end with it in Clear. A refused load leaves the object empty with the
 * reason kept.
 */
#include "Shell/Bmp.h"

#include <cstdlib>
#include <cstring>

#include "GameSupport/Archive.h"
#include "GameSupport/Blob.h"
#include "GameSupport/Memory.h"

namespace {

// Offsets in the info header.
constexpr uint32_t kHeaderSizeAt = 0;
constexpr uint32_t kWidthAt = 4;
constexpr uint32_t kHeightAt = 8;
constexpr uint32_t kBitCountAt = 14;
constexpr uint32_t kCompressionAt = 16;
constexpr uint32_t kImageSizeAt = 20;
constexpr uint32_t kColoursUsedAt = 32;

uint16_t GetU16(const uint8_t* at)
{
    // Low byte first, read singly so that the address needs no alignment: 24, 0 gives 24.
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// Frees the entry copy GetEntry gave, whatever the load decides.
struct EntryCopy {
    uint8_t* bytes;
    ~EntryCopy() { MemFree(bytes); }
};

} // namespace

BMPOBJ::BMPOBJ(ARCHIVEOBJ* pack, int32_t entry)
{
    Load(pack, entry);
}

BMPOBJ::~BMPOBJ()
{
    Clear();
}

void BMPOBJ::Clear()
{
    MemFree(buffer_);
    buffer_ = nullptr;
    size_ = 0;
    colours_ = bits_ = nullptr;
    width_ = height_ = 0;
    bitCount_ = 0;
    colourCount_ = 0;
}

// Clears what Load may have set already, keeps the reason, and returns 0 for Load to pass on.
int BMPOBJ::Fail(const char* why)
{
    Clear();
    failed_ = 0;
    fault_ = why;
    return 0;
}

uint32_t BMPOBJ::Stride() const
{
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which gives 16
    // bytes.
    return (static_cast<uint32_t>(width_) * bitCount_ + 31) / 32 * 4;
}

int BMPOBJ::Load(ARCHIVEOBJ* pack, int32_t entry)
{
    Clear();
    fault_.clear();
    if (pack == nullptr)
        return Fail("there is no pack");
    EntryCopy copy{static_cast<uint8_t*>(pack->GetEntry(entry))};
    const uint32_t size = copy.bytes != nullptr ? pack->GetEntrySize(entry) : 0;
    if (copy.bytes == nullptr)
        return Fail("the entry is missing");
    // The length is tested first, so an entry of one byte is not read past its end. The two bytes
    // are the letters BM.
    if (size < 2 || copy.bytes[0] != 0x42 || copy.bytes[1] != 0x4D)
        return Fail("the entry is no BMP picture");
    if (size < kBmpFileHeaderBytes + kBmpInfoHeaderBytes)
        return Fail("the entry is shorter than the BMP headers");
    const uint8_t* info = copy.bytes + kBmpFileHeaderBytes;
    const uint32_t rest = size - kBmpFileHeaderBytes;
    const uint32_t headerSize = GetU32(info + kHeaderSizeAt);
    // Longer headers are accepted, as the colour table is looked for behind headerSize; a shorter
    // one would lack fields read below.
    if (headerSize < kBmpInfoHeaderBytes || headerSize > rest)
        return Fail("the info header runs past the entry");
    const auto width = static_cast<int32_t>(GetU32(info + kWidthAt));
    const auto height = static_cast<int32_t>(GetU32(info + kHeightAt));
    // Widened before the sign is dropped, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const int64_t rows = std::llabs(static_cast<int64_t>(height));
    if (width <= 0 || width > kBmpLargestSide || rows == 0 || rows > kBmpLargestSide)
        return Fail("the picture's size is 0 or above 4,096");
    const uint16_t bitCount = GetU16(info + kBitCountAt);
    if (bitCount != 8 && bitCount != 24)
        return Fail("the picture has neither 8 nor 24 bits a pixel");
    if (GetU32(info + kCompressionAt) != 0)
        return Fail("the picture is compressed");
    const uint32_t used = GetU32(info + kColoursUsedAt);
    // A count of 0 means the full 256 colours at 8 bits and no table at 24. The sums are made in
    // 64 bits, so a huge count cannot wrap round and pass the test.
    const uint64_t colours = used != 0 ? used : (bitCount <= 8 ? 1u << bitCount : 0u);
    const uint64_t tableEnd = static_cast<uint64_t>(headerSize) + 4 * colours;
    if (tableEnd > rest)
        return Fail("the colour table runs past the entry");
    // Stride reads these two members, so they are set before the row check; Fail clears them
    // again.
    width_ = width;
    bitCount_ = bitCount;
    if (tableEnd + static_cast<uint64_t>(Stride()) * static_cast<uint64_t>(rows) > rest)
        return Fail("the pixel rows run past the entry");

    buffer_ = static_cast<uint8_t*>(MemAlloc(rest));
    if (buffer_ == nullptr)
        return Fail("there is no memory for the picture");
    std::memcpy(buffer_, info, rest);
    size_ = rest;
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    colourCount_ = static_cast<uint32_t>(colours);
    colours_ = buffer_ + headerSize;
    bits_ = colours_ + 4 * colours;
    // A size left at 0 is filled in the copy with width times rows: 100 x 50 gives 5,000.
    if (GetU32(buffer_ + kImageSizeAt) == 0)
        PutU32(buffer_ + kImageSizeAt, static_cast<uint32_t>(width) * static_cast<uint32_t>(rows));
    if (used == 0)
        PutU32(buffer_ + kColoursUsedAt, colourCount_);
    return 1;
}

uint32_t BMPOBJ::GetImageSize() const
{
    if (buffer_ == nullptr)
        return 0;
    const uint32_t field = GetU32(buffer_ + kImageSizeAt);
    return field != 0 ? field : static_cast<uint32_t>(width_) * static_cast<uint32_t>(std::abs(height_));
}

void BMPOBJ::GetPixel(int32_t x, int32_t y, uint8_t rgb[3]) const
{
    // Black is the answer for a point outside the picture, an empty object or a colour index past
    // the table.
    rgb[0] = rgb[1] = rgb[2] = 0;
    const int32_t rows = std::abs(height_);
    if (buffer_ == nullptr || x < 0 || x >= width_ || y < 0 || y >= rows)
        return;
    // A positive height means the bottom row is stored first: with 10 rows, y 0 is stored row 9. A
    // negative height stores the top row first.
    const int32_t row = height_ < 0 ? y : rows - 1 - y;
    const uint8_t* p = bits_ + static_cast<size_t>(Stride()) * static_cast<size_t>(row);
    if (bitCount_ == 24) {
        p += 3 * static_cast<size_t>(x);
    } else {
        const uint32_t index = p[x];
        if (index >= colourCount_)
            return;
        p = colours_ + 4 * index;
    }
    // Stored blue, green, red.
    rgb[0] = p[2];
    rgb[1] = p[1];
    rgb[2] = p[0];
}
