/*
 * Reads a board from its pack into memory and answers questions about its cells until it is
 * destroyed. OpenBoard opens the numbered pack and constructs the map, whose constructor runs
 * Load: setup and sites first, then the pictures of the element file the setup names, then the
 * layers, and last the sprites and buildings made from the tiles. Later stages use the tables of
 * earlier ones, so the order matters. A stage that fails records its reason and stops the load,
 * and OpenBoard then deletes the map. The cell arrays are all indexed y * width + x, and a tile
 * may redirect its reader to another layer.
 */
#include "Map/Map.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "GameSupport/Archive.h"
#include "GameSupport/Image.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Pack.h"
#include "Map/Decorations.h"

MAPOBJ* gMap = nullptr;
// Load copies these two into the map and sizes its surfaces by them, so they must hold the wanted
// view size before a board is opened.
int32_t gBoardViewWidth = 640;
int32_t gBoardViewHeight = 480;
int gMapNeedsSort = 0;

namespace {

constexpr uint32_t kGroundCache = 20'480;
constexpr uint32_t kOverlayCache = 10'240;
constexpr uint32_t kBuildingCache = 40'960;
constexpr uint32_t kCellPictureCache = 102'400;
constexpr uint32_t kCellSequenceCache = 20'480;

// A member read front to back in exact pieces.
class MemberReader {
public:
    MemberReader(PACKOBJ* pack, int32_t index) : member_(OpenMember(index, pack)) {}
    ~MemberReader() { CloseMember(member_); }
    // The destructor closes the member, so a copy would close it a second time.
    MemberReader(const MemberReader&) = delete;
    MemberReader& operator=(const MemberReader&) = delete;

    bool IsOpen() const { return member_ != nullptr; }
    uint64_t Size() const { return member_ != nullptr ? GetMemberSize(member_) : 0; }
    // False also for a short read, so a caller that gets true has the whole buffer filled.
    // ReadMember takes a 32-bit size, hence the upper limit before the cast.
    bool Read(void* buffer, uint64_t size)
    {
        return member_ != nullptr && size <= UINT32_MAX &&
               ReadMember(member_, buffer, static_cast<uint32_t>(size)) == size;
    }

private:
    PACKMEMBER* member_;
};

// Both limits are inclusive. Load and LoadLayers put coordinates from the file through this before
// using them.
bool WithinReach(int32_t coordinate)
{
    return coordinate >= -kMaxBoardReach && coordinate <= kMaxBoardReach;
}

void PrintBuildingError(int32_t x, int32_t y, int32_t z, uint32_t tag)
{
    std::printf("Error in draw building at%d %d %d with code %d\n", x, y, z, static_cast<int>(tag));
}

} // namespace

// The lists are initialised before Load because it already adds to them, and because the
// destructor walks them even when the load stopped early. Failure shows only in loaded_ and the
// stored reason.
MAPOBJ::MAPOBJ(uint32_t, PACKOBJ* mapPack)
{
    sprites_.Init();
    animated_.Init();
    owned_.Init();
    buildingList_.Init();
    placedTools_.Init();
    roadItems_.Init();
    roadMarks_.Init();
    loaded_ = Load(mapPack);
}

// Returns false so that a loading step can record its reason and leave in one statement.
bool MAPOBJ::Fail(const std::string& reason)
{
    loadError_ = reason;
    return false;
}

