/*
 * Turns the board's placed tools, road items and road marks into one byte block and back. Saving
 * walks the cells into a MAPSAVECONTENT and encodes that. Loading goes in separate steps: decode
 * the bytes without a board, check the content against the tool factory and the board, then create
 * the objects. The encoder and decoder share the record sizes, but each spells out the field
 * offsets itself, so a layout change has to be made in both.
 */
#include "Map/MapSave.h"

#include <cstring>

#include "GameSupport/Blob.h"
#include "Map/Map.h"
#include "Map/RoadItems.h"

// The size is worked out first and the write position then moves without bounds checks, so each
// loop must advance by exactly the record size counted here. One tool, one item and two marks give
// 272 + 332 + 12 + 24 = 640 bytes, with 636 in the length word.
std::vector<uint8_t> EncodeMapSave(const MAPSAVECONTENT& content)
{
    const size_t size = kMapSaveHeaderSize + kMapSaveToolSize * content.tools.size() +
                        kMapSaveItemSize * content.items.size() + kMapSaveMarkSize * content.marks.size();
    // The zero fill is what writes the reserved header bytes and the third word of each mark;
    // nothing below touches them.
    std::vector<uint8_t> block(size, 0);
    uint8_t* at = block.data();
    PutU32(at, static_cast<uint32_t>(size - 4));
    PutU32(at + 4, static_cast<uint32_t>(content.tools.size()));
    PutU32(at + 8, static_cast<uint32_t>(content.items.size()));
    PutU32(at + 12, static_cast<uint32_t>(content.marks.size()));
    at += kMapSaveHeaderSize;
    for (const MAPSAVETOOL& t : content.tools) {
        PutU32(at, static_cast<uint32_t>(t.x));
        PutU32(at + 4, static_cast<uint32_t>(t.y));
        std::memcpy(at + 8, t.record.data(), kToolRecordSize);
        at += kMapSaveToolSize;
    }
    for (const MAPSAVEITEM& item : content.items) {
        PutU32(at, static_cast<uint32_t>(item.x));
        PutU32(at + 4, static_cast<uint32_t>(item.y));
        PutU32(at + 8, item.kind);
        at += kMapSaveItemSize;
    }
    for (const MAPSAVEMARK& mark : content.marks) {
        PutU32(at, static_cast<uint32_t>(mark.x));
        PutU32(at + 4, static_cast<uint32_t>(mark.y));
        at += kMapSaveMarkSize;
    }
    return block;
}

// The output is cleared first and filled as the records are read, so after a false return it may
// hold part of the block and must not be used.
bool DecodeMapSave(std::span<const uint8_t> block, MAPSAVECONTENT& out, std::string& error)
{
    out = {};
    // Has to come before the length word and the counts are read, since a shorter block may not
    // contain them.
    if (block.size() < kMapSaveHeaderSize) {
        error = "the board's piece is " + std::to_string(block.size()) + " bytes, less than 272";
        return false;
    }
    const uint8_t* base = block.data();
    if (BlobSize(base) != block.size()) {
        error = "the board's piece says " + std::to_string(GetU32(base)) + " bytes after its length word, not " +
                std::to_string(block.size() - 4);
        return false;
    }
    const uint64_t tools = GetU32(base + 4);
    const uint64_t items = GetU32(base + 8);
    const uint64_t marks = GetU32(base + 12);
    // Counts below 2^32 each: the sum fits 64 bits.
    const uint64_t size = kMapSaveHeaderSize + kMapSaveToolSize * tools + kMapSaveItemSize * items +
                          kMapSaveMarkSize * marks;
    // An exact match is required before any resize: a huge false count fails here instead of
    // asking for memory, and the reads below stay inside the block.
    if (size != block.size()) {
        error = "the board's piece holds " + std::to_string(block.size()) + " bytes, its counts (" +
                std::to_string(tools) + " tools, " + std::to_string(items) + " items, " + std::to_string(marks) +
                " marks) need " + std::to_string(size);
        return false;
    }
    const uint8_t* at = base + kMapSaveHeaderSize;
    out.tools.resize(tools);
    for (MAPSAVETOOL& t : out.tools) {
        t.x = static_cast<int32_t>(GetU32(at));
        t.y = static_cast<int32_t>(GetU32(at + 4));
        std::memcpy(t.record.data(), at + 8, kToolRecordSize);
        // The kind is the first word of the tool's own record, not a field of the map record
        // around it; 28 passes, 29 is refused.
        const uint32_t kind = GetU32(t.record.data());
        if (kind >= kMapToolKinds) {
            error = "a placed tool is of kind " + std::to_string(kind) + ", not 0 to 28";
            return false;
        }
        at += kMapSaveToolSize;
    }
    out.items.resize(items);
    for (MAPSAVEITEM& item : out.items) {
        item.x = static_cast<int32_t>(GetU32(at));
        item.y = static_cast<int32_t>(GetU32(at + 4));
        item.kind = GetU32(at + 8);
        if (item.kind >= kRoadItemKinds) {
            error = "a road item is of kind " + std::to_string(item.kind) + ", not 0 or 1";
            return false;
        }
        at += kMapSaveItemSize;
    }
    out.marks.resize(marks);
    for (MAPSAVEMARK& mark : out.marks) {
        mark.x = static_cast<int32_t>(GetU32(at));
        mark.y = static_cast<int32_t>(GetU32(at + 4));
        at += kMapSaveMarkSize;
    }
    return true;
}

