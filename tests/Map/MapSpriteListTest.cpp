// The board's sprites: depth order and projection, the frame step with who
// deletes an ending sprite and which busy units it gives back, the buildings
// drawn again in front of a figure, the animated cells made at load and the
// sprites the map deletes when it goes.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "DataBuilder/Sequences.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "Map/MapFixture.h"
#include "Map/MapScreen.h"
#include "Platform/MemorySurfaces.h"

using DataBuilder::BoardFile;

namespace {

// The colours differ from one another, so a single pixel read from the canvas tells which picture
// was drawn there last. Checks on the canvas pass them through FileToNative first, because the
// surface holds the native pixel format.
constexpr uint16_t kGround = 0x0200;
constexpr uint16_t kSpriteA = 0x7C1F;
constexpr uint16_t kSpriteB = 0x2A0A;
constexpr uint16_t kSpriteC = 0x1555;
constexpr uint16_t kFigure = 0x6300;
constexpr uint16_t kPanelColour = 0x3DEF;

// Cell sprite sequences of the fixture: 0 the builder's three frames, 1 a
// figure of one frame (a 300 x 200 block), 2 two frames of a small square.
constexpr int32_t kThreeFrames = 0;
constexpr int32_t kFigureSequence = 1;
constexpr int32_t kTwoFrames = 2;

// A sprite that counts its deletions.
class CountedSprite : public MAPSPRITEOBJ {
public:
    using MAPSPRITEOBJ::MAPSPRITEOBJ;
    ~CountedSprite() override { ++sDeleted; }
    static inline int sDeleted = 0;
};

// Fixture for a small board with a canvas and a record of invalidated rectangles. Each test calls
// Build first, takes sprites from Make, and must delete those it has not given to the map with
// AdoptSprite.
class MapSpriteListTest : public TestSupport::MapFixture {
protected:
    void SetUp() override
    {
        // The hook is a lambda without captures, so it writes to a static vector. Being static,
        // the vector and the deletion counter outlive a test and have to be reset here.
        gMapInvalidate = [](int32_t x, int32_t y, int32_t w, int32_t h) { sDirty.push_back({x, y, w, h}); };
        sDirty.clear();
        CountedSprite::sDeleted = 0;
    }
    void TearDown() override
    {
        // The map goes first, while the canvas its sprites were made on and the invalidate hook
        // still exist. The base fixture is torn down last.
        map.reset();
        FreeImage(gCanvas);
        gCanvas = nullptr;
        gMapInvalidate = nullptr;
        MapFixture::TearDown();
    }

