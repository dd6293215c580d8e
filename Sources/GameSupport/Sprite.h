// Animated sprites: a sequence of frames read from one pack entry, each
// frame made of images drawn at offsets (with blend effects) and of event
// records (sounds, holds and codes for the owner). The owner polls the
// pending event with TakeEvent; code 101 means the sequence has ended.
//
// Sequence entry (little-endian):
//   u32 position of the frame records, u32 frame count, u32 unused word,
//   u32 play mode (ignored), u32 image count I, I x u32 image ids, then the
//   14-byte frame records sorted by frame number and ended by a record whose
//   code word is 0xFFFF.
// Frame record: u16 frame, u16 code (bit 15 clear: image index; set: event,
//   bits 0-14 its code), i16 x or sound number, i16 y or pan, u16 effect,
//   i16 hot-spot x, i16 hot-spot y.
//
// Ownership: a sprite has one owner, which destroys it (Destroy or delete);
// it cannot be copied. A sprite listed in a LISTOBJ or a SORTLIST leaves it
// through the list when it goes, so the list's head, tail and count stay
// right.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "GameSupport/Image.h"
#include "GameSupport/List.h"

class ARCHIVEOBJ;

constexpr uint32_t kSpriteMagic = 0x4521ABEF;
constexpr uint32_t kSequenceHeaderBytes = 20;
constexpr uint32_t kFrameRecordBytes = 14;
constexpr uint16_t kFrameRecordEnd = 0xFFFF;
constexpr uint16_t kFrameEventBit = 0x8000;

// Event codes.
constexpr uint16_t SPRITE_EVENT_SOUND = 0;
constexpr uint16_t SPRITE_EVENT_END = 101;
constexpr uint16_t SPRITE_EVENT_BACKSOUND = 200;
constexpr uint16_t SPRITE_EVENT_HOLD = 202;

// Play modes: bits 0-14 the mode, bit 15 (with play-once) holds the last frame.
constexpr uint32_t SPRITE_LOOP = 0;
constexpr uint32_t SPRITE_ONCE = 1;
constexpr uint32_t SPRITE_HOLDLAST = 0x8000;

// Load flags.
constexpr uint32_t SPRITE_LAZYIMAGES = 1;
constexpr uint32_t SPRITE_NOIMAGES = 4;

// A delay of this many frames or more holds the frame until changed.
constexpr int32_t kSpriteHold = 10000;
constexpr int kMaxDrawnRects = 20;

class SPRITEOBJ : public LISTNODE {
public:
    // An empty sprite (no sequence); derived classes load later.
    SPRITEOBJ();
    SPRITEOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target, uint32_t loadFlags);
    virtual ~SPRITEOBJ();
    SPRITEOBJ(const SPRITEOBJ&) = delete;
    SPRITEOBJ& operator=(const SPRITEOBJ&) = delete;

    // Bit 0 set: deletes the sprite (it must have been made with new).
    // Otherwise it is unlinked and its frames freed, as its destructor does.
    virtual void Destroy(uint32_t flags);
    // Draws the current frame onto the target; the result of the last image
    // drawn (0 when none). The argument is not used.
    virtual int Draw(uint32_t argument);
    // One animation step; the active flag, or 1 while a delay runs.
    virtual int Tick();
    // Whether every pixel the current frame would draw passes inside(x, y)
    // at its place on the target; each row is tried at its first and last
    // pixel, which is enough for a convex area. True when nothing is drawn.
    bool FrameWithin(const std::function<bool(int32_t x, int32_t y)>& inside);

    // 1 when the sequence was read; 0 leaves the sprite without frames (it
    // draws nothing), with a message for a damaged entry.
    int Load(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target, uint32_t loadFlags);
    void FreeFrames();

    void SetDirection(int32_t forward);
    void Rewind(int32_t toLast);
    int32_t GetFrame() const { return currentFrame_; }
    void SetFrame(int32_t frame) { currentFrame_ = frame; }
    void SetPlayMode(uint32_t mode) { playMode_ = mode; }
    void SetPos(int32_t x, int32_t y) { x_ = x, y_ = y; }
    void GetPos(int32_t* x, int32_t* y) const { *x = x_, *y = y_; }
    void SetAnchor(int32_t x, int32_t y) { anchorX_ = x, anchorY_ = y; }
    void GetAnchor(int32_t* x, int32_t* y) const { *x = anchorX_, *y = anchorY_; }
    void SetShift(int32_t x, int32_t y) { shiftX_ = x, shiftY_ = y; }
    void GetShift(int32_t* x, int32_t* y) const { *x = shiftX_, *y = shiftY_; }
    void SetVisible(int32_t visible) { visible_ = visible != 0; }
    int32_t IsVisible() const { return visible_ ? 1 : 0; }
    void SetDelay(int32_t frames) { delay_ = frames; }
    int32_t GetDelay() const { return delay_; }
    void SetTarget(IMAGE* target) { target_ = target; }
    IMAGE* GetTarget() const { return target_; }
    void SetEffect(int16_t effect) { effectOverride_ = effect; }
    int32_t GetDepth() const { return depth_; }
    void SetDepth(int32_t key) { depth_ = key; }
    int32_t GetSoundVolume() const { return soundVolume_; }
    void SetSoundVolume(int32_t volume) { soundVolume_ = volume; }

    int HasEvent() const;
    // The pending event code (0 when none), cleared; a pending end (101)
    // comes before any other code.
    int32_t TakeEvent();
    int32_t PeekEvent() const;
    // Mode 0: the frame before the n-th (from 0) event record of code, 1:
    // its frame, 2: the frame after; becomes the current frame. 0 (frame
    // unchanged) when an empty frame comes first; -1 when no frame has it.
    int32_t SeekEventFrame(int32_t code, int32_t n, int32_t mode);

    void RewindDrawnRects() { drawnCursor_ = 0; }
    int NextDrawnRect(BLITRECT* out);
    // An object drawn through sprites or pictures of its own reports what
    // they drew as its rectangles: cleared first, then each added (up to 20).
    void ClearDrawnRects();
    void AddDrawnRect(const BLITRECT& rect);
    void AddDrawnRects(const SPRITEOBJ& from);

    uint32_t GetFrameCount() const { return frameCount_; }
    uint32_t GetImageCount() const { return static_cast<uint32_t>(images_.size()); }
    int32_t IsActive() const { return active_ ? 1 : 0; }
    int32_t GetSequenceId() const { return sequenceId_; }
    bool IsAlive() const { return magic_ == kSpriteMagic; }
    // Whether image index i has been loaded (a lazy one only once drawn).
    bool IsImageLoaded(uint32_t i) const { return i < images_.size() && images_[i].image != nullptr; }

