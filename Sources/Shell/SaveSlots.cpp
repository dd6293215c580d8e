/*
 * Looks at one save slot's file and turns what it finds into label text. ReadSaveSlot takes a
 * snapshot of the file's presence, header and last change, leaving the defaults wherever something
 * could not be had. The other functions work on that snapshot alone and open no file, so a label
 * shows the slot as it was when read.
 */
#include "Shell/SaveSlots.h"

#include <cstdio>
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
    // A short read still decodes because the buffer was zeroed; headerBytes is what later tells a
    // cut header from a whole one.
    info.header = ReadSaveHeader(bytes);
    Platform::Files::FileTime time;
    info.timeKnown = files.UserFileTime(name, time);
    if (info.timeKnown) {
        info.hour = time.hour;
        info.minute = time.minute;
    }
    return info;
}

bool HasWholeHeader(const SAVESLOTINFO& info)
{
    return info.present && info.headerBytes == kSaveHeaderSize;
}

bool IsCurrentSave(const SAVESLOTINFO& info)
{
    return HasWholeHeader(info) && info.header.version == kSaveVersion;
}

int32_t SavedHeroine(const SAVESLOTINFO& info)
{
    if (!HasWholeHeader(info))
        return kNoSavedHeroine;
    const uint32_t id = info.header.characterIds[4];
    // Ids 4 to 7 become 0 to 3, so 6 gives 2, while 0 or 9 gives 3.
    return id >= 4 && id <= 7 ? static_cast<int32_t>(id - 4) : 3;
}

std::string MenuSlotText(const SAVESLOTINFO& info)
{
    if (!info.present)
        return "EMPTY";
    // An empty slot would fail this test too, so it has to be ruled out first.
    if (!IsCurrentSave(info))
        return "Incorrect\\Nsave ver.";
    const CALENDAR& date = info.header.calendar;
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d\\N%02d:%02d", date.day, date.month, date.year, info.hour,
                  info.minute);
    return text;
}

std::string LoadSlotDateText(const SAVESLOTINFO& info)
{
    const CALENDAR& c = info.header.calendar;
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%4d", c.day, c.month, c.year);
    return text;
}

std::string LoadSlotTimeText(const SAVESLOTINFO& info)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", info.hour, info.minute);
    return text;
}
