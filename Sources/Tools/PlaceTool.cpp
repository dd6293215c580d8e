// Kind 22: the barrier a character puts on a road cell. It stands on the
// board until somebody walks into it or six count-downs have passed.
#include <cstring>

#include "GameSupport/WaitSteps.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "GameSupport/Transitions.h"
#include "Map/Map.h"
#include "Map/MapFormat.h"
#include "Players/Player.h"
#include "Shell/MainLoop.h"
#include "Tools/BoardTools.h"

namespace {

// The view's origin lies this many cells before the barrier's cell, so a barrier at (30, 12) puts
// the origin at (20, 10). StatePlay and StateExpire both use these offsets and so frame the cell
// alike.
constexpr int32_t kViewBackX = 10;
constexpr int32_t kViewBackY = 2;
// The barrier's sequences: 5 across a road along y, 6 along x.
constexpr uint32_t kBarrierSequence = 5;
constexpr uint32_t kBarrierLoadFlags = 3;
constexpr int32_t kBarrierDepthBias = 9;
constexpr uint32_t kPlacedWait = 60;
constexpr int kDirectionDraws = 100;
// The chooser: a cursor that button 2 can cancel, scrolling at the edges.
constexpr int32_t kChooserCursor = 1;
constexpr int32_t kChooserNoScroll = 0;
// The words of the machine's parameter block.
constexpr int kWordAlongX = 0, kWordAlongY = 1, kWordX = 2, kWordY = 3, kWordDirection = 4;
// The place state: the road axis.
constexpr uint32_t kAcrossY = 0, kAcrossX = 1;

uint32_t GoTo(STATEMACHINE* machine, uint32_t id)
{
    machine->request = SM_GOTO;
    machine->nextId = id;
    return 0;
}

// The machine's parameter block carries the choice from state to state: StateSelect writes the
// first four words, StatePlay adds the direction, and StateFinish copies what must outlast the run
// into placeData.
uint32_t* Words(STATEMACHINE* machine)
{
    return reinterpret_cast<uint32_t*>(machine->params);
}

// Reads gMap unchecked, so a caller must have ruled out a null board first, as CanPlaceAt and
// StateSelect do.
bool Holds(int32_t x, int32_t y)
{
    return gMap->GetPlacedTool(x, y) != nullptr;
}

} // namespace

TOOLPLACE22OBJ::~TOOLPLACE22OBJ()
{
    DropBarrier();
    if (expiry != nullptr) {
        // The expiry sprite still exists here if the tool is deleted before StateExpire has been
        // left. It is taken off the board before it is destroyed, and only if the present board
        // holds it.
        if (gMap != nullptr && gMap->HasSprite(expiry) != 0)
            gMap->RemoveSprite(expiry);
        expiry->Destroy(1);
        expiry = nullptr;
    }
}

// Both neighbours along the road must be free of placed tools: for a barrier at (5, 3) on a road
// along x, those are (4, 3) and (6, 3). FreeAlongY asks the same of the cells before and after on
// y.
bool TOOLPLACE22OBJ::FreeAlongX(int32_t x, int32_t y)
{
    return RoadRunsAlongX(*gMap, x, y) && !Holds(x - 1, y) && !Holds(x + 1, y);
}

bool TOOLPLACE22OBJ::FreeAlongY(int32_t x, int32_t y)
{
    return RoadRunsAlongY(*gMap, x, y) && !Holds(x, y - 1) && !Holds(x, y + 1);
}

// Tells by 1 or 0 whether a barrier may stand here: the right ground, nothing in the tested cell
// entries, and at least one free axis. StatePlay relies on that last point, as its draw needs an
// axis to settle on.
int TOOLPLACE22OBJ::CanPlaceAt(int32_t x, int32_t y)
{
    if (gMap == nullptr || !IsBarrierGround(*gMap, x, y))
        return 0;
    const MAPCELLITEMS* items = gMap->GetCellItems(x, y);
    if (items == nullptr || items->occupants[0] != nullptr || items->occupants[1] != nullptr ||
        items->occupants[2] != nullptr || items->occupants[3] != nullptr || items->tools[0] != nullptr ||
        items->roadItem != nullptr || items->roadMark != nullptr)
        return 0;
    return FreeAlongX(x, y) || FreeAlongY(x, y) ? 1 : 0;
}

