// The board: one MAPOBJ (gMap) built from a map file and the element file it
// names. It holds the tile layers, the per-cell records, the pictures, the
// background surface of the current view and the depth-sorted list of every
// sprite standing on the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameSupport/Image.h"
#include "GameSupport/List.h"
#include "GameSupport/MapSprite.h"
#include "Map/MapFormat.h"
#include "Map/Picking.h"

class ARCHIVEOBJ;
class CONTROLLEROBJ;
class MAPSPRITEOBJ;
class PLAYEROBJ;
class TOOLOBJ;
class ROADITEMOBJ;
class ROADMARKOBJ;
struct IMAGE;
struct PACKOBJ;
struct CLIPAREA;

// One per cell, zeroed at load.
struct MAPCELL {
    PLAYEROBJ* owner;
    uint32_t level;
    uint32_t type;      // 0 none, 7-11 property types, 12 house plot
    uint32_t kinds[3];  // storey kinds of a house plot
    MAPSPRITEOBJ* sprite;  // the cell's animated sprite (classes 6 and 15)
    int32_t picture;       // building picture index, -1 for none
};

constexpr int kPlacedToolSlots = 8;

// One per cell, zeroed at load.
struct MAPCELLITEMS {
    PLAYEROBJ* occupants[5];
    TOOLOBJ* tools[kPlacedToolSlots];
    ROADITEMOBJ* roadItem;
    ROADMARKOBJ* roadMark;
};

// A node of the building list: one per listed building cell.
struct MAPBUILDING : LISTNODE {
    int32_t cellIndex;
    int32_t x;
    int32_t y;
    int32_t layer;
    int32_t screenX;
    int32_t screenY;
    int32_t picture;
};

// Raised by a sprite's Draw to ask for one re-sort after the frame.
extern int gMapNeedsSort;

class MAPOBJ final : public MAPSPRITEHOLDER {
public:
    // Loads the board from an opened map pack; check IsLoaded afterwards.
    // The caller closes the pack.
    MAPOBJ(uint32_t unused, PACKOBJ* mapPack);
    ~MAPOBJ();
    MAPOBJ(const MAPOBJ&) = delete;
    MAPOBJ& operator=(const MAPOBJ&) = delete;

    // True when the whole board was read; otherwise GetLoadError says why
    // and the map must be deleted.
    bool IsLoaded() const { return loaded_; }
    const std::string& GetLoadError() const { return loadError_; }

    // Cells.
    int GetSize(int32_t* width, int32_t* height) const;
    MAPTILE* GetTile(int32_t x, int32_t y, int32_t layer, MAPTILEATTR** attr = nullptr);
    MAPTILE* GetFreeRoadTile(int32_t x, int32_t y, int32_t layer, MAPTILEATTR** attr = nullptr);
    int32_t GetTileTag(int32_t x, int32_t y);
    uint32_t GetSiteCode(int32_t x, int32_t y);
    MAPCELL* GetCell(int32_t x, int32_t y);
    MAPCELLITEMS* GetCellItems(int32_t x, int32_t y);
    TOOLOBJ* GetPlacedTool(int32_t x, int32_t y);
    int GetStartCell(uint32_t i, MAPSTARTRECORD* out) const;
    int GetStartDirection(uint32_t i, uint32_t* out) const;
    int GetArea(uint32_t i, MAPAREA* out) const;
    // The cell (or half cell) lies in map area i, bounds included.
    bool InArea(uint32_t i, double x, double y) const;
    int GetZoneRect(uint32_t zone, uint32_t out[3]) const;
    MAPSITE* FindSite(uint32_t x, uint32_t y);
    uint8_t* NewCellMap() const;
    void MarkCell(int32_t x, int32_t y, uint8_t* cellMap) const;
    int IsCellFree(int32_t x, int32_t y, const uint8_t* cellMap) const;

