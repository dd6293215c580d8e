// The sequences that the bounded waits are tried with: one of one frame, one
// that is missing from its pack, and one whose every frame holds (a frame
// event 202 stops the sprite until its delay is changed).
#pragma once

#include <cstdint>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/Sprite.h"

namespace TestSupport {

enum class WaitSequence { OneFrame, Missing, Holding };

struct WAITCASE {
    const char* name;  // also a test name
    WaitSequence sequence;
};
constexpr WAITCASE kWaitCases[] = {
    {"OneFrame", WaitSequence::OneFrame},
    {"Missing", WaitSequence::Missing},
    {"Holding", WaitSequence::Holding},
};

// Whether a sprite of the case ends what it plays in a tick or two: all
// but one that holds.
inline bool EndsAtOnce(const WAITCASE& c)
{
    return c.sequence != WaitSequence::Holding;
}

// A pack whose entries first .. first + count - 1 are the case's sequence
// (showing image of the image pack); the entries before are plain sequences
// of two frames (first above 0). A missing sequence: the pack ends before
// first.
inline std::vector<uint8_t> WaitSequencePack(WaitSequence kind, uint32_t first, uint32_t count = 1,
                                             uint32_t image = 0)
{
    std::vector<std::vector<uint8_t>> entries(first, DataBuilder::BuildSimpleSequence(2, {image}));
    if (kind == WaitSequence::Missing)
        return DataBuilder::BuildPack(entries);
    std::vector<uint8_t> sequence;
    if (kind == WaitSequence::OneFrame) {
        sequence = DataBuilder::BuildSimpleSequence(1, {image});
    } else {
        // Twelve frames, so that a sprite started past its first frames
        // holds too.
        std::vector<DataBuilder::FrameRecord> records;
        for (uint16_t f = 0; f < 12; ++f) {
            records.push_back(DataBuilder::ImageRecord(f, 0));
            records.push_back(DataBuilder::EventRecord(f, SPRITE_EVENT_HOLD));
        }
        sequence = DataBuilder::BuildSequence(12, {image}, records);
    }
    entries.insert(entries.end(), count, sequence);
    return DataBuilder::BuildPack(entries);
}

} // namespace TestSupport
