// The board's piece of a saved game: what lies on the cells and cannot be
// rebuilt from the map files (tools placed on cells, road items, road
// marks). Owners and houses come back with the characters' own records.
//
// MAPSAVE, little-endian, a BLOB:
//   0    u32 byte count of what follows (total size - 4)
//   4    u32 tool records T
//   8    u32 road item records I
//   12   u32 road mark records M
//   16   256 reserved bytes, written as zeros, not read
//   272  T tool records of 332 bytes: u32 x, u32 y, the tool's 324-byte
//        TOOLRECORD (its first word the tool kind 0-28)
//   then I road item records of 12 bytes: u32 x, u32 y, u32 kind (0 or 1)
//   then M road mark records of 12 bytes: u32 x, u32 y, u32 0
// Every occupied tool slot of a cell is saved, in cell-index order and slot
// order within a cell; each tool comes back in the first empty slot of its
// cell, so none is lost.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class MAPOBJ;
class TOOLOBJ;

constexpr uint32_t kToolRecordSize = 324;
constexpr uint32_t kMapSaveHeaderSize = 272;
constexpr uint32_t kMapSaveToolSize = 8 + kToolRecordSize;
constexpr uint32_t kMapSaveItemSize = 12;
constexpr uint32_t kMapSaveMarkSize = 12;
constexpr uint32_t kMapToolKinds = 29;
constexpr uint32_t kRoadItemKinds = 2;

struct MAPSAVETOOL {
    int32_t x = 0;
    int32_t y = 0;
    std::array<uint8_t, kToolRecordSize> record{};
};

struct MAPSAVEITEM {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t kind = 0;
};

struct MAPSAVEMARK {
    int32_t x = 0;
    int32_t y = 0;
};

struct MAPSAVECONTENT {
    std::vector<MAPSAVETOOL> tools;
    std::vector<MAPSAVEITEM> items;
    std::vector<MAPSAVEMARK> marks;
};

// The MAPSAVE block of the records, length word first.
std::vector<uint8_t> EncodeMapSave(const MAPSAVECONTENT& content);
// Reads a block: at least 272 bytes, the length word and
// 272 + 332 T + 12 I + 12 M equal to its size (counted without overflow),
// tool kinds 0-28, item kinds 0-1. False with the reason.
bool DecodeMapSave(std::span<const uint8_t> block, MAPSAVECONTENT& out, std::string& error);

// The tools' own part of placed tools: their saved form and the factory
// that makes them again (the game's is Tools/ToolRecord.h's). A board
// holding placed tools cannot be saved without one, nor a block with tool
// records loaded.
struct MAPTOOLFACTORY {
    // Fills the tool's TOOLRECORD; false when it cannot.
    bool (*save)(TOOLOBJ* tool, uint8_t* record) = nullptr;
    // A new tool of the record's kind restored from the record; null when
    // it cannot be made.
    TOOLOBJ* (*create)(const uint8_t* record) = nullptr;
    // Whether a record read from a file can be made (null: every one);
    // false with the reason.
    bool (*canLoad)(const uint8_t* record, std::string& error) = nullptr;
    // Whether the record may stand on the cell its map record names (null:
    // on any); false with the reason.
    bool (*canLoadOn)(const uint8_t* record, int32_t x, int32_t y, std::string& error) = nullptr;
    // Whether the tools of a piece that passed CanLoadMapPiece can stand
    // where it puts them on this board, read only (null: anywhere); false
    // with the reason.
    bool (*canStandOn)(const MAPSAVECONTENT& content, MAPOBJ& board, std::string& error) = nullptr;
};

// Whether a decoded block can be put back on a board with these tools: a
// factory to make them that takes every record. False with the reason.
bool CanLoadMapPiece(const MAPSAVECONTENT& content, const MAPTOOLFACTORY* tools, std::string& error);

// Whether the tools of a piece that passed CanLoadMapPiece can stand on
// this board (the factory's canStandOn). False with the reason.
bool CanLoadMapPieceOn(const MAPSAVECONTENT& content, const MAPTOOLFACTORY* tools, MAPOBJ& board,
                       std::string& error);

// The map's saving: gathers every placed tool, road item and road mark
// into a MAPSAVE block. False with the reason when one cannot be saved.
bool SaveMapPiece(MAPOBJ& map, const MAPTOOLFACTORY* tools, std::vector<uint8_t>& block, std::string& error);
// The map's loading, on a freshly built map: re-creates what the records
// name; records whose cell lies outside the map are skipped. The content
// must have passed CanLoadMapPiece and CanLoadMapPieceOn. False with the
// reason.
bool LoadMapPiece(MAPOBJ& map, const MAPSAVECONTENT& content, const MAPTOOLFACTORY* tools, std::string& error);
