/*
 * Keeps a table of sound buffers by id and plays one music track at a time, leaving the actual
 * output to the back end's hooks. A call looks up its sound, changes the stored state, records the
 * call and then tells the back end through Started, Stopped or Changed. Ends are noticed lazily: a
 * sound or track stays marked active until a query asks the back end whether the current
 * generation has ended. Track lengths are cached once a file has been opened.
 */
#include "Platform/AudioBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

std::optional<std::filesystem::path> FindMusicTrack(Files& files, int track)
{
    // The range keeps the number at two digits, so track 2 is looked up as music/track02. With
    // several formats present, ogg wins over flac and flac over wav.
    if (track < 1 || track > 99)
        return std::nullopt;
    for (const char* extension : {"ogg", "flac", "wav"}) {
        char name[32];
        std::snprintf(name, sizeof name, "music/track%02d.%s", track, extension);
        if (auto path = files.FindData(name))
            return path;
    }
    return std::nullopt;
}

namespace {

std::unique_ptr<MusicDecoder> OpenTrack(Files& files, int track, std::string& error)
{
    auto path = FindMusicTrack(files, track);
    if (!path) {
        error = "there is no music track " + std::to_string(track);
        return nullptr;
    }
    auto file = File::Open(*path, File::Mode::Read);
    if (!file) {
        error = "cannot read " + path->string();
        return nullptr;
    }
    // The size is checked before the allocation, because the whole file is read into memory at
    // once.
    const uint64_t size = file->Size();
    if (size > AudioBase::kMaxMusicFileBytes) {
        error = path->string() + " is too large for a music track";
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file->Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = "cannot read " + path->string();
        return nullptr;
    }
    auto decoder = MusicDecoder::Open(std::move(bytes), error);
    if (!decoder)
        error = path->string() + ": " + error;
    return decoder;
}

} // namespace

AudioBase::Sound* AudioBase::Find(SoundId id)
{
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : &it->second;
}

SoundResult AudioBase::CreateSound(const SoundFormat& format, uint32_t bytes, SoundId& id)
{
    // Cleared first, so a refused format or size leaves the caller with the id that names no
    // sound.
    id = 0;
    if (!IsPlayableFormat(format))
        return SoundResult::BadFormat;
    if (bytes == 0 || bytes > kMaxSoundBytes)
        return SoundResult::BadSize;
    Sound s;
    s.samples = std::make_shared<SoundSamples>();
    s.samples->format = format;
    // Silence: 0x80 for unsigned 8-bit samples, 0 for signed 16-bit ones.
    s.samples->bytes.assign(bytes, format.bitsPerSample == 8 ? 0x80 : 0x00);
    s.rate = format.samplesPerSecond;
    id = nextId_++;
    if (nextId_ == 0)
        nextId_ = 1;
    sounds_.emplace(id, std::move(s));
    Record("create", id, bytes);
    return SoundResult::Ok;
}

void AudioBase::DestroySound(SoundId id)
{
    Sound* s = Find(id);
    if (s == nullptr)
        return;
    // The back end is told while the entry still exists; erasing it drops the table's reference to
    // the samples.
    if (s->active)
        Stopped(id);
    sounds_.erase(id);
    Record("destroy", id, 0);
}

// Take a new span for each round of writing: a later lock may move the sound to a fresh copy, and
// an older span would then not reach it.
std::span<uint8_t> AudioBase::LockSound(SoundId id)
{
    Sound* s = Find(id);
    if (s == nullptr)
        return {};
    // The mixer may still hold the samples of an earlier play: write a copy.
    // Only the main thread takes or drops references (the audio callback
    // reads the samples through a plain pointer), so the count is exact.
    if (s->samples.use_count() > 1)
        s->samples = std::make_shared<SoundSamples>(*s->samples);
    return s->samples->bytes;
}

// Nothing to commit: LockSound hands out the buffer's own bytes, and the next play passes them on.
void AudioBase::UnlockSound(SoundId) {}

bool AudioBase::PlaySound(SoundId id, bool loop)
{
    Sound* s = Find(id);
    if (s == nullptr)
        return false;
    s->active = true;
    s->loop = loop;
    // The new number makes an end mark left by an earlier play stale. It also separates a first
    // play (1) from the mark's initial 0, which would otherwise read as already ended. Playing an
    // active sound again calls Started without Stopped before it.
    ++s->generation;
    Record("play", id, loop ? 1 : 0);
    Started(id, *s);
    return true;
}

void AudioBase::StopSound(SoundId id)
{
    Sound* s = Find(id);
    if (s == nullptr)
        return;
    Record("stop", id, 0);
    if (!s->active)
        return;
    // A sound that ran out unnoticed is still active here, so Stopped can reach the back end for a
    // play that is already over.
    s->active = false;
    Stopped(id);
}

