// What a tool shows: the intro banner, the effect animations over a lit
// figure, and the freeing of all of it when a tool goes in the middle of a
// run (a run cut off after its 450 steps, or a tool deleted by a rule).
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Transitions.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

// Lights one figure over a darkened board. The figure is hidden while the map is redrawn and the
// canvas dimmed, then shown again on gScreen, so the dimming does not catch it. A character
// without a figure still gets the view moved to it, but the map stays active and undimmed.
void FocusPlayerFigure(PLAYEROBJ* character)
{
    if (character == nullptr)
        return;
    character->FocusView();
    WALKEROBJ* figure = character->GetFigure();
    if (figure == nullptr)
        return;
    figure->ShowChain(0);
    if (gMap != nullptr) {
        gMap->Refresh(1);
        DimImage(gCanvas);
        gMap->SetActive(0);
    }
    figure->SetScreen(gScreen);
    figure->ShowChain(1);
}

// Puts the figure back as it was before FocusPlayerFigure. With reactivate 0 the map stays
// inactive, which Focus uses when the light passes straight from one figure to another. Without a
// figure the map is left alone.
void ReleasePlayerFigure(PLAYEROBJ* character, int reactivate)
{
    WALKEROBJ* figure = character != nullptr ? character->GetFigure() : nullptr;
    if (figure == nullptr)
        return;
    figure->ShowChain(0);
    figure->SetScreen(nullptr);
    figure->ShowChain(1);
    if (reactivate != 0 && gMap != nullptr)
        gMap->SetActive(1);
}

// Keeps at most one figure lit: focused_ remembers whom to release when another character is
// focused or the tool goes early.
void TOOLOBJ::Focus(PLAYEROBJ* character)
{
    if (focused_ != nullptr && focused_ != character)
        ReleasePlayerFigure(focused_, 0);
    FocusPlayerFigure(character);
    focused_ = character;
}

void TOOLOBJ::Unfocus(PLAYEROBJ* character, int reactivate)
{
    ReleasePlayerFigure(character, reactivate);
    // Releasing some other character must not forget the one still lit, or ReleaseDisplay would
    // miss it.
    if (character == focused_)
        focused_ = nullptr;
}

void TOOLOBJ::CreateBanner()
{
    // A banner still up from an earlier call goes first, as the pointers below are overwritten.
    FreeBanner();
    if (gScreen == nullptr)
        return;
    introAnimation = new SPRITEOBJ(gToolsPack, gSprite1Pack, static_cast<int32_t>(introSequence), nullptr, 0);
    introAnimation->SetPlayMode(SPRITE_ONCE);
    introAnimation->SetPos(kToolIntroX, kToolIntroY);
    gScreen->AddObject(-1, introAnimation, kToolSpriteSlot);
    bannerPicture = GetBannerPicture();
    if (bannerPicture != nullptr) {
        // Centred on the 640 x 480 screen: a picture 200 wide and 100 high goes to (220, 190).
        bannerPicture->x = static_cast<int16_t>((640 - bannerPicture->width) / 2);
        bannerPicture->y = static_cast<int16_t>((480 - bannerPicture->height) / 2);
        gScreen->AddObject(-1, bannerPicture, SLOT_SHOWN);
    }
}

void TOOLOBJ::FreeBanner()
{
    if (introAnimation != nullptr) {
        // Taken off the screen before it is destroyed, so the screen never holds a pointer to a
        // freed sprite.
        if (gScreen != nullptr)
            gScreen->RemoveObject(introAnimation);
        introAnimation->Destroy(1);
        introAnimation = nullptr;
    }
    if (bannerPicture != nullptr) {
        if (gScreen != nullptr)
            gScreen->RemoveObject(bannerPicture);
        FreeImage(bannerPicture);
        bannerPicture = nullptr;
    }
}

void TOOLOBJ::EndEffect()
{
    FreeBanner();
    if (gMap != nullptr) {
        gMap->SetActive(1);
        gMap->Refresh(1);
    }
}

// The caller keeps the returned sprite and must end it with DropEffect.
MAPSPRITEOBJ* TOOLOBJ::ShowEffect(uint32_t sequence)
{
    auto* sprite = new MAPSPRITEOBJ(gToolsPack, gSprite1Pack, static_cast<int32_t>(sequence), nullptr, 1);
    sprite->SetPlayMode(kToolEffectPlay);
    if (gScreen != nullptr)
        gScreen->AddObject(-1, sprite, kToolSpriteSlot);
    return sprite;
}

// Takes the pointer by reference and nulls it, so a second call on the same sprite does nothing.
void TOOLOBJ::DropEffect(MAPSPRITEOBJ*& sprite)
{
    if (sprite == nullptr)
        return;
    if (gScreen != nullptr)
        gScreen->RemoveObject(sprite);
    // A sprite on the board leaves it as it goes.
    sprite->Destroy(1);
    sprite = nullptr;
}

// A missing or inactive sprite counts as ended, so a state waiting on it cannot hang.
bool TOOLOBJ::EffectEnded(SPRITEOBJ* sprite)
{
    if (sprite == nullptr || sprite->IsActive() == 0)
        return true;
    return sprite->TakeEvent() == SPRITE_EVENT_END;
}

// One whole state of showing an effect: set up on entering, taken down on leaving. The sprite must
// be a field that outlives the call, since later frames test it. The result is true only when
// StateFrame agrees and the effect has ended.
bool TOOLOBJ::EffectState(STATEMACHINE* machine, MAPSPRITEOBJ*& sprite, uint32_t sequence, PLAYEROBJ* over)
{
    if (machine->phase == SM_ENTER) {
        Focus(over);
        sprite = ShowEffect(sequence);
    }
    if (machine->phase == SM_LEAVE) {
        EndEffect();
        DropEffect(sprite);
        Unfocus(over, 1);
    }
    return StateFrame(machine) && EffectEnded(sprite);
}

// Each step checks what is there, so this may be called at any point of a run, and again
// afterwards.
void TOOLOBJ::ReleaseDisplay()
{
    FreeBanner();
    for (MAPSPRITEOBJ** sprite : {&effectSprite, &secondSprite, &outcomeSprite})
        DropEffect(*sprite);
    if (focused_ != nullptr) {
        ReleasePlayerFigure(focused_, 1);
        focused_ = nullptr;
    }
    // The general flag is cleared only when this tool's introFlag_ is set.
    if (introFlag_) {
        gGeneralFlags &= ~GF_TOOLINTRO;
        introFlag_ = false;
    }
}

// A null character takes the index kPortraitCount, which the range check turns away. A negative
// mode keeps the present mode and only updates the portrait.
void ToolPortrait(const PLAYEROBJ* character, int32_t mode)
{
    const uint32_t i = character != nullptr ? character->GetIndex() : kPortraitCount;
    if (i >= static_cast<uint32_t>(kPortraitCount) || gPortraits[i] == nullptr)
        return;
    if (mode >= 0)
        gPortraits[i]->SetMode(static_cast<uint32_t>(mode), 0);
    gPortraits[i]->Update(1, 1);
}
