// Fuzz target of the sound bank: a bank pack made by the data builder (two
// RIFF/WAVE members and one raw member) with one member damaged by the input
// (cut short, bytes overwritten), served from memory, opened as the sound
// object opens its bank and every member played on the headless audio.
//
// Input: byte 0 picks the member to damage (modulo 3) and whether members
// loop (bit 2); bytes 1-2 a length to cut it to (0xFFFF: none); then
// patches of three bytes: a u16 offset and a value.
#include <cstdint>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "FuzzData.h"
#include "GameSupport/Sound.h"
#include "GameSupport/WaveImage.h"

namespace {

std::vector<std::vector<uint8_t>> BaseMembers()
{
    std::vector<uint8_t> samples(24);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>(i * 37);
    return {BuildWaveImage(kDefaultWaveFormat, samples), BuildWaveImage(PcmWaveFormat(2, 11025, 8), samples),
            samples};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const Fuzz::RecordsForgotten forget;
    static const std::vector<std::vector<uint8_t>> base = BaseMembers();
    std::vector<std::vector<uint8_t>> members = base;
    Fuzz::Damage(members[data[0] % members.size()], data, 1, 3, size);
    const std::vector<uint8_t> pack = DataBuilder::BuildPack(members);
    gPlatform->GetFiles().ServeDataFromMemory("sfx.dat", pack);
    SOUNDOBJ sound;
    sound.Init();
    // A small cache (it grows to hold the largest member): the game's
    // 400 KB one would cost each input a fresh large allocation.
    if (sound.OpenBank("sfx.dat", 4'096) == 0)
        return 0;
    for (int32_t member = -1; member <= static_cast<int32_t>(members.size()); ++member) {
        const int32_t channel = sound.AllocChannel();
        if (channel < 0)
            break;
        sound.PlaySample(channel, member, (data[0] & 4) != 0);
        sound.Stop(channel);
        sound.ReleaseChannel(channel);
    }
    return 0;
}
