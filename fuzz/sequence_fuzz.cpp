// Fuzz target of the animated sprites: a sequence entry made by the data
// builder (image records with offsets and effects, sound, hold and code
// events) damaged by the input (cut short, bytes overwritten), read from a
// pack served from memory together with a small image pack, then played:
// ticked, drawn, its events taken and sought, its drawn rectangles walked.
//
// Input: byte 0 the load flags (bits 0-2) and the play mode (bits 3-4);
// bytes 1-2 a length to cut the entry to (0xFFFF: none); then patches of
// three bytes: a u16 offset and a value.
#include <cstdint>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "FuzzData.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/Sprite.h"

namespace {

using DataBuilder::EventRecord;
using DataBuilder::ImageRecord;
using DataBuilder::SoundRecord;

std::vector<uint8_t> BaseSequence()
{
    return DataBuilder::BuildSequence(
        6, {0, 2, 1},
        {ImageRecord(0, 0, 1, 2), ImageRecord(0, 1, -3, 0, EFFECT_HALF), SoundRecord(1, 5, -20),
         ImageRecord(1, 2, 4, 4, EFFECT_ADD), EventRecord(2, SPRITE_EVENT_HOLD, 3), ImageRecord(3, 1),
         EventRecord(4, 77), ImageRecord(5, 0, 0, 0, 8), EventRecord(5, SPRITE_EVENT_BACKSOUND, 2)});
}

std::vector<uint8_t> Images()
{
    const std::vector<uint16_t> pixels = {0x7C00, DataBuilder::kFileWhite, 0x03E0, 0x001F, 0x1234, 0x7FFE};
    return DataBuilder::BuildPack({DataBuilder::BuildRleEntry(3, 2, pixels), DataBuilder::BuildKeyedEntry(2, 3, pixels),
                                   DataBuilder::BuildOpaqueEntry(3, 2, pixels)});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 3)
        return 0;
    Fuzz::Folder();
    static const bool ready = InitPixelFormat(1) == 1;
    static const std::vector<uint8_t> base = BaseSequence(), images = Images();
    if (!ready)
        return 0;
    std::vector<uint8_t> entry = base;
    Fuzz::Damage(entry, data, 1, 3, size);
    const std::vector<uint8_t> sequences = DataBuilder::BuildPack({entry});
    Platform::Files& files = gPlatform->GetFiles();
    files.ServeDataFromMemory("sequences.dat", sequences);
    files.ServeDataFromMemory("images.dat", images);

    ARCHIVEOBJ sequencePack, imagePack;
    if (sequencePack.Open("sequences.dat", 0, 0) == 0 || imagePack.Open("images.dat", 0, 0) == 0)
        return 0;
    IMAGE* canvas = CreateImage(16, 12, 0x0421);
    SPRITEOBJ sprite(&sequencePack, &imagePack, 0, canvas, data[0] & 7);
    sprite.SetPlayMode((data[0] >> 3) & 3 ? SPRITE_ONCE | ((data[0] & 0x10) ? SPRITE_HOLDLAST : 0) : SPRITE_LOOP);
    sprite.SetPos(5, 4);
    for (int step = 0; step < 10; ++step) {
        sprite.Tick();
        sprite.Draw(0);
        sprite.TakeEvent();
        sprite.RewindDrawnRects();
        BLITRECT rect;
        for (int n = 0; n < kMaxDrawnRects + 1 && sprite.NextDrawnRect(&rect) != 0; ++n) {
        }
    }
    sprite.SetDirection(0);
    sprite.Rewind(1);
    sprite.Tick();
    sprite.SeekEventFrame(77, 0, 2);
    sprite.SeekEventFrame(SPRITE_EVENT_HOLD, 1, 0);
    sprite.Draw(0);
    sprite.FreeFrames();
    FreeImage(canvas);
    return 0;
}