// A human's chooser is opened on entry, polled each frame and closed on leaving, while any other
// user supplies a cell through GetAiTarget. Both ways meet the same CanPlaceAt test before the
// parameter words are written.
uint32_t TOOLPLACE22OBJ::StateSelect(STATEMACHINE* machine)
{
    const bool human = user != nullptr && user->GetControlType() == CONTROL_HUMAN;
    if (machine->phase == SM_ENTER && human) {
        user->PickCell(1, nullptr, nullptr, ToolCanPlaceAtCallback, this, kChooserCursor, kChooserNoScroll);
        choosing = true;
    }
    // The flag confines the closing to a chooser that this state opened, because the state is also
    // left by users who never had one.
    if (machine->phase == SM_LEAVE && choosing) {
        choosing = false;
        user->PickCell(2, nullptr, nullptr, nullptr, nullptr, 0, 0);
        // The chooser's closing plays out, the window served meanwhile.
        uint32_t next = gTickCount.load() + gFrameTicks;
        // The loop ends when PickCell reports the closing done, when PumpMessages returns false,
        // or after kToolRunSteps passes, so a chooser that never finishes cannot hang the game.
        for (uint32_t steps = 0;; ++steps) {
            if (steps == kToolRunSteps) {
                NoteWaitPastBound();
                break;
            }
            if (user->PickCell(0, nullptr, nullptr, nullptr, nullptr, 0, 0) != 0)
                break;
            if (gPlatform != nullptr && !PumpMessages())
                break;
            WaitUntilTick(next);  // without the game timer, no wait
            // The next deadline counts from the present tick and not from the old deadline, so a
            // slow pass is not followed by a burst of hurried ones.
            next = gTickCount.load() + gFrameTicks;
            if (gMap != nullptr)
                gMap->Animate(0);
            if (gScreen != nullptr)
                gScreen->Present();
            gRedrawAll = 0;
        }
    }
    if (!StateFrame(machine))
        return 1;
    if (user == nullptr || gMap == nullptr) {
        machine->request = SM_STOP;
        return 1;
    }
    int32_t x = 0, y = 0;
    if (human) {
        // A result of 0 means still choosing, 1 means that x and y hold the chosen cell, and
        // anything else is a cancel.
        const int picked = user->PickCell(0, &x, &y, ToolCanPlaceAtCallback, this, kChooserCursor, kChooserNoScroll);
        if (picked == 0)
            return 0;
        if (picked != 1) {
            // Cancelled: nothing is placed.
            machine->request = SM_STOP;
            return 1;
        }
    } else {
        user->GetAiTarget(&x, &y);
    }
    // A cell the barrier cannot stand on (a brain's stale choice) places
    // nothing.
    if (CanPlaceAt(x, y) == 0) {
        machine->request = SM_STOP;
        return 1;
    }
    uint32_t* words = Words(machine);
    // Both flags can be 1 where the roads cross; StatePlay then accepts any of the four
    // directions.
    words[kWordAlongX] = FreeAlongX(x, y) ? 1 : 0;
    words[kWordAlongY] = FreeAlongY(x, y) ? 1 : 0;
    words[kWordX] = static_cast<uint32_t>(x);
    words[kWordY] = static_cast<uint32_t>(y);
    return GoTo(machine, TOOLSTATE_PLAY);
}

