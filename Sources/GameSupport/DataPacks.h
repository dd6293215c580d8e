// The open data packs every part of the game reads from: twelve archives of
// their own files, the eleven string packs of "strings.dat" and the ten voice
// packs of "voice.dat". The start-up opens them and the shutdown deletes them.
#pragma once

#include "GameSupport/Archive.h"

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
