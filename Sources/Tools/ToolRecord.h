// The saved form of a tool, TOOLRECORD: 324 bytes, little-endian, every
// byte not listed 0.
//   0   kind (u32)
//   4   the user's index (i32): 0-3 a player, 4 the heroine, -1 none
//   8   the target's index, the same way
//   12  turns left
//   16  place data: cell x, 20 cell y, 24 the spare word
//   64  place data: the place state
//   80  the removal class
// A character's record carries one for each active tool; the board's piece
// one for each tool placed on a cell.
#pragma once

#include <cstdint>
#include <string>

#include "Map/MapSave.h"
#include "Tools/Tool.h"

constexpr uint32_t kToolRecordKind = 0;
constexpr uint32_t kToolRecordUser = 4;
constexpr uint32_t kToolRecordTarget = 8;
constexpr uint32_t kToolRecordTurns = 12;
constexpr uint32_t kToolRecordPlace = 16;
constexpr uint32_t kToolRecordPlaceState = 64;
constexpr uint32_t kToolRecordRemoval = 80;
// The user or target index of no character.
constexpr int32_t kToolRecordNobody = -1;
static_assert(kToolRecordBytes == kToolRecordSize);

// Whether a record read from a file can be made into a tool: a kind 0-28,
// the user's and the target's index -1 to 4, a barrier's axis 0 or 1.
// False with the reason.
bool CanLoadToolRecord(const uint8_t* record, std::string& error);
// Whether a record of a character's active tools can be loaded: one
// CanLoadToolRecord accepts, of a timed kind, used by a player 0-3, with 1
// to 3 turns left. False with the reason.
bool CanLoadActiveToolRecord(const uint8_t* record, std::string& error);
// Whether a placed tool's record may stand on the cell of its map record:
// a barrier names that cell as its own.
bool CanLoadPlacedToolRecord(const uint8_t* record, int32_t x, int32_t y, std::string& error);
// The tool of the record's kind with the record put back; null when the
// kind has no tool.
TOOLOBJ* ToolFromRecord(const uint8_t* record);
// The tools' part of the board's piece: placed tools saved and made again.
MAPTOOLFACTORY PlacedToolRecords();
