// The board's ambient objects. Everything they draw at random comes from
// the cosmetic generator, so that they never change a game's course.
#include "Map/Decorations.h"

#include <cstdio>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "Map/Map.h"

namespace {

constexpr uint32_t kInnerLoadFlags = 3;
constexpr int32_t kSwapSequences[2] = {582, 580};
// The first three are for the way up the column and the last three for the way down;
// MAPDECOROBJ::Draw picks one of the three at random at each turn.
constexpr int32_t kDecorSequences[6] = {640, 642, 644, 641, 643, 645};
constexpr int32_t kRoamerSequences[4] = {632, 633, 634, 635};
// The roamer's five parts, front to back, as indexes of its sprites.
constexpr int kRoamerParts[5] = {0, 1, 1, 2, 3};
constexpr int32_t kRoamerSound = 71;
constexpr uint32_t kFlyerPicture = 928;
constexpr uint32_t kFlyerShadow = 929;
// Pixels by which the swap object is drawn above its cell's position.
constexpr int32_t kSwapLift = 200;
constexpr int32_t kQuadBases[10] = {548, 552, 556, 560, 564, 568, 572, 576, 643, 651};

// The caller owns the sprite; the objects below delete theirs through DeleteAll in their
// destructors.
SPRITEOBJ* Inner(int32_t sequence)
{
    return new SPRITEOBJ(gAnimePack, gSprite1Pack, sequence, gCanvas, kInnerLoadFlags);
}

// Places the object on a cell of the current view.
void PlaceOn(MAPSPRITEOBJ& object, MAPOBJ* map, int32_t x, int32_t y)
{
    int32_t ox = 0, oy = 0;
    map->GetViewOrigin(&ox, &oy);
    object.Place(x, y, 0, ox, oy);
}

// Puts an inner sprite at the object's screen position moved by (dx, dy)
// with the object's shift moved by (sx, sy).
void PlaceInner(MAPSPRITEOBJ& object, SPRITEOBJ* inner, int32_t dx, int32_t dy, int32_t sx = 0, int32_t sy = 0)
{
    int32_t x, y, shiftX, shiftY;
    object.GetPos(&x, &y);
    object.GetShift(&shiftX, &shiftY);
    inner->SetPos(x + dx, y + dy);
    inner->SetShift(shiftX + sx, shiftY + sy);
}

// Draws an inner sprite where it was put; the object reports what it drew.
int DrawPlaced(MAPSPRITEOBJ& object, SPRITEOBJ* inner)
{
    const int result = inner->Draw(1);
    object.AddDrawnRects(*inner);
    return result;
}

int DrawInner(MAPSPRITEOBJ& object, SPRITEOBJ* inner, int32_t dx, int32_t dy)
{
    PlaceInner(object, inner, dx, dy);
    return DrawPlaced(object, inner);
}

// The walkers move on this event: Tick plays the sequence, and Draw, on finding it ended, steps
// the object to its next cell. An object that is ticked but not drawn therefore stays on its cell.
bool EndedSequence(SPRITEOBJ* inner)
{
    return inner->TakeEvent() == SPRITE_EVENT_END;
}

void DeleteAll(SPRITEOBJ* const* sprites, int n)
{
    for (int i = 0; i < n; ++i)
        delete sprites[i];
}

} // namespace

// The first of four sequences in a row, one for each direction. Variant 3 gives 560, so its
// sprites play 560 to 563; a variant above 9 falls back to the first base, 548.
int32_t QuadBaseSequence(uint32_t variant)
{
    return kQuadBases[variant > 9 ? 0 : variant];
}

// --- the flyer ---

