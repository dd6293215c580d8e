// The board files. The map file "map%04d.dat" is a pack:
//   member 0: MAPHEADER, then per layer a 16-byte layer record followed by
//             width x height MAPTILE entries in cell-index order (x fastest);
//   member 1: not read;
//   member 2: MAPSETUP (400 bytes);
//   member 3: u32 site count, then count MAPSITE records.
// The element file "mapElem%04d.dat" is a pack of five nested packs (ground,
// overlay and building pictures, the cell sprites' pictures and sequences)
// and the 768-byte palette. All numbers are little-endian. The game's loader
// and the data builder both use these records.
#pragma once

#include <cstdint>

constexpr int kDirUp = 0;     // y - 1
constexpr int kDirDown = 1;   // y + 1
constexpr int kDirLeft = 2;   // x - 1
constexpr int kDirRight = 3;  // x + 1
constexpr int kDirNone = 4;

struct MAPHEADER {
    uint32_t unused0;
    int32_t width;
    int32_t height;
    uint32_t layerChain;  // not used from the file
    uint32_t layerTable;  // not used from the file
    uint32_t unused20[2];
    int32_t originX;
    int32_t originY;
    uint32_t unused36[3];
    uint32_t tileCount;   // set at load: the number of ground pictures
    uint32_t layerCount;
    uint32_t unused56[2];
};
static_assert(sizeof(MAPHEADER) == 64);

constexpr uint32_t kMapLayerRecordSize = 16;

// Tile flags.
constexpr uint8_t TILE_KIND_MASK = 0x07;
constexpr uint8_t TILE_OVERLAY_SHIFT = 3;
constexpr uint8_t TILE_OVERLAY_MASK = 0x38;
constexpr uint8_t TILE_CLOSED = 0x40;
constexpr uint8_t TILE_ROAD = 0x80;
constexpr uint8_t kNoOverlay = 7;
// The overlay that marks cells for a player: the ends of a dice roll; its
// picture marks his own lots too while he picks one to sell.
constexpr uint8_t kMarkOverlay = 0;

// Tile kinds.
constexpr uint8_t TILEKIND_BUILDING = 5;        // drawn into the background
constexpr uint8_t TILEKIND_ANIMATED = 6;        // an animated cell sprite
constexpr uint8_t TILEKIND_FRONTBUILDING = 7;   // also redrawn in front of figures

struct MAPTILE {
    uint8_t redirect;   // the layer whose entry describes this cell through this layer
    uint8_t unused1;
    uint16_t tag;       // building picture (kinds 5, 7) or sequence number (kind 6)
    uint8_t flags;      // kind, overlay, closed, road
    uint8_t unused5;
    uint16_t ground;    // ground picture index
    uint32_t siteCode;  // land value; non-zero marks a site
    int8_t cellClass;
    uint8_t unused13[3];

    uint8_t Kind() const { return flags & TILE_KIND_MASK; }
    uint8_t Overlay() const { return (flags & TILE_OVERLAY_MASK) >> TILE_OVERLAY_SHIFT; }
    void SetOverlay(uint8_t overlay)
    {
        flags = static_cast<uint8_t>((flags & ~TILE_OVERLAY_MASK) | ((overlay & 7) << TILE_OVERLAY_SHIFT));
    }
};
static_assert(sizeof(MAPTILE) == 16);

// Cell classes.
constexpr int8_t CELLCLASS_MINIGAME = 4;
constexpr int8_t CELLCLASS_SHOP = 5;
constexpr int8_t CELLCLASS_BANK = 6;
constexpr int8_t CELLCLASS_DICE = 7;
constexpr int8_t CELLCLASS_MONEY = 10;
constexpr int8_t CELLCLASS_FINE = 11;
constexpr int8_t CELLCLASS_TURNABOUT = 12;
constexpr int8_t CELLCLASS_TOOLPOINTS = 13;
constexpr int8_t CELLCLASS_LANDMARK = 15;

// Made at load, one per cell per layer.
struct MAPTILEATTR {
    uint32_t occupant;
    uint16_t mark;  // 0xFFFF at load
    uint8_t unused[6];
};
static_assert(sizeof(MAPTILEATTR) == 12);

struct MAPAREA {
    int32_t x0;
    int32_t y0;
    int32_t unused2;
    int32_t x1;
    int32_t y1;
    int32_t unused5;

    // Bounds included; a half cell lies between its whole cells.
    bool Contains(double x, double y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};
static_assert(sizeof(MAPAREA) == 24);

struct MAPSTARTRECORD {
    int32_t x;
    int32_t y;
    int32_t unused;
};
static_assert(sizeof(MAPSTARTRECORD) == 12);

constexpr int kStartRecords = 5;
constexpr int kMapAreas = 4;

// The setup block: 100 words.
struct MAPSETUP {
    uint32_t elementFile;
    MAPSTARTRECORD start[kStartRecords];
    uint32_t startDirection[kStartRecords];
    uint32_t zone3[3];
    uint32_t zone1[3];
    uint32_t unused27[3];
    MAPAREA area[kMapAreas];
    uint32_t swapFlag;
    uint32_t swapRoute[3];
    uint32_t roamerFlag;
    uint32_t roamerRoute[3];
    struct Quad {
        uint32_t flag;
        MAPAREA rect;
        uint32_t extra;
    } quad[4];
    uint32_t decorFlag;
    uint32_t decorRoute[3];
    uint32_t roadItems;
    uint32_t roadMarks;
};
static_assert(sizeof(MAPSETUP) == 400);

constexpr uint32_t kSiteRecordSize = 348;
struct MAPSITE {
    uint32_t x;
    uint32_t y;
    uint8_t data[340];
};
static_assert(sizeof(MAPSITE) == kSiteRecordSize);

// Members of the element file.
constexpr int32_t kElementGround = 0;
constexpr int32_t kElementOverlays = 1;
constexpr int32_t kElementBuildings = 2;
constexpr int32_t kElementCellPictures = 3;
constexpr int32_t kElementCellSequences = 4;
constexpr int32_t kElementPalette = 5;
constexpr uint32_t kMapPaletteBytes = 768;

// Building pictures 500-999 are the composed-house slots.
constexpr uint32_t kHouseSlotFirst = 500;
constexpr uint32_t kHouseSlots = 500;
constexpr uint32_t kMinBuildingPictures = kHouseSlotFirst + kHouseSlots;

// Cell picture size and the steps of the projection.
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 40;
constexpr int kCellStepX = 40;
constexpr int kCellStepY = 20;

// The largest board the loader accepts on either side.
constexpr int32_t kMaxBoardSide = 1024;
// The view origin and the areas' corners lie within this many cells of the
// board either way, so that the projection and the diamond bounds stay in
// range.
constexpr int32_t kMaxBoardReach = 1 << 20;
