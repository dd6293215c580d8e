// Saved games for tests, written with the game's own save format library:
// a whole file of five characters and an empty board's piece, which a test
// changes before it encodes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Map/MapSave.h"
#include "Shell/SaveFormat.h"

namespace DataBuilder {

// A character record of the fixed size with its id, control type and index
// and no cells, tools or events, the values of a new character standing at
// (0, 0) (the money, the tool counts and points, six-faced dice, the
// normal figure scale); the saved block carries fill (byte i is i * 7 +
// fill), so that a copy can be told.
std::vector<uint8_t> CharacterRecord(uint32_t id, uint32_t control, uint32_t index, uint8_t fill = 0);

// An owned cell of a character's record: x, y, the lot's type, its highest
// level, its building picture and the storey kinds.
struct SavedCell {
    int32_t x, y;
    uint32_t type;
    uint32_t level = 0;
    int32_t image = 201;
    uint32_t kinds[3] = {};
};
// Appends the cell's record to a character's record; its cell count and
// length word follow.
void AddOwnedCell(std::vector<uint8_t>& record, const SavedCell& cell);
// Appends an active tool's or event's record (after every owned cell; the
// events after the tools); the count and the length word follow. Indices
// name characters, -1 none.
void AddToolRecord(std::vector<uint8_t>& record, uint32_t kind, int32_t user, int32_t target, uint32_t turns);
void AddEventRecord(std::vector<uint8_t>& record, uint32_t type, int32_t owner, uint32_t rounds, uint32_t side);

// A save that the loader accepts on board mapNumber: boys 0-3 in seats 0-3
// under computer control, heroine 4 (girl id 4 + heroine), Monday 4 May of
// the first year, the heroine current, an empty board piece.
SAVEFILE SaveFixture(uint32_t mapNumber = 0, uint32_t heroine = 0);
// What a game a player could have holds that SaveFixture leaves out: every
// character on its start cell of the default town, facing its start
// direction; the boys with the attributes of their seats' default set-up;
// every greeting said (a game that was saved is past
// its first round); the dates in the given years, as a load shows them.
void AsPlayedGame(SAVEFILE& file, int32_t startYear, int32_t year);
// The save fixture with lasting events on every character: seat 0 human on
// key set 0 and small, with an extra turn, a lot ban and a one-round
// shrinking; seat 1 a one-round mark; seat 2 laid up for one round; seat 3
// three favourable events of 3, 1 and 3 rounds; the heroine a move ban.
SAVEFILE EventsSaveFixture();

// A barrier's record of the board's piece as the game writes it: placed by
// user (its target too) on (x, y) across axis (0 a road along y, 1 along
// x), with turns left.
MAPSAVETOOL BarrierRecord(int32_t x, int32_t y, uint32_t axis, int32_t user, uint32_t turns);
// The saves below stand on a board at least 8 x 6 whose row 0 is a road
// along x, row 1 holds no site and the rows from 2 on are lots (the tests'
// and the fuzz target's boards).
// A game under way: its third week, heroine C (number 2), seat 1 current,
// the boys apart on the roads and lots, seat 1 small, seat 0 human, lots
// and houses owned (each house in the picture slot a load gives it), road
// items and marks lying about.
SAVEFILE UnderWaySaveFixture();
// A new game with tools attached and placed and events on the characters:
// seat 0 his own kind-21 tool and three events, seat 3 seat 0's kind-4
// tool and an event, the heroine an event; barriers of seats 1
// and 2 across the road on (2, 0) and (5, 0), a road item on (1, 0) and a
// mark on (6, 0).
SAVEFILE ToolsSaveFixture();
// New games that between them hold every kind of record a game writes:
// each timed tool kind (0-5 and 21) attached to a player by the next seat,
// each lasting event type on one of the five characters, and barriers
// across the road.
std::vector<SAVEFILE> EveryRecordSaves();

// A game three days before its end, for the weekend and the ending: a
// March Saturday of week 1 on board 0, heroine 2 (who admires attribute 1,
// wishes for kind 3 and ranks by tool points); seat 0 human on key set 0,
// holding a gift worth 10 to her wish, the sole leader of her attribute and
// measure, at her ending thresholds and with her highest affection. Both it
// and EventsSaveFixture are games as played (AsPlayedGame), since a player
// may load them.
SAVEFILE NearEndSave();
constexpr const char* kNearEndSaveName = "Save0001.dat";

// The files of the save slots' tests: SaveFixture's file of the heroine on
// board 0, whole or damaged.
enum class SlotFixture {
    Good,
    Version257,  // the header's version 257
    Bytes20,     // the first 20 bytes only
    Bytes60,     // the first 60 bytes only
    HeroineId9,  // the header names character 9 as the heroine
    BodyCut,     // the last 100 bytes cut away
};
std::vector<uint8_t> SlotFixtureBytes(SlotFixture kind, uint32_t heroine = 0);

} // namespace DataBuilder