bool MAPOBJ::Load(PACKOBJ* mapPack)
{
    if (mapPack == nullptr)
        return Fail("the map file cannot be opened");
    viewWidth_ = gBoardViewWidth;
    viewHeight_ = gBoardViewHeight;
    background_ = CreateImage(static_cast<uint16_t>(viewWidth_), static_cast<uint16_t>(viewHeight_), 0);
    spare_ = CreateImage(static_cast<uint16_t>(viewWidth_), static_cast<uint16_t>(viewHeight_), 0);
    if (background_ == nullptr || spare_ == nullptr)
        return Fail("no memory for the board's surfaces");

    {
        // A member longer than the structure is accepted and its tail ignored; a shorter one is
        // refused before anything is read. The block's end closes the member.
        MemberReader setup(mapPack, 2);
        if (setup.Size() < sizeof setup_ || !setup.Read(&setup_, sizeof setup_))
            return Fail("the setup block is missing or short");
    }
    for (int i = 0; i < kMapAreas; ++i) {
        const MAPAREA& area = setup_.area[i];
        for (int32_t corner : {area.x0, area.y0, area.x1, area.y1})
            if (!WithinReach(corner))
                return Fail("area " + std::to_string(i) + " reaches cell " + std::to_string(corner) +
                            ", far outside the board");
    }
    SelectArea(0);

    {
        MemberReader sites(mapPack, 3);
        uint32_t count = 0;
        if (!sites.Read(&count, sizeof count))
            return Fail("the site list is missing");
        // The product is taken in 64 bits, so a huge count cannot wrap round to a small size. The
        // subtraction cannot go below zero, since the count itself has just been read from the
        // member.
        if (static_cast<uint64_t>(count) * kSiteRecordSize > sites.Size() - sizeof count)
            return Fail("the site list holds " + std::to_string(count) + " sites but not their records");
        if (count > 0) {
            sites_ = static_cast<MAPSITE*>(MemAlloc(count * kSiteRecordSize));
            if (sites_ == nullptr)
                return Fail("no memory for the sites");
            if (!sites.Read(sites_, static_cast<uint64_t>(count) * kSiteRecordSize))
                return Fail("the site records cannot be read");
        }
        // Set only once the records are in, because FindSite trusts this count when it walks
        // sites_.
        siteCount_ = count;
    }

    char name[32];
    // An elementFile of 7 gives mapElem0007.dat.
    std::snprintf(name, sizeof name, "mapElem%04u.dat", setup_.elementFile);
    PACKOBJ* elements = OpenPack(name);
    if (elements == nullptr)
        return Fail(std::string("the element file ") + name + " is missing or damaged");
    // Closes the element file on each way out of Load, the failures below included.
    struct PackCloser {
        PACKOBJ* pack;
        ~PackCloser() { ClosePack(pack); }
    } closeElements{elements};

    // The first set that fails stops the chain and has already stored its reason, so a plain false
    // is enough here. Only the building table gets a minimum size: house pictures are later
    // written into slots of it that the pack need not fill.
    if (!LoadPictureSet(elements, kElementGround, kGroundCache, tiles_, tilePictureCount_, 0) ||
        !LoadPictureSet(elements, kElementOverlays, kOverlayCache, overlays_, overlayCount_, 0) ||
        !LoadPictureSet(elements, kElementBuildings, kBuildingCache, buildings_, buildingCount_,
                        kMinBuildingPictures))
        return false;

    // Members rather than locals, unlike the archive in LoadPictureSet: they stay open for the
    // map's life, and the destructor deletes them after the map's own sprites.
    cellPictures_ = new ARCHIVEOBJ;
    cellSequences_ = new ARCHIVEOBJ;
    if (!cellPictures_->Attach(OpenNestedPack(elements, kElementCellPictures), kCellPictureCache, 0) ||
        !cellSequences_->Attach(OpenNestedPack(elements, kElementCellSequences), kCellSequenceCache, 0))
        return Fail(std::string("the cell sprite packs of ") + name + " are missing or damaged");

    {
        MemberReader palette(elements, kElementPalette);
        palette_ = static_cast<uint8_t*>(MemAlloc(kMapPaletteBytes));
        if (palette_ == nullptr)
            return Fail("no memory for the palette");
        if (palette.Size() < kMapPaletteBytes || !palette.Read(palette_, kMapPaletteBytes))
            return Fail(std::string("the palette of ") + name + " is missing or short");
    }

    if (!LoadLayers(mapPack))
        return false;
    // Needs the building table for picture heights and the layers for the tiles. The sort follows
    // the decorations so that their sprites are on the board when it runs.
    BuildCells();
    busy_ = 0;
    MakeSetupDecorations(this);
    SortSprites();
    return true;
}

