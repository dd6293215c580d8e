/*
 * Times sounds and music by arithmetic on the virtual clock instead of playing them, and keeps a
 * list of the calls made. Started notes when a sound began and at what byte rate, Changed rebases
 * that note when the rate changes, and Ended compares the bytes played by now with the sound's
 * size.
 */
#include "Platform/Headless/HeadlessAudio.h"

#include <cstdio>
#include <fstream>

#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Headless/HeadlessServices.h"

namespace Platform {

HeadlessAudio::~HeadlessAudio()
{
    // Without a named file the record is dropped with the object.
    if (logFile_.empty())
        return;
    std::ofstream out(logFile_, std::ios::binary | std::ios::trunc);
    out << LogText();
    if (!out)
        std::fprintf(stderr, "The sound log %s cannot be written.\n", logFile_.string().c_str());
}

std::string HeadlessAudio::LogText() const
{
    std::string text;
    for (const AudioCall& c : calls_)
        text += std::to_string(c.timeMs) + " " + c.what + " " + std::to_string(c.id) + " " + std::to_string(c.value) +
                "\n";
    return text;
}

std::vector<AudioCall> HeadlessAudio::CallsOf(std::string_view what) const
{
    std::vector<AudioCall> out;
    for (const AudioCall& c : calls_)
        if (c.what == what)
            out.push_back(c);
    return out;
}

void HeadlessAudio::Record(const char* what, uint32_t id, int64_t value)
{
    calls_.push_back(AudioCall{clock_.NowMs(), what, id, value});
}

uint64_t HeadlessAudio::MilliBytesPlayed(const Playing& p) const
{
    // Milliseconds times bytes per second are thousandths of a byte, so nothing is rounded: 500 ms
    // at 44100 bytes a second give 22050000, which is 22050 bytes.
    return p.consumedMilliBytes + (clock_.NowMs() - p.startMs) * p.bytesPerSecond;
}

void HeadlessAudio::Started(SoundId id, const Sound& s)
{
    playing_[id] = Playing{clock_.NowMs(), 0, uint64_t{s.rate} * BytesPerFrame(s.samples->format),
                           s.samples->bytes.size(), s.loop};
}

void HeadlessAudio::Changed(SoundId id, const Sound& s)
{
    auto it = playing_.find(id);
    if (it == playing_.end())
        return;
    Playing& p = it->second;
    // Must come before the next two lines: it counts the time so far at the old rate and from the
    // old start.
    p.consumedMilliBytes = MilliBytesPlayed(p);
    p.startMs = clock_.NowMs();
    p.bytesPerSecond = uint64_t{s.rate} * BytesPerFrame(s.samples->format);
}

bool HeadlessAudio::Ended(SoundId id, const Sound&)
{
    auto it = playing_.find(id);
    if (!hasDevice_ || it == playing_.end())
        return true;
    const Playing& p = it->second;
    if (p.loop || MilliBytesPlayed(p) < p.bytes * 1000)
        return false;
    // Once forgotten, the sound keeps reporting its end through the lookup above.
    playing_.erase(it);
    return true;
}

void HeadlessAudio::MusicStarted(std::unique_ptr<MusicDecoder>, MusicLength length, const EndMark&, uint32_t)
{
    musicStartMs_ = clock_.NowMs();
    musicFrames_ = length.frames;
    musicRate_ = length.rate;
}

bool HeadlessAudio::MusicEnded()
{
    // Both sides are scaled by 1000 to avoid a division: 44100 frames at 22050 a second end at
    // 2000 ms.
    return !hasDevice_ || (clock_.NowMs() - musicStartMs_) * musicRate_ >= musicFrames_ * 1000;
}

std::unique_ptr<HeadlessAudio> CreateHeadlessAudio(HeadlessClock& clock, Files& files)
{
    return std::make_unique<HeadlessAudio>(clock, files);
}

} // namespace Platform
