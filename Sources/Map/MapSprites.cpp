// The board's sprites: the depth-sorted list, who owns which sprite, the
// busy count tied to sprites, and the per-frame stepping and drawing.
#include <algorithm>

#include "GameSupport/Image.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Map/MapLists.h"
#include "Map/MapScreen.h"

namespace {

// Cell sprites are read with all their images at once.
constexpr uint32_t kCellSpriteLoadFlags = 2;

MAPSPRITEOBJ* AsSprite(LISTNODE* node)
{
    return static_cast<MAPSPRITEOBJ*>(static_cast<SPRITEOBJ*>(node));
}

// Positive when the listed sprite must come after the other: nearer things
// later, equal keys in the order they came.
int CompareDepth(LISTNODE* inList, LISTNODE* other, void*)
{
    return AsSprite(inList)->GetDepth() > AsSprite(other)->GetDepth() ? 1 : 0;
}

// Cells of these classes show their animation once, on a figure's landing;
// until then it stands on its last frame.
bool HoldsLastFrame(int8_t cellClass)
{
    return cellClass == CELLCLASS_BANK || cellClass == CELLCLASS_LANDMARK;
}

// The screen has to show again what the sprite drew last time.
void MarkDrawnDirty(SPRITEOBJ* sprite)
{
    sprite->RewindDrawnRects();
    BLITRECT rect;
    while (sprite->NextDrawnRect(&rect) != 0)
        MarkScreenDirty(rect.dx, rect.dy, rect.width, rect.height);
}

} // namespace

void MAPOBJ::MakeCellSprite(int32_t x, int32_t y, int32_t z, const MAPTILE& tile)
{
    auto* sprite = new MAPSPRITEOBJ(cellSequences_, cellPictures_, tile.tag, gCanvas, kCellSpriteLoadFlags);
    sprite->Place(x, y, z, 0, 0);
    AddSprite(sprite);
    if (HoldsLastFrame(tile.cellClass)) {
        sprite->Rewind(1);
        sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
        cells_[y * header_->width + x].sprite = sprite;
    }
    auto* item = new LISTITEM;
    item->object = sprite;
    animated_.Append(item);
}

int MAPOBJ::AddSprite(MAPSPRITEOBJ* sprite)
{
    if (sprite == nullptr)
        return 0;
    sprites_.Insert(sprite, CompareDepth, nullptr);
    if (sprites_.Contains(sprite))
        sprite->SetHolder(this);
    sprite->SetShift(scrollX_, scrollY_);
    return 1;
}

void MAPOBJ::ForgetSprite(MAPSPRITEOBJ* sprite)
{
    if (!sprites_.Contains(sprite))
        return;
    if (stepNext_ == sprite)
        stepNext_ = sprite->next;
    sprites_.Remove(sprite);
    sprite->SetHolder(nullptr);
    Release(sprite);
}

int MAPOBJ::RemoveSprite(MAPSPRITEOBJ* sprite)
{
    if (sprite == nullptr || !sprites_.Contains(sprite))
        return 0;
    if (stepNext_ == sprite)
        stepNext_ = sprite->next;
    sprites_.Remove(sprite);
    sprite->SetHolder(nullptr);
    MarkDrawnDirty(sprite);
    uintptr_t argument = 0;
    const MAPSPRITECALLBACK callback = sprite->GetFrameCallback(&argument);
    sprite->SetFrameCallback(nullptr, 0);
    sprite->Tick();
    sprite->SetFrameCallback(callback, argument);
    Release(sprite);
    return 1;
}

int MAPOBJ::AdoptSprite(MAPSPRITEOBJ* sprite)
{
    if (sprite == nullptr)
        return 0;
    ListObjectOnce(owned_, sprite);
    return 0;
}

int MAPOBJ::HasSprite(const MAPSPRITEOBJ* sprite) const
{
    return sprite != nullptr && sprites_.Contains(sprite) ? 1 : 0;
}

