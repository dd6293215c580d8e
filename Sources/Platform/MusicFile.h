// Music files (WAV, FLAC, Ogg Vorbis): decoded from memory for the mixer,
// and written by the data builder. The one place that knows libsndfile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class MusicDecoder {
public:
    // Decodes the whole bytes of a music file; empty with a reason when they
    // are not a music file libsndfile reads.
    static std::unique_ptr<MusicDecoder> Open(std::vector<uint8_t> bytes, std::string& error);
    ~MusicDecoder();
    MusicDecoder(const MusicDecoder&) = delete;
    MusicDecoder& operator=(const MusicDecoder&) = delete;

    uint32_t Channels() const { return channels_; }
    uint32_t Rate() const { return rate_; }
    uint64_t Frames() const { return frames_; }
    // Up to frames frames, interleaved in the file's channel count, as
    // floats from -1 to 1; 0 at the end.
    size_t Read(float* out, size_t frames);

private:
    MusicDecoder() = default;
    struct Memory {
        std::vector<uint8_t> bytes;
        int64_t position = 0;
    };
    Memory memory_;
    void* file_ = nullptr;  // SNDFILE
    uint32_t channels_ = 0;
    uint32_t rate_ = 0;
    uint64_t frames_ = 0;

    friend struct MusicMemoryIo;
};

enum class MusicFileKind { Wav, Flac, Ogg };

// Writes interleaved 16-bit samples as a music file; false with a reason.
bool WriteMusicFile(const std::filesystem::path& path, std::span<const int16_t> samples, uint32_t channels,
                    uint32_t rate, MusicFileKind kind, std::string& error);

} // namespace Platform
