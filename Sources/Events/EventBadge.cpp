/*
 * Runs the badge's animations and draws its caption and digit around them. Play makes one of three
 * owned sprites current, Tick steps it and turns its frame events into caption changes or an end
 * event of the badge, and Draw puts the layers together. The phase counter, advanced in Tick,
 * drives the bobbing of caption, sprite and digit alike. SetRowY only sets a goal, which Tick
 * approaches one pixel at a time.
 */
#include "Events/EventBadge.h"

#include "Events/EventPanel.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "Panels/PanelPictures.h"

const int32_t kEventBob[kBobSteps] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
                                      0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0};

namespace {

constexpr uint32_t kBadgeSpriteLoadFlags = 2;

SPRITEOBJ* NewBadgeSprite(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, int32_t sequence)
{
    // Without a sequence pack the badge has no sprites, and Play then reports an immediate end.
    if (sequences == nullptr)
        return nullptr;
    auto* sprite = new SPRITEOBJ(sequences, images, sequence, nullptr, kBadgeSpriteLoadFlags);
    sprite->SetPlayMode(SPRITE_ONCE);
    return sprite;
}

} // namespace

EVENTBADGEOBJ::EVENTBADGEOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, ARCHIVEOBJ* pictures,
                             uint32_t captionPicture, uint32_t sideIn)
    : side(sideIn)
{
    appear = NewBadgeSprite(sequences, images, kBadgeAppearSequence);
    highlight = NewBadgeSprite(sequences, images, kBadgeHighlightSequence);
    vanish = NewBadgeSprite(sequences, images, kBadgeVanishSequence);
    caption = pictures != nullptr ? LoadImage(pictures, captionPicture) : nullptr;
    // The digit's empty pixels are the colour key, so only the digit shows.
    digit = TransparentPicture(kBadgeDigitWidth, kBadgeDigitHeight, IMAGE_KEYED);
}

EVENTBADGEOBJ::~EVENTBADGEOBJ()
{
    Release();
}

void EVENTBADGEOBJ::Release()
{
    // The panel has to drop the badge while it is still whole. The pointers are cleared below
    // because Release can run twice, from Destroy and from the destructor.
    if (panel != nullptr)
        panel->ForgetBadge(this);
    panel = nullptr;
    // Only an alias of one of the three sprites deleted below, so it is cleared and not deleted.
    current = nullptr;
    for (SPRITEOBJ** sprite : {&appear, &highlight, &vanish}) {
        delete *sprite;
        *sprite = nullptr;
    }
    FreeImage(caption);
    FreeImage(digit);
    caption = digit = nullptr;
}

void EVENTBADGEOBJ::Destroy(uint32_t flags)
{
    // With bit 1 set the parts are kept here; the destructor calls Release in either case.
    if ((flags & 1) == 0)
        Release();
    SPRITEOBJ::Destroy(flags);
}

int EVENTBADGEOBJ::Play(SPRITEOBJ* sprite, int32_t captionAfter)
{
    // An end left from an earlier animation must not end this one.
    while (HasEvent() != 0)
        TakeEvent();
    current = sprite;
    if (sprite == nullptr || sprite->GetFrameCount() == 0) {
        // Nothing to play: it has ended at once, with the caption as its
        // frames would have left it.
        current = nullptr;
        if (captionAfter >= 0)
            captionVisible = static_cast<uint32_t>(captionAfter);
        // Posted so that whoever waits for the end of the animation is not left waiting. A missing
        // sprite still returns 0, one without frames returns 1.
        PostEvent(SPRITE_EVENT_END);
        return sprite != nullptr ? 1 : 0;
    }
    while (sprite->HasEvent() != 0)
        sprite->TakeEvent();
    sprite->Rewind(0);
    return 1;
}

int EVENTBADGEOBJ::PlayAppear()
{
    return Play(appear, 1);
}

int EVENTBADGEOBJ::PlayHighlight()
{
    return Play(highlight, -1);
}

int EVENTBADGEOBJ::PlayVanish()
{
    return Play(vanish, 0);
}

void EVENTBADGEOBJ::SetDigit(uint32_t n)
{
    if (digit == nullptr)
        return;
    // Wipes the previous figure first, so 10 or more leaves the picture empty. For 7 the picture
    // loaded is 48 + 7 = 55.
    FillImage(digit, kTransparentColour);
    if (n < 10 && gFontsPack != nullptr) {
        if (IMAGE* figure = LoadImage(gFontsPack, kBadgeDigitFirst + n)) {
            BLITRECT rect;
            InitBlitRect(figure, &rect);
            DrawImage(figure, digit, &rect);
            FreeImage(figure);
        }
    }
    UpdateImageCopy(digit);
}

void EVENTBADGEOBJ::GetDigitPos(int32_t* x, int32_t* y) const
{
    // The digit bobs two steps ahead of the caption: at phase 1 it uses entry 3, which is 1, while
    // the caption uses entry 1, which is 0. The modulo wraps phase 28 to entry 0.
    int32_t bx = 0, by = 0;
    GetPos(&bx, &by);
    *x = side != 0 ? bx : bx + kBadgeHarmfulDigitX;
    *y = by + kBadgeDigitY + kEventBob[(phase + 2) % kBobSteps];
}

int EVENTBADGEOBJ::Draw(uint32_t argument)
{
    int32_t x = 0, y = 0;
    GetPos(&x, &y);
    IMAGE* target = GetTarget();
    // The caption lies under the animation, and the digit is drawn after it, on top.
    if (captionVisible != 0)
        DrawPictureAt(caption, target, x + kBadgeCaptionX, y + kBadgeCaptionY + kEventBob[phase]);
    if (current != nullptr) {
        current->SetTarget(target);
        current->SetPos(x, y);
        current->Draw(argument);
    }
    if (captionVisible != 0) {
        int32_t dx = 0, dy = 0;
        GetDigitPos(&dx, &dy);
        DrawPictureAt(digit, target, dx, dy);
    }
    return 1;
}

int EVENTBADGEOBJ::Tick()
{
    if (current != nullptr) {
        current->Tick();
        // One event is taken per tick. The bob shift is set only on a tick without an event, when
        // current is certain to be still in use.
        if (current->HasEvent() != 0) {
            const int32_t code = current->TakeEvent();
            if (code == kBadgeToggleEvent) {
                captionVisible = captionVisible != 0 ? 0 : 1;
            } else if (code == SPRITE_EVENT_END) {
                PostEvent(SPRITE_EVENT_END);
                current = nullptr;
            }
        } else {
            current->SetShift(0, kEventBob[phase]);
        }
    }
    int32_t x = 0, y = 0;
    GetPos(&x, &y);
    // Slides towards the row by one pixel a tick: from y 100 to rowY 103 takes three ticks.
    if (y != rowY)
        SetPos(x, y < rowY ? y + 1 : y - 1);
    phase = (phase + 1) % kBobSteps;
    return 1;
}