int MAPOBJ::AddBusyFor(MAPSPRITEOBJ* sprite)
{
    if (!HasSprite(sprite))
        return 0;
    busyFor_.push_back(sprite);
    ++busy_;
    return 1;
}

bool MAPOBJ::Release(MAPSPRITEOBJ* sprite)
{
    const bool adopted = DropListItem(owned_, sprite);
    const bool animated = DropListItem(animated_, sprite);
    if (animated && cells_ != nullptr) {
        const int32_t cells = header_->width * header_->height;
        for (int32_t i = 0; i < cells; ++i)
            if (cells_[i].sprite == sprite)
                cells_[i].sprite = nullptr;
    }
    for (auto at = busyFor_.begin(); at != busyFor_.end();) {
        if (*at != sprite) {
            ++at;
            continue;
        }
        at = busyFor_.erase(at);
        busy_ = std::max(busy_ - 1, 0);
    }
    return adopted || animated;
}

void MAPOBJ::DeleteOwnedSprites(LISTOBJ& list)
{
    // Taking a sprite off the board, or releasing one that is not on it,
    // drops its items from both lists.
    while (LISTNODE* node = list.head) {
        auto* sprite = static_cast<MAPSPRITEOBJ*>(static_cast<LISTITEM*>(node)->object);
        if (RemoveSprite(sprite) == 0)
            Release(sprite);
        delete sprite;
    }
}

void MAPOBJ::SortSprites()
{
    sprites_.Sort(CompareDepth, nullptr);
}

void MAPOBJ::ReprojectSprites()
{
    int32_t ox, oy;
    GetViewOrigin(&ox, &oy);
    for (LISTNODE* node = sprites_.head; node != nullptr; node = node->next) {
        MAPSPRITEOBJ* sprite = AsSprite(node);
        sprite->SetShift(scrollX_, scrollY_);
        sprite->SetView(ox, oy);
    }
}

// Every sprite takes one step; one that ends leaves the board, and the map
// deletes it only when it owns it. The step may take other sprites off the
// board (RemoveSprite keeps the walk's next sprite up to date).
void MAPOBJ::StepSprites()
{
    for (LISTNODE* node = sprites_.head; node != nullptr; node = stepNext_) {
        stepNext_ = node->next;
        MAPSPRITEOBJ* sprite = AsSprite(node);
        MarkDrawnDirty(sprite);
        if (sprite->Tick() != 0 || sprites_.Remove(sprite) == 0)
            continue;
        sprite->SetHolder(nullptr);
        if (Release(sprite))
            delete sprite;
    }
    stepNext_ = nullptr;
}

void MAPOBJ::DrawSprites()
{
    gMapNeedsSort = 0;
    for (LISTNODE* node = sprites_.head; node != nullptr; node = node->next) {
        MAPSPRITEOBJ* sprite = AsSprite(node);
        if (sprite->Draw(1) == 0)
            continue;
        int32_t cell[3];
        sprite->GetCell(cell);
        sprite->RewindDrawnRects();
        BLITRECT rect;
        while (sprite->NextDrawnRect(&rect) != 0) {
            MarkScreenDirty(rect.dx, rect.dy, rect.width, rect.height);
            DrawBuildingsInFront(cell[0], cell[1], sprite->GetFacing(), rect.dx, rect.dy, rect.width, rect.height,
                                 gCanvas);
        }
    }
    if (gMapNeedsSort != 0) {
        SortSprites();
        gMapNeedsSort = 0;
    }
}

// The background onto gCanvas and every sprite over it; gCanvas keeps its
// clip area.
void MAPOBJ::DrawFrame()
{
    if (gCanvas == nullptr || background_ == nullptr)
        return;
    const CLIPAREA saved = gCanvas->clip;
    CopyBackground();
    DrawSprites();
    gCanvas->clip = saved;
}

