/*
 * Runs a one-use tool on the lot beside the user through a chain of states: the effect at the lot,
 * a second effect if HasSecond asks for one, the change of the lot, then a wait and the user's
 * closing line. CanUse gates the use with the same search and with the kind's Refusal. FindSite
 * writes the lot's cell into site, which the view, ChangeSite and SiteCell all read, so it must
 * run before them. StateShowBlocking calls ChangeSite once a frame until it returns true, and step
 * carries its progress between those frames.
 */
#include "Tools/CellTools.h"

#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Transitions.h"
#include "Map/Map.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Tools/AimedTool.h"

namespace {

constexpr int32_t kLayer = 60;
constexpr int32_t kRefusalSound = 16;
constexpr int32_t kEndSound = 1;
constexpr uint32_t kEndFace = 2;
constexpr uint32_t kEndWait = 40;
// The view's origin stands this far before the cell it shows.
constexpr int32_t kViewBackX = 10;
// A site at (30, 20) puts the origin at (20, 18).
constexpr int32_t kViewBackY = 2;
constexpr uint32_t kHouseLot = 12;
constexpr int32_t kFullHouseKind = 15;
constexpr uint32_t kTopLevelRefused = 2;
// Lines of the refusals.
constexpr uint32_t kNoSiteLine = 686;
constexpr uint32_t kNotYoursLine = 687;
constexpr uint32_t kYoursLine = 688;
constexpr uint32_t kFullLine = 689;
constexpr uint32_t kHouseKindFullLine = 711;
// The step of state 50 once its change is made.
constexpr uint32_t kChanged = 9;

// The move is only requested here; the 0 it returns lets a state hand the result straight back as
// its own.
uint32_t GoTo(STATEMACHINE* machine, uint32_t id)
{
    machine->request = SM_GOTO;
    machine->nextId = id;
    return 0;
}

} // namespace

// Without a map or a character site keeps its old cell, so a caller that needs a fresh one has to
// test the result.
bool TOOLCELLOBJ::FindSite(const PLAYEROBJ* character)
{
    if (gMap == nullptr || character == nullptr)
        return false;
    int32_t cell[2];
    character->GetCell(cell);
    return gMap->FindSiteBeside(cell[0], cell[1], &site[0], &site[1], 1) != 0;
}

MAPCELL* TOOLCELLOBJ::SiteCell() const
{
    return gMap != nullptr ? gMap->GetCell(site[0], site[1]) : nullptr;
}

// A cell without an owner is refused here, so Refusal is asked only about owned lots. A null user
// finds no site and is refused in silence, as a computer player is.
int TOOLCELLOBJ::CanUse(PLAYEROBJ* who)
{
    const MAPCELL* cell = FindSite(who) ? SiteCell() : nullptr;
    const uint32_t line = cell == nullptr || cell->owner == nullptr ? kNoSiteLine : Refusal(*cell, who);
    if (line == 0)
        return 1;
    if (who != nullptr && who->GetControlType() == CONTROL_HUMAN)
        who->Say(line, nullptr, kLayer, kRefusalSound, 0);
    return 0;
}

uint32_t TOOLCELLOBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        // The site is searched anew from where the user stands now, since CanUse may have been
        // asked for somebody else's cell.
        FindSite(user);
        if (gMap != nullptr) {
            gMap->SetViewOrigin(site[0] - kViewBackX, site[1] - kViewBackY);
            // The board is redrawn at its new origin before the canvas is dimmed; the other way
            // round the redraw would paint over the dimming.
            gMap->Redraw(1);
            if (gCanvas != nullptr)
                DimImage(gCanvas);
            gMap->SetActive(0);
        }
        effectSprite = ShowEffect(effectSequence);
        startMode = TOOLSTART_USE;
    }
    if (machine->phase == SM_LEAVE) {
        EndEffect();
        DropEffect(effectSprite);
    }
    if (!StateFrame(machine))
        return 1;
    if (!EffectEnded(effectSprite))
        return 0;
    return GoTo(machine, HasSecond() ? TOOLSTATE_PLAYALT : TOOLSTATE_BLOCKING);
}

// Entered only for kinds whose HasSecond is true; the target's figure is released as the state is
// left.
uint32_t TOOLCELLOBJ::StatePlayAlt(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        secondSprite = ShowEffect(secondSequence);
    if (machine->phase == SM_LEAVE) {
        EndEffect();
        DropEffect(secondSprite);
        ReleasePlayerFigure(target, 1);
    }
    if (!StateFrame(machine))
        return 1;
    return EffectEnded(secondSprite) ? GoTo(machine, TOOLSTATE_BLOCKING) : 0;
}

