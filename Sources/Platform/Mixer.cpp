/*
 * placeholder
 */
#include "Platform/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;  // 32.32 fixed-point positions
constexpr size_t kMusicChunkFrames = 1024;
constexpr size_t kMaxMusicChannels = 8;

uint64_t StepOf(uint32_t rate)
{
    // The step is how far the source moves per output frame: a sound at half the output rate gets
    // 0x80000000, half a frame.
    return (static_cast<uint64_t>(rate) << 32) / Mixer::kOutputRate;
}

} // namespace

float GainOfVolume(int32_t volume)
{
    if (volume <= kSoundVolumeSilent)
        return 0.0f;
    if (volume >= 0)
        return 1.0f;
    // The volume is in hundredths of a decibel, so -2000 is -20 dB and gives 0.1.
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

Gains GainsOfPan(int32_t pan)
{
    pan = std::clamp(pan, kSoundPanLeft, kSoundPanRight);
    Gains g;
    // Panning only turns down the far side: a pan of -2000 sets the right gain to 0.1 and leaves
    // the left alone.
    if (pan < 0)
        g.right = GainOfVolume(pan);
    else if (pan > 0)
        g.left = GainOfVolume(-pan);
    return g;
}

Gains GainsOfSound(int32_t volume, int32_t pan)
{
    const float v = GainOfVolume(volume);
    const Gains p = GainsOfPan(pan);
    return Gains{v * p.left, v * p.right};
}

Gains GainsOfMusicVolume(uint32_t leftRight)
{
    // The low 16 bits are the left volume and the high 16 the right, each linear, with 0xFFFF
    // giving 1.0.
    return Gains{static_cast<float>(leftRight & 0xFFFFu) / 65535.0f,
                 static_cast<float>(leftRight >> 16) / 65535.0f};
}

bool IsPlayableFormat(const SoundFormat& format)
{
    return (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) && format.samplesPerSecond >= 100 &&
           format.samplesPerSecond <= 200000;
}

uint32_t BytesPerFrame(const SoundFormat& format)
{
    return static_cast<uint32_t>(format.channels) * (format.bitsPerSample / 8u);
}

// samples and play point into a Held entry, so a voice must not be used after its Finish. position
// and step are 32.32 fixed point, and frames at 0 marks a voice that has ended.
struct Mixer::Voice {
    SoundId id = 0;
    const SoundSamples* samples = nullptr;
    uint64_t frames = 0;
    uint64_t position = 0;
    uint64_t step = 0;
    bool loop = false;
    Gains gains;
    Held* play = nullptr;

    void Frame(uint64_t i, float& left, float& right) const
    {
        const SoundFormat& f = samples->format;
        const uint8_t* p = samples->bytes.data() + i * BytesPerFrame(f);
        auto at = [&](unsigned ch) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1.0 and 192 becomes
            // 0.5.
            if (f.bitsPerSample == 8)
                return (static_cast<float>(p[ch]) - 128.0f) / 128.0f;
            // Built from two bytes, low one first, so neither the alignment of the data nor the
            // machine's byte order matters.
            const auto s = static_cast<int16_t>(static_cast<uint16_t>(p[2 * ch] | (p[2 * ch + 1] << 8)));
            return static_cast<float>(s) / 32768.0f;
        };
        left = at(0);
        right = f.channels == 2 ? at(1) : left;
    }
};

// The output lies between the decoded frames a and b, at fraction of the way. sourceDone means b
// is a repeat of the last frame; finished means that one has been played out too.
struct Mixer::Music {
    std::unique_ptr<MusicDecoder> decoder;
    std::vector<float> chunk;
    size_t chunkFrames = 0;
    size_t chunkPos = 0;
    float a[2] = {0, 0};
    float b[2] = {0, 0};
    uint64_t fraction = 0;
    uint64_t step = 0;
    bool primed = false;
    bool sourceDone = false;
    bool finished = false;

    bool Next(float out[2])
    {
        // Refills the chunk only when it is used up, so a read of 0 frames is taken as the end of
        // the stream.
        if (chunkPos >= chunkFrames) {
            chunkFrames = decoder->Read(chunk.data(), kMusicChunkFrames);
            chunkPos = 0;
            if (chunkFrames == 0)
                return false;
        }
        const uint32_t c = decoder->Channels();
        const float* f = chunk.data() + chunkPos * c;
        out[0] = f[0];
        // Mono is doubled to both sides; channels past the second are skipped.
        out[1] = c >= 2 ? f[1] : f[0];
        ++chunkPos;
        return true;
    }
};

Mixer::Mixer()
{
    accumulator_.resize(8192);
    pending_.reserve(64);
    taken_.reserve(64);
    voices_.reserve(kMaxVoices);
}

// The device is closed before the mixer goes, so no callback runs now.
Mixer::~Mixer() = default;

void Mixer::Finish(Held* play)
{
    // The end mark must be written before done: once done is seen, Collect may free the entry and
    // its ended pointer with it.
    play->ended->store(play->generation, std::memory_order_release);
    play->done.store(true, std::memory_order_release);
}