protected:
    // The frame step of Tick; mapRule posts 101 only on landing exactly on
    // the end frame (map sprites report the end once).
    int StepFrame(bool mapRule);
    // The records of frame f inside the sequence, or null when f is empty or
    // out of range.
    const uint8_t* FrameRecords(int32_t f) const;
    // The end is latched apart from the one-slot event word, so that a code
    // the same frame's Draw posts never replaces it; it is taken first.
    void PostEvent(uint32_t code)
    {
        if (code == SPRITE_EVENT_END)
            endPending_ = true;
        else
            eventWord_ = kFrameEventBit | (code & 0x7FFF);
    }

private:
    struct ImageSlot {
        IMAGE* image = nullptr;
        uint32_t lazyId = 0;
        bool lazy = false;
    };
    void Reset();
    void Unlink();
    // The image of an image record of the current frame (a lazy one loaded)
    // with where it is drawn; null when it has none.
    IMAGE* RecordImage(const uint8_t* record, BLITRECT* rect);
    void PlayFrameSound(int32_t sound, int32_t pan) const;

    uint32_t magic_ = kSpriteMagic;
    uint32_t playMode_ = 0;
    uint32_t frameCount_ = 0;
    int32_t currentFrame_ = 0;
    uint8_t* sequence_ = nullptr;
    uint32_t sequenceSize_ = 0;
    uint32_t eventWord_ = 0;
    bool endPending_ = false;
    IMAGE* target_ = nullptr;
    std::vector<ImageSlot> images_;
    int32_t x_ = 0, y_ = 0;
    int32_t anchorX_ = 0, anchorY_ = 0;
    BLITRECT drawn_[kMaxDrawnRects + 1];
    int drawnCursor_ = 0;
    bool active_ = true;
    bool visible_ = true;
    int32_t delay_ = 0;
    // Offset of each frame's first record in the sequence, 0 for an empty one.
    std::vector<uint32_t> frameIndex_;
    bool forward_ = true;
    ARCHIVEOBJ* imagePack_ = nullptr;
    uint32_t loadFlags_ = 0;
    int32_t soundVolume_ = 100;
    int32_t shiftX_ = 0, shiftY_ = 0;
    int32_t depth_ = 0;
    int16_t effectOverride_ = 0;
    int32_t sequenceId_ = 0;
};

// Reads the 16-bit word at offset of a frame record.
inline uint16_t RecordWord(const uint8_t* record, int offset)
{
    return static_cast<uint16_t>(record[offset] | (record[offset + 1] << 8));
}
