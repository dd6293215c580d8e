// The map's cells as property: buildings put on cells, the pictures of
// house plots composed from their owner's storey pieces into the 500 house
// slots (the questions about a cell's road and the sites beside it are in
// Map/MapRoads.cpp).
#include <cstring>
#include <new>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "Map/Map.h"
#include "Players/Player.h"

namespace {

constexpr uint32_t kHouseCanvasPicture = 338;
constexpr uint32_t kHousePlot = 12;
constexpr uint32_t kMaxHouseLevel = 2;
constexpr uint32_t kMaxStoreyKind = 6;

// Buildings are listed by cell, x first, then layer, then y.
int CompareBuildings(LISTNODE* inList, LISTNODE* other, void*)
{
    auto key = [](LISTNODE* node) {
        const auto* b = static_cast<MAPBUILDING*>(node);
        return b->x * 10000 + b->layer * 100 + b->y;
    };
    return key(inList) > key(other) ? 1 : 0;
}

bool IsHouseSlot(int32_t picture)
{
    return picture >= static_cast<int32_t>(kHouseSlotFirst) &&
           picture < static_cast<int32_t>(kHouseSlotFirst + kHouseSlots);
}

} // namespace

// --- buildings ---

int MAPOBJ::SetBuilding(int32_t picture, int32_t x, int32_t y)
{
    if (!Inside(x, y))
        return 0;
    MAPTILE* tile = Entry(x, y, 0);
    MAPBUILDING* found = nullptr;
    for (LISTNODE* node = buildingList_.head; node != nullptr; node = node->next) {
        auto* building = static_cast<MAPBUILDING*>(node);
        if (building->x == x && building->y == y && building->layer == 0) {
            found = building;
            break;
        }
    }
    if (picture == -1) {
        if (found == nullptr)
            return 0;
        found->~MAPBUILDING();  // leaves the list
        MemFree(found);
        tile->tag = 0xFFFF;
        tile->flags = static_cast<uint8_t>(tile->flags & ~TILE_KIND_MASK);
        return 0;
    }
    if (picture < 0 || static_cast<uint32_t>(picture) >= buildingCount_ || buildings_[picture] == nullptr)
        return 0;
    // A cell keeps one node: a new picture replaces the old one's.
    if (found == nullptr) {
        void* block = MemAlloc(sizeof(MAPBUILDING));
        if (block == nullptr)
            return 0;
        found = new (block) MAPBUILDING{};
        found->cellIndex = y * header_->width + x;
        found->x = x;
        found->y = y;
        buildingList_.Insert(found, CompareBuildings, nullptr);
    }
    found->picture = picture;
    found->screenX = (x - y) * kCellStepX;
    found->screenY = (x + y) * kCellStepY + 60 - buildings_[picture]->height;
    tile->tag = static_cast<uint16_t>(picture);
    tile->flags = static_cast<uint8_t>((tile->flags & ~TILE_KIND_MASK) | TILEKIND_FRONTBUILDING);
    return 0;
}

// --- houses ---

int32_t MAPOBJ::TakeHouseSlot()
{
    for (uint32_t i = 0; i < kHouseSlots; ++i)
        if (houseSlots_[i] == 0) {
            houseSlots_[i] = 1;
            return static_cast<int32_t>(kHouseSlotFirst + i);
        }
    return -1;
}

void MAPOBJ::PutHouseCanvas(int32_t slot)
{
    IMAGE* canvas = gSprite2Pack != nullptr ? LoadImage(gSprite2Pack, kHouseCanvasPicture) : nullptr;
    if (canvas == nullptr)
        return;
    // The picture the canvas replaces is the map's, freed here.
    FreeImage(buildings_[slot]);
    buildings_[slot] = canvas;
}

uint32_t MAPOBJ::ReadyMadeHouse(const MAPCELL& cell, PLAYEROBJ* owner, uint32_t variant) const
{
    const uint32_t kind = cell.kinds[0] > kMaxStoreyKind ? 0 : cell.kinds[0];
    return (owner != nullptr ? owner->GetPieceImage(5 + kind) : 0) + variant;
}