bool MAPOBJ::LoadPictureSet(PACKOBJ* elements, int32_t member, uint32_t cacheSize, IMAGE**& table,
                            uint32_t& count, uint32_t minimum)
{
    static const char* const kSetNames[] = {"ground", "overlay", "building"};
    // The member number doubles as the index into the names, so only members 0 to 2 may be passed.
    const std::string what = kSetNames[member];
    // Declared before the held member, so that on return the member is closed first and the
    // archive goes after it.
    ARCHIVEOBJ archive;
    PACKOBJ* set = OpenNestedPack(elements, member);
    if (!archive.Attach(set, cacheSize, 0))
        return Fail("the " + what + " pictures are missing or damaged");
    const uint32_t pictures = static_cast<uint32_t>(archive.GetCount());
    // A member held open keeps the file open for the whole set, so that a
    // picture read costs a seek and a read instead of an open and a close
    // (a set holds a thousand pictures).
    const std::unique_ptr<PACKMEMBER, void (*)(PACKMEMBER*)> held(OpenMember(0, set), CloseMember);
    // The table holds at least the minimum so that every slot callers may
    // write exists; entries past the pack's count stay empty.
    const uint32_t entries = pictures > minimum ? pictures : minimum;
    table = static_cast<IMAGE**>(MemAlloc(entries * static_cast<uint32_t>(sizeof(IMAGE*))));
    if (table == nullptr)
        return Fail("no memory for the " + what + " pictures");
    // The table is cleared and its count set before the first picture loads. If picture 5 is
    // damaged, the destructor can still walk the whole table, finding pictures 0 to 4 and empty
    // entries after them.
    std::memset(table, 0, entries * sizeof(IMAGE*));
    count = entries;
    for (uint32_t i = 0; i < pictures; ++i) {
        table[i] = LoadImage(&archive, i);
        if (table[i] == nullptr)
            return Fail(what + " picture " + std::to_string(i) + " is damaged");
        table[i]->kind = IMAGE_RLE;
    }
    return true;
}

bool MAPOBJ::LoadLayers(PACKOBJ* mapPack)
{
    MemberReader reader(mapPack, 0);
    MAPHEADER header;
    if (!reader.Read(&header, sizeof header))
        return Fail("the map header is missing or short");
    // Checked before any arithmetic: a negative side would turn into an enormous cell count in the
    // unsigned product below.
    if (header.width < 1 || header.height < 1 || header.width > kMaxBoardSide || header.height > kMaxBoardSide)
        return Fail("the board's size " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                    " is not a usable size");
    if (!WithinReach(header.originX) || !WithinReach(header.originY))
        return Fail("the view origin " + std::to_string(header.originX) + " " + std::to_string(header.originY) +
                    " lies far outside the board");
    if (header.layerCount < 1 || header.layerCount > 256)
        return Fail("the board has " + std::to_string(header.layerCount) + " layers");
    const uint64_t cellCount = static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height);
    const uint64_t layerBytes = kMapLayerRecordSize + cellCount * sizeof(MAPTILE);
    // The whole size is tested before anything is allocated. A 10 by 10 board of 2 layers needs
    // the header plus twice a layer record and 100 tiles.
    if (sizeof header + header.layerCount * layerBytes > reader.Size())
        return Fail("the map member is shorter than its " + std::to_string(header.layerCount) + " layers");

    header_ = static_cast<MAPHEADER*>(MemAlloc(sizeof(MAPHEADER)));
    if (header_ == nullptr)
        return Fail("no memory for the header");
    *header_ = header;
    // These three fields do not keep the file's values. The count is that of the ground set, which
    // Load must therefore have read already.
    header_->tileCount = tilePictureCount_;
    header_->layerChain = 0;
    header_->layerTable = 0;
    const uint32_t cells = static_cast<uint32_t>(cellCount);
    layers_ = new LAYER[header.layerCount];
    cells_ = static_cast<MAPCELL*>(MemAlloc(cells * static_cast<uint32_t>(sizeof(MAPCELL))));
    cellItems_ = static_cast<MAPCELLITEMS*>(MemAlloc(cells * static_cast<uint32_t>(sizeof(MAPCELLITEMS))));
    if (cells_ == nullptr || cellItems_ == nullptr)
        return Fail("no memory for the cells");
    std::memset(static_cast<void*>(cells_), 0, cells * sizeof(MAPCELL));
    std::memset(static_cast<void*>(cellItems_), 0, cells * sizeof(MAPCELLITEMS));
    // A cleared cell would name picture 0, which is a real table index; -1 is none.
    for (uint32_t i = 0; i < cells; ++i)
        cells_[i].picture = -1;

    for (uint32_t z = 0; z < header.layerCount; ++z) {
        uint8_t record[kMapLayerRecordSize];
        LAYER& layer = layers_[z];
        layer.tiles = static_cast<MAPTILE*>(MemAlloc(cells * static_cast<uint32_t>(sizeof(MAPTILE))));
        layer.attrs = static_cast<MAPTILEATTR*>(MemAlloc(cells * static_cast<uint32_t>(sizeof(MAPTILEATTR))));
        if (layer.tiles == nullptr || layer.attrs == nullptr)
            return Fail("no memory for layer " + std::to_string(z));
        // The layer record is read only to move the reader on to the tiles; its contents are not
        // used.
        if (!reader.Read(record, sizeof record) || !reader.Read(layer.tiles, cells * sizeof(MAPTILE)))
            return Fail("layer " + std::to_string(z) + " cannot be read");
        for (uint32_t i = 0; i < cells; ++i) {
            MAPTILE& tile = layer.tiles[i];
            // GetTile indexes layers_ with redirect and does not check it again, so a layer number
            // out of range has to be refused here.
            if (tile.redirect >= header.layerCount)
                return Fail("cell " + std::to_string(i % header.width) + " " +
                            std::to_string(i / header.width) + " of layer " + std::to_string(z) +
                            " names layer " + std::to_string(tile.redirect));
            // Whatever overlay the file gave the tile is dropped, and its attributes start fresh.
            tile.SetOverlay(kNoOverlay);
            layer.attrs[i] = MAPTILEATTR{0, 0xFFFF, {}};
        }
    }
    return true;
}

