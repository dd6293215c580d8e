/*
 * Defines the shared pointers to the open archives; they all start as null, so a pack can be read
 * only after something has opened it.
 */
#include "GameSupport/DataPacks.h"

ARCHIVEOBJ* gInterjPack = nullptr;
ARCHIVEOBJ* gInterjPathPack = nullptr;
ARCHIVEOBJ* gInterfacePack = nullptr;
ARCHIVEOBJ* gBitmapsPack = nullptr;
ARCHIVEOBJ* gSprite1Pack = nullptr;
ARCHIVEOBJ* gAnimePack = nullptr;
ARCHIVEOBJ* gSprite2Pack = nullptr;
ARCHIVEOBJ* gPicturePack = nullptr;
ARCHIVEOBJ* gEventsPack = nullptr;
ARCHIVEOBJ* gToolsPack = nullptr;
ARCHIVEOBJ* gBuildingPack = nullptr;
ARCHIVEOBJ* gFontsPack = nullptr;
ARCHIVEOBJ* gStringPacks[kStringPackCount] = {};
ARCHIVEOBJ* gVoicePacks[kVoicePackCount] = {};
