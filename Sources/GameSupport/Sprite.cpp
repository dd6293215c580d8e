/*
 * Plays frame sequences read from a pack and draws them onto a target image. Load checks an entry
 * once and indexes its records by frame, and the later record walks rely on that check for their
 * bounds. Each step moves the current frame and posts the end code; Draw then walks that frame's
 * records, draws its images, plays its sounds and posts other codes for the owner to take. What
 * was drawn is kept as a list of rectangles closed by an end mark, which NextDrawnRect reads
 * through a cursor.
 */
#include "GameSupport/Sprite.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Sound.h"

namespace {

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

int16_t SignedWord(const uint8_t* record, int offset)
{
    return static_cast<int16_t>(RecordWord(record, offset));
}

// Readers of drawn_ stop at a width of 0xFFFF, so writing this into the first slot empties the
// list without touching the others.
constexpr BLITRECT kDrawnEnd{0, 0, 0, 0, 0xFFFF, 0};

// Frames numbered by a 16-bit word: more could never have records.
constexpr uint32_t kMaxFrames = 0x10000;

// Checks a whole sequence entry once: the header, every image id inside the
// entry, the walk from the first record to the end record with each record
// whole, every image index below the image count. Empty when it holds.
const char* CheckSequence(const uint8_t* entry, uint32_t size)
{
    if (size < kSequenceHeaderBytes)
        return "shorter than its header";
    const uint32_t position = ReadU32(entry);
    const uint32_t frames = ReadU32(entry + 4);
    const uint32_t images = ReadU32(entry + 16);
    if (frames > kMaxFrames)
        return "frame count too large";
    // Dividing the room left, rather than multiplying the count, keeps a huge count from wrapping
    // round: an entry of 60 bytes has room for (60 - 20) / 4 = 10 ids.
    if (images > (size - kSequenceHeaderBytes) / 4)
        return "image ids past its end";
    if (position < kSequenceHeaderBytes || position > size)
        return "frame records outside it";
    // The offset never passes size: it starts at or below it and moves on by 14 only after 14
    // bytes were seen to remain, so size - at cannot wrap below zero.
    for (uint32_t at = position;; at += kFrameRecordBytes) {
        // The end record needs just its frame and code words, so 4 bytes are enough for it.
        if (size - at < 4)
            return "no end record";
        const uint16_t code = RecordWord(entry + at, 2);
        if (code == kFrameRecordEnd)
            return nullptr;
        if (size - at < kFrameRecordBytes)
            return "a frame record cut short";
        // RecordImage uses this index with no check of its own.
        if ((code & kFrameEventBit) == 0 && code >= images)
            return "an image index past the image count";
    }
}

} // namespace

SPRITEOBJ::SPRITEOBJ()
{
    drawn_[0] = kDrawnEnd;
}

SPRITEOBJ::SPRITEOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target,
                     uint32_t loadFlags)
{
    drawn_[0] = kDrawnEnd;
    Load(sequences, images, sequenceId, target, loadFlags);
}

SPRITEOBJ::~SPRITEOBJ()
{
    Unlink();
    FreeFrames();
    magic_ = 0;
}

void SPRITEOBJ::Destroy(uint32_t flags)
{
    assert(IsAlive());
    if ((flags & 1) != 0) {
        delete this;
        return;
    }
    // The magic stays set on this path, so the sprite still counts as alive and can be loaded
    // again.
    Unlink();
    FreeFrames();
}

void SPRITEOBJ::Unlink()
{
    // A listed sprite leaves through its list, which keeps its head, tail
    // and count right; one linked by hand only from its neighbours.
    if (list != nullptr) {
        list->Remove(this);
        // With the links cleared a second call does nothing, as when the destructor runs after
        // Destroy without bit 0.
        list = nullptr;
        next = previous = nullptr;
        return;
    }
    if (previous != nullptr)
        previous->next = next;
    if (next != nullptr)
        next->previous = previous;
    next = previous = nullptr;
}

// Load runs this, so a position, play mode, delay, volume or effect set before it is lost; the
// depth and the list links are kept.
void SPRITEOBJ::Reset()
{
    magic_ = kSpriteMagic;
    effectOverride_ = 0;
    eventWord_ = 0;
    endPending_ = false;
    // One before the first frame: the first forward step lands on 0, and until then Draw finds no
    // records.
    currentFrame_ = -1;
    x_ = y_ = anchorX_ = anchorY_ = shiftX_ = shiftY_ = 0;
    drawn_[0] = kDrawnEnd;
    drawnCursor_ = 0;
    visible_ = active_ = forward_ = true;
    delay_ = 0;
    soundVolume_ = 100;
    playMode_ = 0;
}