MAPFLYEROBJ::MAPFLYEROBJ(MAPOBJ* map, int32_t chance, uint32_t directionFlags, IMAGE* target)
    : map_(map), chance_(chance), target_(target)
{
    MAPAREA area{};
    map->GetArea(0, &area);
    // Cell (x, y) lies at pixel ((x - y) * 40, (x + y) * 20) before scrolling. These bounds are in
    // those board pixels, as are x_ and y_, so scrolling the view does not disturb a flight.
    ymin_ = (area.x0 + area.y0) * 20;
    ymax_ = (area.x1 + area.y1) * 20;
    xmin_ = (area.x0 - area.y0) * 40;
    xmax_ = (area.x1 - area.y1) * 40;
    sx_ = (directionFlags & 2) != 0 ? 1 : -1;
    sy_ = (directionFlags & 1) != 0 ? 1 : -1;
    if (gSprite2Pack != nullptr) {
        frames_[0] = LoadImage(gSprite2Pack, kFlyerPicture | kKeepAsLoaded);
        shadow_ = LoadImage(gSprite2Pack, kFlyerShadow | kKeepAsLoaded);
    }
    // All entries share the one picture, so the destructor frees frames_[0] alone; freeing each
    // entry would free the same image several times.
    for (IMAGE*& frame : frames_)
        frame = frames_[0];
    if (shadow_ != nullptr)
        shadow_->effect = EFFECT_HALF;
    // The cell stays fixed; the flight is kept in x_ and y_, and Draw works out the screen
    // position from them.
    PlaceOn(*this, map, 255, 255);
    SetDepth(kDecorationDepth);
}

MAPFLYEROBJ::~MAPFLYEROBJ()
{
    FreeImage(frames_[0]);
    FreeImage(shadow_);
}

void MAPFLYEROBJ::Launch()
{
    flying_ = true;
    // Pixels per tick. With sx_ at 1 a roll of 4 gives 0.5, and the 0.1 added keeps the flyer
    // moving when the roll is 0.
    vx_ = static_cast<float>(CosmeticBelow(10)) / 10.0f * static_cast<float>(sx_) + 0.1f;
    vy_ = static_cast<float>(CosmeticBelow(5)) / 10.0f * static_cast<float>(sy_);
    // Exactly on the left bound that Tick tests with a strict less-than, so the start itself does
    // not count as having left.
    x_ = static_cast<float>(xmin_ - 800);
    y_ = static_cast<float>((ymin_ + ymax_) / 2 + 200);
    variant_ = CosmeticBelow(2);
    frame_ = 0;
    altitude_ = 140 + CosmeticBelow(200);
}

int MAPFLYEROBJ::Tick()
{
    if (!flying_) {
        // chance_ is in percent for each idle tick: 5 launches on about one tick in twenty, 0 on
        // none.
        if (CosmeticBelow(100) < chance_)
            Launch();
        return 1;
    }
    x_ += vx_;
    y_ += vy_;
    // A picture lasts period_ + 1 ticks: the tick that changes it, then period_ ticks of counting
    // down.
    if (countdown_ == 0) {
        countdown_ = period_;
        frame_ = (frame_ + 1) % (variant_ == 0 ? 2 : 3);
    } else {
        --countdown_;
    }
    // y_ is the height of the shadow on the ground and the body is drawn altitude_ higher, so the
    // lower bound is moved down by altitude_ to let the body leave the board too.
    if (x_ < xmin_ - 800 || x_ > xmax_ + 1000 || y_ < ymin_ - 200 || y_ > ymax_ + altitude_)
        flying_ = false;
    SetDepth(kDecorationDepth);
    return 1;
}

int MAPFLYEROBJ::Draw(uint32_t)
{
    ClearDrawnRects();
    if (!flying_ || target_ == nullptr)
        return 0;
    int32_t ox, oy, shiftX, shiftY;
    map_->GetViewOrigin(&ox, &oy);
    GetShift(&shiftX, &shiftY);
    // Takes the view origin away by the same projection as the bounds: an origin at cell (10, 4)
    // moves the flyer 240 pixels left and 280 up.
    const int32_t px = static_cast<int32_t>(x_) - (ox - oy) * 40 + shiftX;
    const int32_t py = static_cast<int32_t>(y_) - (ox + oy) * 20 + shiftY;
    int result = 0;
    auto put = [&](IMAGE* picture, int32_t x, int32_t y) {
        if (picture == nullptr)
            return;
        BLITRECT rect;
        InitBlitRect(picture, &rect);
        rect.dx = static_cast<int16_t>(x + picture->x);
        rect.dy = static_cast<int16_t>(y + picture->y);
        AddDrawnRect(rect);
        result = DrawImage(picture, target_, &rect);
    };
    // The shadow goes first so that the body covers it where they overlap. The result is that of
    // the last picture there was to draw.
    put(shadow_, px, py);
    // Variant 0 uses entries 0 and 1, the other variant entries 2 to 4, matching the cycle lengths
    // of 2 and 3 in Tick.
    put(frames_[variant_ == 0 ? frame_ : 2 + frame_], px, py - altitude_);
    return result;
}