// Walks x, then layer, then y, the same order as CompareBuildings in Map/Houses.cpp, so a plain
// Append leaves the list sorted for later inserts. With its key, x 1 layer 0 y 3 is 10003, x 1
// layer 1 y 0 is 10100 and x 2 starts at 20000. Changing the loop order would break that.
void MAPOBJ::BuildCells()
{
    const int32_t width = header_->width;
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t z = 0; z < GetLayerCount(); ++z) {
            for (int32_t y = 0; y < header_->height; ++y) {
                const MAPTILE& tile = *Entry(x, y, z);
                if (tile.Kind() == TILEKIND_ANIMATED) {
                    MakeCellSprite(x, y, z, tile);
                } else if (tile.Kind() == TILEKIND_FRONTBUILDING) {
                    // The table can be longer than the pack, so a tag within the count may still
                    // name an empty entry. Such a tile is reported and gets no node, and the load
                    // goes on.
                    if (tile.tag >= buildingCount_ || buildings_[tile.tag] == nullptr) {
                        PrintBuildingError(x, y, z, tile.tag);
                        continue;
                    }
                    void* block = MemAlloc(sizeof(MAPBUILDING));
                    if (block == nullptr)
                        continue;
                    // Built in a MemAlloc block, so it must be ended by an explicit destructor
                    // call and MemFree, as the map's destructor and SetBuilding do, not by delete.
                    auto* node = new (block) MAPBUILDING{};
                    node->cellIndex = y * width + x;
                    node->x = x;
                    node->y = y;
                    node->layer = z;
                    node->screenX = (x - y) * kCellStepX;
                    // Subtracting the height fixes the picture's lower edge: screenY + height is
                    // the same for a low and a tall building on one cell. Each layer up raises it
                    // by one kCellStepY. For x 3, y 1, layer 0 the edge is at 4 * kCellStepY + 60.
                    node->screenY = (x + y) * kCellStepY + 60 - buildings_[tile.tag]->height - z * kCellStepY;
                    node->picture = tile.tag;
                    buildingList_.Append(node);
                }
            }
        }
    }
}