int SPRITEOBJ::Load(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequenceId, IMAGE* target,
                    uint32_t loadFlags)
{
    FreeFrames();
    Reset();
    target_ = target;
    sequenceId_ = sequenceId;
    loadFlags_ = loadFlags;
    // RecordImage fetches lazy images from this pack later, so the pack must outlast that use.
    imagePack_ = images;
    if (sequences == nullptr)
        return 0;
    const uint32_t size = sequences->GetEntrySize(sequenceId);
    auto* entry = static_cast<uint8_t*>(sequences->GetEntry(sequenceId));
    if (entry == nullptr)
        return 0;
    if (const char* fault = CheckSequence(entry, size)) {
        std::fprintf(stderr, "Bad sprite sequence %d: %s.\n", sequenceId, fault);
        MemFree(entry);
        return 0;
    }
    sequence_ = entry;
    sequenceSize_ = size;
    frameCount_ = ReadU32(entry + 4);
    const uint32_t imageCount = ReadU32(entry + 16);

    // One pass over the sorted records builds the index. With records from offset 28 for frames 0,
    // 0 and 2 and a count of 3 it becomes 28, 0, 56. An offset of 0 can mark an empty frame
    // because no record may start inside the header.
    frameIndex_.assign(frameCount_, 0);
    uint32_t at = ReadU32(entry);
    for (uint32_t f = 0; f < frameCount_; ++f) {
        if (RecordWord(entry + at, 2) == kFrameRecordEnd || RecordWord(entry + at, 0) != f)
            continue;
        frameIndex_[f] = at;
        while (RecordWord(entry + at, 2) != kFrameRecordEnd && RecordWord(entry + at, 0) == f)
            at += kFrameRecordBytes;
    }

    images_.assign(imageCount, ImageSlot{});
    for (uint32_t i = 0; i < imageCount; ++i) {
        const uint32_t id = ReadU32(entry + kSequenceHeaderBytes + 4 * i);
        // Tested before the lazy flag, so with both set no image is loaded, now or later. The
        // slots still exist, which keeps the image indexes in range.
        if ((loadFlags & SPRITE_NOIMAGES) != 0)
            break;
        if ((loadFlags & SPRITE_LAZYIMAGES) != 0) {
            images_[i].lazy = true;
            images_[i].lazyId = id;
            continue;
        }
        images_[i].image = LoadImage(images, id | kKeepAsLoaded);
        if (images_[i].image == nullptr)
            break;  // the rest stay empty
    }
    return 1;
}

void SPRITEOBJ::FreeFrames()
{
    if (sequence_ != nullptr)
        MemFree(sequence_);
    sequence_ = nullptr;
    sequenceSize_ = 0;
    for (ImageSlot& slot : images_) {
        if (slot.image != nullptr)
            FreeImage(slot.image);
    }
    images_.clear();
    frameIndex_.clear();
    frameCount_ = 0;
}

void SPRITEOBJ::SetDirection(int32_t forward)
{
    forward_ = forward != 0;
    // StepFrame also uses this to restart a loop. Without frames, backward gives -1, which
    // FrameRecords turns down.
    currentFrame_ = forward_ ? 0 : static_cast<int32_t>(frameCount_) - 1;
}

void SPRITEOBJ::Rewind(int32_t toLast)
{
    currentFrame_ = toLast != 0 ? static_cast<int32_t>(frameCount_) - 1 : 0;
}

// Bit 15 marks the event word as full, so a posted code of 0 would count here, although PeekEvent
// gives 0 both for it and for no event.
int SPRITEOBJ::HasEvent() const
{
    assert(IsAlive());
    return endPending_ || (eventWord_ & kFrameEventBit) != 0 ? 1 : 0;
}

int32_t SPRITEOBJ::TakeEvent()
{
    const int32_t code = PeekEvent();
    if (endPending_)
        endPending_ = false;  // a code posted beside it waits for the next take
    else
        eventWord_ = 0;
    return code;
}

int32_t SPRITEOBJ::PeekEvent() const
{
    assert(IsAlive());
    if (endPending_)
        return SPRITE_EVENT_END;
    return static_cast<int32_t>(eventWord_ & 0x7FFF);
}

const uint8_t* SPRITEOBJ::FrameRecords(int32_t f) const
{
    if (f < 0 || static_cast<uint32_t>(f) >= frameIndex_.size() || frameIndex_[f] == 0)
        return nullptr;
    return sequence_ + frameIndex_[f];
}

