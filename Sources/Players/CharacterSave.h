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
#pragma once

#include <cstdint>

constexpr uint32_t kRecordIdOffset = 4;
constexpr uint32_t kRecordControlOffset = 8;
constexpr uint32_t kRecordIndexOffset = 24;
constexpr uint32_t kRecordToolCountOffset = 268;
constexpr uint32_t kRecordEventCountOffset = 272;
constexpr uint32_t kRecordCellCountOffset = 276;
constexpr uint32_t kRecordFixedSize = 5208;
constexpr uint32_t kRecordCellSize = 296;
constexpr uint32_t kRecordToolSize = 324;
constexpr uint32_t kRecordEventSize = 272;