    // A 12 x 12 board of one ground colour; the canvas exists before the
    // board loads, so that its animated cells draw on it.
    void Build(const std::function<void(BoardFile&)>& change = nullptr)
    {
        BoardFile board = BoardFile::Blank(12, 12);
        for (MAPTILE& tile : board.layers[0])
            tile.ground = 0;
        if (change)
            change(board);
        DataBuilder::ElementFile elements = DataBuilder::SolidElements(
            {kGround}, {{80, 60, kSpriteA}, {80, 60, kSpriteB}, {80, 60, kSpriteC}});
        // The order of the two sequences pushed here fixes their indexes as kFigureSequence and
        // kTwoFrames. The offset (-80, -100) in the image record puts the block's corner up and
        // left of the cell's corner, and the figure test computes its rectangle from these
        // numbers.
        elements.cellPictures.push_back(DataBuilder::SolidPicture(300, 200, kFigure));
        elements.cellSequences.push_back(
            DataBuilder::BuildSequence(1, {3}, {DataBuilder::ImageRecord(0, 0, -80, -100)}));
        elements.cellSequences.push_back(DataBuilder::BuildSimpleSequence(2, {0}));
        const std::vector<uint8_t> bytes = DataBuilder::BuildElementFile(elements);
        WriteBoard(1, board, &bytes);
        Start();
        gCanvas = CreateImage(640, 480, 0);
        ASSERT_NE(gCanvas, nullptr);
        std::string error;
        map = Open(1, &error);
        ASSERT_NE(map, nullptr) << error;
    }
    // A sprite of the fixture's cell sequences on gCanvas, placed in the
    // current view.
    CountedSprite* Make(int32_t sequence, int32_t x, int32_t y, int32_t z = 0, uint32_t mode = SPRITE_LOOP)
    {
        // The new sprite is on no list and belongs to the caller until AdoptSprite. Build must
        // have run, since the packs and the view origin come from the map. Place uses the origin
        // as it is now; later view changes reach the sprite only once it is on the board.
        auto* sprite = new CountedSprite(map->GetCellSequencePack(), map->GetCellPicturePack(), sequence, gCanvas, 0);
        int32_t ox, oy;
        map->GetViewOrigin(&ox, &oy);
        sprite->Place(x, y, z, ox, oy);
        sprite->SetPlayMode(mode);
        return sprite;
    }
    std::vector<MAPSPRITEOBJ*> Listed()
    {
        std::vector<MAPSPRITEOBJ*> out;
        // Walks the map's own linked list from the head, so the result shows the order in which
        // the list holds the sprites. The casts go down through SPRITEOBJ and rely on the board's
        // list holding nothing but MAPSPRITEOBJ.
        for (LISTNODE* node = map->GetSprites().head; node != nullptr; node = node->next)
            out.push_back(static_cast<MAPSPRITEOBJ*>(static_cast<SPRITEOBJ*>(node)));
        return out;
    }
    MAPSPRITEOBJ* ListedAt(int32_t x, int32_t y)
    {
        // Gives the first listed sprite on the cell, whatever its layer, or null when there is
        // none. It finds an animated cell's sprite that the cell itself does not point to.
        for (MAPSPRITEOBJ* sprite : Listed()) {
            int32_t cell[3];
            sprite->GetCell(cell);
            if (cell[0] == x && cell[1] == y)
                return sprite;
        }
        return nullptr;
    }
    static bool Dirty(const std::array<int32_t, 4>& rect)
    {
        // Looks for exactly this rectangle: one that merely covers it, or several that add up to
        // it, do not count.
        return std::find(sDirty.begin(), sDirty.end(), rect) != sDirty.end();
    }
    uint16_t CanvasAt(int32_t x, int32_t y) { return PixelAt(gCanvas, x, y); }