    // The sprites on the board: one list ascending by depth key (equal keys
    // in the order they were added), drawn from the lowest key up.
    //
    // Ownership is explicit. A sprite added with AddSprite stays its
    // caller's: when its Tick ends (a play-once sequence past its last
    // frame) the map takes it off the list and leaves it alone; the owner
    // deletes it (HasSprite tells whether it is still on the board). The map
    // deletes a sprite only when it owns it: one handed over with
    // AdoptSprite, or an animated cell sprite made at load; those it deletes
    // when they end and when the map itself goes. RemoveSprite hands any
    // sprite back to its caller, owned or not.
    //
    // Inserts at the sprite's depth place (nothing when it is already in)
    // and gives it the current pixel scroll offset; 0 for null, else 1.
    int AddSprite(MAPSPRITEOBJ* sprite);
    // Takes the sprite off the board: marks its last drawn rectangles dirty
    // and steps it once without its frame callback (the end of its sequence
    // is not handled). The map gives up any ownership of it, clears the cell
    // that names it as its animated sprite and releases the busy units tied
    // to it. 1 when it was on the board, else 0.
    int RemoveSprite(MAPSPRITEOBJ* sprite);
    // The map owns the sprite from now on (once; adopting it again changes
    // nothing). Returns 0.
    int AdoptSprite(MAPSPRITEOBJ* sprite);
    int HasSprite(const MAPSPRITEOBJ* sprite) const;
    // A listed sprite being destroyed by its owner: off the list, with
    // whatever the map held for it (items, cell, busy units), at once.
    void ForgetSprite(MAPSPRITEOBJ* sprite) override;
    void SortSprites();
    // One frame: steps every sprite, copies the background onto gCanvas and
    // draws every sprite over it with the buildings in front of it drawn
    // again. 0 (and nothing done) while the map is inactive, else 1.
    int Animate(int unused);
    // With full set Redraw(1) first; then the background onto gCanvas and
    // every sprite drawn, without stepping. Returns 1.
    int Refresh(int full);
    SORTLIST& GetSprites() { return sprites_; }

    // The busy count: one-shot animations that a modal wait outlasts.
    // AddBusy changes the count by n; whoever raises it that way lowers it
    // again (AddBusy(-n)). AddBusyFor raises it by one for a sprite on the
    // board and ties that unit to the sprite: it is given back (never below
    // 0) when that sprite ends or is taken off the board, and by no other
    // sprite. 1 when tied, 0 (count unchanged) for a sprite not on the board.
    void AddBusy(int32_t n) { busy_ += n; }
    int AddBusyFor(MAPSPRITEOBJ* sprite);
    int32_t GetBusy() const { return busy_; }

    // Drawing and the view.
    int Redraw(int present);
    int SetViewOrigin(int32_t x, int32_t y);
    void GetViewOrigin(int32_t* x, int32_t* y) const;
    void GetScrollOffset(int32_t* x, int32_t* y) const;
    void ScrollPixels(int32_t* dx, int32_t* dy);
    void BlitScrolled(int32_t dx, int32_t dy);
    int ScrollUp();
    int ScrollDown();
    int ScrollLeft();
    int ScrollRight();
    void SelectArea(uint32_t i);
    void SetActive(int flag) { active_ = flag; }
    int IsActive() const { return active_; }
    int ApplyPalette();
    void SetOverlay(int32_t x, int32_t y, int32_t layer, uint8_t overlay);
    void ClearAllOverlays();
    void SwapSurfaces();

