// The headless audio service: a virtual mixer on the virtual clock. A sound
// ends after its byte length over its byte rate in virtual time, a music
// track after its length; every call that creates, plays, stops or changes
// a sound or the music is recorded with its virtual time.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/AudioBase.h"

namespace Platform {

class HeadlessClock;

struct AudioCall {
    uint64_t timeMs;
    std::string what;  // create, destroy, play, stop, volume, pan, frequency,
                       // music-play, music-stop, music-volume, wave-level, cd-level
    uint32_t id;       // the sound; 0 for the music
    int64_t value;     // bytes, loop flag, volume, pan, rate, track, volume pair or
                       // a line's level in ten-thousandths
};

class HeadlessAudio final : public AudioBase {
public:
    HeadlessAudio(HeadlessClock& clock, Files& files) : AudioBase(files), clock_(clock) {}
    // Writes the record to the log file when one was named.
    ~HeadlessAudio() override;
    HeadlessAudio(const HeadlessAudio&) = delete;
    HeadlessAudio& operator=(const HeadlessAudio&) = delete;

    bool HasDevice() const override { return hasDevice_; }
    // Tests: a machine without an audio device.
    void SetHasDevice(bool has) { hasDevice_ = has; }

    const std::vector<AudioCall>& Calls() const { return calls_; }
    std::vector<AudioCall> CallsOf(std::string_view what) const;
    void ClearCalls() { calls_.clear(); }
    // At the end of the run the record goes to this file, one call a line:
    // virtual milliseconds, the call, the sound, the value.
    void SetLogFile(const std::filesystem::path& path) { logFile_ = path; }
    // The record as the log file holds it.
    std::string LogText() const;

protected:
    void Started(SoundId id, const Sound& s) override;
    void Stopped(SoundId id) override { playing_.erase(id); }
    void Changed(SoundId id, const Sound& s) override;
    bool Ended(SoundId id, const Sound& s) override;
    void MusicStarted(std::unique_ptr<MusicDecoder>, MusicLength length, const EndMark&, uint32_t) override;
    // Music is only timed here.
    bool PlaysMusicSamples() const override { return false; }
    void MusicStopped() override {}
    void MusicVolumeChanged(uint32_t) override {}
    void LineLevelsChanged(float, float) override {}
    bool MusicEnded() override;
    void Record(const char* what, uint32_t id, int64_t value) override;

private:
    struct Playing {
        uint64_t startMs;
        uint64_t consumedMilliBytes;  // bytes x 1000 played before startMs
        uint64_t bytesPerSecond;
        uint64_t bytes;
        bool loop;
    };
    uint64_t MilliBytesPlayed(const Playing& p) const;

    HeadlessClock& clock_;
    std::filesystem::path logFile_;
    bool hasDevice_ = true;
    std::vector<AudioCall> calls_;
    std::map<SoundId, Playing> playing_;
    uint64_t musicStartMs_ = 0;
    uint64_t musicFrames_ = 0;
    uint64_t musicRate_ = 1;
};

} // namespace Platform
