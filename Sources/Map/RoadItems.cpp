// Road items, road marks and the tools placed on cells: made on random free
// road cells of the playing area, kept in the cells' records and in the
// map's lists, and taken away again when a figure takes them or a tool
// runs out.
#include "Map/RoadItems.h"

#include "GameSupport/DataPacks.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Map/MapLists.h"
#include "Tools/Tool.h"

namespace {

// All pictures are read when the sprite is made.
constexpr uint32_t kRoadSpriteLoadFlags = 2;
// Checked once before a scatter, not for each object: with 199 items a scatter of 5 may still end
// at 204.
constexpr uint32_t kMaxRoadItems = 200;
constexpr uint32_t kExtraRoadMarks = 20;
// Scattering gives up on an object after this many draws per cell of the
// board, so that a board without a free cell cannot hold the game.
constexpr uint64_t kDrawsPerCell = 100;

uint32_t Count(const LISTOBJ& list)
{
    return static_cast<uint32_t>(list.count);
}

// Both corners belong to the rectangle.
bool InRectangle(const MAPAREA& area, int32_t x, int32_t y)
{
    return x >= area.x0 && x <= area.x1 && y >= area.y0 && y <= area.y1;
}

} // namespace

int32_t RandomRoadDelay()
{
    return 10 + CosmeticBelow(20);
}

// The map only lists the sprite; the caller owns it and must take it off the map before deleting
// it. It is placed on its cell before the map gets it.
MAPSPRITEOBJ* MakeRoadSprite(MAPOBJ* map, int32_t sequence, int32_t x, int32_t y, int32_t delay)
{
    auto* sprite = new MAPSPRITEOBJ(gToolsPack, gSprite1Pack, sequence, gCanvas, kRoadSpriteLoadFlags);
    sprite->SetDelay(delay);
    sprite->SetDepthBias(kRoadObjectBias);
    int32_t ox = 0, oy = 0;
    map->GetViewOrigin(&ox, &oy);
    sprite->Place(x, y, 0, ox, oy);
    map->AddSprite(sprite);
    return sprite;
}

// Any kind other than 0 gets the second sequence, while kind_ keeps the value as given. The sprite
// is built from the parameter map because map_ is initialised after sprite_.
ROADITEMOBJ::ROADITEMOBJ(int32_t x, int32_t y, MAPOBJ* map, uint32_t kind, int randomDelay)
    : sprite_(MakeRoadSprite(map, kRoadItemSequences[kind != 0 ? 1 : 0], x, y,
                             randomDelay != 0 ? RandomRoadDelay() : kRoadItemDelay)),
      map_(map), kind_(kind)
{
}

// The sprite leaves the map's list before it is deleted, so the map must outlive the item.
ROADITEMOBJ::~ROADITEMOBJ()
{
    map_->RemoveSprite(sprite_);
    delete sprite_;
}

ROADMARKOBJ::ROADMARKOBJ(int32_t x, int32_t y, MAPOBJ* map)
    : sprite_(MakeRoadSprite(map, kRoadMarkSequence, x, y, RandomRoadDelay())), map_(map)
{
}

ROADMARKOBJ::~ROADMARKOBJ()
{
    map_->RemoveSprite(sprite_);
    delete sprite_;
}

// The playing area is bounded by the sums and differences of its corners, not by x and y, and its
// borders are excluded. With corners (0, 10) and (20, 14) the sum must lie between 10 and 34 and
// the difference between -10 and 6: (10, 12) passes, (19, 11) fails with a difference of 8.
bool MAPOBJ::IsRoadObjectCell(int32_t x, int32_t y)
{
    const MAPAREA& play = setup_.area[0];
    const int32_t s0 = play.x0 + play.y0, s1 = play.x1 + play.y1;
    const int32_t d0 = play.x0 - play.y0, d1 = play.x1 - play.y1;
    if (!(s0 < x + y && x + y < s1 && d0 < x - y && x - y < d1))
        return false;
    const MAPTILE* tile = GetFreeRoadTile(x, y, 0);
    // Unlike the playing area, areas 1 and 3 are plain rectangles in cell coordinates, and cells
    // in them are refused.
    if (tile == nullptr || InRectangle(setup_.area[1], x, y) || InRectangle(setup_.area[3], x, y) ||
        tile->cellClass != 0)
        return false;
    const MAPCELLITEMS* items = GetCellItems(x, y);
    // This keeps a cell to one road object. The callers store into the cell record without
    // looking, so an occupied cell must be refused here.
    return items->tools[0] == nullptr && items->roadItem == nullptr && items->roadMark == nullptr;
}

// Draws cells at random until one fits. A board of 10 by 10 allows 10,000 draws; after that 0 is
// returned and x and y hold the last cell refused. The limit is computed in 64 bits so that the
// product does not overflow.
int MAPOBJ::DrawRoadObjectCell(int32_t* x, int32_t* y)
{
    const int32_t width = header_->width, height = header_->height;
    const int32_t s0 = setup_.area[0].x0 + setup_.area[0].y0;
    const uint64_t limit = kDrawsPerCell * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    for (uint64_t draws = 0; draws < limit; ++draws) {
        *x = RandomBelow(width);
        *y = RandomBelow(height);
        // IsRoadObjectCell makes the same sum test; doing it first spares the full check for cells
        // before the area.
        if (*x + *y > s0 && IsRoadObjectCell(*x, *y))
            return 1;
    }
    return 0;
}

