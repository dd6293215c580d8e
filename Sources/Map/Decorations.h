// The board's ambient objects: a flyer crossing the board above its
// shadow, objects walking along a column of cells, one circling a
// rectangle of cells and one drawn in five parts crossing a row with its own
// panned, looping sound. Each is a map sprite whose Draw moves it and draws
// its own inner sprites and whose Tick counts its pause or steps them; none
// ever ends. Their random draws are cosmetic (CosmeticBelow).
#pragma once

#include <cstdint>

#include "GameSupport/MapSprite.h"

struct MAPAREA;
class MAPOBJ;

// Drawn after every other sprite of the board.
constexpr int32_t kDecorationDepth = 10'000'000;

class MAPFLYEROBJ : public MAPSPRITEOBJ {
public:
    // chance: per cent of ticks on which a new flight starts; direction
    // flags: bit 1 flies toward +x, bit 0 toward +y. Bounds from area 0.
    MAPFLYEROBJ(MAPOBJ* map, int32_t chance, uint32_t directionFlags, IMAGE* target);
    ~MAPFLYEROBJ() override;
    int Draw(uint32_t argument) override;
    int Tick() override;

    bool IsFlying() const { return flying_; }
    void GetPosition(float* x, float* y) const { *x = x_, *y = y_; }
    void GetVelocity(float* x, float* y) const { *x = vx_, *y = vy_; }
    int32_t GetAltitude() const { return altitude_; }
    int32_t GetVariant() const { return variant_; }
    int32_t GetFrameIndex() const { return frame_; }

private:
    void Launch();

    MAPOBJ* map_;
    IMAGE* frames_[5] = {};
    IMAGE* shadow_ = nullptr;
    int32_t frame_ = 0;
    int32_t period_ = 5;
    int32_t countdown_ = 5;
    int32_t xmin_, xmax_, ymin_, ymax_;
    int32_t sx_, sy_;
    int32_t chance_;
    bool flying_ = false;
    int32_t variant_ = 0;
    float x_ = 0, y_ = 0, vx_ = 0, vy_ = 0;
    int32_t altitude_ = 0;
    IMAGE* target_;
};

class MAPSWAPOBJ : public MAPSPRITEOBJ {
public:
    MAPSWAPOBJ(MAPOBJ* map, int32_t a, int32_t b, int32_t c);
    ~MAPSWAPOBJ() override;
    int Draw(uint32_t argument) override;
    int Tick() override;
    int32_t GetPause() const { return pause_; }
    SPRITEOBJ* GetCurrent() const { return current_; }

private:
    MAPOBJ* map_;
    SPRITEOBJ* sprites_[2];  // 582, 580
    SPRITEOBJ* current_;
    int32_t a_, b_, c_;
    int32_t x_, y_ = 0;
    int32_t pause_;
};

class MAPDECOROBJ : public MAPSPRITEOBJ {
public:
    MAPDECOROBJ(MAPOBJ* map, int32_t a, int32_t b, int32_t c);
    ~MAPDECOROBJ() override;
    int Draw(uint32_t argument) override;
    int Tick() override;
    int32_t GetPause() const { return pause_; }
    int32_t GetHeading() const { return heading_; }
    SPRITEOBJ* GetCurrent() const { return current_; }

private:
    MAPOBJ* map_;
    SPRITEOBJ* sprites_[6];  // three pairs: toward y - 1, toward y + 1
    SPRITEOBJ* current_;
    int32_t a_, b_, c_;
    int32_t x_, y_;
    int32_t heading_ = 0;  // direction 0 (y - 1) or 1 (y + 1)
    int32_t pause_;
};

class MAPQUADOBJ : public MAPSPRITEOBJ {
public:
    MAPQUADOBJ(MAPOBJ* map, const MAPAREA& rect, uint32_t variant);
    ~MAPQUADOBJ() override;
    int Draw(uint32_t argument) override;
    int Tick() override;
    int32_t GetDirection() const { return direction_; }
    int32_t GetBase() const { return base_; }
    SPRITEOBJ* GetCurrent() const { return sprites_[direction_]; }

private:
    void Turn(int32_t direction);

    MAPOBJ* map_;
    SPRITEOBJ* sprites_[4];
    int32_t base_;
    int32_t x0_, y0_, x1_, y1_;
    int32_t x_, y_;
    int32_t direction_ = 2;
};

class MAPROAMEROBJ : public MAPSPRITEOBJ {
public:
    MAPROAMEROBJ(MAPOBJ* map, int32_t a, int32_t b, int32_t c);
    ~MAPROAMEROBJ() override;
    int Draw(uint32_t argument) override;
    int Tick() override;
    int32_t GetPause() const { return pause_; }
    int32_t GetChannel() const { return channel_; }
    // The volume and pan of a roamer whose screen position is (x, y); the
    // start volume leaves out the 85 offset of the far range.
    static int32_t Volume(int32_t x, int32_t y, bool start);
    static int32_t Pan(int32_t x);

private:
    void ReleaseSound();

    MAPOBJ* map_;
    SPRITEOBJ* sprites_[4];  // 632, 633, 634, 635
    int32_t a_, b_, c_;
    int32_t x_;
    int32_t pause_;
    int32_t channel_ = -1;
};

// Quad variants 0-9 and their base sequences; others count as 0.
int32_t QuadBaseSequence(uint32_t variant);

// The setup's ambient elements, each made when its flag is set, put on the
// board and adopted; a route that cannot be walked (b <= a, c <= 0, or a
// rectangle without x0 < x1 and y0 < y1) is left out with a line naming it.
void MakeSetupDecorations(MAPOBJ* map);
