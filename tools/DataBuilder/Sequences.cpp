/*
 * Turns sprite sequences into bytes: the record helpers fill FrameRecords, and BuildSequence
 * writes header, image ids and records in one pass. An image record's code is an index into the id
 * list passed with it, not a picture id.
 */
#include "DataBuilder/Sequences.h"

#include "DataBuilder/PackWriter.h"

namespace DataBuilder {

namespace {

void PutRecord(std::vector<uint8_t>& out, const FrameRecord& r)
{
    // The casts give the braced list one element type and keep the bits, so -5 goes out as 0xFFFB.
    for (uint16_t w : {r.frame, r.code, static_cast<uint16_t>(r.x), static_cast<uint16_t>(r.y), r.effect,
                       static_cast<uint16_t>(r.hotX), static_cast<uint16_t>(r.hotY)})
        PutU16(out, w);
}

} // namespace

FrameRecord ImageRecord(uint16_t frame, uint16_t image, int16_t x, int16_t y, uint16_t effect)
{
    return FrameRecord{frame, image, x, y, effect};
}

FrameRecord EventRecord(uint16_t frame, uint16_t code, int16_t a, int16_t b)
{
    // Bit 15 tells events from images: code 200 becomes 0x80C8, so image indices must stay below
    // 0x8000.
    return FrameRecord{frame, static_cast<uint16_t>(0x8000 | code), a, b};
}

FrameRecord SoundRecord(uint16_t frame, int16_t sound, int16_t pan, bool backward)
{
    return EventRecord(frame, backward ? 200 : 0, sound, pan);
}

std::vector<uint8_t> BuildSequence(uint32_t frameCount, const std::vector<uint32_t>& imageIds,
                                   const std::vector<FrameRecord>& records, uint32_t unusedWord)
{
    std::vector<uint8_t> out;
    // Where the records start: five 4-byte words, then the ids; two images give 28.
    PutU32(out, static_cast<uint32_t>(20 + 4 * imageIds.size()));
    PutU32(out, frameCount);
    PutU32(out, unusedWord);
    PutU32(out, 0);
    PutU32(out, static_cast<uint32_t>(imageIds.size()));
    for (uint32_t id : imageIds)
        PutU32(out, id);
    for (const FrameRecord& r : records)
        PutRecord(out, r);
    PutRecord(out, FrameRecord{0xFFFF, 0xFFFF, 0, 0});
    return out;
}

std::vector<uint8_t> BuildSimpleSequence(uint32_t frameCount, const std::vector<uint32_t>& imageIds)
{
    std::vector<FrameRecord> records;
    // An empty image list skips the loop, avoiding a modulo by zero, and leaves only the end
    // record.
    for (uint32_t f = 0; f < frameCount && !imageIds.empty(); ++f)
        records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f % imageIds.size())));
    return BuildSequence(frameCount, imageIds, records);
}

} // namespace DataBuilder
