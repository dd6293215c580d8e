/*
 * Turns music held in memory into float samples through libsndfile, and writes 16-bit samples out
 * as music files. Open moves the bytes into the decoder, and libsndfile then fetches them by
 * calling MusicMemoryIo with a pointer to the decoder's own memory. Reads and seeks share the one
 * position kept there, so each decoder can be read by one thread at a time. Writing goes straight
 * to a path and shares no state with decoding.
 */
#include "Platform/MusicFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Platform {

// libsndfile reads the file from memory, so the audio callback that decodes
// it never touches the disk.
struct MusicMemoryIo {
    static MusicDecoder::Memory& Of(void* user) { return *static_cast<MusicDecoder::Memory*>(user); }

    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }

    static sf_count_t Seek(sf_count_t offset, int whence, void* user)
    {
        MusicDecoder::Memory& m = Of(user);
        const auto size = static_cast<sf_count_t>(m.bytes.size());
        // Any whence other than SEEK_CUR and SEEK_END counts from the start. With 100 bytes,
        // SEEK_END and offset -10 give 90; a target of 101 is refused and the position stays put,
        // while 100 itself, the end, is allowed.
        sf_count_t base = whence == SEEK_CUR ? m.position : whence == SEEK_END ? size : 0;
        sf_count_t to = base + offset;
        if (to < 0 || to > size)
            return -1;
        m.position = to;
        return to;
    }

    static sf_count_t Read(void* out, sf_count_t count, void* user)
    {
        MusicDecoder::Memory& m = Of(user);
        const auto size = static_cast<sf_count_t>(m.bytes.size());
        // A read near the end is cut short: with 100 bytes, position 96 and count 10, n is 4, and
        // the next read gives 0. A negative count is taken as 0.
        sf_count_t n = std::clamp<sf_count_t>(size - m.position, 0, std::max<sf_count_t>(count, 0));
        if (n > 0)
            std::memcpy(out, m.bytes.data() + m.position, static_cast<size_t>(n));
        m.position += n;
        return n;
    }

    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return Of(user).position; }
};

std::unique_ptr<MusicDecoder> MusicDecoder::Open(std::vector<uint8_t> bytes, std::string& error)
{
    std::unique_ptr<MusicDecoder> d(new MusicDecoder());
    d->memory_.bytes = std::move(bytes);
    static SF_VIRTUAL_IO io{MusicMemoryIo::Length, MusicMemoryIo::Seek, MusicMemoryIo::Read,
                            MusicMemoryIo::Write, MusicMemoryIo::Tell};
    SF_INFO info{};
    // libsndfile keeps the address of memory_ for its later callbacks. The decoder lives on the
    // heap, so that address holds when the unique_ptr is handed to the caller.
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &d->memory_);
    if (file == nullptr) {
        // There is no handle to ask after a failed open, so the reason comes from libsndfile's
        // global error state.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Stored before the checks below, so that an early return closes the handle through the
    // destructor.
    d->file_ = file;
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.frames < 0) {
        error = "unusable channel count or rate";
        return nullptr;
    }
    d->channels_ = static_cast<uint32_t>(info.channels);
    d->rate_ = static_cast<uint32_t>(info.samplerate);
    d->frames_ = static_cast<uint64_t>(info.frames);
    return d;
}

MusicDecoder::~MusicDecoder()
{
    // The handle is closed in the destructor's body, while memory_ still exists for the callbacks.
    if (file_ != nullptr)
        sf_close(static_cast<SNDFILE*>(file_));
}

size_t MusicDecoder::Read(float* out, size_t frames)
{
    // Counts frames, not samples: out must hold frames times Channels() floats.
    sf_count_t got = sf_readf_float(static_cast<SNDFILE*>(file_), out, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool WriteMusicFile(const std::filesystem::path& path, std::span<const int16_t> samples, uint32_t channels,
                    uint32_t rate, MusicFileKind kind, std::string& error)
{
    SF_INFO info{};
    info.channels = static_cast<int>(channels);
    info.samplerate = static_cast<int>(rate);
    info.format = kind == MusicFileKind::Wav    ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                  : kind == MusicFileKind::Flac ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                                                : SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    // The zero test comes first because it guards the remainder. Seven samples in stereo are
    // refused, as the last frame would be half filled.
    if (channels == 0 || samples.size() % channels != 0 || sf_format_check(&info) == 0) {
        error = "unusable music format for " + path.string();
        return false;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        error = "cannot write " + path.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    const auto frames = static_cast<sf_count_t>(samples.size() / channels);
    bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    if (!ok)
        error = "cannot write " + path.string() + ": " + sf_strerror(file);
    // Closing may still write out data, so it can fail after a full write. It runs whether or not
    // the write worked, and an earlier error text is kept.
    if (sf_close(file) != 0 && ok) {
        error = "cannot finish " + path.string();
        ok = false;
    }
    return ok;
}

} // namespace Platform