uint32_t TOOLPLACE22OBJ::StatePlay(STATEMACHINE* machine)
{
    uint32_t* words = Words(machine);
    if (machine->phase == SM_ENTER) {
        // A direction on an axis the road allows.
        const bool alongY = words[kWordAlongY] != 0, alongX = words[kWordAlongX] != 0;
        // Directions 0 and 1 lie on the y axis, 2 and 3 on the x axis. With only alongX set, a
        // draw of 1 is rejected and a draw of 3 accepted; if all 100 draws miss, the loop after
        // them tries 0, 1, 2 and stops at 2.
        auto allowed = [alongX, alongY](int32_t d) { return d < 2 ? alongY : alongX; };
        int32_t d = 0;
        int draws = 0;
        do
            d = RandomBelow(4);
        while (!allowed(d) && ++draws < kDirectionDraws);
        // A generator that keeps missing (a scripted one) gets the first
        // direction allowed.
        for (int32_t first = 0; first < 4 && !allowed(d); ++first)
            d = first;
        words[kWordDirection] = static_cast<uint32_t>(d);
        placeData[3] = d < 2 ? kAcrossY : kAcrossX;
        const auto x = static_cast<int32_t>(words[kWordX]), y = static_cast<int32_t>(words[kWordY]);
        if (gMap != nullptr) {
            gMap->SetViewOrigin(x - kViewBackX, y - kViewBackY);
            gMap->Redraw(1);
        }
        effectSprite = ShowEffect(effectSequence);
        if (gScreen != nullptr)
            gScreen->AddObject(-1, effectSprite, SLOT_SPRITE);
        if (gMap != nullptr) {
            // The board is refreshed before it is dimmed, so the dimming acts on the picture just
            // drawn, and UpdateImageCopy comes last to work from the dimmed canvas.
            gMap->Refresh(1);
            if (gCanvas != nullptr)
                DimImage(gCanvas);
            gMap->SetActive(0);
        }
        if (gCanvas != nullptr)
            UpdateImageCopy(gCanvas);
        // EndPlay drops the effect sprite only in this mode, so it has to be set before the state
        // is left.
        startMode = TOOLSTART_USE;
    }
    if (machine->phase == SM_LEAVE)
        EndPlay();
    if (!StateFrame(machine))
        return 1;
    if (EffectEnded(effectSprite))
        return GoTo(machine, TOOLSTATE_FINISH);
    effectSprite->Tick();
    return 0;
}

// Called on leaving StatePlay and again on leaving StateFinish, so whatever is added here must
// bear a second run.
void TOOLPLACE22OBJ::EndPlay()
{
    EndEffect();
    if (startMode == TOOLSTART_USE)
        DropEffect(effectSprite);
}

// Builds the standing sprite from placeData: x in [0], y in [1], axis in [3], all of which must be
// set beforehand. The old barrier is dropped first, so repeated calls leave one sprite; without a
// board none is made.
void TOOLPLACE22OBJ::MakeBarrier()
{
    DropBarrier();
    if (gMap == nullptr)
        return;
    const auto x = static_cast<int32_t>(placeData[0]), y = static_cast<int32_t>(placeData[1]);
    // The axis picks the picture: kAcrossY (0) gives sequence 5, kAcrossX (1) gives 6.
    barrier = new MAPSPRITEOBJ(gToolsPack, gSprite1Pack, static_cast<int32_t>(kBarrierSequence + placeData[3]),
                               gCanvas, kBarrierLoadFlags);
    barrier->SetPlayMode(kToolEffectPlay);
    barrier->Rewind(1);
    int32_t ox = 0, oy = 0;
    gMap->GetViewOrigin(&ox, &oy);
    barrier->Place(x, y, 0, ox, oy);
    barrier->SetDepthBias(kBarrierDepthBias);
    gMap->AddSprite(barrier);
}