    std::unique_ptr<MAPOBJ> map;
    static inline std::vector<std::array<int32_t, 4>> sDirty;
};

// AddSprite has to insert by depth key, with a later sprite of equal key going behind the earlier
// ones, and SortSprites has to be stable. Equal keys that swapped places would change which sprite
// covers the other from one sort to the next.
TEST_P(MapSpriteListTest, SpritesStandInDepthOrderAndEqualKeysKeepTheirOrderThroughASort)
{
    Build();
    struct Case {
        const char* name;
        int32_t x, y, z, facing, bias;
        int32_t key;
    };
    // The rows are in the order of adding, not of depth. Three share the key 193,600 to show ties.
    // Facing changes the key as well as the cell: facing down adds 63,990 to the same cell's
    // 193,600, while the bias is added as it is, so -10 gives 193,590.
    const Case cases[] = {
        {"facing down", 2, 3, 0, kDirDown, 0, 257'590}, {"first plain", 2, 3, 0, -1, 0, 193'600},
        {"second plain", 2, 3, 0, -1, 0, 193'600},      {"layer 1", 0, 0, 1, -1, 0, 10},
        {"bias -10", 2, 3, 0, -1, -10, 193'590},        {"third plain", 2, 3, 0, -1, 0, 193'600},
        {"facing left", 3, 3, 0, kDirLeft, 3, 193'613},
    };
    std::vector<CountedSprite*> sprites;
    for (const Case& c : cases) {
        CountedSprite* sprite = Make(kThreeFrames, c.x, c.y, c.z);
        if (c.facing >= 0)
            sprite->SetFacing(c.facing);
        sprite->SetDepthBias(c.bias);
        EXPECT_EQ(sprite->GetDepth(), c.key) << c.name;
        EXPECT_EQ(map->AddSprite(sprite), 1);
        sprites.push_back(sprite);
    }
    EXPECT_EQ(map->AddSprite(sprites[0]), 1);  // already in: not listed twice
    EXPECT_EQ(map->AddSprite(nullptr), 0);
    auto order = [&](std::initializer_list<int> indexes) {
        std::vector<MAPSPRITEOBJ*> expected;
        for (int i : indexes)
            expected.push_back(sprites[i]);
        return expected;
    };
    // The indexes are rows of the table. By key they read 10, 193,590, three times 193,600 in the
    // order of adding, 193,613 and 257,590.
    EXPECT_EQ(Listed(), order({3, 4, 1, 2, 5, 6, 0}));

    // The layer-1 sprite moves to the back past the three equal ones, and
    // the biased one becomes their equal while it stands before them.
    sprites[3]->SetCell(5, 5, 0, 1);
    // Changing the cell or the bias is followed by an explicit sort before the order is checked.
    // With its bias gone, sprite 4 has the key 193,600 like 1, 2 and 5, and stays ahead of them
    // because it stood there before the sort.
    sprites[4]->SetDepthBias(0);
    map->SortSprites();
    EXPECT_EQ(Listed(), order({4, 1, 2, 5, 6, 0, 3}));
    // A second sort of a list already in order must change nothing, ties included.
    map->SortSprites();
    EXPECT_EQ(Listed(), order({4, 1, 2, 5, 6, 0, 3}));
    for (CountedSprite* sprite : sprites) {
        // These sprites were not adopted, so the test takes each off the board and then deletes it
        // itself.
        EXPECT_EQ(map->RemoveSprite(sprite), 1);
        delete sprite;
    }
}

TEST_P(MapSpriteListTest, EverySpriteFollowsTheViewAndTheScrollOffset)
{
    Build();
    const std::array<std::array<int32_t, 3>, 4> cells = {{{0, 0, 0}, {5, 3, 0}, {4, 4, 1}, {9, 2, 0}}};
    std::vector<CountedSprite*> sprites;
    for (auto [x, y, z] : cells) {
        sprites.push_back(Make(kThreeFrames, x, y, z));
        map->AddSprite(sprites.back());
    }
    struct Step {
        const char* name;
        std::function<void()> move;
        int32_t ox, oy, shiftX, shiftY;
    };
    // The steps build on one another, so their order matters. One step along x moves the picture
    // 40 pixels across and 20 down. A scroll of (45, 25) is therefore one such step, taking the
    // origin from (2, 1) to (3, 1), with 5 pixels left over each way as the shift (-5, -5). A cell
    // step keeps that remainder; setting the origin clears it.
    const Step steps[] = {
        {"view origin", [&] { map->SetViewOrigin(2, 1); }, 2, 1, 0, 0},
        {"pixel scroll", [&] {
             int32_t dx = 45, dy = 25;
             map->ScrollPixels(&dx, &dy);
         }, 3, 1, -5, -5},
        {"cell step up", [&] { EXPECT_EQ(map->ScrollUp(), 1); }, 2, 0, -5, -5},
        {"view origin again", [&] { map->SetViewOrigin(0, 0); }, 0, 0, 0, 0},
    };
    map->Redraw(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.move();
        for (size_t i = 0; i < cells.size(); ++i) {
            const auto [x, y, z] = cells[i];
            int32_t px, py, sx, sy;
            sprites[i]->GetPos(&px, &py);
            sprites[i]->GetShift(&sx, &sy);
            // The position follows the whole-cell origin alone and the pixel remainder is kept
            // apart in the shift. Checking both catches an offset that is applied twice or
            // dropped.
            EXPECT_EQ(px, MapScreenX(x, y, s.ox, s.oy));
            EXPECT_EQ(py, MapScreenY(x, y, z, s.ox, s.oy));
            EXPECT_EQ(sx, s.shiftX);
            EXPECT_EQ(sy, s.shiftY);
        }
    }
    // A sprite added while the view is scrolled takes the offset.
    int32_t dx = 7, dy = 3;
    // Less than a cell each way, so the origin stays and the scroll becomes a pure shift of (-7,
    // -3). Make does not pass a shift on, so the sprite can only get it from AddSprite.
    map->ScrollPixels(&dx, &dy);
    CountedSprite* late = Make(kThreeFrames, 1, 1);
    map->AddSprite(late);
    int32_t sx, sy;
    late->GetShift(&sx, &sy);
    EXPECT_EQ(sx, -7);
    EXPECT_EQ(sy, -3);
    sprites.push_back(late);
    for (CountedSprite* sprite : sprites) {
        map->RemoveSprite(sprite);
        delete sprite;
    }
}

// Ownership and the busy count are independent: adoption decides who deletes the sprite,
// AddBusyFor decides whether its end lowers the count. The table crosses the two.
TEST_P(MapSpriteListTest, AnEndingSpriteIsDeletedOnlyWhenOwnedAndGivesBackOnlyItsOwnBusyUnit)
{
    Build();
    struct Case {
        const char* name;
        bool adopt;
        bool tie;        // AddBusyFor the sprite
        int32_t byHand;  // AddBusy by the caller
        int32_t busyAfter;
    };
    // In the last row the tie raises the count to 1 and the caller adds 2, making 3; the end takes
    // back the sprite's own unit and leaves 2. In the row before it the sprite has no tie, so the
    // caller's unit must survive its end.
    const Case cases[] = {
        {"adopted, tied", true, true, 0, 0},
        {"not owned, tied", false, true, 0, 0},
        {"adopted, count 0", true, false, 0, 0},
        {"not owned, count 0", false, false, 0, 0},
        {"adopted, count raised by hand", true, false, 1, 1},
        {"tied and raised by hand", false, true, 2, 2},
    };
    // A bystander that loops on through each case; it shows that an ending sprite takes no other
    // off the list with it.
    CountedSprite* looping = Make(kThreeFrames, 1, 1);
    map->AddSprite(looping);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no setter for the count here, so the current value is subtracted to bring it to
        // zero before the next case.
        map->AddBusy(-map->GetBusy());
        CountedSprite::sDeleted = 0;
        CountedSprite* once = Make(kTwoFrames, 4, 4, 0, SPRITE_ONCE);
        map->AddSprite(once);
        if (c.adopt)
            map->AdoptSprite(once);
        if (c.tie) {
            EXPECT_EQ(map->AddBusyFor(once), 1);
        }
        map->AddBusy(c.byHand);
        // Frames 0 and 1, then the step past the end.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(map->Animate(0), 1);
            EXPECT_EQ(map->HasSprite(once), 1);
        }
        EXPECT_EQ(map->Animate(0), 1);
        // An adopted sprite is gone after this step and its pointer must not be used, so the
        // counter is the evidence. One that is not owned is still alive, but unlinked and
        // inactive, and the test has to delete it.
        EXPECT_EQ(CountedSprite::sDeleted, c.adopt ? 1 : 0);
        if (!c.adopt) {
            EXPECT_EQ(map->HasSprite(once), 0);
            EXPECT_EQ(once->next, nullptr);
            EXPECT_EQ(once->previous, nullptr);
            EXPECT_EQ(once->IsActive(), 0);
            delete once;
        }
        EXPECT_EQ(map->GetBusy(), c.busyAfter);
        EXPECT_EQ(map->HasSprite(looping), 1);
        EXPECT_EQ(map->GetSprites().count, 1);
    }
    map->AddBusy(-map->GetBusy());
    CountedSprite::sDeleted = 0;

    // A unit tied to the longer animation stays until that one ends.
    CountedSprite* shortOne = Make(kTwoFrames, 2, 2, 0, SPRITE_ONCE);
    CountedSprite* longOne = Make(kThreeFrames, 3, 3, 0, SPRITE_ONCE);
    for (CountedSprite* sprite : {shortOne, longOne}) {
        map->AddSprite(sprite);
        map->AdoptSprite(sprite);
    }
    map->AddBusyFor(longOne);
    EXPECT_EQ(map->AddBusyFor(nullptr), 0);
    // The short sprite shows two frames and ends on the third step; the long one shows three and
    // ends on the fourth. The count drops with the fourth step, so the end of the untied sprite
    // did not touch it.
    const std::array<int32_t, 4> busy = {1, 1, 1, 0};
    for (int32_t expected : busy) {
        map->Animate(0);
        EXPECT_EQ(map->GetBusy(), expected);
    }
    EXPECT_EQ(CountedSprite::sDeleted, 2);
    map->RemoveSprite(looping);
    delete looping;
}

// RemoveSprite undoes what the board holds on a sprite: its place in the list, its adoption and
// its busy unit. The caller owns it afterwards, even if it had been adopted before.
TEST_P(MapSpriteListTest, RemovingHandsTheSpriteBackAndKeepsTheStepWalkingSafely)
{
    Build();
    map->SetViewOrigin(0, 0);
    map->Redraw(0);
    CountedSprite* sprite = Make(kThreeFrames, 3, 2);
    static int sCalls;
    sCalls = 0;
    sprite->SetFrameCallback([](MAPSPRITEOBJ*, uintptr_t) { ++sCalls; }, 0);
    map->AddSprite(sprite);
    map->AdoptSprite(sprite);
    map->AddBusyFor(sprite);
    map->Animate(0);
    EXPECT_EQ(sCalls, 1);
    BLITRECT drawn;
    // The drawn rectangle is read before the removal and the record is emptied, so the match below
    // can only come from RemoveSprite asking for that area to be repainted.
    sprite->RewindDrawnRects();
    ASSERT_EQ(sprite->NextDrawnRect(&drawn), 1);
    sDirty.clear();

    EXPECT_EQ(map->RemoveSprite(sprite), 1);
    EXPECT_TRUE(Dirty({drawn.dx, drawn.dy, drawn.width, drawn.height}));
    // Animate brought the sprite to frame 0 and the removal steps it once more, to frame 1. The
    // callback count stays at 1, so code that removes a sprite is not called back from inside the
    // removal.
    EXPECT_EQ(sprite->GetFrame(), 1);  // stepped once
    EXPECT_EQ(sCalls, 1);              // without its callback
    EXPECT_EQ(map->GetBusy(), 0);
    // Removing a sprite that is no longer on the board reports 0 and has no further effect; the
    // next Animate does not step it either.
    EXPECT_EQ(map->RemoveSprite(sprite), 0);
    map->Animate(0);
    EXPECT_EQ(sprite->GetFrame(), 1);
    map.reset();  // handed back: the map does not delete it
    EXPECT_EQ(CountedSprite::sDeleted, 0);
    delete sprite;
}

// The callback runs in the middle of Animate's walk and deletes the sprite that comes next. A walk
// that had saved its next pointer before the call would then follow freed memory.
TEST_P(MapSpriteListTest, ASpriteMayTakeTheNextOneOffDuringTheStep)
{
    Build();
    CountedSprite* first = Make(kThreeFrames, 1, 1);
    CountedSprite* second = Make(kThreeFrames, 2, 2);
    CountedSprite* third = Make(kThreeFrames, 3, 3);
    for (CountedSprite* sprite : {first, second, third})
        map->AddSprite(sprite);
    // The callback captures nothing and reaches the map and the victim through statics. Setting
    // the victim to null after the deletion keeps a later call from removing it a second time.
    static MAPOBJ* sMap;
    static CountedSprite* sVictim;
    sMap = map.get();
    sVictim = second;
    first->SetFrameCallback(
        [](MAPSPRITEOBJ*, uintptr_t) {
            if (sVictim != nullptr && sMap->RemoveSprite(sVictim) == 1) {
                delete sVictim;
                sVictim = nullptr;
            }
        },
        0);
    map->Animate(0);
    EXPECT_EQ(sVictim, nullptr);
    EXPECT_EQ(Listed(), (std::vector<MAPSPRITEOBJ*>{first, third}));
    // A sprite that has not been stepped is at frame -1, so 0 shows that the walk went on past the
    // deleted neighbour and reached this one.
    EXPECT_EQ(third->GetFrame(), 0);  // still stepped
    for (CountedSprite* sprite : {first, third}) {
        map->RemoveSprite(sprite);
        delete sprite;
    }
}

TEST_P(MapSpriteListTest, BuildingsInFrontOfAFigureAreDrawnAgainOverIt)
{
    // The figure on (5, 5); buildings at (6, 6), (6, 4) and (4, 5).
    Build([](BoardFile& b) {
        const std::array<std::array<int, 3>, 3> buildings = {{{6, 6, 0}, {6, 4, 1}, {4, 5, 2}}};
        for (auto [x, y, picture] : buildings) {
            b.At(x, y).flags |= TILEKIND_FRONTBUILDING;
            b.At(x, y).tag = static_cast<uint16_t>(picture);
        }
    });
    // This origin brings the whole block onto the canvas. The figure's cell is (8, 5) from the
    // origin, so its corner is at (8 - 5) * 40 - 40 = 80 and (8 + 5) * 20 - 20 = 240, and the
    // block runs from (0, 140) to (299, 339).
    map->SetViewOrigin(-3, 0);
    map->Redraw(0);
    CountedSprite* figure = Make(kFigureSequence, 5, 5);
    map->AddSprite(figure);
    sDirty.clear();
    ASSERT_EQ(map->Animate(0), 1);

    // Samples a point 40 right and 10 below the cell's projected corner. For the four cells
    // checked it falls inside the figure's block: for (6, 4) it is 120 right and 10 below the
    // figure's corner. The colour therefore tells whether the building or the figure was drawn
    // last.
    auto centre = [&](int32_t x, int32_t y) {
        int32_t sx, sy;
        map->Project(x, y, 0, &sx, &sy);
        return CanvasAt(sx + 40, sy + 10);
    };
    EXPECT_EQ(centre(6, 6), FileToNative(kSpriteA));  // diagonally in front
    EXPECT_EQ(centre(6, 4), FileToNative(kSpriteB));  // x + 1, y - 1
    EXPECT_EQ(centre(4, 5), FileToNative(kFigure));   // x - 1: behind
    EXPECT_EQ(centre(5, 5), FileToNative(kFigure));
    // The figure's block: its cell's corner moved by (-80, -100).
    int32_t px, py;
    figure->GetPos(&px, &py);
    EXPECT_TRUE(Dirty({px - 80, py - 100, 300, 200}));
    // The block's last pixel still has the figure's colour, and the first column to its right
    // shows the background, so the block is neither clipped nor drawn too wide.
    EXPECT_EQ(CanvasAt(px - 80 + 299, py - 100 + 199), FileToNative(kFigure));
    EXPECT_EQ(CanvasAt(px - 80 + 300, py - 100 + 100), PixelAt(map->GetBackground(), px - 80 + 300, py));
    // Whatever clipping the redrawn buildings needed must be undone, or later drawing on the
    // canvas would be cut to it.
    EXPECT_EQ(gCanvas->clip.width, 640);
    EXPECT_EQ(gCanvas->clip.height, 480);

    // Refresh draws the same picture without stepping.
    const std::vector<uint16_t> animated = Pixels(gCanvas);
    // Wiping the canvas first makes sure that the equal picture comes from Refresh and is not left
    // over from Animate.
    FillImage(gCanvas, 0);
    EXPECT_EQ(map->Refresh(0), 1);
    EXPECT_EQ(Pixels(gCanvas), animated);

    // Inactive: nothing is stepped or drawn.
    FillImage(gCanvas, kSpriteC);
    const std::vector<uint16_t> before = Pixels(gCanvas);
    map->SetActive(0);
    sDirty.clear();
    EXPECT_EQ(map->Animate(0), 0);
    EXPECT_EQ(Pixels(gCanvas), before);
    EXPECT_TRUE(sDirty.empty());
    map->SetActive(1);
    map->RemoveSprite(figure);
    delete figure;
}

// The canvas's pixels as they are, read without a lock (a lock counts as a
// change of every pixel, which would make the next frame copy it whole).
std::vector<uint16_t> MapListCanvasPixels()
{
    // Reads the surface's storage directly. Rows start pitch elements apart, but just the image's
    // width is copied from each, so pixel (x, y) ends up at index y * width + x without padding.
    const auto* surface = static_cast<const Platform::Surface*>(gCanvas->surface);
    std::vector<uint16_t> out;
    for (int y = 0; y < gCanvas->height; ++y) {
        const auto row = surface->pixels.begin() + static_cast<ptrdiff_t>(y) * surface->pitch;
        out.insert(out.end(), row, row + gCanvas->width);
    }
    return out;
}

// Each frame is drawn twice: by Animate, which may copy just the changed areas, and then by
// Refresh after the whole canvas was filled. Refresh does not step the sprites, so the two
// pictures must agree pixel for pixel.
TEST_P(MapSpriteListTest, AFrameCopiesTheBackgroundOnlyWhereItChangedAndLeavesWhatAWholeCopyWould)
{
    Build([](BoardFile& b) {
        for (auto [x, y] : {std::array<int, 2>{6, 6}, {7, 4}, {3, 8}}) {
            b.At(x, y).flags |= TILEKIND_FRONTBUILDING;
            b.At(x, y).tag = static_cast<uint16_t>((x + y) % 3);
        }
    });
    map->SetViewOrigin(-3, 0);
    map->Redraw(0);
    CountedSprite* figure = Make(kFigureSequence, 5, 5);
    CountedSprite* square = Make(kTwoFrames, 3, 6);
    map->AddSprite(figure);
    map->AddSprite(square);
    IMAGE* panel = CreateImage(50, 40, kPanelColour);
    ASSERT_NE(panel, nullptr);
    map->Animate(0);
    int32_t ox, oy;
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        // Something else drew on the canvas since (a panel), the figure
        // moved, and on some frames the view moved or a strip was redrawn.
        BLITRECT at{0, 0, static_cast<int16_t>(40 * frame), static_cast<int16_t>(30 + 50 * frame), 50, 40};
        DrawImage(panel, gCanvas, &at);
        // The origin is read again for each frame, because the scroll on frame 3 acts on the view
        // that later placements use.
        map->GetViewOrigin(&ox, &oy);
        figure->Place(4 + frame % 3, 5 + frame % 2, 0, ox, oy);
        if (frame == 3) {
            int32_t dx = 7, dy = -5;
            map->ScrollPixels(&dx, &dy);
        }
        if (frame == 4)
            map->Redraw(0);
        map->Animate(0);
        // The partial result has to be saved before the fill below, and by the reader that takes
        // no lock; a lock would mark the canvas as changed and hide a missed area.
        const std::vector<uint16_t> drawn = MapListCanvasPixels();
        // The same frame onto a canvas every pixel of which changed.
        FillImage(gCanvas, kSpriteA);
        map->Refresh(0);
        const std::vector<uint16_t> whole = MapListCanvasPixels();
        // Counts the differing pixels and keeps the index of the first, which the message turns
        // into x and y by the canvas width of 640. That way a failure prints one line instead of
        // one for each pixel.
        size_t first = 0, differ = 0;
        for (size_t i = 0; i < whole.size() && i < drawn.size(); ++i)
            if (whole[i] != drawn[i] && differ++ == 0)
                first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % 640 << ", " << first / 640 << ": " << drawn[first] << " for "
                              << whole[first];
        // The point is 10 right and 20 below the panel's corner: on frame 2 the panel is at (80,
        // 130) and the sample at (90, 150). It must no longer show the panel, so a foreign drawing
        // was painted over.
        EXPECT_NE(drawn[static_cast<size_t>(50 + 50 * frame) * 640 + 40 * frame + 10], FileToNative(kPanelColour));
    }
    FreeImage(panel);
    map->RemoveSprite(figure);
    map->RemoveSprite(square);
    delete figure;
    delete square;
}

