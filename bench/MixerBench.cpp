// The cost of one audio callback block: eight sounds at mixed rates and
// formats, and one music stream decoded from memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataBuilder/SoundBuilder.h"
#include "Platform/Mixer.h"

using namespace Platform;

namespace {

std::shared_ptr<SoundSamples> ToneSamples(uint32_t rate)
{
    auto s = std::make_shared<SoundSamples>();
    s->format = SoundFormat{1, rate, 16};
    s->bytes = DataBuilder::Pcm16Bytes(DataBuilder::Tone(2.0, rate, 440));
    return s;
}

std::vector<uint8_t> OggTrack()
{
    // The track has to be a file only while it is made. It is read whole into memory before the
    // folder goes, so the benchmark times no disk access.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tvo-bench-mixer";
    std::string error;
    std::vector<int16_t> samples = DataBuilder::DefaultTrackSamples(3, 44100);
    DataBuilder::WriteMusicTrack(folder, 3, samples, 44100, MusicFileKind::Ogg, error);
    std::ifstream in(folder / "music" / "track03.ogg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    return bytes;
}

void BM_MixBlock(benchmark::State& state)
{
    Mixer mixer;
    auto ended = std::make_shared<std::atomic<uint32_t>>(0);
    const uint32_t rates[] = {11025, 22050, 44100, 8000};
    // id % 4 picks the rate, so ids 1 to 4 play at 22050, 44100, 8000 and 11025 and ids 5 to 8
    // repeat them: two sounds at each rate.
    for (SoundId id = 1; id <= 8; ++id)
        mixer.Start(id, ToneSamples(rates[id % 4]), rates[id % 4], true, GainsOfSound(-600, 2000), ended, 1);
    const std::vector<uint8_t> track = OggTrack();
    std::vector<int16_t> out(512 * 2);
    std::string error;
    // Starts at 1 so that the first iteration opens the track. The exchange clears the count, and
    // the track is opened again, within the timing, only once the count is nonzero again.
    auto musicEnded = std::make_shared<std::atomic<uint32_t>>(1);
    for (auto _ : state) {
        if (musicEnded->exchange(0) != 0)
            mixer.StartMusic(MusicDecoder::Open(track, error), musicEnded, 1);
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBlock);

} // namespace