MAPOBJ::~MAPOBJ()
{
    // The objects standing on cells clear their own slots as they go, and
    // the sprites the map owns leave their cells, so both go before the
    // cells. Sprites that others put on the board stay theirs: they are
    // only unlinked. A background that waits is drawn for the draws kept
    // from it.
    if (backgroundLate_)
        DrawBackground();
    DropPick();
    DeleteCellObjects();
    DeleteOwnedSprites(owned_);
    DeleteOwnedSprites(animated_);
    // Each pass unlinks the head, which is what ends the loop. Clearing the holder keeps a sprite
    // that outlives the map from pointing back at it.
    while (LISTNODE* node = sprites_.head) {
        sprites_.Remove(node);
        static_cast<MAPSPRITEOBJ*>(static_cast<SPRITEOBJ*>(node))->SetHolder(nullptr);
    }
    busyFor_.clear();

    FreeImage(background_);
    FreeImage(spare_);
    // A null table belongs to a set the load never reached.
    auto freeTable = [](IMAGE** table, uint32_t count) {
        if (table == nullptr)
            return;
        for (uint32_t i = 0; i < count; ++i)
            FreeImage(table[i]);
        MemFree(table);
    };
    freeTable(tiles_, tilePictureCount_);
    freeTable(overlays_, overlayCount_);
    freeTable(buildings_, buildingCount_);
    MemFree(cells_);
    MemFree(cellItems_);
    if (layers_ != nullptr) {
        // The header holds the number of layers, so it is freed only after this loop.
        for (uint32_t z = 0; header_ != nullptr && z < header_->layerCount; ++z) {
            MemFree(layers_[z].tiles);
            MemFree(layers_[z].attrs);
        }
        delete[] layers_;
    }
    MemFree(header_);
    delete cellSequences_;
    delete cellPictures_;
    MemFree(palette_);
    while (LISTNODE* node = buildingList_.head) {
        auto* building = static_cast<MAPBUILDING*>(node);
        building->~MAPBUILDING();  // leaves the list
        MemFree(building);
    }
    MemFree(sites_);
}

// --- cells ---

bool MAPOBJ::Inside(int32_t x, int32_t y) const
{
    // Also false while the header or the cells do not exist, so the lookups built on it give their
    // empty answer on a board that failed to load.
    return header_ != nullptr && cells_ != nullptr && x >= 0 && y >= 0 && x < header_->width &&
           y < header_->height;
}

// Checks nothing: the caller must have tested the cell and layer. It gives the layer's own tile
// and does not follow redirect; on a board 20 wide, cell 3 2 is index 43.
MAPTILE* MAPOBJ::Entry(int32_t x, int32_t y, int32_t layer) const
{
    return &layers_[layer].tiles[y * header_->width + x];
}

int MAPOBJ::GetSize(int32_t* width, int32_t* height) const
{
    if (header_ == nullptr)
        return 0;
    *width = header_->width;
    *height = header_->height;
    return 1;
}

// Follows redirect once: if the tile on layer 0 names layer 2, both the tile and the attributes
// come from layer 2, and that tile's own redirect is not looked at. Changes made through the
// result therefore land on the layer named.
MAPTILE* MAPOBJ::GetTile(int32_t x, int32_t y, int32_t layer, MAPTILEATTR** attr)
{
    if (!Inside(x, y) || layer < 0 || layer >= GetLayerCount())
        return nullptr;
    const int32_t index = y * header_->width + x;
    const int32_t seen = layers_[layer].tiles[index].redirect;
    if (attr != nullptr)
        *attr = &layers_[seen].attrs[index];
    return &layers_[seen].tiles[index];
}

// The attributes are handed out even when the answer is null, so a caller can still see who
// occupies a road that is not free. They are null only when the cell or layer is off the board.
MAPTILE* MAPOBJ::GetFreeRoadTile(int32_t x, int32_t y, int32_t layer, MAPTILEATTR** attr)
{
    MAPTILEATTR* found = nullptr;
    MAPTILE* tile = GetTile(x, y, layer, &found);
    if (attr != nullptr)
        *attr = found;
    if (tile == nullptr || (tile->flags & TILE_ROAD) == 0 || (tile->flags & TILE_CLOSED) != 0 ||
        found->occupant != 0)
        return nullptr;
    return tile;
}

// Reads layer 0 itself, without redirect. Only odd kinds give their tag; a cell whose building
// SetBuilding removed has kind 0 and so gives -1, not the 0xFFFF left in its tag.
int32_t MAPOBJ::GetTileTag(int32_t x, int32_t y)
{
    if (!Inside(x, y))
        return -1;
    const MAPTILE* tile = Entry(x, y, 0);
    return (tile->Kind() & 1) != 0 ? tile->tag : -1;
}

// Unlike GetTileTag this follows redirect. A cell off the board gives 0, the same as a tile whose
// code is 0.
uint32_t MAPOBJ::GetSiteCode(int32_t x, int32_t y)
{
    const MAPTILE* tile = GetTile(x, y, 0);
    return tile != nullptr ? tile->siteCode : 0;
}

MAPCELL* MAPOBJ::GetCell(int32_t x, int32_t y)
{
    return Inside(x, y) ? &cells_[y * header_->width + x] : nullptr;
}