void Mixer::Collect()
{
    // The acquire pairs with the release in Finish, so the mixing side's last use of an entry
    // comes before it is freed.
    std::erase_if(held_, [](const std::unique_ptr<Held>& h) { return h->done.load(std::memory_order_acquire); });
}

void Mixer::Post(const Command& c)
{
    std::lock_guard<std::mutex> hold(lock_);
    pending_.push_back(c);
}

void Mixer::Start(SoundId id, std::shared_ptr<const SoundSamples> samples, uint32_t rate, bool loop, Gains gains,
                  EndMark ended, uint32_t generation)
{
    Collect();
    auto play = std::make_unique<Held>();
    play->samples = std::move(samples);
    play->ended = std::move(ended);
    play->generation = generation;
    Command c;
    c.verb = Verb::Start;
    c.id = id;
    c.play = play.get();
    c.rate = rate;
    c.loop = loop;
    c.gains = gains;
    // The entry joins held_ before the command is posted, so the pointer has an owner when Mix
    // sees it. Moving the unique_ptr, or growing held_, does not move the entry itself.
    held_.push_back(std::move(play));
    Post(c);
}

void Mixer::Stop(SoundId id)
{
    Collect();
    Command c;
    c.verb = Verb::Stop;
    c.id = id;
    Post(c);
}

void Mixer::SetGains(SoundId id, Gains gains)
{
    Command c;
    c.verb = Verb::Gains;
    c.id = id;
    c.gains = gains;
    Post(c);
}

void Mixer::SetRate(SoundId id, uint32_t rate)
{
    Command c;
    c.verb = Verb::Rate;
    c.id = id;
    c.rate = rate;
    Post(c);
}

void Mixer::StartMusic(std::unique_ptr<MusicDecoder> decoder, EndMark ended, uint32_t generation)
{
    Collect();
    // The music state and its chunk buffer are made here, not in the callback.
    auto play = std::make_unique<Held>();
    play->music = std::make_unique<Music>();
    play->music->step = StepOf(decoder->Rate());
    play->music->chunk.resize(kMusicChunkFrames * std::min<size_t>(decoder->Channels(), kMaxMusicChannels));
    play->music->decoder = std::move(decoder);
    play->ended = std::move(ended);
    play->generation = generation;
    Command c;
    c.verb = Verb::StartMusic;
    c.play = play.get();
    held_.push_back(std::move(play));
    Post(c);
}

void Mixer::StopMusic()
{
    Collect();
    Command c;
    c.verb = Verb::StopMusic;
    Post(c);
}

void Mixer::SetMusicGains(Gains gains)
{
    Command c;
    c.verb = Verb::MusicGains;
    c.gains = gains;
    Post(c);
}

void Mixer::SetLineGains(float wave, float cd)
{
    Command c;
    c.verb = Verb::LineGains;
    // The pair is reused here: left carries the wave gain and right the cd gain, as MixVoice and
    // MixMusic read them.
    c.gains = Gains{wave, cd};
    Post(c);
}

// Runs one command at the start of Mix, before any mixing, so a stopped sound adds nothing to that
// block. Commands for an id that is no longer playing fall through without effect.
void Mixer::Apply(const Command& c)
{
    auto voice = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == c.id; });
    auto endVoice = [&] {
        if (voice == voices_.end())
            return;
        Finish(voice->play);
        voices_.erase(voice);
        // The erase made the iterator invalid, so it is reset to say there is no voice.
        voice = voices_.end();
    };
    switch (c.verb) {
    case Verb::Start: {
        // Starting an id that still plays ends the old voice first, so its entry is given back and
        // the id stays unique.
        endVoice();
        if (voices_.size() == voices_.capacity()) {
            Finish(c.play);  // no room: growing the table would allocate
            break;
        }
        Voice v;
        v.id = c.id;
        v.samples = c.play->samples.get();
        v.frames = v.samples->bytes.size() / BytesPerFrame(v.samples->format);
        v.step = StepOf(c.rate);
        v.loop = c.loop;
        v.gains = c.gains;
        v.play = c.play;
        voices_.push_back(v);
        break;
    }
    case Verb::Stop:
        endVoice();
        break;
    case Verb::Gains:
        if (voice != voices_.end())
            voice->gains = c.gains;
        break;
    case Verb::Rate:
        if (voice != voices_.end())
            voice->step = StepOf(c.rate);
        break;
    case Verb::StartMusic:
        // The old stream is finished before its pointer is replaced, or its entry would stay in
        // held_ for good.
        if (musicPlay_ != nullptr)
            Finish(musicPlay_);
        music_ = c.play->music.get();
        musicPlay_ = c.play;
        break;
    case Verb::StopMusic:
        if (musicPlay_ != nullptr)
            Finish(musicPlay_);
        music_ = nullptr;
        musicPlay_ = nullptr;
        break;
    case Verb::MusicGains:
        musicGains_ = c.gains;
        break;
    case Verb::LineGains:
        lineGains_ = c.gains;
        break;
    }
}

