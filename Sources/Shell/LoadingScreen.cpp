/*
 * Covers a load with one random picture and the animation that goes with it. The constructor draws
 * the picture onto the back canvas, fades it in and hands the animation to gScreen, and the
 * destructor undoes this in reverse order. The shown_ flag ties the three methods together, so an
 * object built without its globals stays idle.
 */
#include "Shell/LoadingScreen.h"

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/Transitions.h"

namespace {

constexpr uint32_t kFirstLoadingPicture = 80;
constexpr int32_t kFirstLoadingAnimation = 34;
constexpr int32_t kAnimationX = 31;
constexpr int32_t kAnimationY = 319;

} // namespace

LoadingScreen::LoadingScreen()
{
    if (gScreen == nullptr || gCanvas == nullptr || gBackCanvas == nullptr || gPicturePack == nullptr)
        return;
    shown_ = true;
    const int32_t r = RandomUpTo(3);
    // One draw picks both: r = 2 gives picture 82 here and animation 36 below.
    if (IMAGE* picture = LoadImage(gPicturePack, kFirstLoadingPicture + static_cast<uint32_t>(r))) {
        BLITRECT rect;
        InitBlitRect(picture, &rect);
        DrawImage(picture, gBackCanvas, &rect);
        FreeImage(picture);
    }
    FadeScreen(FadeInStep, gCanvas, gBackCanvas);
    if (gInterfacePack == nullptr || gSprite1Pack == nullptr)
        return;
    animation_ = new SPRITEOBJ(gInterfacePack, gSprite1Pack, kFirstLoadingAnimation + r, gCanvas, 0);
    animation_->SetPos(kAnimationX, kAnimationY);
    animation_->SetPlayMode(0);
    gScreen->AddObject(-1, animation_, SLOT_SHOWN | SLOT_TICK_FIRST);
    gScreen->Present();
}

LoadingScreen::~LoadingScreen()
{
    if (!shown_)
        return;
    if (animation_ != nullptr) {
        // gScreen got this pointer from AddObject, so it is taken out before the object is
        // deleted.
        gScreen->RemoveObject(animation_);
        delete animation_;
    }
    FadeScreen(FadeOutStep, gCanvas, gBackCanvas);
}

void LoadingScreen::Present()
{
    if (shown_)
        gScreen->Present();
}
