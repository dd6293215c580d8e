// The data packs the start-up opens and the shutdown deletes: twelve
// archives of their own files, the eleven string packs of "strings.dat" and
// the ten voice packs of "voice.dat". A pack that cannot be opened still
// gets its archive (which reports the error when an entry is asked for);
// the start-up names it and stops, since every screen reads the packs.
#pragma once

#include "GameSupport/Archive.h"
#include "GameSupport/Pack.h"

constexpr int kStringPackCount = 11;
constexpr int kVoiceContainerCount = 5;
constexpr int kVoicePackCount = 2 * kVoiceContainerCount;

extern ARCHIVEOBJ* gInterjPack;
extern ARCHIVEOBJ* gInterjPathPack;
extern ARCHIVEOBJ* gInterfacePack;
extern ARCHIVEOBJ* gBitmapsPack;
extern ARCHIVEOBJ* gSprite1Pack;
extern ARCHIVEOBJ* gAnimePack;
extern ARCHIVEOBJ* gSprite2Pack;
extern ARCHIVEOBJ* gPicturePack;
extern ARCHIVEOBJ* gEventsPack;
extern ARCHIVEOBJ* gToolsPack;
extern ARCHIVEOBJ* gBuildingPack;
extern ARCHIVEOBJ* gFontsPack;

// Texts by pack: 0 general lines, 1 tools, 2 events, 3-10 one per character.
extern ARCHIVEOBJ* gStringPacks[kStringPackCount];
// Two voice packs per voiced character.
extern ARCHIVEOBJ* gVoicePacks[kVoicePackCount];

struct DataPackInfo {
    const char* fileName;
    ARCHIVEOBJ** global;
    uint32_t cacheSize;
    uint32_t flags;
};
// The twelve data packs in the order they are opened.
extern const DataPackInfo kDataPacks[12];

// Opens the twelve data packs in their order. The file name of the first
// that could not be opened, or null when all opened.
const char* OpenDataPacks();
// Opens "strings.dat" and "voice.dat" and attaches their nested packs. The
// file name of the first container that could not be opened, or null.
const char* OpenStringAndVoicePacks();
// Deletes the data packs, then the string packs and their container, then
// the voice packs with their containers, in the shutdown's order.
void DeleteAllPacks();