// Adds one voice to the accumulator, resampling by linear interpolation. It marks the end by
// setting frames to 0 and leaves the removal to MixBlock, which is still walking the table.
void Mixer::MixVoice(Voice& v, float* acc, size_t frames)
{
    const float left = v.gains.left * lineGains_.left, right = v.gains.right * lineGains_.left;
    for (size_t n = 0; n < frames; ++n) {
        uint64_t i = v.position >> 32;
        if (i >= v.frames) {
            // The test for zero frames also keeps an empty looping sound from dividing by zero
            // below.
            if (!v.loop || v.frames == 0) {
                v.frames = 0;  // marks the end
                return;
            }
            // Keeps the part past the end, so the loop stays in time: with 4 frames, position 5.5
            // wraps to 1.5.
            v.position %= v.frames * kOne;
            i = v.position >> 32;
        }
        uint64_t j = i + 1;
        if (j >= v.frames)
            j = v.loop ? 0 : i;
        float al, ar, bl, br;
        v.Frame(i, al, ar);
        v.Frame(j, bl, br);
        // The low 32 bits are the fraction, so a position of 2.25 mixes three quarters of frame 2
        // with a quarter of frame 3.
        const float t = static_cast<float>(v.position & (kOne - 1)) / static_cast<float>(kOne);
        acc[2 * n] += (al + (bl - al) * t) * left;
        acc[2 * n + 1] += (ar + (br - ar) * t) * right;
        v.position += v.step;
    }
    // Without this a sound that ends exactly with the block would be reported as ended one block
    // late.
    if ((v.position >> 32) >= v.frames && !v.loop)
        v.frames = 0;
}

void Mixer::MixMusic(float* acc, size_t frames)
{
    Music& m = *music_;
    // The first two frames are read on the first mix, so the first decoding happens here and not
    // in StartMusic. A stream of one frame uses it for both a and b.
    if (!m.primed) {
        m.primed = true;
        if (!m.Next(m.a)) {
            m.finished = true;
            return;
        }
        if (!m.Next(m.b)) {
            m.sourceDone = true;
            m.b[0] = m.a[0];
            m.b[1] = m.a[1];
        }
    }
    const float left = musicGains_.left * lineGains_.right, right = musicGains_.right * lineGains_.right;
    for (size_t n = 0; n < frames && !m.finished; ++n) {
        const float t = static_cast<float>(m.fraction) / static_cast<float>(kOne);
        acc[2 * n] += (m.a[0] + (m.b[0] - m.a[0]) * t) * left;
        acc[2 * n + 1] += (m.a[1] + (m.b[1] - m.a[1]) * t) * right;
        m.fraction += m.step;
        // A step above one frame passes several source frames: 0.75 plus 1.5 is 2.25, so two
        // frames are read and 0.25 is left.
        while (m.fraction >= kOne) {
            m.fraction -= kOne;
            // b was the repeated last frame, so reaching it means everything has been heard.
            if (m.sourceDone) {
                m.finished = true;
                break;
            }
            m.a[0] = m.b[0];
            m.a[1] = m.b[1];
            if (!m.Next(m.b)) {
                m.sourceDone = true;
                m.b[0] = m.a[0];
                m.b[1] = m.a[1];
            }
        }
    }
}

void Mixer::Mix(int16_t* out, size_t frames)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        taken_.swap(pending_);  // swapping buffers allocates nothing
    }
    for (const Command& c : taken_)
        Apply(c);
    // clear keeps the capacity, and the next swap hands that storage back to pending_.
    taken_.clear();

    // Long blocks are mixed in pieces the accumulator holds.
    const size_t piece = accumulator_.size() / 2;
    for (size_t done = 0; done < frames; done += piece)
        MixBlock(out + 2 * done, std::min(piece, frames - done));
}

void Mixer::MixBlock(int16_t* out, size_t frames)
{
    float* acc = accumulator_.data();
    std::fill_n(acc, frames * 2, 0.0f);

    for (Voice& v : voices_)
        MixVoice(v, acc, frames);
    // Ended voices are finished here, after the walk, so their entries are released only once
    // their last samples are mixed.
    std::erase_if(voices_, [](const Voice& v) {
        if (v.frames != 0)
            return false;
        Finish(v.play);
        return true;
    });
    if (music_ != nullptr) {
        MixMusic(acc, frames);
        if (music_->finished) {
            // The finished flag is read before Finish, since the Music belongs to the entry and
            // may be freed right after it; the pointers are cleared so the next block does not
            // touch it.
            Finish(musicPlay_);
            music_ = nullptr;
            musicPlay_ = nullptr;
        }
    }
    // The sum is clamped only at the end, so loud voices can cancel each other first; 1.5 comes
    // out as 32767, not wrapped round.
    for (size_t n = 0; n < frames * 2; ++n)
        out[n] = static_cast<int16_t>(std::lround(std::clamp(acc[n], -1.0f, 1.0f) * 32767.0f));
}

} // namespace Platform