bool AudioBase::IsSoundPlaying(SoundId id)
{
    Sound* s = Find(id);
    if (s == nullptr || !s->active)
        return false;
    if (Ended(id, *s))
        s->active = false;
    return s->active;
}

void AudioBase::Update(SoundId id, const char* what, int64_t (*set)(Sound&, int64_t), int64_t value)
{
    Sound* s = Find(id);
    if (s == nullptr)
        return;
    // What is recorded is the value set returns, after clamping: a volume of 500 is recorded as 0.
    // A sound that isn't active just keeps the value for its next play.
    Record(what, id, set(*s, value));
    if (s->active)
        Changed(id, *s);
}

void AudioBase::SetSoundVolume(SoundId id, int32_t volume)
{
    Update(id, "volume", [](Sound& s, int64_t v) -> int64_t {
        return s.volume = std::clamp(static_cast<int32_t>(v), kSoundVolumeSilent, 0);
    }, volume);
}

void AudioBase::SetSoundPan(SoundId id, int32_t pan)
{
    Update(id, "pan", [](Sound& s, int64_t v) -> int64_t {
        return s.pan = std::clamp(static_cast<int32_t>(v), kSoundPanLeft, kSoundPanRight);
    }, pan);
}

void AudioBase::SetSoundFrequency(SoundId id, uint32_t samplesPerSecond)
{
    // 0 goes back to the buffer's own rate.
    Update(id, "frequency", [](Sound& s, int64_t v) -> int64_t {
        // Other rates are held to 100..200000, so 50 becomes 100.
        return s.rate = v == 0 ? s.samples->format.samplesPerSecond
                               : std::clamp<uint32_t>(static_cast<uint32_t>(v), 100, 200000);
    }, samplesPerSecond);
}

int AudioBase::MusicTrackCount()
{
    // Searching downwards gives the highest number, not how many files exist: tracks 2 and 5 alone
    // give 5.
    for (int track = 99; track >= 1; --track)
        if (FindMusicTrack(files_, track))
            return track;
    return 0;
}

uint32_t AudioBase::MusicTrackSeconds(int track)
{
    if (auto known = trackLengths_.find(track); known != trackLengths_.end())
        return static_cast<uint32_t>(known->second.frames / known->second.rate);
    std::string error;
    auto decoder = OpenTrack(files_, track, error);
    if (!decoder)
        return 0;
    const MusicLength length{decoder->Frames(), decoder->Rate()};
    trackLengths_[track] = length;
    // Whole seconds, rounded down: 100,000 frames at 44,100 a second give 2. A failed open is not
    // cached, so the next call tries the file again.
    return static_cast<uint32_t>(length.frames / length.rate);
}

bool AudioBase::PlayMusicTrack(int track, std::string& error)
{
    // The old track stops before the new one is opened, so a failed call leaves silence.
    StopMusic();
    std::unique_ptr<MusicDecoder> decoder;
    auto known = trackLengths_.find(track);
    // A back end that plays samples needs a fresh decoder every time; one that merely times the
    // music opens the file once for its length and then works from the cache.
    if (known == trackLengths_.end() || PlaysMusicSamples()) {
        decoder = OpenTrack(files_, track, error);
        if (!decoder)
            return false;
        known = trackLengths_.insert_or_assign(track, MusicLength{decoder->Frames(), decoder->Rate()}).first;
        if (!PlaysMusicSamples())
            decoder.reset();
    }
    musicActive_ = true;
    ++musicGeneration_;
    Record("music-play", 0, track);
    MusicStarted(std::move(decoder), known->second, musicEnded_, musicGeneration_);
    return true;
}

void AudioBase::StopMusic()
{
    if (!musicActive_)
        return;
    musicActive_ = false;
    Record("music-stop", 0, 0);
    MusicStopped();
}

bool AudioBase::IsMusicPlaying()
{
    if (musicActive_ && MusicEnded())
        musicActive_ = false;
    return musicActive_;
}

void AudioBase::SetMusicVolume(uint32_t leftRight)
{
    musicVolume_ = leftRight;
    Record("music-volume", 0, leftRight);
    MusicVolumeChanged(leftRight);
}

bool AudioBase::LineLevel(AudioLine line, float& level)
{
    level = HasDevice() ? lineLevels_[line == AudioLine::Cd ? 1 : 0] : 0.0f;
    return HasDevice();
}

void AudioBase::SetLineLevel(AudioLine line, float level)
{
    if (!HasDevice())
        return;
    float& kept = lineLevels_[line == AudioLine::Cd ? 1 : 0];
    // NaN is caught separately because clamp would let it through. A level of 0.25 is recorded as
    // 2500.
    kept = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    // Recorded in ten-thousandths.
    Record(line == AudioLine::Cd ? "cd-level" : "wave-level", 0, std::lround(kept * 10000.0f));
    LineLevelsChanged(lineLevels_[0], lineLevels_[1]);
}

} // namespace Platform
