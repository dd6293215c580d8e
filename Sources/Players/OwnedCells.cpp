// A character's list of owned cells: appending, finding and removing nodes,
// taking a cell over, the counts the rankings and the brain read, and the
// downgrade that takes the highest level off every owned cell.
#include "Players/OwnedCells.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "Map/Map.h"
#include "Players/Player.h"

namespace {

// The value of a cell's type word for a house lot, the one type whose kinds entries are counted
// level by level.
constexpr uint32_t kHouseLot = 12;
constexpr uint32_t kHouseKinds = 6;
// A threshold in levels, not in cells: a single house lot can add up to three towards it.
constexpr int32_t kFullHouseKind = 15;

} // namespace

// Two passes and the first disagreement is returned. The lists are checked against the board
// first, gathering their coordinates, then the board is searched for owned cells that were not
// gathered. With no map there is nothing to compare and the answer is empty.
std::string FindOwnedCellFault()
{
    if (gMap == nullptr)
        return {};
    auto at = [](int32_t x, int32_t y) { return " at " + std::to_string(x) + ", " + std::to_string(y); };
    // Shared by every seat, so a cell listed by two players is caught just like one listed twice
    // by the same player.
    std::set<std::pair<int32_t, int32_t>> listed;
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        PLAYEROBJ* player = gPlayers[seat];
        if (player == nullptr)
            continue;
        const std::string who = "seat " + std::to_string(seat);
        for (const LISTNODE* n = player->GetOwnedCells()->head; n != nullptr; n = n->next) {
            const auto* node = static_cast<const OWNEDCELL*>(n);
            const MAPCELL* cell = gMap->GetCell(node->x, node->y);
            if (cell == nullptr)
                return who + " owns a cell off the board" + at(node->x, node->y);
            if (!listed.insert({node->x, node->y}).second)
                return "a cell is owned twice" + at(node->x, node->y);
            if (cell->owner != player)
                return who + " lists a cell the board gives " +
                       (cell->owner == nullptr ? std::string("nobody") : "another owner") + at(node->x, node->y);
            if (cell->type != node->type || cell->level != node->level)
                return who + "'s cell differs from the board's in type or level" + at(node->x, node->y);
        }
    }
    int32_t width = 0, height = 0;
    gMap->GetSize(&width, &height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (const MAPCELL* cell = gMap->GetCell(x, y); cell != nullptr && cell->owner != nullptr) {
                // Compared, never followed: a lost owner may be gone.
                if (std::find(std::begin(gPlayers), std::end(gPlayers), cell->owner) == std::end(gPlayers))
                    return "the board gives a cell to no player" + at(x, y);
                // Membership alone is enough here: the first pass has already shown that each
                // listed cell's board owner is the player listing it.
                if (listed.count({x, y}) == 0)
                    return "the board gives a cell to a seat that does not list it" + at(x, y);
            }
    return {};
}

// The values are copied once, so the cell's picture and level must be final before this is called.
// Freeing the node falls to the list it is appended to.
OWNEDCELL* NewOwnedCell(int32_t x, int32_t y, const MAPCELL& cell)
{
    auto* node = new OWNEDCELL;
    node->x = x;
    node->y = y;
    node->type = cell.type;
    for (int i = 0; i < 3; ++i)
        node->kinds[i] = cell.kinds[i];
    node->level = cell.level;
    node->image = cell.picture;
    return node;
}

// The piece entry comes from the type and the offset from level and road side. Type 8 at level 2
// with the road on the kDirDown side gives entry 2, step 4 and side 1, so GetPieceImage(2) + 5.
// Types 9 to 11 use entries 3 to 5 and ignore the level.
int32_t LotPicture(const PLAYEROBJ* owner, uint32_t type, uint32_t level, int32_t x, int32_t y)
{
    uint32_t entry = 0, step = 0;
    if (type == 7 || type == 8) {
        entry = type - 6;
        step = 2 * level;
    } else if (type >= 9 && type <= 11) {
        entry = type - 6;
    }
    if (owner == nullptr || entry == 0)
        return 0;
    const uint32_t side = gMap != nullptr && gMap->GetRoadSide(x, y) == kDirDown ? 1 : 0;
    return static_cast<int32_t>(owner->GetPieceImage(entry) + step + side);
}

// No check is made for a node already listed at the same coordinates, so callers look or remove
// first. A null node is ignored and still answers 1.
int PLAYEROBJ::AppendOwnedCell(OWNEDCELL* node)
{
    if (node != nullptr)
        ownedCells.Append(node);
    return 1;
}

// Walks with the list's own First/Next position, so calling it inside another First/Next walk of
// this list would disturb that walk. The counts below follow head and next instead, which also
// lets them be const.
OWNEDCELL* PLAYEROBJ::FindOwnedCell(int32_t x, int32_t y)
{
    for (LISTNODE* node = ownedCells.First(); node != nullptr; node = ownedCells.Next()) {
        auto* cell = static_cast<OWNEDCELL*>(node);
        if (cell->x == x && cell->y == y)
            return cell;
    }
    return nullptr;
}

// Frees the node, so a pointer kept from FindOwnedCell is dead afterwards. The board's cell is
// untouched and the caller must settle its owner.
int PLAYEROBJ::RemoveOwnedCell(int32_t x, int32_t y)
{
    OWNEDCELL* node = FindOwnedCell(x, y);
    if (node == nullptr)
        return 0;
    ownedCells.Remove(node);
    delete node;
    return 1;
}

void PLAYEROBJ::ReleaseOwnedCells()
{
    while (LISTNODE* node = ownedCells.head) {
        ownedCells.Remove(node);
        delete static_cast<OWNEDCELL*>(node);
    }
}