int SPRITEOBJ::Tick()
{
    return StepFrame(false);
}

int SPRITEOBJ::StepFrame(bool mapRule)
{
    if (delay_ != 0) {
        // A delay of 3 lets three steps pass and the fourth moves on. From 10000 up it is not
        // counted down, so the frame stays until the delay is set anew.
        if (delay_ < kSpriteHold)
            --delay_;
        return 1;
    }
    const uint32_t frames = frameCount_;
    if (forward_) {
        ++currentFrame_;
        const uint32_t next = static_cast<uint32_t>(currentFrame_) + 1;
        // With 4 frames, landing on frame 3 makes next 4 and posts the end. The step after that
        // makes next 5, which posts it again under the plain rule but not under mapRule.
        if (mapRule ? next == frames : next >= frames)
            PostEvent(SPRITE_EVENT_END);
    } else {
        --currentFrame_;
        if (currentFrame_ == 0)
            PostEvent(SPRITE_EVENT_END);
    }
    // A lone frame going backward steps from 0 to -1 and would miss the test for landing on 0.
    if (frames == 1)
        PostEvent(SPRITE_EVENT_END);
    if (currentFrame_ >= 0 && static_cast<uint32_t>(currentFrame_) < frames)
        return IsActive();
    // Holding needs a non-zero mode beside its bit: 0x8001 holds, while 0x8000 alone has mode bits
    // 0 and loops.
    if ((playMode_ & 0x7FFF) == SPRITE_LOOP) {
        SetDirection(forward_);
    } else if ((playMode_ & SPRITE_HOLDLAST) != 0) {
        // Goes back into the frame just left. Later steps go out and back again, and forward under
        // the plain rule each of them posts the end.
        currentFrame_ += forward_ ? -1 : 1;
    } else {
        // Played out: the rectangles go too, and Draw shows nothing until Load makes the sprite
        // active again.
        drawn_[0] = kDrawnEnd;
        active_ = false;
    }
    return IsActive();
}

void SPRITEOBJ::PlayFrameSound(int32_t sound, int32_t pan) const
{
    if (gSound == nullptr)
        return;
    const int32_t channel = gSound->AllocChannel();
    if (channel < 0)
        return;
    gSound->SetVolume(channel, soundVolume_);
    gSound->SetPan(channel, pan);
    gSound->PlaySample(channel, sound, 0);
    gSound->ReleaseChannel(channel);
}

int SPRITEOBJ::Draw(uint32_t)
{
    const uint8_t* record = active_ ? FrameRecords(currentFrame_) : nullptr;
    if (record == nullptr)
        return 0;
    // The cursor is left alone, so a reader calls RewindDrawnRects before walking the new list.
    drawn_[0] = kDrawnEnd;
    int drawnCount = 0;
    int result = 0;
    const uint16_t frame = RecordWord(record, 0);
    for (; RecordWord(record, 2) != kFrameRecordEnd && RecordWord(record, 0) == frame;
         record += kFrameRecordBytes) {
        const uint16_t code = RecordWord(record, 2);
        // Events are handled before the visibility test, so a hidden sprite still plays sounds,
        // holds and posts codes. They act on each Draw, so drawing a frame twice plays its sound
        // twice.
        if ((code & kFrameEventBit) != 0) {
            const uint16_t event = code & 0x7FFF;
            if (event == SPRITE_EVENT_SOUND || event == SPRITE_EVENT_BACKSOUND) {
                if ((event == SPRITE_EVENT_SOUND) == forward_)
                    PlayFrameSound(SignedWord(record, 4), SignedWord(record, 6));
            } else if (event == SPRITE_EVENT_HOLD) {
                // Drawing this frame again sets the hold again, so a new delay must be followed by
                // a step before the next Draw to get past it.
                delay_ = kSpriteHold;
            } else {
                // The event word has one slot, so of two such codes in a frame the later one is
                // kept.
                PostEvent(event);
            }
            continue;
        }
        if (!visible_) {
            result = 0;
            continue;
        }
        // The array has 21 slots, so after 20 rectangles the last is left for the end mark.
        if (drawnCount == kMaxDrawnRects)
            break;
        BLITRECT& rect = drawn_[drawnCount];
        // With no image the slot is not written, so the end mark already in it stays.
        IMAGE* image = RecordImage(record, &rect);
        if (image == nullptr)
            continue;
        image->effect = effectOverride_ != 0 ? effectOverride_ : static_cast<int16_t>(RecordWord(record, 8));
        result = DrawImage(image, target_, &rect);
        drawn_[++drawnCount] = kDrawnEnd;
    }
    return result;
}