// The cell's class decides how its sprite starts. Bank and landmark cells point to their sprite,
// and it rests on its last frame, 2; a cell of class 0 keeps no pointer and its sprite loops from
// the first step.
TEST_P(MapSpriteListTest, AnimatedCellsAreMadeAtLoad)
{
    Build([](BoardFile& b) {
        const std::array<std::array<int, 3>, 3> cells = {{{1, 1, CELLCLASS_BANK}, {2, 1, 0}, {1, 2, CELLCLASS_LANDMARK}}};
        for (auto [x, y, cellClass] : cells) {
            b.At(x, y).flags |= TILEKIND_ANIMATED;
            b.At(x, y).tag = static_cast<uint16_t>(kThreeFrames);
            b.At(x, y).cellClass = static_cast<int8_t>(cellClass);
        }
    });
    ASSERT_EQ(map->GetSprites().count, 3);
    const std::vector<MAPSPRITEOBJ*> listed = Listed();
    // The strict comparison holds because the three cells have different keys; it shows that
    // sprites made at load are put in depth order as well.
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(listed[i - 1]->GetDepth(), listed[i]->GetDepth());
    MAPSPRITEOBJ* bank = map->GetCell(1, 1)->sprite;
    MAPSPRITEOBJ* landmark = map->GetCell(1, 2)->sprite;
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(landmark, nullptr);
    EXPECT_EQ(map->GetCell(2, 1)->sprite, nullptr);
    MAPSPRITEOBJ* looping = ListedAt(2, 1);
    ASSERT_NE(looping, nullptr);
    EXPECT_EQ(bank->GetFrame(), 2);
    EXPECT_EQ(looping->GetFrame(), -1);

    map->SetViewOrigin(0, 0);
    map->Redraw(0);
    std::string frames;
    // Five steps over three frames go once round and begin again, giving 01201, while the two held
    // sprites stay on frame 2 and on the board.
    for (int step = 0; step < 5; ++step) {
        map->Animate(0);
        frames += static_cast<char>('0' + looping->GetFrame());
        EXPECT_EQ(bank->GetFrame(), 2);
        EXPECT_EQ(landmark->GetFrame(), 2);
        EXPECT_EQ(map->HasSprite(bank), 1);
        // The looping cell draws its frame's square on the canvas.
        int32_t px, py;
        looping->GetPos(&px, &py);
        EXPECT_EQ(CanvasAt(px + 40, py + 20), FileToNative(DataBuilder::kSolidCellSpriteColours[looping->GetFrame()]));
    }
    EXPECT_EQ(frames, "01201");
    // Taken off the board, the held sprite leaves its cell too.
    EXPECT_EQ(map->RemoveSprite(bank), 1);
    // The cell's pointer has to be cleared by the removal, since the test deletes the sprite next
    // and the cell would otherwise point to freed memory.
    EXPECT_EQ(map->GetCell(1, 1)->sprite, nullptr);
    delete bank;
}