// --- the column walkers ---

MAPSWAPOBJ::MAPSWAPOBJ(MAPOBJ* map, int32_t a, int32_t b, int32_t c)
    : map_(map), sprites_{Inner(kSwapSequences[0]), Inner(kSwapSequences[1])}, current_(sprites_[1]), a_(a), b_(b),
      c_(c), x_(a + CosmeticBelow(b - a)), pause_(CosmeticBelow(20))
{
    // x_ was picked from a_ up to b_ - 1, which needs b above a; MakeSetupDecorations checks that
    // before it creates the object.
    PlaceOn(*this, map, x_, y_);
    SetDepth(kDecorationDepth);
}

MAPSWAPOBJ::~MAPSWAPOBJ()
{
    DeleteAll(sprites_, 2);
}

int MAPSWAPOBJ::Tick()
{
    if (pause_ == 0)
        current_->Tick();
    else
        --pause_;
    return 1;
}

int MAPSWAPOBJ::Draw(uint32_t)
{
    ClearDrawnRects();
    // One cell further down the column for each finished sequence. At row c_ the object returns to
    // row 0 in a new random column and rests. It is still drawn while it rests, unlike the
    // decoration and the roamer.
    if (EndedSequence(current_)) {
        ++y_;
        if (y_ < c_) {
            SetCell(x_, y_, 0, 1);
            SetDepth(kDecorationDepth);
        } else {
            x_ = a_ + CosmeticBelow(b_ - a_);
            y_ = 0;
            SetCell(x_, y_, 0, 1);
            pause_ = 500 + CosmeticBelow(500);
            // 51 of the 100 rolls, 0 to 50, choose the first sprite.
            current_ = sprites_[CosmeticBelow(100) < 51 ? 0 : 1];
        }
    }
    return DrawInner(*this, current_, 0, -kSwapLift);
}

MAPDECOROBJ::MAPDECOROBJ(MAPOBJ* map, int32_t a, int32_t b, int32_t c)
    : map_(map), a_(a), b_(b), c_(c), x_(a), y_(c)
{
    for (int i = 0; i < 6; ++i)
        sprites_[i] = Inner(kDecorSequences[i]);
    current_ = sprites_[CosmeticBelow(3)];
    pause_ = CosmeticBelow(20);
    PlaceOn(*this, map, x_, y_);
    SetDepth(kDecorationDepth);
}

MAPDECOROBJ::~MAPDECOROBJ()
{
    DeleteAll(sprites_, 6);
}

int MAPDECOROBJ::Tick()
{
    if (pause_ == 0)
        current_->Tick();
    else
        --pause_;
    return 1;
}

