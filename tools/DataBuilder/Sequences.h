// Sprite sequence entries: a header, the image ids, the 14-byte frame
// records sorted by frame number and the end record.
#pragma once

#include <cstdint>
#include <vector>

namespace DataBuilder {

struct FrameRecord {
    uint16_t frame;
    uint16_t code;  // image index, or 0x8000 + event code
    int16_t x;      // image: x offset; sound: sound number
    int16_t y;      // image: y offset; sound: pan
    uint16_t effect = 0;
    int16_t hotX = 0;
    int16_t hotY = 0;
};

FrameRecord ImageRecord(uint16_t frame, uint16_t image, int16_t x = 0, int16_t y = 0, uint16_t effect = 0);
FrameRecord EventRecord(uint16_t frame, uint16_t code, int16_t a = 0, int16_t b = 0);
FrameRecord SoundRecord(uint16_t frame, int16_t sound, int16_t pan = 0, bool backward = false);

// The entry; records are written in the order given (sort them by frame),
// followed by the end record.
std::vector<uint8_t> BuildSequence(uint32_t frameCount, const std::vector<uint32_t>& imageIds,
                                   const std::vector<FrameRecord>& records, uint32_t unusedWord = 0);

// A sequence of frameCount frames, frame f showing image f % imageCount at
// the origin.
std::vector<uint8_t> BuildSimpleSequence(uint32_t frameCount, const std::vector<uint32_t>& imageIds);

} // namespace DataBuilder
