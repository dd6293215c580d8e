// The parts of the sound object that read packs: the sound bank, the sound
// effects by number and the voice lines.
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Sound.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"

namespace {

// A member copy fetched from an archive, given back when it goes.
class MemberCopy {
public:
    MemberCopy(ARCHIVEOBJ* archive, int32_t index)
    {
        // A null archive or a failed fetch leaves data_ null and size_ 0, so Present is false and
        // Bytes is empty.
        if (archive == nullptr)
            return;
        data_ = archive->GetEntry(index);
        if (data_ != nullptr)
            size_ = archive->GetEntrySize(index);
    }
    ~MemberCopy() { MemFree(data_); }
    MemberCopy(const MemberCopy&) = delete;
    MemberCopy& operator=(const MemberCopy&) = delete;

    bool Present() const { return data_ != nullptr; }
    std::span<const uint8_t> Bytes() const { return {static_cast<const uint8_t*>(data_), size_}; }

private:
    void* data_ = nullptr;
    uint32_t size_ = 0;
};

} // namespace

void SOUNDOBJ::DeleteBank()
{
    delete bank;
    bank = nullptr;
}

int SOUNDOBJ::OpenBank(const char* name, uint32_t cacheSize)
{
    // The old bank goes first, so a failed open leaves no earlier bank to play from.
    DeleteBank();
    bank = new ARCHIVEOBJ();
    return bank->Open(name, cacheSize, 0);
}

int SOUNDOBJ::PlaySample(int32_t channel, int32_t member, int32_t loop)
{
    // A channel that is still playing is turned down rather than cut off.
    if (!available || !IsChannel(channel) || IsPlaying(channel) || bank == nullptr)
        return 0;
    MemberCopy image(bank, member);
    if (!image.Present())
        return 0;
    return PlayImage(channel, image.Bytes(), true, loop != 0);
}

int PlaySfx(int32_t sound)
{
    if (gSound == nullptr)
        return -1;
    const int32_t channel = gSound->AllocChannel();
    if (channel < 0)
        return -1;
    // The result is dropped: 1 means a channel was found, even when the bank gave no such member.
    gSound->PlaySample(channel, sound, 0);
    gSound->ReleaseChannel(channel);
    return 1;
}

int32_t PlayVoice(int32_t character, int32_t set, int32_t clip)
{
    if ((gGeneralFlags & GF_VOICE) == 0 || gSound == nullptr)
        return gVoiceChannel;
    const int32_t pack = character * 2 + set;
    // Packs go in pairs: character 3 with set 1 is pack 7. Set has its own check because character
    // 0 with set 2 would otherwise land on pack 2, which belongs to character 1.
    if (pack < 0 || pack >= kVoicePackCount || set < 0 || set > 1)
        return gVoiceChannel;
    MemberCopy image(gVoicePacks[pack], clip);
    if (image.Present()) {
        // Stopping only once the clip is in hand lets a voice already playing go on when the clip
        // is missing.
        gSound->Stop(gVoiceChannel);
        gSound->PlayWave(gVoiceChannel, image.Bytes(), 0);
    }
    return gVoiceChannel;
}
