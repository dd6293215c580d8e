// Opening and deleting the data packs of GameSupport/DataPacks.h. A pack
// that cannot be opened still gets its archive (which reports the error when
// an entry is asked for); the start-up names it and stops, since every
// screen reads the packs.
#pragma once

#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Pack.h"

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
// file name of the first container that could not be opened, or of which a
// member pack could not be opened (too few members, a damaged one), or null.
const char* OpenStringAndVoicePacks();
// Deletes the data packs, then the string packs and their container, then
// the voice packs with their containers, in the shutdown's order.
void DeleteAllPacks();