uint32_t TOOLCELLOBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        FindSite(user);
        // ChangeSite tells its first frame by step, so a value left by an earlier state must not
        // remain.
        step = 0;
    }
    if (!StateFrame(machine))
        return 1;
    return ChangeSite() ? GoTo(machine, TOOLSTATE_FINISH) : 0;
}

uint32_t TOOLCELLOBJ::StateFinish(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        waitCounter = kEndWait;
        DropEffect(effectSprite);
    }
    if (machine->phase == SM_LEAVE)
        EndEffect();
    if (!StateFrame(machine))
        return 1;
    // Counting from 40, forty passes return 0 and the next one goes on to the closing line.
    if (waitCounter != 0) {
        --waitCounter;
        return 0;
    }
    user->FocusView();
    if (const uint32_t line = EndLine(); line != 0) {
        user->SetFace(kEndFace, 0);
        ToolPortrait(user, -1);
        user->Say(line, nullptr, kLayer, kEndSound, 0);
        user->ResetFace();
    }
    machine->request = SM_STOP;
    return 1;
}

uint32_t TOOLCELL16OBJ::Refusal(const MAPCELL& cell, PLAYEROBJ* who) const
{
    return cell.owner != who ? kNotYoursLine : 0;
}

// The lot is cleared on the first call and the state ends on the second, so one frame passes
// between them. A lot that is not the user's own is left alone.
bool TOOLCELL16OBJ::ChangeSite()
{
    if (step == kChanged)
        return true;
    step = kChanged;
    // The house slot is given back before the cell forgets its house.
    const MAPCELL* cell = SiteCell();
    if (cell != nullptr && cell->owner == user) {
        user->RemoveOwnedCell(site[0], site[1]);
        ClearLotOnBoard(user, site[0], site[1]);
    }
    return false;
}

uint32_t TOOLCELL17OBJ::Refusal(const MAPCELL& cell, PLAYEROBJ* who) const
{
    if (cell.owner == who)
        return kYoursLine;
    if (cell.type != kHouseLot || who == nullptr)
        return 0;
    // A house lot may hold several kinds, and one full kind is enough to refuse it: with 14 lots
    // of a kind the user may take another, with 15 he may not. Empty entries, 0, are skipped.
    for (uint32_t k : cell.kinds)
        if (k != 0 && who->CountOwnedCells(kHouseLot, k) >= kFullHouseKind)
            return kHouseKindFullLine;
    return 0;
}

// The first call only lets a frame pass; the second takes the lot. The owner is tested again
// there, and a lot that is free or already the user's ends the state unchanged.
bool TOOLCELL17OBJ::ChangeSite()
{
    if (step != kChanged) {
        step = kChanged;
        return false;
    }
    MAPCELL* cell = SiteCell();
    if (cell == nullptr || cell->owner == nullptr || cell->owner == user)
        return true;
    const int32_t x = site[0], y = site[1];
    int32_t image = 0;
    if (cell->type == kHouseLot) {
        image = user->TakeCell(cell->owner, x, y);
    } else {
        image = LotPicture(user, cell->type, cell->level, x, y);
        // The old owner must lose the cell before cell->owner is overwritten, as that pointer is
        // the way to him. NewOwnedCell comes last so that it reads the new owner and picture.
        cell->owner->RemoveOwnedCell(x, y);
        cell->owner = user;
        cell->picture = image;
        user->AppendOwnedCell(NewOwnedCell(x, y, *cell));
    }
    gMap->SetBuilding(image, x, y);
    gMap->Redraw(1);
    return true;
}

uint32_t TOOLCELL18OBJ::Refusal(const MAPCELL& cell, PLAYEROBJ* who) const
{
    if (cell.owner != who)
        return kNotYoursLine;
    // Levels 0 and 1 pass, level 2 and above is full. A house lot has a further limit, the user's
    // HasAllHouseKinds.
    if (cell.level >= kTopLevelRefused)
        return kFullLine;
    if (cell.type == kHouseLot && who->HasAllHouseKinds() != 0)
        return kFullLine;
    return 0;
}

// Nothing on the lot changes: the two calls only keep the state open for a frame.
bool TOOLCELL18OBJ::ChangeSite()
{
    if (step == kChanged)
        return true;
    step = kChanged;
    return false;
}

bool TOOLCELL19OBJ::ChangeSite()
{
    MAPCELL* cell = SiteCell();
    if (cell == nullptr)
        return true;
    const int32_t x = site[0], y = site[1];
    gMap->SetBuilding(-1, x, y);
    // The building and the house slot are given up, and the owner's list is corrected, while the
    // cell still holds its data; ClearLot comes after them.
    gMap->FreeHouseSlot(x, y);
    if (cell->owner != nullptr)
        cell->owner->RemoveOwnedCell(x, y);
    ClearLot(*cell);
    cell->sprite = nullptr;
    gMap->Redraw(1);
    return true;
}
