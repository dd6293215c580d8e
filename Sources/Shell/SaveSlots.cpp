#include "Shell/SaveSlots.h"

#include <memory>

#include "GameSupport/PlatformAccess.h"

SAVESLOTINFO ReadSaveSlot(uint32_t slot)
{
    SAVESLOTINFO info;
    if (gPlatform == nullptr)
        return info;
    Platform::Files& files = gPlatform->GetFiles();
    const std::string name = SaveFileName(slot);
    const Platform::Files::Entry entry = files.UserEntry(name);
    if (entry == Platform::Files::Entry::Missing)
        return info;
    info.present = true;
    // Short files leave the rest of the header 0; what cannot be read at all
    // (a folder of that name) holds no header.
    uint8_t bytes[kSaveHeaderSize] = {};
    if (entry == Platform::Files::Entry::File)
        if (std::unique_ptr<Platform::File> in = files.OpenUser(name))
            info.headerBytes = static_cast<uint32_t>(in->Read(bytes, sizeof bytes));
    info.header = ReadSaveHeader(bytes);
    Platform::Files::FileTime time;
    info.timeKnown = files.UserFileTime(name, time);
    if (info.timeKnown) {
        info.hour = time.hour;
        info.minute = time.minute;
    }
    return info;
}

bool IsCurrentSave(const SAVESLOTINFO& info)
{
    return info.present && info.headerBytes == kSaveHeaderSize && info.header.version == kSaveVersion;
}

int32_t SavedHeroine(const SAVESLOTINFO& info)
{
    const uint32_t id = info.header.characterIds[4];
    return id >= 4 && id <= 7 ? static_cast<int32_t>(id - 4) : 3;
}
