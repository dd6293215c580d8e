// Sound effects and voices: the sound object with its eight channels. Every
// sound is a RIFF/WAVE image (or raw samples) held in a pack member, copied
// into a platform sound buffer of its own and played once.
#pragma once

#include <cstdint>
#include <span>

#include "GameSupport/WaveImage.h"
#include "Platform/Audio.h"

class ARCHIVEOBJ;

constexpr int32_t kSoundChannels = 8;
constexpr uint32_t SOUNDCHANNEL_RESERVED = 0x08;
// The bank's cache, as the hardware start-up opens it.
constexpr uint32_t kSoundBankCacheBytes = 409600;

struct SOUNDCHANNEL {
    uint32_t flags = 0;
    int32_t pan = 0;       // -10,000 left .. 10,000 right
    int32_t volume = 100;  // 0 .. 100
    Platform::SoundId buffer = 0;  // the buffer the channel owns, 0 when none
};

class SOUNDOBJ {
public:
    SOUNDOBJ();
    ~SOUNDOBJ();
    SOUNDOBJ(const SOUNDOBJ&) = delete;
    SOUNDOBJ& operator=(const SOUNDOBJ&) = delete;

    // The settings and the buffer size have no effect. 0 on success; without
    // an audio device sound is off and Init succeeds.
    int Init(int32_t setting1 = 0, int32_t setting2 = 0, int32_t setting3 = 0, int32_t setting4 = 0,
             uint32_t bufferSize = 0);
    // Makes the bank archive and opens it (flags 0); the open result.
    int OpenBank(const char* name, uint32_t cacheSize);

    // Plays a RIFF/WAVE image once on the channel; 1 when started. The
    // image's size bounds everything read from it.
    int PlayWave(int32_t channel, std::span<const uint8_t> image, int32_t loop);
    // Plays bank member n, looping when loop is set; non-zero when started.
    int PlaySample(int32_t channel, int32_t member, int32_t loop);
    int SetPan(int32_t channel, int32_t pan);
    int SetVolume(int32_t channel, int32_t volume);
    // The first channel neither reserved nor playing, now reserved; -1.
    int32_t AllocChannel();
    int ReleaseChannel(int32_t channel);
    int Stop(int32_t channel);
    // 1 while the channel plays; otherwise its buffer is released.
    int IsPlaying(int32_t channel);

    const SOUNDCHANNEL& Channel(int32_t channel) const { return channels[channel]; }
    const SOUNDWAVEFORMAT& WaveFormat() const { return waveFormat; }
    int32_t IsAvailable() const { return available; }
    ARCHIVEOBJ* Bank() const { return bank; }

private:
    static bool IsChannel(int32_t channel) { return channel >= 0 && channel < kSoundChannels; }
    int PlayImage(int32_t channel, std::span<const uint8_t> image, bool rawAllowed, bool loop);
    void ReleaseBuffer(SOUNDCHANNEL& c);
    void DeleteBank();

    SOUNDCHANNEL channels[kSoundChannels];
    ARCHIVEOBJ* bank = nullptr;
    // The format of the next buffer: replaced by every RIFF/WAVE image
    // played, used for raw bank members.
    SOUNDWAVEFORMAT waveFormat = kDefaultWaveFormat;
    int32_t available = 1;
};

extern SOUNDOBJ* gSound;
// The channel reserved for voice lines when the main loop starts; -1 before.
extern int32_t gVoiceChannel;
// The board's animation step for waits; null while no board fills it in.
extern void (*gAnimateBoardHook)();

// Takes a free channel, plays bank member n once and releases the channel;
// 1, or -1 when no channel is free.
int PlaySfx(int32_t sound);
// With the voice option on (GF_VOICE of gGeneralFlags): stops the voice channel and plays clip of
// gVoicePacks[character x 2 + set] (GameSupport/DataPacks.h) on it. Returns gVoiceChannel.
int32_t PlayVoice(int32_t character, int32_t set, int32_t clip);
// Waits while the voice plays, at most 300 frame periods, presenting a frame
// each period; handles no window messages. Whether the voice still plays.
int WaitVoiceEnd();
