/*
 * Creates the game's archives at start-up and deletes them at shutdown. One table pairs each data
 * file with the global that receives its archive, so opening them is a single loop. The string and
 * voice packs are members nested inside two container files, and the container handles are kept
 * here because they have to be closed after the archives attached to their members. Both open
 * functions carry on past a failure and return only the first file name that failed.
 */
#include "Shell/DataPacks.h"


const DataPackInfo kDataPacks[12] = {
    {"interj.dat", &gInterjPack, 931'840, 0},
    {"interjpath.dat", &gInterjPathPack, 10'240, 0},
    {"VynInterface.Dat", &gInterfacePack, 204'800, 0},
    {"Vynbitmaps.dat", &gBitmapsPack, 512'000, ARCHIVE_FIXEDCACHE},
    {"Vynsprite1.dat", &gSprite1Pack, 10'240'000, ARCHIVE_FIXEDCACHE},
    {"VynAnime.dat", &gAnimePack, 512'000, 0},
    {"VynSprite2.Dat", &gSprite2Pack, 10'240'000, ARCHIVE_FIXEDCACHE},
    {"VynPicture.Dat", &gPicturePack, 5'120'000, ARCHIVE_FIXEDCACHE},
    {"VynEvents.dat", &gEventsPack, 204'800, 0},
    {"VynTools.dat", &gToolsPack, 204'800, 0},
    {"VynBuilding.dat", &gBuildingPack, 204'800, 0},
    {"Vynfonts.dat", &gFontsPack, 204'800, 0},
};

namespace {

constexpr uint32_t kStringCacheSize = 1'024;
constexpr uint32_t kVoiceCacheSize = 5'120'000;

PACKOBJ* gStringContainer = nullptr;
PACKOBJ* gVoiceContainer = nullptr;
PACKOBJ* gVoiceSubContainers[kVoiceContainerCount] = {};

// Shutdown order of the twelve data packs.
ARCHIVEOBJ** const kDeleteOrder[12] = {
    &gInterfacePack, &gSprite2Pack, &gPicturePack, &gAnimePack,   &gSprite1Pack,    &gEventsPack,
    &gBitmapsPack,   &gToolsPack,   &gInterjPack,  &gInterjPathPack, &gBuildingPack, &gFontsPack,
};

ARCHIVEOBJ* AttachNew(PACKOBJ* pack, uint32_t cacheSize)
{
    auto* archive = new ARCHIVEOBJ;
    archive->Attach(pack, cacheSize, ARCHIVE_FIXEDCACHE);
    return archive;
}

// Taking the pointer by reference clears the global itself, so no caller is left with a pointer to
// a deleted archive. An entry that is already null passes through harmlessly.
void DeleteArchive(ARCHIVEOBJ*& archive)
{
    delete archive;
    archive = nullptr;
}

} // namespace

const char* OpenDataPacks()
{
    const char* missing = nullptr;
    // A failure does not end the loop: every global in the table has its archive afterwards, and a
    // later failure does not replace the first name.
    for (const DataPackInfo& info : kDataPacks) {
        *info.global = new ARCHIVEOBJ;
        if ((*info.global)->Open(info.fileName, info.cacheSize, info.flags) == 0 && missing == nullptr)
            missing = info.fileName;
    }
    return missing;
}

const char* OpenStringAndVoicePacks()
{
    // A member that cannot be opened would fail every later text or voice
    // of its pack: it counts as the whole container being unreadable.
    const char* missing = nullptr;
    auto check = [&missing](const void* opened, const char* container) {
        if (opened == nullptr && missing == nullptr)
            missing = container;
    };
    gStringContainer = OpenPack("strings.dat");
    for (int i = 0; i < kStringPackCount; ++i) {
        PACKOBJ* pack = OpenNestedPack(gStringContainer, i);
        check(pack, "strings.dat");
        gStringPacks[i] = AttachNew(pack, kStringCacheSize);
    }

    gVoiceContainer = OpenPack("voice.dat");
    // Voice container c fills entries 2c and 2c + 1 of gVoicePacks, so container 1 gives entries 2
    // and 3. DeleteAllPacks relies on the same numbering.
    for (int c = 0; c < kVoiceContainerCount; ++c) {
        gVoiceSubContainers[c] = OpenNestedPack(gVoiceContainer, c);
        for (int s = 0; s < 2; ++s) {
            PACKOBJ* pack = OpenNestedPack(gVoiceSubContainers[c], s);
            check(pack, "voice.dat");
            gVoicePacks[2 * c + s] = AttachNew(pack, kVoiceCacheSize);
        }
    }
    return missing;
}

void DeleteAllPacks()
{
    for (ARCHIVEOBJ** archive : kDeleteOrder)
        DeleteArchive(*archive);

    for (ARCHIVEOBJ*& archive : gStringPacks)
        DeleteArchive(archive);
    ClosePack(gStringContainer);
    gStringContainer = nullptr;

    // Each sub-container is closed after the two archives attached to its members and before the
    // outer container it was opened from.
    for (int c = 0; c < kVoiceContainerCount; ++c) {
        DeleteArchive(gVoicePacks[2 * c]);
        DeleteArchive(gVoicePacks[2 * c + 1]);
        ClosePack(gVoiceSubContainers[c]);
        gVoiceSubContainers[c] = nullptr;
    }
    ClosePack(gVoiceContainer);
    gVoiceContainer = nullptr;
}