// The background onto gCanvas as a whole copy would leave it, copying only
// where either was written since the last frame (the sprites drawn, panels,
// strips of the view drawn again); the whole of it the first time, after a
// change of either surface and when a lock or a fill may have touched any
// pixel.
void MAPOBJ::CopyBackground()
{
    // A canvas that keeps its draws gets the whole background, a copy that
    // drops the draws kept before it, rather than a list of patches.
    if (KeepsDraws(gCanvas))
        canvasChanges_.Forget();
    const CLIPAREA& canvasClip = gCanvas->clip;
    const CLIPAREA& backgroundClip = background_->clip;
    auto covers = [this](const CLIPAREA& c) {
        return c.x <= 0 && c.y <= 0 && c.x + c.width >= background_->width && c.y + c.height >= background_->height;
    };
    if (!covers(canvasClip) || !covers(backgroundClip) || gCanvas->width < background_->width ||
        gCanvas->height < background_->height) {
        // Part of the background: what lies outside stays as changed.
        DrawWholeImage(gCanvas, background_);
        return;
    }
    if (!canvasChanges_.Watches(gCanvas) || !backgroundChanges_.Watches(background_) || canvasChanges_.Whole() ||
        backgroundChanges_.Whole()) {
        DrawWholeImage(gCanvas, background_);
        canvasChanges_.Watch(gCanvas);
        backgroundChanges_.Watch(background_);
        return;
    }
    SURFACECHANGES::RECT rects[2 * SURFACECHANGES::kMaxRects];
    size_t count = 0;
    for (const SURFACECHANGES* changes : {&canvasChanges_, &backgroundChanges_})
        for (const SURFACECHANGES::RECT& r : changes->Rects())
            rects[count++] = r;
    backgroundChanges_.Clear();
    for (size_t i = 0; i < count; ++i) {
        const SURFACECHANGES::RECT& r = rects[i];
        const int32_t left = std::max<int32_t>(r.left, 0);
        const int32_t top = std::max<int32_t>(r.top, 0);
        const int32_t right = std::min<int32_t>(r.right, background_->width);
        const int32_t bottom = std::min<int32_t>(r.bottom, background_->height);
        if (right <= left || bottom <= top)
            continue;
        const BLITRECT rect{static_cast<uint16_t>(left), static_cast<uint16_t>(top), static_cast<int16_t>(left),
                            static_cast<int16_t>(top), static_cast<uint16_t>(right - left),
                            static_cast<uint16_t>(bottom - top)};
        DrawImage(background_, gCanvas, &rect);
    }
    if (canvasChanges_.Whole() || backgroundChanges_.Whole() || !canvasChanges_.Watches(gCanvas) ||
        !backgroundChanges_.Watches(background_)) {
        // A surface was lost and refilled on the way.
        DrawWholeImage(gCanvas, background_);
        canvasChanges_.Watch(gCanvas);
        backgroundChanges_.Watch(background_);
        return;
    }
    canvasChanges_.Clear();
}

int MAPOBJ::Animate(int)
{
    if (!active_)
        return 0;
    StepSprites();
    DrawFrame();
    return 1;
}

int MAPOBJ::Refresh(int full)
{
    if (full != 0)
        Redraw(1);
    DrawFrame();
    return 1;
}

bool ListsObject(const LISTOBJ& list, const void* object)
{
    for (LISTNODE* node = list.head; node != nullptr; node = node->next)
        if (static_cast<LISTITEM*>(node)->object == object)
            return true;
    return false;
}

bool DropListItem(LISTOBJ& list, const void* object)
{
    for (LISTNODE* node = list.head; node != nullptr; node = node->next) {
        auto* item = static_cast<LISTITEM*>(node);
        if (item->object == object) {
            list.Remove(item);
            delete item;
            return true;
        }
    }
    return false;
}

void ListObjectOnce(LISTOBJ& list, void* object)
{
    if (object == nullptr || ListsObject(list, object))
        return;
    auto* item = new LISTITEM;
    item->object = object;
    list.Append(item);
}