IMAGE* SPRITEOBJ::RecordImage(const uint8_t* record, BLITRECT* rect)
{
    ImageSlot& slot = images_[RecordWord(record, 2)];
    if (slot.image == nullptr && slot.lazy) {
        slot.image = LoadImage(imagePack_, slot.lazyId | kKeepAsLoaded);
        // A failed load keeps the slot lazy, so it is tried again the next time the record is
        // used.
        slot.lazy = slot.image == nullptr;
    }
    IMAGE* image = slot.image;
    if (image == nullptr)
        return nullptr;
    InitBlitRect(image, rect);
    // Five offsets add up: a record at 10, a sprite at 100, an image at -3, an anchor of 0 and a
    // shift of 5 give 112. The sum is then cut to 16 bits.
    rect->dx = static_cast<int16_t>(SignedWord(record, 4) + x_ + image->x + anchorX_ + shiftX_);
    rect->dy = static_cast<int16_t>(SignedWord(record, 6) + y_ + image->y + anchorY_ + shiftY_);
    return image;
}

bool SPRITEOBJ::FrameWithin(const std::function<bool(int32_t x, int32_t y)>& inside)
{
    const uint8_t* record = active_ && visible_ ? FrameRecords(currentFrame_) : nullptr;
    if (record == nullptr)
        return true;
    const uint16_t frame = RecordWord(record, 0);
    for (; RecordWord(record, 2) != kFrameRecordEnd && RecordWord(record, 0) == frame;
         record += kFrameRecordBytes) {
        if ((RecordWord(record, 2) & kFrameEventBit) != 0)
            continue;
        BLITRECT rect;
        // This can load a lazy image just to measure it. The rectangle is filled only when there
        // is an image, so the loop tests that first.
        const IMAGE* image = RecordImage(record, &rect);
        for (int32_t y = 0; image != nullptr && y < image->height; ++y) {
            int32_t first, last;
            if (ImageRowSpan(image, y, &first, &last) &&
                (!inside(rect.dx + first, rect.dy + y) || !inside(rect.dx + last, rect.dy + y)))
                return false;
        }
    }
    return true;
}

int32_t SPRITEOBJ::SeekEventFrame(int32_t code, int32_t n, int32_t mode)
{
    for (uint32_t f = 0; f < frameCount_; ++f) {
        const uint8_t* record = FrameRecords(static_cast<int32_t>(f));
        if (record == nullptr)
            return 0;
        for (; RecordWord(record, 2) != kFrameRecordEnd && RecordWord(record, 0) == f; record += kFrameRecordBytes) {
            const uint16_t word = RecordWord(record, 2);
            if ((word & kFrameEventBit) == 0 || (word & 0x7FFF) != code)
                continue;
            // Earlier matches are counted off. With the code in frames 2 and 5, n = 1 passes over
            // 2 and finds 5; mode 0 then gives 4, from where a forward step lands on the event's
            // frame.
            if (n-- != 0)
                continue;
            int32_t result = static_cast<int32_t>(f);
            if (mode == 0)
                result = static_cast<int32_t>(f) - 1;
            else if (mode == 2)
                result = f + 1 < frameCount_ ? static_cast<int32_t>(f) + 1 : -1;
            currentFrame_ = result;
            return result;
        }
    }
    currentFrame_ = -1;
    return -1;
}

void SPRITEOBJ::ClearDrawnRects()
{
    drawn_[0] = kDrawnEnd;
    drawnCursor_ = 0;
}

void SPRITEOBJ::AddDrawnRect(const BLITRECT& rect)
{
    int n = 0;
    while (n < kMaxDrawnRects && drawn_[n].width != 0xFFFF)
        ++n;
    // A full list drops the rectangle; below 20 there is still a slot after it for the end mark.
    if (n == kMaxDrawnRects)
        return;
    drawn_[n] = rect;
    drawn_[n + 1] = kDrawnEnd;
}

void SPRITEOBJ::AddDrawnRects(const SPRITEOBJ& from)
{
    for (int i = 0; i <= kMaxDrawnRects && from.drawn_[i].width != 0xFFFF; ++i)
        AddDrawnRect(from.drawn_[i]);
}

int SPRITEOBJ::NextDrawnRect(BLITRECT* out)
{
    if (drawnCursor_ > kMaxDrawnRects || drawn_[drawnCursor_].width == 0xFFFF)
        return 0;
    *out = drawn_[drawnCursor_++];
    return 1;
}