void MAPOBJ::ScatterRoadObjects(uint32_t count, bool marks)
{
    if (header_ == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t x, y;
        // One failed search ends the whole scatter, so a full board costs the draw limit once and
        // not once per object.
        if (DrawRoadObjectCell(&x, &y) == 0)
            return;
        MAPCELLITEMS* items = GetCellItems(x, y);
        if (marks) {
            // Stored in the cell before the next draw, which then sees the cell as taken.
            items->roadMark = new ROADMARKOBJ(x, y, this);
            AddRoadMark(items->roadMark);
        } else {
            items->roadItem = new ROADITEMOBJ(x, y, this, 1, 0);
            AddRoadItem(items->roadItem);
        }
    }
}

// A count of 0 stands for the number in the map's setup and is not held to the limit; other counts
// are ignored once the limit is reached.
void MAPOBJ::ScatterRoadItems(uint32_t, uint32_t count)
{
    if (count == 0)
        ScatterRoadObjects(setup_.roadItems, false);
    else if (Count(roadItems_) < kMaxRoadItems)
        ScatterRoadObjects(count, false);
}

void MAPOBJ::ScatterRoadMarks(uint32_t, uint32_t count)
{
    const uint32_t target = setup_.roadMarks;
    // A count of 0 adds the full target, not the shortfall: with a target of 30 and 10 marks
    // lying, up to 40 result.
    if (count == 0) {
        if (Count(roadMarks_) < target)
            ScatterRoadObjects(target, true);
    } else if (Count(roadMarks_) < target + kExtraRoadMarks) {
        ScatterRoadObjects(count, true);
    }
}

// Inside comes before the cell test, so no record is looked up for a cell off the board. On 0
// nothing has changed.
int MAPOBJ::PlaceRoadItem(int32_t x, int32_t y, uint32_t kind)
{
    if (Count(roadItems_) >= kMaxRoadItems || !Inside(x, y) || !IsRoadObjectCell(x, y))
        return 0;
    MAPCELLITEMS* items = GetCellItems(x, y);
    items->roadItem = new ROADITEMOBJ(x, y, this, kind, 0);
    AddRoadItem(items->roadItem);
    return 1;
}

void MAPOBJ::RemoveRoadItem(int32_t x, int32_t y)
{
    MAPCELLITEMS* items = GetCellItems(x, y);
    // An item that DropListItem does not find is left alone, so an object is deleted only after
    // its list entry is gone.
    if (items == nullptr || items->roadItem == nullptr || !DropListItem(roadItems_, items->roadItem))
        return;
    delete items->roadItem;
    items->roadItem = nullptr;
}

void MAPOBJ::RemoveRoadMark(int32_t x, int32_t y)
{
    MAPCELLITEMS* items = GetCellItems(x, y);
    if (items == nullptr || items->roadMark == nullptr || !DropListItem(roadMarks_, items->roadMark))
        return;
    delete items->roadMark;
    items->roadMark = nullptr;
}

// The list holds a LISTITEM pointing to the object, although the object is a LISTNODE itself.
// Emptying the list therefore frees two things per entry.
void MAPOBJ::AddRoadItem(ROADITEMOBJ* item)
{
    ListObjectOnce(roadItems_, item);
}

void MAPOBJ::AddRoadMark(ROADMARKOBJ* mark)
{
    ListObjectOnce(roadMarks_, mark);
}

void MAPOBJ::AddPlacedTool(TOOLOBJ* tool)
{
    ListObjectOnce(placedTools_, tool);
}

// Takes the tool off the list only; cell slots that name it are cleared by ForgetPlacedTool.
void MAPOBJ::RemovePlacedTool(TOOLOBJ* tool)
{
    DropListItem(placedTools_, tool);
}

bool MAPOBJ::HasPlacedTool(const TOOLOBJ* tool) const
{
    for (const LISTNODE* node = placedTools_.head; node != nullptr; node = node->next)
        if (static_cast<const LISTITEM*>(node)->object == tool)
            return true;
    return false;
}

// Callers run this after tool->Delete(1), so the pointer may only be compared, never followed. All
// cells are searched, and every slot naming the tool is cleared.
void MAPOBJ::ForgetPlacedTool(TOOLOBJ* tool)
{
    if (cellItems_ == nullptr)
        return;
    const int32_t cells = header_->width * header_->height;
    for (int32_t i = 0; i < cells; ++i)
        for (TOOLOBJ*& slot : cellItems_[i].tools)
            if (slot == tool)
                slot = nullptr;
}

// Each loop takes the head until its list is empty, so it holds no node across a deletion that may
// change the list. The road objects' destructors call back into the map, which must still be able
// to remove sprites.
void MAPOBJ::DeleteCellObjects()
{
    while (LISTNODE* node = placedTools_.head) {
        auto* item = static_cast<LISTITEM*>(node);
        auto* tool = static_cast<TOOLOBJ*>(item->object);
        placedTools_.Remove(item);
        delete item;
        tool->Delete(1);
        ForgetPlacedTool(tool);
    }
    while (LISTNODE* node = roadItems_.head) {
        auto* item = static_cast<LISTITEM*>(node);
        roadItems_.Remove(item);
        delete static_cast<ROADITEMOBJ*>(item->object);
        delete item;
    }
    while (LISTNODE* node = roadMarks_.head) {
        auto* item = static_cast<LISTITEM*>(node);
        roadMarks_.Remove(item);
        delete static_cast<ROADMARKOBJ*>(item->object);
        delete item;
    }
    // The cell records still point to the deleted items and marks until this pass clears them.
    if (cellItems_ != nullptr)
        for (int32_t i = 0; i < header_->width * header_->height; ++i)
            cellItems_[i].roadItem = nullptr, cellItems_[i].roadMark = nullptr;
}