    // Buildings and houses. SetBuilding puts a building picture on a
    // cell's layer-0 entry (kind 7) and lists the cell, one node per cell;
    // -1 takes it off again (nothing without a node); an index that is no
    // picture changes nothing. The caller redraws. Returns 0.
    int SetBuilding(int32_t picture, int32_t x, int32_t y);
    // The picture for a house plot after its level changed: a house slot
    // 500-999 composed from the owner's storey pieces for levels 1 and 2,
    // the owner's ready-made picture for level 0 (its slot given back) or
    // when every slot is taken; 0 when the cell is no house plot. Stored in
    // the cell's picture word. Levels above 2 count as 2, kinds above 6 as
    // 0.
    uint32_t ComposeHouse(int32_t x, int32_t y, PLAYEROBJ* owner, int afterRemoval);
    // Gives back the slot of a house plot above level 0.
    void FreeHouseSlot(int32_t x, int32_t y);
    // Composes a loaded plot into its saved slot, taking it; a slot outside
    // 500-999 or one taken already gives way to a free one, and with every
    // slot taken the plot gets its ready-made picture. The picture is stored
    // in the cell's picture word.
    void RestoreHouse(int32_t x, int32_t y, PLAYEROBJ* owner, int32_t slot);
    // Composes the plot again into its own slot; the slot, or the cell's
    // picture word when that is no slot.
    int32_t RebuildHouse(int32_t x, int32_t y, PLAYEROBJ* owner);
    // The direction 0-3 from the cell to its road; 4 when none or outside.
    int32_t GetRoadSide(int32_t x, int32_t y);
    // The first neighbour (y - 1, y + 1, x - 1, x + 1) inside the board that
    // is no free road and is a site; 1 when found.
    int FindSiteBeside(int32_t x, int32_t y, int32_t* outX, int32_t* outY, int32_t unused);
    // The mask of directions in which the road goes on for a figure coming
    // in travel direction 0-3.
    int32_t GetRoadBranches(int32_t direction, int32_t x, int32_t y);
    // A free road cell of layer 0.
    bool IsRoad(int32_t x, int32_t y) { return GetFreeRoadTile(x, y, 0) != nullptr; }
    // A site code, a cell type or a site class (4, 5, 6, 15).
    bool IsSiteCell(int32_t x, int32_t y);