// Covers the overlaps in ownership that could lead to a double deletion: a sprite adopted twice,
// one adopted without being on the board, and a cell's own sprite adopted as well.
TEST_P(MapSpriteListTest, TheMapDeletesWhatItOwnsWhenItGoes)
{
    Build([](BoardFile& b) {
        for (auto [x, y] : {std::array<int, 2>{1, 1}, {3, 1}, {5, 5}}) {
            b.At(x, y).flags |= TILEKIND_ANIMATED;
            b.At(x, y).tag = static_cast<uint16_t>(kThreeFrames);
            b.At(x, y).cellClass = CELLCLASS_BANK;
        }
    });
    CountedSprite* adoptedOnBoard = Make(kThreeFrames, 2, 2);
    CountedSprite* adoptedOffBoard = Make(kThreeFrames, 2, 3);
    CountedSprite* notOwned = Make(kThreeFrames, 4, 4);
    map->AddSprite(adoptedOnBoard);
    map->AddSprite(notOwned);
    map->AdoptSprite(adoptedOnBoard);
    map->AdoptSprite(adoptedOnBoard);  // once is enough
    map->AdoptSprite(adoptedOffBoard);
    map->AdoptSprite(map->GetCell(3, 1)->sprite);  // an animated cell handed over as well
    map->AddBusyFor(notOwned);
    for (int i = 0; i < 3; ++i)
        map->Animate(0);
    map.reset();  // the sanitizer build catches a sprite deleted twice or used after
    // The two are the adopted sprites from Make, on and off the board. The animated cells' sprites
    // do not count, and the one that was not owned must survive, unlinked, though it still had a
    // busy unit tied to it.
    EXPECT_EQ(CountedSprite::sDeleted, 2);
    EXPECT_EQ(notOwned->next, nullptr);
    EXPECT_EQ(notOwned->previous, nullptr);
    EXPECT_TRUE(notOwned->IsAlive());
    EXPECT_EQ(notOwned->GetHolder(), nullptr);  // it no longer names the board it outlived
    delete notOwned;
}

