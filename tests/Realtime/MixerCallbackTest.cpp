// The audio callback must neither allocate nor free: this program counts
// every operator new and delete made on the thread while it mixes. It is a
// program of its own, so that the counting replaces the allocator of no
// other test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Platform/Mixer.h"

namespace {

thread_local bool tCounting = false;
thread_local size_t tNews = 0;
thread_local size_t tDeletes = 0;

void* CountedNew(size_t size)
{
    if (tCounting)
        ++tNews;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void CountedDelete(void* p) noexcept
{
    if (p == nullptr)
        return;
    if (tCounting)
        ++tDeletes;
    std::free(p);
}

} // namespace

void* operator new(size_t size) { return CountedNew(size); }
void* operator new[](size_t size) { return CountedNew(size); }
void operator delete(void* p) noexcept { CountedDelete(p); }
void operator delete[](void* p) noexcept { CountedDelete(p); }
void operator delete(void* p, size_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, size_t) noexcept { CountedDelete(p); }

using namespace Platform;

namespace {

// Mono 16-bit samples at the output rate, all of one value.
std::shared_ptr<SoundSamples> Constant(int16_t value, size_t frames)
{
    auto s = std::make_shared<SoundSamples>();
    s->format = SoundFormat{1, Mixer::kOutputRate, 16};
    for (size_t i = 0; i < frames; ++i) {
        s->bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        s->bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return s;
}

// A mono 16-bit WAV file of frames samples at rate.
std::vector<uint8_t> Wav(size_t frames, uint32_t rate)
{
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const uint32_t data = static_cast<uint32_t>(frames * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    for (size_t i = 0; i < frames; ++i)
        put(8000, 2);
    return out;
}

std::unique_ptr<MusicDecoder> Music(size_t frames)
{
    std::string error;
    auto decoder = MusicDecoder::Open(Wav(frames, 44100), error);
    EXPECT_TRUE(decoder) << error;
    return decoder;
}

EndMark NewMark()
{
    return std::make_shared<std::atomic<uint32_t>>(0);
}

struct Counts {
    size_t news = 0;
    size_t deletes = 0;
};

// One callback block, with every allocation of this thread counted.
Counts MixCounted(Mixer& mixer, std::vector<int16_t>& out, size_t frames)
{
    out.resize(frames * 2);
    tNews = tDeletes = 0;
    tCounting = true;
    mixer.Mix(out.data(), frames);
    tCounting = false;
    return Counts{tNews, tDeletes};
}

TEST(MixerCallback, AllocatesAndFreesNothing)
{
    Mixer mixer;
    std::vector<int16_t> out;
    std::vector<EndMark> marks;
    std::vector<std::shared_ptr<SoundSamples>> sounds;
    // More sounds than the voice table holds: the last ones end at once.
    for (SoundId id = 1; id <= Mixer::kMaxVoices + 4; ++id) {
        sounds.push_back(Constant(100, id == 1 ? 50 : 20000));
        marks.push_back(NewMark());
        mixer.Start(id, sounds.back(), Mixer::kOutputRate, id == 2, Gains{}, marks.back(), 7);
    }
    EndMark musicEnd = NewMark(), secondMusicEnd = NewMark();
    mixer.StartMusic(Music(300), musicEnd, 3);
    mixer.SetMusicGains(Gains{0.5f, 0.5f});
    // Taking the commands, mixing, a sound that ends (sound 1) and a table
    // that is full, in one block longer than the accumulator.
    Counts c = MixCounted(mixer, out, 5000);
    EXPECT_EQ(c.news, 0u);
    EXPECT_EQ(c.deletes, 0u);
    EXPECT_EQ(marks[0]->load(), 7u);                     // ended by its last sample
    EXPECT_EQ(marks[Mixer::kMaxVoices]->load(), 7u);     // no room for it
    EXPECT_EQ(musicEnd->load(), 3u);                     // 300 frames at 44,100 Hz
    EXPECT_EQ(marks[1]->load(), 0u);                     // looping on
    // The callback dropped none of the samples: the mixer still holds them.
    EXPECT_EQ(sounds[0].use_count(), 2);

    // Stops, restarts, new gains and rates, music replaced and stopped.
    mixer.Stop(2);
    mixer.Start(3, sounds[2], 11025, false, Gains{}, marks[2], 8);
    mixer.SetGains(4, Gains{0.2f, 0.8f});
    mixer.SetRate(5, 44100);
    mixer.StartMusic(Music(20000), NewMark(), 1);
    mixer.StartMusic(Music(20000), secondMusicEnd, 2);
    c = MixCounted(mixer, out, 512);
    EXPECT_EQ(c.news, 0u);
    EXPECT_EQ(c.deletes, 0u);
    EXPECT_EQ(marks[1]->load(), 7u);
    mixer.StopMusic();
    c = MixCounted(mixer, out, 512);
    EXPECT_EQ(c.news, 0u);
    EXPECT_EQ(c.deletes, 0u);
    EXPECT_EQ(secondMusicEnd->load(), 2u);

    // The main thread lets go of what has ended.
    mixer.Collect();
    EXPECT_EQ(sounds[0].use_count(), 1);
    EXPECT_EQ(sounds[1].use_count(), 1);
    EXPECT_EQ(sounds[Mixer::kMaxVoices].use_count(), 1);
    EXPECT_EQ(sounds[3].use_count(), 2);  // still playing
}

} // namespace
