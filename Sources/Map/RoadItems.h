// The objects that lie on road cells waiting for a passing figure: road
// items (two kinds of pick-up) and road marks. Each owns its sprite, which
// loops on the board until the object is deleted.
#pragma once

#include <cstdint>

#include "GameSupport/List.h"

class MAPOBJ;
class MAPSPRITEOBJ;

// Sprite sequences in the tools pack.
constexpr int32_t kRoadItemSequences[2] = {0, 65};
constexpr int32_t kRoadMarkSequence = 1;
constexpr int32_t kRoadObjectBias = -5;
constexpr int32_t kRoadItemDelay = 5;

// Makes the sprite of a road object on cell (x, y) of map and puts it on
// the board: the sequence from the tools pack with the pictures of the
// first sprite pack, on gCanvas.
MAPSPRITEOBJ* MakeRoadSprite(MAPOBJ* map, int32_t sequence, int32_t x, int32_t y, int32_t delay);
// 10 + a cosmetic draw below 20: the frame delay of a mark, and of an
// item made with the random-delay flag.
int32_t RandomRoadDelay();

class ROADITEMOBJ : public LISTNODE {
public:
    ROADITEMOBJ(int32_t x, int32_t y, MAPOBJ* map, uint32_t kind, int randomDelay);
    ~ROADITEMOBJ();
    ROADITEMOBJ(const ROADITEMOBJ&) = delete;
    ROADITEMOBJ& operator=(const ROADITEMOBJ&) = delete;

    uint32_t GetKind() const { return kind_; }
    MAPSPRITEOBJ* GetSprite() const { return sprite_; }

private:
    MAPSPRITEOBJ* sprite_;
    MAPOBJ* map_;
    uint32_t unused_ = 0;
    uint32_t kind_;
};

class ROADMARKOBJ : public LISTNODE {
public:
    ROADMARKOBJ(int32_t x, int32_t y, MAPOBJ* map);
    ~ROADMARKOBJ();
    ROADMARKOBJ(const ROADMARKOBJ&) = delete;
    ROADMARKOBJ& operator=(const ROADMARKOBJ&) = delete;

    MAPSPRITEOBJ* GetSprite() const { return sprite_; }

private:
    MAPSPRITEOBJ* sprite_;
    MAPOBJ* map_;
};
