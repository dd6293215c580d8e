/*
 * Gives the front-end screens their pictures, sprites, button panels and fades, with gInterjPack
 * and gInterjPathPack as the packs when the caller names none. A picture or sequence that fails to
 * load is reported on standard output and the program goes on. What the loaders return belongs to
 * the caller, who hands it to the matching destroy or free function, which also clears the
 * caller's pointer.
 */
#include "Shell/FrontFrame.h"

#include <cstdio>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/Transitions.h"
#include "Panels/Buttons.h"
#include "Shell/ControllerSetup.h"
#include "Shell/DataPacks.h"

namespace {

const char* PackName(const ARCHIVEOBJ* pack)
{
    for (const DataPackInfo& info : kDataPacks)
        if (*info.global == pack)
            return info.fileName;
    return "an unnamed pack";
}

} // namespace

IMAGE* LoadFrontPicture(uint32_t n, ARCHIVEOBJ* pack)
{
    if (pack == nullptr)
        pack = gInterjPack;
    IMAGE* picture = LoadImage(pack, n);
    // The number may carry the kKeepAsLoaded flag for the loader; the mask takes it off so that
    // the message shows the plain entry number.
    if (picture == nullptr)
        std::printf("Picture %u of %s is missing or damaged\n", n & ~kKeepAsLoaded, PackName(pack));
    return picture;
}

SPRITEOBJ* MakeFrontSprite(int32_t sequence, IMAGE* target, int32_t x, int32_t y, uint32_t playMode,
                           ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, uint32_t loadFlags)
{
    if (sequences == nullptr)
        sequences = gInterjPathPack;
    if (images == nullptr)
        images = gInterjPack;
    auto* sprite = new SPRITEOBJ;
    // A failed load still gives a placed sprite, not null, so the caller destroys it like any
    // other.
    if (sprite->Load(sequences, images, sequence, target, loadFlags) == 0)
        std::printf("Sequence %d of %s is missing or damaged\n", sequence, PackName(sequences));
    sprite->SetTarget(target);
    sprite->SetPos(x, y);
    sprite->SetPlayMode(playMode);
    return sprite;
}

void DestroyFrontSprite(SPRITEOBJ*& sprite)
{
    if (sprite != nullptr)
        sprite->Destroy(1);
    sprite = nullptr;
}

void FreeFrontPicture(IMAGE*& picture)
{
    if (picture != nullptr)
        FreeImage(picture);
    picture = nullptr;
}

void DrawPicturePart(IMAGE* picture, IMAGE* target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t width,
                     int32_t height)
{
    // Sizes of zero or less must stop here, before the casts below: a width of -1 would become
    // 65535 as a uint16_t.
    if (picture == nullptr || target == nullptr || width <= 0 || height <= 0)
        return;
    BLITRECT rect;
    InitBlitRect(picture, &rect);
    rect.sx = static_cast<uint16_t>(sx);
    rect.sy = static_cast<uint16_t>(sy);
    rect.dx = static_cast<int16_t>(x);
    rect.dy = static_cast<int16_t>(y);
    rect.width = static_cast<uint16_t>(width);
    rect.height = static_cast<uint16_t>(height);
    DrawImage(picture, target, &rect);
}

void FadeInScreen()
{
    FadeScreen(FadeInStep, gCanvas, gBackCanvas);
}

void FadeOutScreen()
{
    // The fade works from gBackCanvas, so without this copy it would start from whatever that
    // canvas last held.
    DrawWholeImage(gBackCanvas, gCanvas);
    FadeScreen(FadeOutStep, gCanvas, gBackCanvas);
}

uint32_t MenuButtonsAtEntry()
{
    if (!gControllerMgr)
        return 0;
    gControllerMgr->Settle();
    return gControllerMgr->GetButtons();
}

BUTTON SetupButton(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return BUTTON{x, y, width, height, x, y, -1, -1, -1, 0, 0, nullptr, 0};
}

BUTTONPANELOBJ* MakeFrontPanel(uint32_t count, const BUTTON* records, int32_t firstSelected,
                               const BUTTONNEIGHBOURS* neighbours, int32_t moveSound)
{
    auto* panel = new BUTTONPANELOBJ(count, records, firstSelected, nullptr, gInterjPack, nullptr);
    panel->SetNeighbours(count, neighbours);
    // Only lent: gControllerMgr keeps ownership, and the panel gets null when there is no manager.
    panel->SetController(gControllerMgr.get());
    panel->SetChooseSound(0);
    panel->SetMoveSound(moveSound);
    return panel;
}

uint32_t RunScreenPhases(STATEMACHINE* machine, const SCREENPHASES& phases)
{
    void (*step)(STATEMACHINE*) = nullptr;
    switch (machine->phase) {
    case SM_ENTER: step = phases.enter; break;
    case SM_FRAME: step = phases.frame; break;
    case SM_RESUME: step = phases.resume; break;
    case SM_LEAVE: step = phases.leave; break;
    default: break;
    }
    // A phase outside the four cases also leaves step null.
    if (step != nullptr)
        step(machine);
    return 1;
}
