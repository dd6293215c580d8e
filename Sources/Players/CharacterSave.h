// The saved form of a character (PLAYERRECORD), one piece of a save file:
// a BLOB, little-endian, u32 unless said. Bytes no field covers are 0.
//   0     byte length of the rest (total size - 4)
//   4     character id, 8 control type, 12 motion state, 16 moving action,
//         20 standing action, 24 index, 28 two reserved words
//   36    cash, 40 bank, 44 accrued interest (f32), 48 reserved word
//   52    board position x, y (f32) as GetBoardPos answers it
//   60    tool counts, 29 words
//   176   condition, 180 activity values (6 i32), 204 activity meter change
//   208   stored board position x, y (f32)
//   216   walked distance (f32), size, die faces, two reserved words,
//         figure scale (f32), step value (f32), facing, facing copy
//   252   base action mask, 256 state flags, 260 reserved word,
//   264   character tag
//   268   tool records, 272 event records, 276 owned-cell records (counts)
//   280   three reserved words, 292 the saved block (164 words)
//   948   attributes 0-5, 972 meter, 976 face, 980 reserved block 0-6,
//   1008  trait values 0-5, 1032 trait flags 0-3, 1048 gift (i32),
//   1052  tool points, 1056 day choices (3 i32), 1068 heroine number,
//   1072  affection toward seats 0-3, 1088 mood, 1092 reserved block 7-14,
//   1124  activity turns left; zeros up to 5208
//   5208  296 bytes per owned cell, then 324 per tool, then 272 per event
// An owned cell's record: x, y (i32), 0, type, the kinds of levels 0-2, the
// highest level index, 0, the building picture (i32), then zeros.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class MAPOBJ;

constexpr uint32_t kRecordIdOffset = 4;
constexpr uint32_t kRecordControlOffset = 8;
constexpr uint32_t kRecordIndexOffset = 24;
constexpr uint32_t kRecordCashOffset = 36;
constexpr uint32_t kRecordBankOffset = 40;
constexpr uint32_t kRecordBoardPosOffset = 52;
constexpr uint32_t kRecordToolCountsOffset = 60;
constexpr uint32_t kRecordStoredPosOffset = 208;
constexpr uint32_t kRecordDieFacesOffset = 224;
constexpr uint32_t kRecordFigureScaleOffset = 236;
constexpr uint32_t kRecordFacingOffset = 244;
constexpr uint32_t kRecordFacingCopyOffset = 248;
constexpr uint32_t kRecordActionMaskOffset = 252;
constexpr uint32_t kRecordStateFlagsOffset = 256;
constexpr uint32_t kRecordToolCountOffset = 268;
constexpr uint32_t kRecordEventCountOffset = 272;
constexpr uint32_t kRecordCellCountOffset = 276;
constexpr uint32_t kRecordToolPointsOffset = 1052;
constexpr uint32_t kRecordMotionStateOffset = 12;
constexpr uint32_t kRecordMovingActionOffset = 16;
constexpr uint32_t kRecordStandingActionOffset = 20;
constexpr uint32_t kRecordConditionOffset = 176;
constexpr uint32_t kRecordActivityValuesOffset = 180;
constexpr uint32_t kRecordActivityMeterOffset = 204;
constexpr uint32_t kRecordAttributesOffset = 948;
constexpr uint32_t kRecordMeterOffset = 972;
constexpr uint32_t kRecordFaceOffset = 976;
constexpr uint32_t kRecordGiftOffset = 1048;
constexpr uint32_t kRecordDayChoicesOffset = 1056;
constexpr uint32_t kRecordHeroineNumberOffset = 1068;
constexpr uint32_t kRecordAffectionOffset = 1072;
constexpr uint32_t kRecordMoodOffset = 1088;
constexpr uint32_t kRecordActivityTurnsOffset = 1124;
constexpr uint32_t kRecordFixedSize = 5208;
constexpr uint32_t kRecordCellSize = 296;
constexpr uint32_t kRecordToolSize = 324;
constexpr uint32_t kRecordEventSize = 272;
// Offsets within an owned cell's record.
constexpr uint32_t kCellRecordTypeOffset = 12;
constexpr uint32_t kCellRecordKindsOffset = 16;
constexpr uint32_t kCellRecordLevelOffset = 28;
constexpr uint32_t kCellRecordImageOffset = 36;

// A character of a save as the screens name it in the reasons of a refused
// file: "PLAYER 1" to "PLAYER 4" (seats 0-3), "the heroine" (4), "nobody"
// (-1), any other index "character N".
std::string SeatName(int64_t index);
// "PLAYER N's record" or "the heroine's record".
std::string SavedCharacterName(uint32_t seat);

// Whether the characters' records (the players' of seats 0-3, then the
// heroine's), each at least 5,208 bytes and as long as its counts say, fit
// the board they are to be loaded on: both board positions on it, every owned cell on a lot
// of it (a site with a land value, no road) and no cell owned twice. The
// board is only read. False with the reason.
bool CanLoadOnBoard(std::span<const std::vector<uint8_t>> records, MAPOBJ& board, std::string& error);
