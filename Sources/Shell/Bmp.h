// The print versions of the album's pictures: Windows BMP files kept in a
// pack, held in memory without their 14-byte file header (the info header,
// the colour table and the pixel rows, bottom-up or top-down). Only what
// the album prints is read: 8 or 24 bits a pixel, uncompressed, 1 to 4,096
// pixels each way. Anything else, and any header, colour table or row that
// would lie past the entry, gives an empty bitmap with its reason.
#pragma once

#include <cstdint>
#include <string>

class ARCHIVEOBJ;

constexpr uint32_t kBmpFileHeaderBytes = 14;
constexpr uint32_t kBmpInfoHeaderBytes = 40;
constexpr int32_t kBmpLargestSide = 4096;

class BMPOBJ {
public:
    BMPOBJ(ARCHIVEOBJ* pack, int32_t entry);
    ~BMPOBJ();
    BMPOBJ(const BMPOBJ&) = delete;
    BMPOBJ& operator=(const BMPOBJ&) = delete;

    // Reads the entry; 1 when it holds a bitmap, 0 leaves an empty one.
    int Load(ARCHIVEOBJ* pack, int32_t entry);

    // The image-size field, or width x height when it is 0.
    uint32_t GetImageSize() const;
    // The header's width and height (a negative height: rows top-down).
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    // The colours-used field, or 256 for 8 bits when it is 0, else 0.
    uint32_t GetColourCount() const { return colourCount_; }
    // The info header with the colour table and the rows behind it.
    const uint8_t* GetInfo() const { return buffer_; }
    const uint8_t* GetBits() const { return bits_; }
    uint16_t GetBitCount() const { return bitCount_; }
    bool IsEmpty() const { return buffer_ == nullptr; }
    // Why the last load gave an empty bitmap.
    const std::string& GetFault() const { return fault_; }

    // The colour of the pixel in column x of row y counted from the top,
    // as red, green and blue; black outside the bitmap and for an index
    // past the colour table.
    void GetPixel(int32_t x, int32_t y, uint8_t rgb[3]) const;

private:
    void Clear();
    // Empties the bitmap with the reason; 0.
    int Fail(const char* why);
    uint32_t Stride() const;

    uint16_t failed_ = 0;  // written only by a failed load
    uint8_t* buffer_ = nullptr;
    uint32_t size_ = 0;
    const uint8_t* colours_ = nullptr;
    const uint8_t* bits_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint16_t bitCount_ = 0;
    uint32_t colourCount_ = 0;
    std::string fault_;
};