// The old node goes first, then the owner and picture are set on the board, and only then is the
// new node made. Removing first also keeps the list free of a duplicate when previousOwner is this
// character.
int32_t PLAYEROBJ::TakeCell(PLAYEROBJ* previousOwner, int32_t x, int32_t y)
{
    MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    if (cell == nullptr)
        return 0;
    if (previousOwner != nullptr)
        previousOwner->RemoveOwnedCell(x, y);
    cell->owner = this;
    if (cell->level != 0) {
        // A composed house: drawn again with this character's pieces.
        cell->picture = gMap->RebuildHouse(x, y, this);
    } else {
        const uint32_t kind = cell->kinds[0];
        // House kinds 1 to 6 map to piece entries 6 to 11, after the entries 1 to 5 that
        // LotPicture uses. Kind 3 with the road on the kDirDown side gives GetPieceImage(8) + 1.
        const uint32_t entry = kind >= 1 && kind <= kHouseKinds ? 5 + kind : 0;
        const int32_t side = gMap->GetRoadSide(x, y);
        cell->picture = side == kDirNone ? 0 : static_cast<int32_t>(GetPieceImage(entry) + (side == kDirDown ? 1 : 0));
    }
    // Comes last because the node copies the picture just chosen.
    AppendOwnedCell(NewOwnedCell(x, y, *cell));
    return cell->picture;
}

// Types 7 to 11 count cells and ignore subkind, while house lots count levels: one with kinds {2,
// 2, 5} adds two for subkind 2. Subkind 0 is refused because it marks an empty level.
int32_t PLAYEROBJ::CountOwnedCells(uint32_t kind, uint32_t subkind) const
{
    int32_t count = 0;
    if (kind >= 7 && kind <= 11)
        return CountOwnedCellsOfType(kind);
    if (kind != kHouseLot || subkind < 1 || subkind > kHouseKinds)
        return 0;
    for (const LISTNODE* node = ownedCells.head; node != nullptr; node = node->next) {
        const auto* cell = static_cast<const OWNEDCELL*>(node);
        if (cell->type != kHouseLot)
            continue;
        for (uint32_t k : cell->kinds)
            if (k == subkind)
                ++count;
    }
    return count;
}

int32_t PLAYEROBJ::CountOwnedCellsOfType(uint32_t type) const
{
    int32_t count = 0;
    for (const LISTNODE* node = ownedCells.head; node != nullptr; node = node->next)
        if (static_cast<const OWNEDCELL*>(node)->type == type)
            ++count;
    return count;
}

int PLAYEROBJ::HasAllHouseKinds() const
{
    for (uint32_t k = 1; k <= kHouseKinds; ++k)
        if (CountOwnedCells(kHouseLot, k) < kFullHouseKind)
            return 0;
    return 1;
}

// The level drops before the picture is worked out, so the answer shows the lowered lot. A house
// at level 2 with kinds {1, 4, 6} becomes level 1 with {1, 4, 0} and is composed again. Without a
// map a house keeps its present picture.
int32_t LowerLevel(PLAYEROBJ* owner, MAPCELL& cell, int32_t x, int32_t y)
{
    // Capped at 2, the last index of kinds.
    const uint32_t removed = cell.level > 2 ? 2 : cell.level;
    cell.level -= 1;
    if (cell.type == kHouseLot) {
        cell.kinds[removed] = 0;
        return gMap != nullptr ? static_cast<int32_t>(gMap->ComposeHouse(x, y, owner, 1)) : cell.picture;
    }
    return LotPicture(owner, cell.type, cell.level, x, y);
}

// Resets the board's record only. The owner's node has to be removed separately, and anything
// needing the owner must read it before this call.
void ClearLot(MAPCELL& cell)
{
    cell.owner = nullptr;
    cell.type = 0;
    cell.level = 0;
    cell.kinds[0] = cell.kinds[1] = cell.kinds[2] = 0;
    cell.picture = -1;
}

// A node already listed keeps its type; only level, picture and kinds are refreshed. The owner
// must not be null.
void UpdateOwnedCell(PLAYEROBJ* owner, int32_t x, int32_t y, const MAPCELL& cell)
{
    OWNEDCELL* node = owner->FindOwnedCell(x, y);
    if (node == nullptr) {
        owner->AppendOwnedCell(NewOwnedCell(x, y, cell));
        return;
    }
    node->level = cell.level;
    node->image = cell.picture;
    std::copy(std::begin(cell.kinds), std::end(cell.kinds), std::begin(node->kinds));
}

// A cell at level 2 goes to 1, then to 0, and is lost on the third call, since level 0 still means
// one level standing.
void PLAYEROBJ::DowngradeOwnedCells()
{
    if (gMap == nullptr)
        return;
    LISTNODE* next = nullptr;
    for (LISTNODE* node = ownedCells.head; node != nullptr; node = next) {
        // Read ahead because the node may be deleted below.
        next = node->next;
        auto* owned = static_cast<OWNEDCELL*>(node);
        // Copied out because the coordinates are still needed after the node is deleted.
        const int32_t x = owned->x, y = owned->y;
        MAPCELL* cell = gMap->GetCell(x, y);
        if (cell == nullptr)
            continue;
        if (cell->level > 0) {
            const int32_t picture = LowerLevel(this, *cell, x, y);
            cell->picture = picture;
            // The node in hand is updated directly, which spares a search of the list for each
            // cell.
            owned->level = cell->level;
            for (int i = 0; i < 3; ++i)
                owned->kinds[i] = cell->kinds[i];
            owned->image = picture;
            gMap->SetBuilding(picture, x, y);
        } else {
            ownedCells.Remove(owned);
            delete owned;
            ClearLot(*cell);
            gMap->SetBuilding(-1, x, y);
        }
        gMap->Redraw(1);
    }
}