void MAPOBJ::DrawStoreys(int32_t x, int32_t y, PLAYEROBJ* owner, int32_t slot, bool keepCopy)
{
    IMAGE* canvas = buildings_[slot];
    const MAPCELL& cell = *GetCell(x, y);
    if (canvas == nullptr || owner == nullptr)
        return;
    const uint32_t variant = GetRoadSide(x, y) == kDirDown ? 1 : 0;
    const uint32_t level = cell.level > kMaxHouseLevel ? kMaxHouseLevel : cell.level;
    for (uint32_t s = 0; s <= level; ++s) {
        const uint32_t kind = cell.kinds[s] > kMaxStoreyKind ? 0 : cell.kinds[s];
        const uint32_t piece = owner->GetPieceImage(kind == 0 ? 0 : 5 + kind) + 2 * s + variant;
        if (piece >= buildingCount_ || buildings_[piece] == nullptr)
            continue;
        BLITRECT rect;
        InitBlitRect(buildings_[piece], &rect);
        DrawImage(buildings_[piece], canvas, &rect);
    }
    if (keepCopy)
        UpdateImageCopy(canvas);
}

uint32_t MAPOBJ::ComposeHouse(int32_t x, int32_t y, PLAYEROBJ* owner, int)
{
    MAPCELL* cell = GetCell(x, y);
    if (cell == nullptr || cell->type != kHousePlot)
        return 0;
    const uint32_t variant = GetRoadSide(x, y) == kDirDown ? 1 : 0;
    const uint32_t level = cell->level > kMaxHouseLevel ? kMaxHouseLevel : cell->level;
    int32_t slot = cell->picture;
    if (level == 0) {
        if (IsHouseSlot(slot) && houseSlots_[slot - kHouseSlotFirst] != 0) {
            houseSlots_[slot - kHouseSlotFirst] = 0;
            PutHouseCanvas(slot);
        }
        const uint32_t picture = ReadyMadeHouse(*cell, owner, variant);
        cell->picture = static_cast<int32_t>(picture);
        return picture;
    }
    // The plot's own slot when it has one; a plot showing a ready-made
    // picture takes a free one rather than draw over that picture.
    if (!IsHouseSlot(slot) || houseSlots_[slot - kHouseSlotFirst] == 0) {
        slot = TakeHouseSlot();
        if (slot < 0) {
            // Every slot is taken: the plot keeps its ready-made picture.
            const uint32_t picture = ReadyMadeHouse(*cell, owner, variant);
            cell->picture = static_cast<int32_t>(picture);
            return picture;
        }
    }
    PutHouseCanvas(slot);
    DrawStoreys(x, y, owner, slot, true);
    cell->picture = slot;
    return static_cast<uint32_t>(slot);
}

void MAPOBJ::FreeHouseSlot(int32_t x, int32_t y)
{
    MAPCELL* cell = GetCell(x, y);
    if (cell != nullptr && cell->type == kHousePlot && cell->level > 0 && IsHouseSlot(cell->picture))
        houseSlots_[cell->picture - kHouseSlotFirst] = 0;
}

void MAPOBJ::RestoreHouse(int32_t x, int32_t y, PLAYEROBJ* owner, int32_t slot)
{
    MAPCELL* cell = GetCell(x, y);
    if (cell == nullptr)
        return;
    // A slot that another plot holds is never drawn over: each house keeps
    // a picture of its own.
    if (IsHouseSlot(slot) && houseSlots_[slot - kHouseSlotFirst] == 0)
        houseSlots_[slot - kHouseSlotFirst] = 1;
    else
        slot = TakeHouseSlot();
    if (slot < 0) {
        cell->picture = static_cast<int32_t>(ReadyMadeHouse(*cell, owner, GetRoadSide(x, y) == kDirDown ? 1 : 0));
        return;
    }
    PutHouseCanvas(slot);
    DrawStoreys(x, y, owner, slot, true);
    cell->picture = slot;
}

int32_t MAPOBJ::RebuildHouse(int32_t x, int32_t y, PLAYEROBJ* owner)
{
    MAPCELL* cell = GetCell(x, y);
    if (cell == nullptr)
        return -1;
    const int32_t slot = cell->picture;
    if (!IsHouseSlot(slot))
        return slot;
    PutHouseCanvas(slot);
    // The memory copy follows, so that a restored surface shows this house.
    DrawStoreys(x, y, owner, slot, true);
    return slot;
}