bool CanLoadMapPiece(const MAPSAVECONTENT& content, const MAPTOOLFACTORY* tools, std::string& error)
{
    // A piece without tools passes even with no factory, as items and marks are made without one.
    if (!content.tools.empty() && (tools == nullptr || tools->create == nullptr)) {
        error = "the board's piece holds placed tools, which this game cannot make";
        return false;
    }
    if (tools != nullptr && tools->canLoad != nullptr)
        for (const MAPSAVETOOL& t : content.tools)
            if (!tools->canLoad(t.record.data(), error) ||
                (tools->canLoadOn != nullptr && !tools->canLoadOn(t.record.data(), t.x, t.y, error))) {
                // The factory has already put its reason in the error, so the cell is written in
                // front of it.
                error = "on cell (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ") " + error;
                return false;
            }
    return true;
}

bool CanLoadMapPieceOn(const MAPSAVECONTENT& content, const MAPTOOLFACTORY* tools, MAPOBJ& board,
                       std::string& error)
{
    return tools == nullptr || tools->canStandOn == nullptr || tools->canStandOn(content, board, error);
}

// The block is assigned only at the end, so a failed save leaves the caller's block as it was.
bool SaveMapPiece(MAPOBJ& map, const MAPTOOLFACTORY* tools, std::vector<uint8_t>& block, std::string& error)
{
    MAPSAVECONTENT content;
    int32_t width = 0;
    int32_t height = 0;
    map.GetSize(&width, &height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            MAPCELLITEMS* items = map.GetCellItems(x, y);
            if (items == nullptr)
                continue;
            // Empty slots leave no record, so gaps close up: a tool in the first and third slots
            // comes back in the first and second.
            for (TOOLOBJ* tool : items->tools) {
                if (tool == nullptr)
                    continue;
                MAPSAVETOOL saved;
                saved.x = x;
                saved.y = y;
                // The factory is needed only once a tool is met; a board without tools saves with
                // a null one.
                if (tools == nullptr || tools->save == nullptr || !tools->save(tool, saved.record.data())) {
                    error = "the tool placed on cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") cannot be saved";
                    return false;
                }
                content.tools.push_back(saved);
            }
            if (items->roadItem != nullptr)
                content.items.push_back({x, y, items->roadItem->GetKind()});
            if (items->roadMark != nullptr)
                content.marks.push_back({x, y});
        }
    }
    block = EncodeMapSave(content);
    return true;
}

// Both checks run before anything is created. If the factory's create fails later, loading stops
// there with the earlier tools already on the board.
bool LoadMapPiece(MAPOBJ& map, const MAPSAVECONTENT& content, const MAPTOOLFACTORY* tools, std::string& error)
{
    if (!CanLoadMapPiece(content, tools, error) || !CanLoadMapPieceOn(content, tools, map, error))
        return false;
    for (const MAPSAVETOOL& saved : content.tools) {
        MAPCELLITEMS* items = map.GetCellItems(saved.x, saved.y);
        if (items == nullptr)
            continue;  // off the map
        TOOLOBJ** slot = nullptr;
        // The loop variable is a reference so that the address kept is the cell's own slot, not
        // that of a copy.
        for (TOOLOBJ*& s : items->tools)
            if (s == nullptr) {
                slot = &s;
                break;
            }
        // Decided before the tool is created, so a dropped record never makes an object that no
        // cell would hold.
        if (slot == nullptr)
            continue;  // more tools than a cell holds: the extra ones are dropped
        // The factory needs no null test here: CanLoadMapPiece refuses a piece with tools when it
        // or its create function is missing.
        TOOLOBJ* tool = tools->create(saved.record.data());
        if (tool == nullptr) {
            error = "a placed tool of kind " + std::to_string(GetU32(saved.record.data())) + " cannot be made";
            return false;
        }
        *slot = tool;
        map.AddPlacedTool(tool);
    }
    // A cell off the map, or already holding one, is skipped.
    for (const MAPSAVEITEM& saved : content.items) {
        MAPCELLITEMS* items = map.GetCellItems(saved.x, saved.y);
        // When two records name the same cell, the first one wins.
        if (items == nullptr || items->roadItem != nullptr)
            continue;
        items->roadItem = new ROADITEMOBJ(saved.x, saved.y, &map, saved.kind, 1);
        map.AddRoadItem(items->roadItem);
    }
    for (const MAPSAVEMARK& saved : content.marks) {
        MAPCELLITEMS* items = map.GetCellItems(saved.x, saved.y);
        if (items == nullptr || items->roadMark != nullptr)
            continue;
        items->roadMark = new ROADMARKOBJ(saved.x, saved.y, &map);
        map.AddRoadMark(items->roadMark);
    }
    return true;
}
