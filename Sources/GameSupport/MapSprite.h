// Map sprites: animated sprites standing on a cell (x, y, height layer z) of
// the isometric board. The screen position follows from the cell and the
// board's view origin (cells 80 x 40 pixels, a layer raises by 20); the depth
// key orders the board's sorted drawing, nearer things later.
#pragma once
#include <cstdint>

#include "GameSupport/Sprite.h"

class MAPSPRITEOBJ;
// The argument is pointer-sized, so that it can name the object behind the
// sprite (a walking figure, say).
using MAPSPRITECALLBACK = void (*)(MAPSPRITEOBJ* sprite, uintptr_t argument);

// Screen position of cell (x, y, z) with view origin (ox, oy).
int32_t MapScreenX(int32_t x, int32_t y, int32_t ox, int32_t oy);
int32_t MapScreenY(int32_t x, int32_t y, int32_t z, int32_t ox, int32_t oy);
// Depth offset of a facing (0 towards y - 1, 1 y + 1, 2 x - 1, 3 x + 1).
int32_t FacingOffset(int32_t facing);

// The board a map sprite stands on. A sprite destroyed while it is still
// listed tells its board, so that no list keeps a deleted sprite.
class MAPSPRITEHOLDER {
public:
    virtual void ForgetSprite(MAPSPRITEOBJ* sprite) = 0;

protected:
    ~MAPSPRITEHOLDER() = default;
};

class MAPSPRITEOBJ : public SPRITEOBJ {
public:
    MAPSPRITEOBJ() = default;
    MAPSPRITEOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target, uint32_t loadFlags);
    ~MAPSPRITEOBJ() override;

    // Set by the board that lists the sprite, cleared when it lets go.
    void SetHolder(MAPSPRITEHOLDER* holder) { holder_ = holder; }
    MAPSPRITEHOLDER* GetHolder() const { return holder_; }

    // The sprite step; 101 only on landing exactly on the end frame, and the
    // frame callback after every step that moves the frame.
    int Tick() override;

    int Load(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target, uint32_t loadFlags);
    void SetCell(int32_t x, int32_t y, int32_t z, int32_t project);
    void Place(int32_t x, int32_t y, int32_t z, int32_t viewX, int32_t viewY);
    void SetView(int32_t viewX, int32_t viewY);
    void SetFacing(int32_t facing);
    // Clamped to -10 .. 10.
    void SetDepthBias(int32_t bias);
    void GetCell(int32_t* cell) const { cell[0] = cellX_, cell[1] = cellY_, cell[2] = cellZ_; }
    int32_t GetFacing() const { return facing_; }
    // The hot spot of the current frame's first record and 1; 0 when there
    // is no current frame or it is empty.
    int GetHotSpot(int32_t* x, int32_t* y) const;
    void SetFrameCallback(MAPSPRITECALLBACK callback, uintptr_t argument)
    {
        callback_ = callback;
        callbackArgument_ = argument;
    }
    MAPSPRITECALLBACK GetFrameCallback(uintptr_t* argument) const
    {
        *argument = callbackArgument_;
        return callback_;
    }

private:
    void UpdateDepth();
    void Project();

    int32_t cellX_ = 0, cellY_ = 0, cellZ_ = 0;
    int32_t facingOffset_ = 0;
    int32_t facing_ = -1;
    int32_t viewX_ = 0, viewY_ = 0;
    int32_t depthBias_ = 0;
    MAPSPRITEHOLDER* holder_ = nullptr;
    MAPSPRITECALLBACK callback_ = nullptr;
    uintptr_t callbackArgument_ = 0;
};