int MAPDECOROBJ::Draw(uint32_t)
{
    ClearDrawnRects();
    if (EndedSequence(current_)) {
        bool turned = false;
        // The row changes inside the conditions, and the heading is tested first so that just one
        // of the two changes runs. With c_ at 5, going up from row 0 gives -1 and turns the object
        // at row 0; going down from row 4 gives 5 and turns it at row 5.
        if (heading_ == kDirUp && --y_ < 0) {
            x_ = a_ + CosmeticBelow(b_ - a_);
            y_ = 0;
            heading_ = kDirDown;
            turned = true;
        } else if (heading_ == kDirDown && ++y_ >= c_) {
            x_ = a_ + CosmeticBelow(b_ - a_);
            y_ = c_;
            heading_ = kDirUp;
            turned = true;
        }
        SetCell(x_, y_, 0, 1);
        if (turned) {
            pause_ = CosmeticBelow(50);
            // The offset of 3 selects the half of kDecorSequences that fits the new heading.
            current_ = sprites_[(heading_ == kDirDown ? 3 : 0) + CosmeticBelow(3)];
        } else {
            SetDepth(kDecorationDepth);
        }
        // The sprite chosen may have been left at its end by an earlier trip, and the one kept has
        // just ended; both have to start over.
        current_->Rewind(0);
    }
    if (pause_ != 0)
        return 0;
    return DrawInner(*this, current_, 0, 0);
}

// --- the rectangle walker ---

MAPQUADOBJ::MAPQUADOBJ(MAPOBJ* map, const MAPAREA& rect, uint32_t variant)
    : map_(map), base_(QuadBaseSequence(variant)), x0_(rect.x0), y0_(rect.y0), x1_(rect.x1), y1_(rect.y1), x_(rect.x1),
      y_(rect.y1)
{
    // Sprites are indexed by direction, so direction_ serves as the index in Tick and Draw.
    for (int d = 0; d < 4; ++d)
        sprites_[d] = Inner(base_ + d);
    PlaceOn(*this, map, x_, y_);
    SetFacing(direction_);
}

MAPQUADOBJ::~MAPQUADOBJ()
{
    DeleteAll(sprites_, 4);
}

int MAPQUADOBJ::Tick()
{
    sprites_[direction_]->Tick();
    return 1;
}

void MAPQUADOBJ::Turn(int32_t direction)
{
    direction_ = direction;
    SetFacing(direction);
}

int MAPQUADOBJ::Draw(uint32_t)
{
    ClearDrawnRects();
    SPRITEOBJ* current = sprites_[direction_];
    if (EndedSequence(current)) {
        current->SetFrame(0);
        // Indexed by direction: up, down, left, right. Up lowers y and left lowers x.
        static constexpr int32_t kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
        x_ += kDx[direction_];
        y_ += kDy[direction_];
        SetCell(x_, y_, 0, 1);
        // The circuit runs left, up, right, down. For a rectangle from (2, 3) to (6, 8), heading
        // left from (6, 8) it turns up at (2, 8), right at (2, 3), down at (6, 3) and left again
        // at (6, 8).
        if (direction_ == kDirLeft && x_ <= x0_) {
            Turn(kDirUp);
        } else if (direction_ == kDirUp && y_ <= y0_) {
            Turn(kDirRight);
        } else if (direction_ == kDirRight && x_ >= x1_) {
            Turn(kDirDown);
            sprites_[direction_]->Rewind(0);
        } else if (direction_ == kDirDown && y_ >= y1_) {
            Turn(kDirLeft);
        }
        // The object now stands on another cell, so its place in the map's drawing order may have
        // changed.
        gMapNeedsSort = 1;
    }
    // Looked up again instead of using current, since a turn above may have changed the direction
    // and with it the sprite.
    return DrawInner(*this, sprites_[direction_], 0, 0);
}

// --- the row crosser ---

MAPROAMEROBJ::MAPROAMEROBJ(MAPOBJ* map, int32_t a, int32_t b, int32_t c)
    : map_(map), a_(a), b_(b), c_(c), x_(a), pause_(CosmeticBelow(20))
{
    for (int i = 0; i < 4; ++i)
        sprites_[i] = Inner(kRoamerSequences[i]);
    PlaceOn(*this, map, x_, c_);
    SetDepth(kDecorationDepth);
}

MAPROAMEROBJ::~MAPROAMEROBJ()
{
    ReleaseSound();
    DeleteAll(sprites_, 4);
}