    // One step of a cell pick (the state is gPick; one pick at a time).
    // Phase PICK_START opens it, PICK_END closes it, 0 steps it: 0 still
    // picking, 1 picked (out x, y hold the cell) or the closing animation
    // ended, 2 cancelled (button 2, cursor kinds 1 and 2). A cell off the
    // board is never accepted.
    int PickCell(CONTROLLEROBJ* controller, int32_t* outX, int32_t* outY, uint32_t phase, CELLTEST test,
                 void* argument, int32_t cursorKind, int32_t noScroll);
    // The marks of a pick: overlay pictures 0 (acceptable) and 1.
    IMAGE* PickMark(int which) const
    {
        return static_cast<uint32_t>(which) < overlayCount_ ? overlays_[which] : nullptr;
    }
    // Where a mark of the cell (x, y) of the board stands on the screen.
    void MarkPosition(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const;
    // The picture of a cell's overlay number (picture overlay + 2), null
    // when the element file has none.
    IMAGE* OverlayPicture(uint8_t overlay) const { return PickMark(overlay + 2); }

    // Road items, road marks and placed tools. Items and marks go on free
    // road cells strictly inside the playing area's diamond, outside areas
    // 1 and 3, of class 0 and holding no tool, item or mark. Scattering
    // checks its limit once before the batch, and gives up on the rest of a
    // batch when 100 draws per board cell found no cell for one object.
    // Count 0: the setup's start number of kind-1 items; else count items
    // while fewer than 200 lie on the board.
    void ScatterRoadItems(uint32_t unused, uint32_t count);
    // One item of kind on an eligible cell while fewer than 200 lie on the
    // board; 1 when placed.
    int PlaceRoadItem(int32_t x, int32_t y, uint32_t kind);
    // Count 0: the setup's target number while fewer lie on the board;
    // else count marks while fewer than the target + 20 lie there.
    void ScatterRoadMarks(uint32_t unused, uint32_t count);
    void RemoveRoadItem(int32_t x, int32_t y);
    void RemoveRoadMark(int32_t x, int32_t y);
    // Each object is listed once, however often it is added.
    void AddRoadItem(ROADITEMOBJ* item);
    void AddRoadMark(ROADMARKOBJ* mark);
    // The map owns the tool from now on; the caller has put it into a free
    // slot of its cell.
    void AddPlacedTool(TOOLOBJ* tool);
    // Takes the tool off the list; its cell slot stays.
    void RemovePlacedTool(TOOLOBJ* tool);
    // Whether the tool is one of the board's placed tools.
    bool HasPlacedTool(const TOOLOBJ* tool) const;
    // Once a game day: every placed tool counts down; one that runs out is
    // run to the end of its expiry and deleted, and no slot names it after.
    void PurgePlacedTools();
    // Whether an item or a mark may be put on the cell.
    bool IsRoadObjectCell(int32_t x, int32_t y);

    // Read access for the drawing tests, the viewer and the save file (the
    // background drawn first when it waits).
    IMAGE* GetBackground();
    const uint8_t* GetPalette() const { return palette_; }
    uint32_t GetBuildingCount() const { return buildingCount_; }
    uint32_t GetOverlayCount() const { return overlayCount_; }
    uint32_t GetTileCount() const { return header_ != nullptr ? header_->tileCount : 0; }
    int32_t GetLayerCount() const { return header_ != nullptr ? static_cast<int32_t>(header_->layerCount) : 0; }
    IMAGE* GetBuildingImage(uint32_t i) const { return i < buildingCount_ ? buildings_[i] : nullptr; }
    const MAPSETUP& GetSetup() const { return setup_; }
    LISTOBJ& GetBuildingList() { return buildingList_; }
    uint32_t GetSiteCount() const { return siteCount_; }
    ARCHIVEOBJ* GetCellSequencePack() const { return cellSequences_; }
    ARCHIVEOBJ* GetCellPicturePack() const { return cellPictures_; }
    // LISTITEMs naming the placed tools, road items and road marks.
    LISTOBJ& GetPlacedTools() { return placedTools_; }
    LISTOBJ& GetRoadItems() { return roadItems_; }
    LISTOBJ& GetRoadMarks() { return roadMarks_; }
    uint32_t* GetHouseSlots() { return houseSlots_; }

    // Redraws onto canvas, inside the rectangle a figure standing on
    // (cellX, cellY) with that facing has just drawn, the layer-0 buildings
    // of kind 7 that stand in front of it. A figure lying along its row (a
    // car along its track) has everything of the row behind it behind it.
    void DrawBuildingsInFront(int32_t cellX, int32_t cellY, int32_t facing, int32_t x, int32_t y, int32_t width,
                              int32_t height, IMAGE* canvas, bool alongRow = false);

    // Screen position of the ground picture of (x, y) in layer z in the
    // current view.
    void Project(int32_t x, int32_t y, int32_t z, int32_t* sx, int32_t* sy) const;
    // Whether the screen pixel (sx, sy) of the current view lies on the
    // ground of a cell of the board: inside the board's outline.
    bool IsOnBoard(int32_t sx, int32_t sy) const;

private:
    bool Load(PACKOBJ* mapPack);
    bool Fail(const std::string& reason);
    bool LoadPictureSet(PACKOBJ* elements, int32_t member, uint32_t cacheSize, IMAGE**& table, uint32_t& count,
                        uint32_t minimum);
    bool LoadLayers(PACKOBJ* mapPack);
    void BuildCells();
    bool Inside(int32_t x, int32_t y) const;
    MAPTILE* Entry(int32_t x, int32_t y, int32_t layer) const;
    void DrawLayers(IMAGE* target);
    void ShiftBackground(int32_t shiftX, int32_t shiftY);
    void RedrawStrip(int32_t x, int32_t y, int32_t width, int32_t height);
    void RedrawUncovered(int32_t shiftX, int32_t shiftY);
    // The background moved by a shift as ShiftBackground moves it, the
    // origin moved by (moveX, moveY) between, and what it uncovered drawn;
    // in a frame nobody sees, or while the background waits, it is only
    // drawn whole when read.
    void MoveBackground(int32_t moveX, int32_t moveY, int32_t shiftX, int32_t shiftY);
    // The whole background drawn now (its late draw, if one waits, dropped).
    void DrawBackground();
    void DrawBackgroundLater();
    int StepView(int32_t moveX, int32_t moveY, int32_t shiftX, int32_t shiftY);
    void DeleteCellObjects();
    // A pick still open when the board goes: its marks and cursor leave the
    // screen, and no pick is left over to the next board.
    void DropPick();
    bool PickAccepts(CELLTEST test, void* argument);
    void PlacePickMarks(CELLTEST test, void* argument);
    void ScrollEdges(uint32_t edges);
    int32_t TakeHouseSlot();
    void PutHouseCanvas(int32_t slot);
    uint32_t ReadyMadeHouse(const MAPCELL& cell, PLAYEROBJ* owner, uint32_t variant) const;
    void DrawStoreys(int32_t x, int32_t y, PLAYEROBJ* owner, int32_t slot, bool keepCopy);
    int32_t RunOfNonRoad(int32_t x, int32_t y, int32_t dx, int32_t dy);
    void ForgetPlacedTool(TOOLOBJ* tool);
    int DrawRoadObjectCell(int32_t* x, int32_t* y);
    void ScatterRoadObjects(uint32_t count, bool marks);
    void MakeCellSprite(int32_t x, int32_t y, int32_t z, const MAPTILE& tile);
    void DeleteOwnedSprites(LISTOBJ& list);
    // Drops the map's hold on a sprite that leaves the board: its owned or
    // animated item, the cell naming it and its busy units. True when the
    // map owned it.
    bool Release(MAPSPRITEOBJ* sprite);
    void StepSprites();
    void DrawSprites();
    void DrawFrame();
    void CopyBackground();
    void ReprojectSprites();

    struct LAYER {
        MAPTILE* tiles = nullptr;
        MAPTILEATTR* attrs = nullptr;
    };

    ARCHIVEOBJ* cellSequences_ = nullptr;
    ARCHIVEOBJ* cellPictures_ = nullptr;
    IMAGE** tiles_ = nullptr;
    IMAGE** overlays_ = nullptr;
    uint32_t overlayCount_ = 0;
    IMAGE** buildings_ = nullptr;
    IMAGE* background_ = nullptr;
    IMAGE* spare_ = nullptr;
    // The background is drawn only when read (DrawWhenRead).
    bool backgroundLate_ = false;
    // What was written to gCanvas and to the background since the last
    // frame copied one onto the other.
    SURFACECHANGES canvasChanges_;
    SURFACECHANGES backgroundChanges_;
    int32_t viewWidth_ = 640;   // the size of background_ and spare_
    int32_t viewHeight_ = 480;
    MAPHEADER* header_ = nullptr;
    LAYER* layers_ = nullptr;
    SORTLIST sprites_;       // MAPSPRITEOBJ, ascending by depth key
    LISTOBJ animated_;       // LISTITEMs naming the animated cell sprites (owned)
    LISTOBJ owned_;          // LISTITEMs naming the adopted sprites (owned)
    std::vector<MAPSPRITEOBJ*> busyFor_;  // one entry per tied busy unit
    LISTNODE* stepNext_ = nullptr;        // the next sprite of a running step
    SORTLIST buildingList_;  // MAPBUILDING nodes by cell (x, layer, y)
    uint32_t buildingCount_ = 0;
    uint8_t* palette_ = nullptr;
    int32_t busy_ = 0;
    int32_t scrollX_ = 0;
    int32_t scrollY_ = 0;
    MAPSETUP setup_{};
    LISTOBJ placedTools_;  // LISTITEMs naming TOOLOBJs (owned)
    LISTOBJ roadItems_;    // LISTITEMs naming ROADITEMOBJs (owned)
    LISTOBJ roadMarks_;    // LISTITEMs naming ROADMARKOBJs (owned)
    MAPCELL* cells_ = nullptr;
    MAPCELLITEMS* cellItems_ = nullptr;
    MAPAREA area_{};
    int32_t areaS0_ = 0, areaS1_ = 0, areaD0_ = 0, areaD1_ = 0;
    int active_ = 1;
    uint32_t siteCount_ = 0;
    MAPSITE* sites_ = nullptr;
    uint32_t houseSlots_[kHouseSlots] = {};
    uint32_t tilePictureCount_ = 0;  // tiles_ entries, kept while the header is read
    bool loaded_ = false;
    std::string loadError_;
};

extern MAPOBJ* gMap;

// The size in pixels of the view a board draws, the screen's 640 x 480.
// Boards opened afterwards take it; the fuzz target opens boards with a
// small view so that each of its loads costs little.
extern int32_t gBoardViewWidth;
extern int32_t gBoardViewHeight;

// Opens "map%04d.dat", builds the board and closes the pack. Null with a
// clear reason in error when the board cannot be read.
MAPOBJ* OpenBoard(int32_t number, std::string& error);
