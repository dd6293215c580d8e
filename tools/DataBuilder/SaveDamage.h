// Saves damaged by a short run of bytes: what the save fuzz target makes of
// its input, and what the replay of its inputs into a whole game loads. The
// bases are the data builder's saves (a new game, a game under way, tools
// and events attached and barriers placed, and the saves that between them
// hold every kind of record), each standing on DamageBoard.
//
// Input: byte 0 picks the save; bytes 1-2 a length to cut the file to
// (0xFFFF: none); then patches of three bytes, a u16 offset into the live
// bytes of the file as it reads unscrambled (header, the body's length
// word, the game-wide piece, each record's fixed values and its cells, the
// board's piece and the last pieces) and the new value. The patched file
// is scrambled as the game stores it, then cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "Shell/SaveFormat.h"

namespace DataBuilder {

// The board the saves stand on: 8 x 6 cells, a road along row 0, no site on
// row 1, lots on rows 2-5; and its file.
BoardFile DamageBoardFile();
std::vector<uint8_t> DamageBoard();

// A save as it reads unscrambled, and the spans of its live bytes (a save
// is over 26 KB, most of it the records' zero tails, which nothing reads).
struct DamageBase {
    std::vector<uint8_t> plain;
    std::vector<std::pair<size_t, size_t>> live;  // begin, end
    size_t liveBytes = 0;
};
std::vector<DamageBase> DamageBases();

// The file an input makes of one of the bases, as the game stores it.
std::vector<uint8_t> DamagedSave(const std::vector<DamageBase>& bases, std::span<const uint8_t> input);
// A save's bytes as the game stores them (the body scrambled).
std::vector<uint8_t> StoredSave(std::vector<uint8_t> plain);

} // namespace DataBuilder