// Here the deletion comes before any removal, so the sprite's own destruction has to clear what
// the board keeps: the list links, the adoption, the busy unit and the cell's pointer.
TEST_P(MapSpriteListTest, ASpriteDeletedWhileOnTheBoardLeavesNothingBehind)
{
    Build([](BoardFile& b) {
        b.At(5, 5).flags |= TILEKIND_ANIMATED;
        b.At(5, 5).tag = static_cast<uint16_t>(kThreeFrames);
        b.At(5, 5).cellClass = CELLCLASS_BANK;
    });
    CountedSprite* head = Make(kThreeFrames, 0, 0);
    CountedSprite* middle = Make(kThreeFrames, 2, 2);
    CountedSprite* adopted = Make(kThreeFrames, 3, 3);
    for (CountedSprite* sprite : {head, middle, adopted})
        map->AddSprite(sprite);
    map->AdoptSprite(adopted);
    map->AddBusyFor(middle);
    // Makes sure that the first deletion hits the head of the list, where the list's own head
    // pointer has to move on and not just a neighbour's link.
    ASSERT_EQ(Listed().front(), head);
    MAPSPRITEOBJ* cellSprite = map->GetCell(5, 5)->sprite;
    ASSERT_NE(cellSprite, nullptr);

    // Their owners delete them without taking them off first.
    delete head;
    delete middle;
    delete adopted;
    delete cellSprite;
    EXPECT_EQ(CountedSprite::sDeleted, 3);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(map->GetBusy(), 0);
    EXPECT_EQ(map->GetCell(5, 5)->sprite, nullptr);
    // A step over the emptied list still reports 1, as the board is active, and would touch freed
    // memory if one of the deleted sprites were still linked.
    EXPECT_EQ(map->Animate(0), 1);
    map.reset();  // nothing is deleted twice (the sanitizer build checks)
    EXPECT_EQ(CountedSprite::sDeleted, 3);
}

// TEST_P bodies run only through an instantiation. This one runs each test once, with RGB565 as
// the pixel format.
INSTANTIATE_TEST_SUITE_P(Rgb565, MapSpriteListTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
