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
    return (static_cast<uint64_t>(rate) << 32) / Mixer::kOutputRate;
}

} // namespace

float GainOfVolume(int32_t volume)
{
    if (volume <= kSoundVolumeSilent)
        return 0.0f;
    if (volume >= 0)
        return 1.0f;
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

Gains GainsOfPan(int32_t pan)
{
    pan = std::clamp(pan, kSoundPanLeft, kSoundPanRight);
    Gains g;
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

struct Mixer::Voice {
    SoundId id = 0;
    std::shared_ptr<const SoundSamples> samples;
    uint64_t frames = 0;
    uint64_t position = 0;
    uint64_t step = 0;
    bool loop = false;
    Gains gains;
    EndMark ended;
    uint32_t generation = 0;

    void Frame(uint64_t i, float& left, float& right) const
    {
        const SoundFormat& f = samples->format;
        const uint8_t* p = samples->bytes.data() + i * BytesPerFrame(f);
        auto at = [&](unsigned ch) {
            if (f.bitsPerSample == 8)
                return (static_cast<float>(p[ch]) - 128.0f) / 128.0f;
            const auto s = static_cast<int16_t>(static_cast<uint16_t>(p[2 * ch] | (p[2 * ch + 1] << 8)));
            return static_cast<float>(s) / 32768.0f;
        };
        left = at(0);
        right = f.channels == 2 ? at(1) : left;
    }
};

struct Mixer::Music {
    std::unique_ptr<MusicDecoder> decoder;
    EndMark ended;
    uint32_t generation = 0;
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
        if (chunkPos >= chunkFrames) {
            chunkFrames = decoder->Read(chunk.data(), kMusicChunkFrames);
            chunkPos = 0;
            if (chunkFrames == 0)
                return false;
        }
        const uint32_t c = decoder->Channels();
        const float* f = chunk.data() + chunkPos * c;
        out[0] = f[0];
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
}

Mixer::~Mixer() = default;

void Mixer::Post(Command c)
{
    std::lock_guard<std::mutex> hold(lock_);
    pending_.push_back(std::move(c));
}

void Mixer::Start(SoundId id, std::shared_ptr<const SoundSamples> samples, uint32_t rate, bool loop, Gains gains,
                  EndMark ended, uint32_t generation)
{
    Command c(Verb::Start);
    c.id = id;
    c.samples = std::move(samples);
    c.rate = rate;
    c.loop = loop;
    c.gains = gains;
    c.ended = std::move(ended);
    c.generation = generation;
    Post(std::move(c));
}

void Mixer::Stop(SoundId id)
{
    Command c(Verb::Stop);
    c.id = id;
    Post(std::move(c));
}

void Mixer::SetGains(SoundId id, Gains gains)
{
    Command c(Verb::Gains);
    c.id = id;
    c.gains = gains;
    Post(std::move(c));
}

void Mixer::SetRate(SoundId id, uint32_t rate)
{
    Command c(Verb::Rate);
    c.id = id;
    c.rate = rate;
    Post(std::move(c));
}

void Mixer::StartMusic(std::unique_ptr<MusicDecoder> decoder, EndMark ended, uint32_t generation)
{
    Command c(Verb::StartMusic);
    c.decoder = std::move(decoder);
    c.ended = std::move(ended);
    c.generation = generation;
    Post(std::move(c));
}

void Mixer::StopMusic()
{
    Post(Command(Verb::StopMusic));
}

void Mixer::SetMusicGains(Gains gains)
{
    Command c(Verb::MusicGains);
    c.gains = gains;
    Post(std::move(c));
}

void Mixer::Apply(Command& c)
{
    auto voice = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == c.id; });
    auto endVoice = [&] {
        if (voice == voices_.end())
            return;
        voice->ended->store(voice->generation);
        voices_.erase(voice);
        voice = voices_.end();
    };
    switch (c.verb) {
    case Verb::Start: {
        endVoice();
        Voice v;
        v.id = c.id;
        v.frames = c.samples->bytes.size() / BytesPerFrame(c.samples->format);
        v.samples = std::move(c.samples);
        v.step = StepOf(c.rate);
        v.loop = c.loop;
        v.gains = c.gains;
        v.ended = std::move(c.ended);
        v.generation = c.generation;
        voices_.push_back(std::move(v));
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
    case Verb::StartMusic: {
        if (music_)
            music_->ended->store(music_->generation);
        music_ = std::make_unique<Music>();
        music_->step = StepOf(c.decoder->Rate());
        music_->chunk.resize(kMusicChunkFrames * std::min<size_t>(c.decoder->Channels(), kMaxMusicChannels));
        music_->decoder = std::move(c.decoder);
        music_->ended = std::move(c.ended);
        music_->generation = c.generation;
        break;
    }
    case Verb::StopMusic:
        if (music_)
            music_->ended->store(music_->generation);
        music_.reset();
        break;
    case Verb::MusicGains:
        musicGains_ = c.gains;
        break;
    }
}

void Mixer::MixVoice(Voice& v, float* acc, size_t frames)
{
    for (size_t n = 0; n < frames; ++n) {
        uint64_t i = v.position >> 32;
        if (i >= v.frames) {
            if (!v.loop || v.frames == 0) {
                v.frames = 0;  // marks the end
                return;
            }
            v.position %= v.frames * kOne;
            i = v.position >> 32;
        }
        uint64_t j = i + 1;
        if (j >= v.frames)
            j = v.loop ? 0 : i;
        float al, ar, bl, br;
        v.Frame(i, al, ar);
        v.Frame(j, bl, br);
        const float t = static_cast<float>(v.position & (kOne - 1)) / static_cast<float>(kOne);
        acc[2 * n] += (al + (bl - al) * t) * v.gains.left;
        acc[2 * n + 1] += (ar + (br - ar) * t) * v.gains.right;
        v.position += v.step;
    }
    if ((v.position >> 32) >= v.frames && !v.loop)
        v.frames = 0;
}

void Mixer::MixMusic(float* acc, size_t frames)
{
    Music& m = *music_;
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
    for (size_t n = 0; n < frames && !m.finished; ++n) {
        const float t = static_cast<float>(m.fraction) / static_cast<float>(kOne);
        acc[2 * n] += (m.a[0] + (m.b[0] - m.a[0]) * t) * musicGains_.left;
        acc[2 * n + 1] += (m.a[1] + (m.b[1] - m.a[1]) * t) * musicGains_.right;
        m.fraction += m.step;
        while (m.fraction >= kOne) {
            m.fraction -= kOne;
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
        taken_.swap(pending_);
    }
    for (Command& c : taken_)
        Apply(c);
    taken_.clear();

    if (accumulator_.size() < frames * 2)
        accumulator_.resize(frames * 2);
    float* acc = accumulator_.data();
    std::fill_n(acc, frames * 2, 0.0f);

    for (Voice& v : voices_)
        MixVoice(v, acc, frames);
    std::erase_if(voices_, [](Voice& v) {
        if (v.frames != 0)
            return false;
        v.ended->store(v.generation);
        return true;
    });
    if (music_) {
        MixMusic(acc, frames);
        if (music_->finished) {
            music_->ended->store(music_->generation);
            music_.reset();
        }
    }
    for (size_t n = 0; n < frames * 2; ++n)
        out[n] = static_cast<int16_t>(std::lround(std::clamp(acc[n], -1.0f, 1.0f) * 32767.0f));
}

} // namespace Platform