// Can be called at any time: channel_ below 0 means no channel is held, and it is set to -1
// afterwards so that a second call does nothing. The destructor relies on it to silence a roamer
// removed in mid-run.
void MAPROAMEROBJ::ReleaseSound()
{
    if (channel_ < 0)
        return;
    if (gSound != nullptr) {
        gSound->Stop(channel_);
        gSound->ReleaseChannel(channel_);
    }
    channel_ = -1;
}

int32_t MAPROAMEROBJ::Volume(int32_t x, int32_t y, bool start)
{
    // The distance is kept squared, measured from the middle of a 640 by 480 screen; 102,400 is
    // 320 squared, so within 320 pixels the volume is full.
    const double dx = 320.0 - x, dy = 240.0 - y;
    const double d = dx * dx + dy * dy;
    if (d < 102'400.0)
        return 100;
    // At 640 pixels the ratio is a quarter: the start formula gives 25, the other 85 + 3 = 88. The
    // second does not fall below 85, however far the roamer is.
    return start ? static_cast<int32_t>(100.0 * 102'400.0 / d) : 85 + static_cast<int32_t>(102'400.0 / d * 15.0);
}

int32_t MAPROAMEROBJ::Pan(int32_t x)
{
    // 64 bits, as the square of a far-off position would overflow 32.
    const int64_t dx = 320 - static_cast<int64_t>(x);
    // 129,601 is 360 squared plus 1, so the sound stays centred while x is from -40 to 680; beyond
    // that it goes wholly to one side.
    if (dx * dx < 129'601)
        return 0;
    return dx < 0 ? 10'000 : -10'000;
}

int MAPROAMEROBJ::Tick()
{
    if (pause_ == 0) {
        for (SPRITEOBJ* sprite : sprites_)
            sprite->Tick();
        return 1;
    }
    // The sound starts on the tick that ends the rest, and the sprites begin to move on the next
    // one.
    if (--pause_ == 0 && gSound != nullptr) {
        ReleaseSound();
        channel_ = gSound->AllocChannel();
        if (channel_ >= 0) {
            // Silent at first: Draw sets the real volume and pan from the screen position once the
            // first sequence has ended.
            gSound->SetVolume(channel_, 0);
            gSound->PlaySample(channel_, kRoamerSound, 1);
        }
    }
    return 1;
}

int MAPROAMEROBJ::Draw(uint32_t)
{
    ClearDrawnRects();
    // The four sprites are ticked together, so the first one's end stands for all of them;
    // rewinding them together keeps the parts in step.
    if (EndedSequence(sprites_[0])) {
        for (SPRITEOBJ* sprite : sprites_)
            sprite->Rewind(0);
        int32_t sx, sy;
        // Read before SetCell below, so the sound follows the cell the roamer is just leaving.
        GetPos(&sx, &sy);
        if (channel_ >= 0 && gSound != nullptr) {
            gSound->SetPan(channel_, Pan(sx));
            gSound->SetVolume(channel_, Volume(sx, sy, false));
        }
        if (++x_ < b_) {
            SetCell(x_, c_, 0, 1);
            SetDepth(kDecorationDepth);
        } else {
            x_ = a_;
            SetCell(x_, c_, 0, 1);
            pause_ = 200 + CosmeticBelow(200);
            ReleaseSound();
        }
    }
    if (pause_ != 0)
        return 0;
    // A part is drawn only while the whole of it stands over the board: one
    // coming onto the board or leaving it is never drawn over what lies
    // beyond its edges. Each stands 3 cells behind the one before it, and
    // what stands in front of its own cell is drawn again over it, as the
    // board does over every sprite at the sprite's cell; a car lies along
    // the track, so nothing on the row behind the track is in front of it.
    auto onBoard = [this](int32_t x, int32_t y) { return map_->IsOnBoard(x, y); };
    int result = 0;
    // From the rear part to the front one, so that nearer parts are drawn over those behind.
    for (int i = 4; i >= 0; --i) {
        SPRITEOBJ* part = sprites_[kRoamerParts[i]];
        // Three cells back along x are 3 x 40 = 120 pixels left and 3 x 20 = 60 up; half of that
        // goes into the position and half into the shift.
        PlaceInner(*this, part, -60 * i, -30 * i, -60 * i, -30 * i);
        if (!part->FrameWithin(onBoard))
            continue;
        const int drawn = DrawPlaced(*this, part);
        // Combined over the parts, so the result is nonzero if any part reported drawing.
        result |= drawn;
        if (drawn == 0)
            continue;
        // Starts the walk over the part's rectangles at the first one. Part i stands on cell x_ -
        // 3 * i, which for the last is 12 cells behind, and the buildings are looked up from that
        // cell.
        part->RewindDrawnRects();
        for (BLITRECT rect; part->NextDrawnRect(&rect) != 0;)
            map_->DrawBuildingsInFront(x_ - 3 * i, c_, GetFacing(), rect.dx, rect.dy, rect.width, rect.height,
                                       part->GetTarget(), true);
    }
    return result;
}

// --- made at load ---

void MakeSetupDecorations(MAPOBJ* map)
{
    const MAPSETUP& s = map->GetSetup();
    auto adopt = [map](MAPSPRITEOBJ* object) {
        map->AddSprite(object);
        map->AdoptSprite(object);
    };
    // A route or rectangle further off than the largest board's side is
    // damage: its screen positions and depth keys would overflow.
    auto near = [](int32_t v) { return v >= -kMaxBoardSide && v <= kMaxBoardSide; };
    auto route = [near](const char* what, const uint32_t r[3], bool needsC) {
        const auto a = static_cast<int32_t>(r[0]), b = static_cast<int32_t>(r[1]), c = static_cast<int32_t>(r[2]);
        // The walkers choose a column from a to b - 1, so b must be above a: 3 to 8 allows columns
        // 3 to 7, while 3 to 3 leaves none. For the swap column and the decoration c is the length
        // of the walk and must be positive; for the roamer it is the row itself, where 0 is valid.
        if (b > a && (!needsC || c > 0) && near(a) && near(b) && near(c))
            return true;
        std::printf("The board's %s is left out: its route %d %d %d cannot be walked\n", what, a, b, c);
        return false;
    };
    // The setup stores routes as unsigned words; read as signed, 0xFFFFFFFF is -1, which the range
    // check can then judge properly.
    auto word = [](uint32_t w) { return static_cast<int32_t>(w); };
    if (s.swapFlag != 0 && route("swap column", s.swapRoute, true))
        adopt(new MAPSWAPOBJ(map, word(s.swapRoute[0]), word(s.swapRoute[1]), word(s.swapRoute[2])));
    if (s.roamerFlag != 0 && route("roamer", s.roamerRoute, false))
        adopt(new MAPROAMEROBJ(map, word(s.roamerRoute[0]), word(s.roamerRoute[1]), word(s.roamerRoute[2])));
    for (int i = 0; i < 4; ++i) {
        const MAPSETUP::Quad& q = s.quad[i];
        if (q.flag == 0)
            continue;
        // Both sides must be longer than zero, so that the four corners at which the walker turns
        // are separate cells.
        if (!(q.rect.x0 < q.rect.x1 && q.rect.y0 < q.rect.y1)) {
            std::printf("The board's quad %d is left out: its rectangle %d %d %d %d is empty\n", i + 1, q.rect.x0,
                        q.rect.y0, q.rect.x1, q.rect.y1);
            continue;
        }
        if (!(near(q.rect.x0) && near(q.rect.y0) && near(q.rect.x1) && near(q.rect.y1))) {
            std::printf("The board's quad %d is left out: its rectangle %d %d %d %d lies off the board\n", i + 1,
                        q.rect.x0, q.rect.y0, q.rect.x1, q.rect.y1);
            continue;
        }
        adopt(new MAPQUADOBJ(map, q.rect, q.extra));
    }
    if (s.decorFlag != 0 && route("decoration", s.decorRoute, true))
        adopt(new MAPDECOROBJ(map, word(s.decorRoute[0]), word(s.decorRoute[1]), word(s.decorRoute[2])));
}