MAPCELLITEMS* MAPOBJ::GetCellItems(int32_t x, int32_t y)
{
    return Inside(x, y) ? &cellItems_[y * header_->width + x] : nullptr;
}

// With several tools on the cell, the one in the lowest slot is returned.
TOOLOBJ* MAPOBJ::GetPlacedTool(int32_t x, int32_t y)
{
    MAPCELLITEMS* items = GetCellItems(x, y);
    if (items == nullptr)
        return nullptr;
    for (TOOLOBJ* tool : items->tools)
        if (tool != nullptr)
            return tool;
    return nullptr;
}

int MAPOBJ::GetStartCell(uint32_t i, MAPSTARTRECORD* out) const
{
    if (i >= kStartRecords)
        return 0;
    *out = setup_.start[i];
    return 1;
}

// A stored direction above 3 leaves *out as it was while still returning 1, so the caller should
// set its default first.
int MAPOBJ::GetStartDirection(uint32_t i, uint32_t* out) const
{
    if (i >= kStartRecords)
        return 0;
    if (setup_.startDirection[i] <= 3)
        *out = setup_.startDirection[i];
    return 1;
}

// The result is 0 in either case and tells nothing; an index out of range leaves *out untouched,
// which is why InArea starts from a zeroed area.
int MAPOBJ::GetArea(uint32_t i, MAPAREA* out) const
{
    if (i < kMapAreas)
        *out = setup_.area[i];
    return 0;
}

bool MAPOBJ::InArea(uint32_t i, double x, double y) const
{
    MAPAREA area{};
    GetArea(i, &area);
    return area.Contains(x, y);
}

// Only zones 1 and 3 have a record; for another number out is not written.
int MAPOBJ::GetZoneRect(uint32_t zone, uint32_t out[3]) const
{
    const uint32_t* from = zone == 1 ? setup_.zone1 : zone == 3 ? setup_.zone3 : nullptr;
    if (from == nullptr)
        return 0;
    std::memcpy(out, from, 3 * sizeof(uint32_t));
    return 1;
}

// Returns the map's own record, not a copy, so changes through it stay with the board.
MAPSITE* MAPOBJ::FindSite(uint32_t x, uint32_t y)
{
    for (uint32_t i = 0; i < siteCount_; ++i)
        if (sites_[i].x == x && sites_[i].y == y)
            return &sites_[i];
    return nullptr;
}

// One byte per cell, all 0 for free. The block comes from MemAlloc and passes to the caller, who
// must free it.
uint8_t* MAPOBJ::NewCellMap() const
{
    if (header_ == nullptr)
        return nullptr;
    const uint32_t bytes = static_cast<uint32_t>(header_->width * header_->height);
    auto* map = static_cast<uint8_t*>(MemAlloc(bytes));
    if (map != nullptr)
        std::memset(map, 0, bytes);
    return map;
}

void MAPOBJ::MarkCell(int32_t x, int32_t y, uint8_t* cellMap) const
{
    if (Inside(x, y) && cellMap != nullptr)
        cellMap[y * header_->width + x] = 255;
}

// A cell off the board counts as taken, so a search using the map stops at the edges without a
// test of its own.
int MAPOBJ::IsCellFree(int32_t x, int32_t y, const uint8_t* cellMap) const
{
    if (!Inside(x, y) || cellMap == nullptr)
        return 0;
    return cellMap[y * header_->width + x] == 0;
}

// Number 12 opens map0012.dat. The caller owns the map returned; on null, error holds a sentence
// to show, and otherwise error is left alone.
MAPOBJ* OpenBoard(int32_t number, std::string& error)
{
    char name[32];
    std::snprintf(name, sizeof name, "map%04d.dat", number);
    PACKOBJ* pack = OpenPack(name);
    if (pack == nullptr) {
        error = std::string("The board ") + name + " cannot be opened.";
        return nullptr;
    }
    auto* map = new MAPOBJ(0, pack);
    // The pack is closed whether or not the load worked, so whatever the map needs from it must be
    // read within the constructor.
    ClosePack(pack);
    if (!map->IsLoaded()) {
        error = std::string("The board ") + name + " is damaged: " + map->GetLoadError() + ".";
        delete map;
        return nullptr;
    }
    return map;
}
