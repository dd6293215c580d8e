/*
 * Turns a board cell, a facing and a view origin into a depth key and a screen position for the
 * sprite base class. Each setter stores its part of the state and recomputes what depends on it:
 * cell, facing and bias feed the depth key, cell and view origin feed the position and the sound
 * volume. Load puts this state back to its defaults, so placing and facing a sprite come after it.
 */
#include "GameSupport/MapSprite.h"

#include <algorithm>

#include "GameSupport/EngineValues.h"

int32_t MapScreenX(int32_t x, int32_t y, int32_t ox, int32_t oy)
{
    return (x - y) * 40 - (ox - oy) * 40 - 40;
}

int32_t MapScreenY(int32_t x, int32_t y, int32_t z, int32_t ox, int32_t oy)
{
    return (x + y - z - (ox + oy)) * 20 - 20;
}

// Counted in the units of UpdateDepth, where a step in y is 6400 and a step in x is 80, an offset
// stops one unit short of the neighbouring cell: y + 1 gives 6399, not 6400. A facing outside 0 ..
// 3 gives 0.
int32_t FacingOffset(int32_t facing)
{
    static constexpr int32_t kOffsets[4] = {-6399, 6399, -79, 79};
    return facing >= 0 && facing < 4 ? kOffsets[facing] : 0;
}

MAPSPRITEOBJ::~MAPSPRITEOBJ()
{
    if (holder_ != nullptr)
        holder_->ForgetSprite(this);
}

MAPSPRITEOBJ::MAPSPRITEOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target,
                           uint32_t loadFlags)
{
    Load(sequences, images, sequenceId, target, loadFlags);
}

int MAPSPRITEOBJ::Load(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target,
                       uint32_t loadFlags)
{
    const int result = SPRITEOBJ::Load(sequences, images, sequenceId, target, loadFlags);
    cellX_ = cellY_ = cellZ_ = viewX_ = viewY_ = 0;
    facingOffset_ = 0;
    facing_ = -1;
    callback_ = nullptr;
    callbackArgument_ = 0;
    depthBias_ = 0;
    return result;
}

int MAPSPRITEOBJ::Tick()
{
    // Read before StepFrame, so the callback depends on the delay the step began with.
    const bool delayed = GetDelay() != 0;
    const int result = StepFrame(true);
    if (!delayed && callback_ != nullptr)
        callback_(this, callbackArgument_);
    return result;
}

void MAPSPRITEOBJ::UpdateDepth()
{
    // Cell (2, 1, 0) with facing 3 gives (0 + 160 + 6400 + 79) * 10 = 66390; the factor 10 makes
    // room for the bias between neighbouring keys.
    SetDepth((cellZ_ + 80 * cellX_ + 6400 * cellY_ + facingOffset_) * 10 + depthBias_);
}

void MAPSPRITEOBJ::Project()
{
    const int32_t x = MapScreenX(cellX_, cellY_, viewX_, viewY_);
    const int32_t y = MapScreenY(cellX_, cellY_, cellZ_, viewX_, viewY_);
    SetPos(x, y);
    const bool onScreen = x >= 0 && x <= gScreenWidth && y >= 0 && y <= gScreenHeight;
    SetSoundVolume(onScreen ? 100 : 80);
}

void MAPSPRITEOBJ::SetCell(int32_t x, int32_t y, int32_t z, int32_t project)
{
    cellX_ = x, cellY_ = y, cellZ_ = z;
    UpdateDepth();
    if (project != 0)
        Project();
}

void MAPSPRITEOBJ::Place(int32_t x, int32_t y, int32_t z, int32_t viewX, int32_t viewY)
{
    // The view origin goes in first, because SetCell projects with it.
    viewX_ = viewX, viewY_ = viewY;
    SetCell(x, y, z, 1);
}

void MAPSPRITEOBJ::SetView(int32_t viewX, int32_t viewY)
{
    viewX_ = viewX, viewY_ = viewY;
    Project();
}

void MAPSPRITEOBJ::SetFacing(int32_t facing)
{
    facing_ = facing;
    facingOffset_ = FacingOffset(facing);
    UpdateDepth();
}

void MAPSPRITEOBJ::SetDepthBias(int32_t bias)
{
    depthBias_ = std::clamp(bias, -10, 10);
    UpdateDepth();
}

int MAPSPRITEOBJ::GetHotSpot(int32_t* x, int32_t* y) const
{
    const uint8_t* record = FrameRecords(GetFrame());
    if (record == nullptr)
        return 0;
    *x = static_cast<int16_t>(RecordWord(record, 10));
    *y = static_cast<int16_t>(RecordWord(record, 12));
    return 1;
}
