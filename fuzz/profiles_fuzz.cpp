// Fuzz target of the computer players' profiles, "AIData.AI": the default
// pack of five profiles made by the data builder, damaged by the input (cut
// short, bytes overwritten), served from memory and read as the game reads
// it: the start-up's check of the pack, then a brain made on each of its
// five entries (the draw that picks the entry is fixed) with its tool
// weights set by the profile's type, and every word read back.
//
// Input: byte 0 the draws of a profile of type 0 or 7, whose weights are
// drawn; bytes 1-2 a length to cut the pack to (0xFFFF: none); then
// patches of three bytes: a u16 offset and a value.
#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/BrainContent.h"
#include "FuzzData.h"
#include "GameSupport/Random.h"
#include "Players/Brain.h"

namespace {

// The draws a brain makes: the first picks its entry (a draw of entry *
// 6554 picks entry of the five), the others (the weights of a profile of
// type 0 or 7) are the input's.
int gFirstDraw = 0;
int gLaterDraw = 0;
bool gFirstDrawn = false;

int Draw()
{
    if (gFirstDrawn)
        return gLaterDraw;
    gFirstDrawn = true;
    return gFirstDraw;
}

// What was read, kept so that the reads are not left out.
volatile int64_t gProfileSum = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 3)
        return 0;
    static const std::vector<uint8_t> base = DataBuilder::ProfilePack(DataBuilder::DefaultProfiles());
    std::vector<uint8_t> pack = base;
    Fuzz::Damage(pack, data, 1, 3, size);
    gPlatform->GetFiles().ServeDataFromMemory(kProfilePackName, pack);

    CheckProfilePack();
    SetRandomSource(Draw);
    gLaterDraw = data[0] * 128;
    int64_t sum = 0;
    for (int32_t entry = 0; entry < kProfileCount; ++entry) {
        gFirstDraw = entry * 6554;
        gFirstDrawn = false;
        const AIOBJ brain;
        for (uint32_t word = 0; word <= kProfileWords; ++word)
            sum += int64_t{brain.Word(word)} + brain.Percent(word);
        for (int32_t weight : brain.weights)
            sum += weight;
    }
    SetRandomSource(nullptr);
    gProfileSum = sum;
    return 0;
}