void TOOLPLACE22OBJ::DropBarrier()
{
    if (barrier == nullptr)
        return;
    // Destroyed, a sprite leaves whichever board holds it; the board in
    // play also redraws where it stood.
    if (gMap != nullptr && gMap->HasSprite(barrier) != 0)
        gMap->RemoveSprite(barrier);
    barrier->Destroy(1);
    // Clearing the pointer lets MakeBarrier, StateExpire and the destructor each call this without
    // destroying the sprite twice.
    barrier = nullptr;
}

uint32_t TOOLPLACE22OBJ::StateFinish(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        const uint32_t* words = Words(machine);
        placeData[3] = words[kWordDirection] < 2 ? kAcrossY : kAcrossX;
        // The position moves into the tool itself because MakeBarrier just below, and StateExpire
        // in a later run, read it from placeData.
        placeData[0] = words[kWordX];
        placeData[1] = words[kWordY];
        MakeBarrier();
        MAPCELLITEMS* items = gMap != nullptr ? gMap->GetCellItems(static_cast<int32_t>(placeData[0]),
                                                                  static_cast<int32_t>(placeData[1]))
                                              : nullptr;
        // The tool takes the first empty slot of the cell and joins the board's placed tools; the
        // break keeps it from filling the remaining slots too.
        for (int slot = 0; items != nullptr && slot < kPlacedToolSlots; ++slot) {
            if (items->tools[slot] == nullptr) {
                items->tools[slot] = this;
                gMap->AddPlacedTool(this);
                break;
            }
        }
        waitCounter = kPlacedWait;
    }
    if (machine->phase == SM_LEAVE)
        EndPlay();
    if (!StateFrame(machine))
        return 1;
    // Starting from 60, sixty frames return 0 and the next one stops the run.
    if (waitCounter != 0) {
        --waitCounter;
        return 0;
    }
    machine->request = SM_STOP;
    return 1;
}

// Swaps the standing barrier for a second sprite that plays once in its place, then frees the
// cell's slot and stops. The sprite itself is removed on leaving.
uint32_t TOOLPLACE22OBJ::StateExpire(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER && gMap != nullptr) {
        int32_t cell[3] = {static_cast<int32_t>(placeData[0]), static_cast<int32_t>(placeData[1]), 0};
        // The sprite's own cell is preferred, with placeData as the fallback. It must be read
        // before DropBarrier below, which clears the pointer.
        if (barrier != nullptr)
            barrier->GetCell(cell);
        const int32_t ox = cell[0] - kViewBackX, oy = cell[1] - kViewBackY;
        gMap->SetViewOrigin(ox, oy);
        gMap->Refresh(1);
        DropBarrier();
        expiry = new MAPSPRITEOBJ(gToolsPack, gSprite1Pack, static_cast<int32_t>(kBarrierSequence + placeData[3]),
                                  gCanvas, 1);
        expiry->SetPlayMode(kToolEffectPlay);
        expiry->Place(cell[0], cell[1], 0, ox, oy);
        gMap->AddSprite(expiry);
    }
    if (machine->phase == SM_LEAVE) {
        if (expiry != nullptr) {
            if (gMap != nullptr)
                gMap->RemoveSprite(expiry);
            expiry->Destroy(1);
            expiry = nullptr;
        }
        if (gMap != nullptr)
            gMap->Refresh(1);
    }
    if (!StateFrame(machine))
        return 1;
    if (!EffectEnded(expiry))
        return 0;
    // Only slots that point to this tool are emptied, so other tools on the cell stay.
    if (MAPCELLITEMS* items = gMap != nullptr ? gMap->GetCellItems(static_cast<int32_t>(placeData[0]),
                                                                    static_cast<int32_t>(placeData[1]))
                                              : nullptr)
        for (TOOLOBJ*& slot : items->tools)
            if (slot == this)
                slot = nullptr;
    machine->request = SM_STOP;
    return 1;
}

void TOOLPLACE22OBJ::Load(const TOOLRECORD& record)
{
    // The base restores the record first, since MakeBarrier takes the cell and the axis from
    // placeData.
    TOOLOBJ::Load(record);
    MakeBarrier();
}
