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

class MAPOBJ;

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
// Whether a record of a character's active tools can be loaded, as the
// game writes one: a record CanLoadToolRecord accepts, of a timed kind,
// used by a player 0-3 on the holder (its target), with 1 to 3 turns left,
// no place data and the kind's own removal class. False with the reason.
bool CanLoadActiveToolRecord(const uint8_t* record, uint32_t holder, std::string& error);
// Whether a placed tool's record may stand on the cell of its map record:
// a barrier (kind 22), put down by a player 0-3 who is its target, with 1
// to 6 turns left, naming that cell as its own, its spare word 0 and its
// own removal class.
bool CanLoadPlacedToolRecord(const uint8_t* record, int32_t x, int32_t y, std::string& error);
// Whether the placed tools of a board's piece whose records passed
// CanLoadPlacedToolRecord can stand on this board: each barrier on a free
// road of class 0 outside areas 1 and 3 that runs straight through its
// cell across its axis, one to a cell, none beside another across the same
// road, no road item or mark on its cell. Records off the board are passed
// over (the load skips them). False with the reason.
bool CanPlacedToolsStand(const MAPSAVECONTENT& content, MAPOBJ& board, std::string& error);
// The tool of the record's kind with the record put back; null when the
// kind has no tool.
TOOLOBJ* ToolFromRecord(const uint8_t* record);
// The tools' part of the board's piece: placed tools saved and made again.
MAPTOOLFACTORY PlacedToolRecords();
