// An event badge: the small animated sign of one lasting event in its
// owner's side panel, with a caption picture and the rounds left as one
// digit. Its event owns it; the panel only lists it. The badge plays one of
// three animations at a time (appear, highlight, vanish) and reports the
// end of the one playing as its own pending event 101, for the panel.
#pragma once

#include <cstdint>

#include "Events/Event.h"
#include "GameSupport/Sprite.h"

class ARCHIVEOBJ;
class EVENTPANELOBJ;
struct IMAGE;

// Sequences of the events pack the badges and the panel play.
constexpr int32_t kBadgeAppearSequence = kEventSequenceBase + 11;
constexpr int32_t kBadgeVanishSequence = kEventSequenceBase + 12;
constexpr int32_t kBadgeHighlightSequence = kEventSequenceBase + 13;
// Frame event that shows or hides the caption (and on the panel's hold,
// starts the badge's vanish).
constexpr int32_t kBadgeToggleEvent = 111;
// Picture of digit n in the fonts pack.
constexpr uint32_t kBadgeDigitFirst = 48;
constexpr uint16_t kBadgeDigitWidth = 56;
constexpr uint16_t kBadgeDigitHeight = 23;
// Where the caption and the digit stand in a badge.
constexpr int32_t kBadgeCaptionX = 12;
constexpr int32_t kBadgeCaptionY = 17;
constexpr int32_t kBadgeDigitY = 16;
constexpr int32_t kBadgeHarmfulDigitX = 34;

// The bob of badges and tabs: entry i is 2 sin(i pi / 15) truncated.
constexpr int32_t kBobSteps = 30;
extern const int32_t kEventBob[kBobSteps];

class EVENTBADGEOBJ : public SPRITEOBJ {
public:
    // side non-zero: a favourable event (left column), 0 harmful (right).
    EVENTBADGEOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, ARCHIVEOBJ* pictures, uint32_t captionPicture,
                  uint32_t side);
    // Leaves the panel that lists it first, so that no panel keeps a freed
    // badge.
    ~EVENTBADGEOBJ() override;

    void Destroy(uint32_t flags) override;
    int Draw(uint32_t argument) override;
    int Tick() override;

    // Make that animation current, rewound; 1 when it exists.
    int PlayAppear();
    int PlayHighlight();
    int PlayVanish();
    // The digit picture shows n (0-9); 10 or more leaves it empty.
    void SetDigit(uint32_t n);
    void ShowCaption(uint32_t flag) { captionVisible = flag != 0 ? 1 : 0; }
    void SetRowY(int32_t y) { rowY = y; }

    int32_t GetRowY() const { return rowY; }
    uint32_t GetSide() const { return side; }
    uint32_t IsCaptionVisible() const { return captionVisible; }
    uint32_t GetPhase() const { return phase; }
    SPRITEOBJ* GetCurrentSprite() const { return current; }
    SPRITEOBJ* GetAppearSprite() const { return appear; }
    SPRITEOBJ* GetHighlightSprite() const { return highlight; }
    SPRITEOBJ* GetVanishSprite() const { return vanish; }
    IMAGE* GetCaptionPicture() const { return caption; }
    IMAGE* GetDigitPicture() const { return digit; }
    // Where Draw puts the digit picture now.
    void GetDigitPos(int32_t* x, int32_t* y) const;

    // Kept by the panel that lists the badge (null when none does).
    void SetPanel(EVENTPANELOBJ* listing) { panel = listing; }
    EVENTPANELOBJ* GetPanel() const { return panel; }

private:
    void Release();
    // captionAfter: the caption's state when the sprite cannot play (-1 kept).
    int Play(SPRITEOBJ* sprite, int32_t captionAfter);

    SPRITEOBJ* current = nullptr;
    SPRITEOBJ* appear = nullptr;
    SPRITEOBJ* highlight = nullptr;
    SPRITEOBJ* vanish = nullptr;
    IMAGE* caption = nullptr;
    IMAGE* digit = nullptr;
    uint32_t side = 0;
    uint32_t phase = 0;
    uint32_t captionVisible = 0;
    int32_t rowY = 0;
    EVENTPANELOBJ* panel = nullptr;
};
