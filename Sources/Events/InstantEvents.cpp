// The instant types' shared steps and the eight on tools, lots and figures.
#include "Events/InstantEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Random.h"
#include "GameSupport/WaitSteps.h"
#include "Map/Map.h"
#include "Map/MapFormat.h"
#include "Map/Walker.h"
#include "Panels/ModalStep.h"
#include "Panels/PackText.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

namespace {

// A player for whom HasActiveTool reports this kind is passed over as the earthquake's victim.
constexpr uint32_t kDeflectingTool = 17;
// The only lot types EVENTRAISEBUILDINGOBJ raises; its check and its Apply both search this list.
constexpr uint32_t kRaisedLotTypes[] = {7, 8};
// A lot at this level is not raised further, so levels 0 and 1 qualify.
constexpr uint32_t kTopLotLevel = 2;
// The pose actions of the money display, the tool loss and the whirlwind.
constexpr uint32_t kActionGain = 2;
// The whirlwind also uses this pose, once the figure has been set down.
constexpr uint32_t kActionLoss = 3;
constexpr uint32_t kActionCarried = 31;
constexpr uint32_t kActionSetDown = 30;
// The tool-loss notice: entries 134 and 135 of the character's own pack.
constexpr int32_t kLossNoticeFirst = 134;
// The character's number modulo 8 is added: character 10 reads pack 3 + 2 = 5.
constexpr uint32_t kFirstCharacterPack = 3;

// The view on (x, y) as the lot events show it.
void ViewCell(int32_t x, int32_t y)
{
    if (gMap == nullptr)
        return;
    gMap->SetViewOrigin(x - 10, y - 2);
    gMap->Refresh(1);
}

// Either sign is enough: the condition or the flag.
bool IsLaidUp(const PLAYEROBJ* p)
{
    return p->GetCondition() == 1 || (p->GetFlags() & PSF_LAIDUP) != 0;
}

// An entry of type 0 does not count as a lot, here or in the earthquake's own list of lots.
bool OwnsAnyLot(PLAYEROBJ* p)
{
    for (const LISTNODE* node = p->GetOwnedCells()->head; node != nullptr; node = node->next)
        if (static_cast<const OWNEDCELL*>(node)->type != 0)
            return true;
    return false;
}

// Any chain event but -1 ends the wait; which walker reported it does not matter. The void pointer
// fits the signature RunEventFrames asks for.
bool ChainEventCame(void* figure)
{
    WALKEROBJ* who = nullptr;
    return static_cast<WALKEROBJ*>(figure)->GetChainEvent(&who) != -1;
}

// A built cell of the disaster's walk: no free road, an owner, a lot.
int IsBuiltCellCallback(int32_t x, int32_t y, void*)
{
    if (gMap == nullptr || gMap->IsRoad(x, y))
        return 0;
    const MAPCELL* cell = gMap->GetCell(x, y);
    return cell != nullptr && cell->owner != nullptr && cell->type != 0 ? 1 : 0;
}

} // namespace

void RedrawEventBoard()
{
    if (gMap != nullptr)
        gMap->Redraw(1);
}

// The comparison is strict: above 700, the draws 701 to 999 spread the event, 299 in 1000.
uint32_t DrawEventSpread(int32_t above)
{
    return RandomBelow(1000) > above ? 1 : 0;
}

// The fraction is cut towards zero: -333 at an inflation of 1.5 gives -499. Clamping happens in
// double, before the cast, because converting a double outside the range of int32_t is undefined.
int32_t InflatedAmount(double base)
{
    const double amount = std::trunc(base * static_cast<double>(gInflation));
    const double limit = static_cast<double>(kMoneyLimit);
    return static_cast<int32_t>(std::clamp(amount, -limit, limit));
}

bool PlayerHoldsAnyTool(PLAYEROBJ* character)
{
    const uint32_t* counts = character->GetToolCounts();
    return std::any_of(counts, counts + kToolKindCount, [](uint32_t n) { return n != 0; });
}

// The test comes before each step, so a condition that already holds costs no frame, and once more
// after the last step. False means the bound was reached, and the reason is noted.
bool RunEventFrames(bool (*done)(void*), void* argument)
{
    for (int step = 0; step < kModalWaitSteps; ++step) {
        if (done(argument))
            return true;
        ModalStep();
    }
    if (done(argument))
        return true;
    NoteWaitPastBound();
    return false;
}

INSTANTEVENTOBJ::INSTANTEVENTOBJ(uint32_t eventType, float price)
{
    SetUp(eventType, 0, 0, price, 0);
}

// The first to be visited is the character, or the one DeflectEvent names in its place; a spread
// event is not turned. With everyPlayer the rest follow in seat order, and a character who turned
// the event away is left out. A null character gives an empty order.
std::vector<PLAYEROBJ*> INSTANTEVENTOBJ::VisitOrder(PLAYEROBJ* character, bool deflect, bool everyPlayer)
{
    std::vector<PLAYEROBJ*> order;
    if (character == nullptr)
        return order;
    PLAYEROBJ* first = character;
    if (deflect && spreadFlag == 0)
        if (PLAYEROBJ* caster = character->DeflectEvent(this))
            first = caster;
    order.push_back(first);
    if (!everyPlayer)
        return order;
    // The one the event was turned to is not visited a second time.
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p != character && p != first)
            order.push_back(p);
    return order;
}

// More than a test: it moves the view to the player and redraws the board even when it refuses,
// and it triggers the effect of the mask bit that refused.
bool INSTANTEVENTOBJ::PassesVisitChecks(PLAYEROBJ* c)
{
    c->FocusView();
    c->UpdateMoney();
    RedrawEventBoard();
    // The two tests run opposite ways: AM_EVENTS must be set for events to strike, while a side's
    // guard bit blocks that side when set.
    const uint32_t mask = c->GetActionMask();
    if ((mask & AM_EVENTS) == 0) {
        c->TriggerEffect(AM_EVENTS);
        return false;
    }
    const uint32_t guard = side == EVENTSIDE_FAVOURABLE ? AM_NOSIDE1EVENTS : AM_NOSIDE0EVENTS;
    if ((mask & guard) != 0) {
        c->TriggerEffect(guard);
        return false;
    }
    return true;
}

// Returns the flags as they were before the idle bits were cleared; the caller must hand them to
// RestorePose, or the figure does not get them back.
uint32_t INSTANTEVENTOBJ::StartPose(PLAYEROBJ* c, uint32_t action)
{
    const uint32_t flags = c->GetFlags();
    c->ClearFlags(PSF_IDLE | PSF_STANDBACK);
    c->SetAction(action);
    return flags;
}

void INSTANTEVENTOBJ::RestorePose(PLAYEROBJ* c, uint32_t flags)
{
    c->SetFlags(flags);
    c->ApplyConditionAction();
}

// Books the amount first and then shows it. Zero counts as a gain, so it takes the gain picture
// and pose.
void INSTANTEVENTOBJ::MoneyDisplay(PLAYEROBJ* c, int32_t amount, uint32_t line, bool attach, int32_t glyphSet)
{
    if (amount >= 0)
        c->PayIn(static_cast<float>(amount));
    else
        c->PayOut(-static_cast<float>(amount));
    // Clamped before UpdateMoney, so that the display shows the sum the player really keeps.
    c->ClampMoney();
    c->FocusView();
    c->UpdateMoney();
    int32_t cell[2] = {};
    c->GetCell(cell);
    // Widened before the sign is turned, because the lowest int32_t has no positive counterpart in
    // 32 bits.
    const int64_t size = amount < 0 ? -static_cast<int64_t>(amount) : amount;
    PopUpOnCell(std::to_string(size), glyphSet, cell[0], cell[1]);
    OneShotOnCell(gAnimePack, amount >= 0 ? kMoneyGainSequence : kMoneyLossSequence, cell[0], cell[1]);
    // A gain lets its animation finish before the pose starts; a loss shows both together.
    if (amount >= 0)
        WaitMapIdle();
    const uint32_t flags = StartPose(c, amount >= 0 ? kActionGain : kActionLoss);
    WaitMapIdle();
    React(c, line);
    if (attach)
        c->AttachEvent(this);
    RestorePose(c, flags);
}

// Type 0: a tool of a random kind.
EVENTGETTOOLOBJ::EVENTGETTOOLOBJ() : INSTANTEVENTOBJ(EVENT_GETTOOL, 0.0f)
{
    SetToolKind(static_cast<uint32_t>(RandomBelow(static_cast<int32_t>(kToolKindCount))));
}

void EVENTGETTOOLOBJ::SetToolKind(uint32_t kind)
{
    // The modulo keeps the kind a valid index into the tool counts. The text is built anew around
    // the name, so a second call replaces the first one's text.
    toolKind = kind % kToolKindCount;
    ClearText();
    AppendEntry(0);
    text += ToolKindName(toolKind);
    AppendEntry(1);
}

uint32_t EVENTGETTOOLOBJ::Apply(PLAYEROBJ* character)
{
    if (character == nullptr)
        return 0;
    // Past the limit of ten a purchase keeps.
    character->GetToolCounts()[toolKind] += 1;
    React(character, 89);
    return 1;
}

uint32_t EVENTGETTOOLOBJ::Revalidate(PLAYEROBJ* character)
{
    // The base class's answer is dropped: this event remains valid whatever it says.
    EVENTOBJ::Revalidate(character);
    return 1;
}

// Type 3: a free lot beside a road becomes the character's.
EVENTGAINLANDOBJ::EVENTGAINLANDOBJ() : INSTANTEVENTOBJ(EVENT_GAINLAND, 0.0f) {}

uint32_t EVENTGAINLANDOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0 || gMap == nullptr)
        return 0;
    int32_t width = 0, height = 0;
    gMap->GetSize(&width, &height);
    if (width <= 0 || height <= 0)
        return 0;
    // Random cells are tried a fixed number of times, so the check always ends, though it may miss
    // a free lot on a map with few. The cell found is kept for Apply.
    for (int draw = 0; draw < kInstantEventDraws; ++draw) {
        const int32_t x = RandomBelow(width), y = RandomBelow(height);
        const MAPCELL* cell = gMap->GetCell(x, y);
        // Only a lot a road passes can be built on and reached.
        if (cell == nullptr || gMap->IsRoad(x, y) || gMap->GetSiteCode(x, y) == 0 || cell->owner != nullptr ||
            gMap->GetRoadSide(x, y) == kDirNone)
            continue;
        cellX = x;
        cellY = y;
        // The check may run more than once on the same event; without clearing, the entry would be
        // appended again.
        ClearText();
        AppendEntry(4);
        return 1;
    }
    return 0;
}

uint32_t EVENTGAINLANDOBJ::Apply(PLAYEROBJ* character)
{
    if (character == nullptr || gMap == nullptr)
        return 1;
    ViewCell(cellX, cellY);
    MAPCELL* cell = gMap->GetCell(cellX, cellY);
    // The cell is tested again because it was picked earlier, in CanApplyTo. If it has an owner by
    // now, the event passes without effect.
    if (cell == nullptr || cell->owner != nullptr || gMap->GetRoadSide(cellX, cellY) == kDirNone)
        return 1;
    // The cell is filled in completely before NewOwnedCell reads it, so the player's list starts
    // out agreeing with the map.
    cell->owner = character;
    cell->type = kGainedLotType;
    cell->level = 0;
    std::fill(std::begin(cell->kinds), std::end(cell->kinds), 0u);
    cell->picture = LotPicture(character, kGainedLotType, 0, cellX, cellY);
    character->PlayBuildAnimation(cellX, cellY, 0);
    gMap->SetBuilding(cell->picture, cellX, cellY);
    character->AppendOwnedCell(NewOwnedCell(cellX, cellY, *cell));
    RedrawEventBoard();
    React(character, 94);
    return 1;
}

// Type 4: an own lot of type 7 or 8 goes up a level.
EVENTRAISEBUILDINGOBJ::EVENTRAISEBUILDINGOBJ() : INSTANTEVENTOBJ(EVENT_RAISEBUILDING, 0.0f)
{
    AppendEntry(5);
}

uint32_t EVENTRAISEBUILDINGOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0)
        return 0;
    LISTOBJ* cells = character->GetOwnedCells();
    // Counted afresh, because the count is the bound for the random index below.
    const int32_t count = cells->Recount();
    if (count == 0)
        return 0;
    for (int draw = 0; draw < kInstantEventDraws; ++draw) {
        const auto* node = static_cast<const OWNEDCELL*>(cells->GetAt(RandomBelow(count)));
        if (node == nullptr || node->level >= kTopLotLevel ||
            std::find(std::begin(kRaisedLotTypes), std::end(kRaisedLotTypes), node->type) == std::end(kRaisedLotTypes))
            continue;
        cellX = node->x;
        cellY = node->y;
        ClearText();
        AppendEntry(5);
        return 1;
    }
    return 0;
}

uint32_t EVENTRAISEBUILDINGOBJ::Apply(PLAYEROBJ* character)
{
    if (character == nullptr || gMap == nullptr)
        return 1;
    ViewCell(cellX, cellY);
    // The map's cell decides here, not the list entry the draw looked at: owner, type and level
    // must still fit. Level 1 becomes 2 and then qualifies no more.
    MAPCELL* cell = gMap->GetCell(cellX, cellY);
    // As a building is raised on the player's own turn.
    if (cell == nullptr || cell->owner != character || cell->level >= kTopLotLevel ||
        std::find(std::begin(kRaisedLotTypes), std::end(kRaisedLotTypes), cell->type) == std::end(kRaisedLotTypes))
        return 1;
    cell->level += 1;
    cell->picture = LotPicture(character, cell->type, cell->level, cellX, cellY);
    // The list entry is brought into line only after level and picture have changed, since it is
    // updated from the cell.
    UpdateOwnedCell(character, cellX, cellY, *cell);
    character->PlayBuildAnimation(cellX, cellY, cell->level, 0);
    gMap->SetBuilding(cell->picture, cellX, cellY);
    RedrawEventBoard();
    React(character, 95);
    return 1;
}

// Type 10: every laid-up player is well again.
EVENTCUREOBJ::EVENTCUREOBJ() : INSTANTEVENTOBJ(EVENT_CURE, 0.0f)
{
    // Set outright instead of drawn, as the cure reaches all the laid-up players; VisitOrder is
    // not used.
    spreadFlag = 1;
    AppendEntry(15);
}

uint32_t EVENTCUREOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0)
        return 0;
    // Any active player who is laid up is enough; the character need not be.
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p->IsActive() != 0 && IsLaidUp(p))
            return 1;
    return 0;
}

uint32_t EVENTCUREOBJ::Apply(PLAYEROBJ* character)
{
    for (PLAYEROBJ* p : gPlayers) {
        if (p == nullptr || p->IsActive() == 0 || !IsLaidUp(p))
            continue;
        p->FocusView();
        RedrawEventBoard();
        // A player guarded against favourable events stays laid up and only shows the guard's
        // effect.
        if ((p->GetActionMask() & AM_NOSIDE1EVENTS) != 0) {
            p->TriggerEffect(AM_NOSIDE1EVENTS);
            continue;
        }
        p->RemoveEffects(0, kEventRemovalLaidUp);
        p->ClearCondition();
        React(p, 102);
    }
    // The loop may have left the view on another player, so it goes back to the character.
    if (character != nullptr) {
        character->FocusView();
        character->UpdateMoney();
    }
    RedrawEventBoard();
    return 1;
}

// Type 11: only its text.
EVENTNOEFFECTOBJ::EVENTNOEFFECTOBJ() : INSTANTEVENTOBJ(EVENT_NOEFFECT, 0.0f)
{
    AppendEntry(16);
}

uint32_t EVENTNOEFFECTOBJ::CanApplyTo(PLAYEROBJ* character)
{
    // Besides the common test, the character's action mask must have AM_MINIGAME set.
    return BaseCanApplyTo(character) != 0 && (character->GetActionMask() & AM_MINIGAME) != 0 ? 1 : 0;
}

// Type 26: a thief takes a tool (from every player with the spread flag).
EVENTLOSETOOLOBJ::EVENTLOSETOOLOBJ() : INSTANTEVENTOBJ(EVENT_LOSETOOL, 500.0f)
{
    // Drawn before ComposeText, which chooses between the two entries by this flag.
    spreadFlag = DrawEventSpread(700);
    ComposeText();
}

void EVENTLOSETOOLOBJ::ComposeText()
{
    ClearText();
    AppendEntry(spreadFlag != 0 ? 39 : 40);
}

uint32_t EVENTLOSETOOLOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0)
        return 0;
    // A single event needs a tool in the character's own hands; a spread one needs just one active
    // player who holds any.
    if (spreadFlag == 0)
        return PlayerHoldsAnyTool(character) ? 1 : 0;
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p->IsActive() != 0 && BaseCanApplyTo(p) != 0 && PlayerHoldsAnyTool(p))
            return 1;
    return 0;
}

uint32_t EVENTLOSETOOLOBJ::Apply(PLAYEROBJ* character)
{
    for (PLAYEROBJ* c : VisitOrder(character, true, spreadFlag != 0)) {
        // Checked for each player visited, as a deflected or spread event can reach someone
        // CanApplyTo never asked about.
        if (!PassesVisitChecks(c) || !PlayerHoldsAnyTool(c))
            continue;
        // A held kind by chance; past the draws the first one held.
        uint32_t* counts = c->GetToolCounts();
        int32_t kind = -1;
        for (int draw = 0; draw < 10 * kInstantEventDraws && kind < 0; ++draw) {
            const int32_t k = RandomBelow(static_cast<int32_t>(kToolKindCount));
            if (counts[k] != 0)
                kind = k;
        }
        // The search cannot run off the end: the player was found to hold some tool above.
        if (kind < 0)
            kind = static_cast<int32_t>(std::find_if(counts, counts + kToolKindCount, [](uint32_t n) { return n != 0; }) -
                                        counts);
        const uint32_t flags = StartPose(c, kActionLoss);
        React(c, 124);
        RestorePose(c, flags);
        ARCHIVEOBJ* pack = gStringPacks[kFirstCharacterPack + c->GetCharacterId() % 8];
        std::string notice, piece;
        // An entry that cannot be read is left out, and the notice still names the tool.
        if (ReadPackText(pack, kLossNoticeFirst, piece))
            notice += piece;
        notice += ToolKindName(static_cast<uint32_t>(kind));
        if (ReadPackText(pack, kLossNoticeFirst + 1, piece))
            notice += piece;
        c->Say(0, notice.c_str(), kWindowLayer, 0, 0);
        counts[kind] -= 1;
        c->AttachEvent(this);
    }
    return 1;
}

// Type 27: an earthquake brings an area of buildings down to their ground
// floors.
EVENTDISASTEROBJ::EVENTDISASTEROBJ() : INSTANTEVENTOBJ(EVENT_DISASTER, 2000.0f)
{
    AppendEntry(41);
}

namespace {

// Owning a lot is part of the test, so Apply's list of the victim's lots has at least one entry to
// draw from.
bool IsVictimCandidate(EVENTOBJ* event, PLAYEROBJ* p, uint32_t (*test)(EVENTOBJ*, PLAYEROBJ*))
{
    return p != nullptr && p->IsActive() != 0 && test(event, p) != 0 && p->HasActiveTool(kDeflectingTool) == 0 &&
           OwnsAnyLot(p);
}

} // namespace

// The drawing character is ignored: the earthquake may strike anyone who passes the test.
uint32_t EVENTDISASTEROBJ::CanApplyTo(PLAYEROBJ*)
{
    for (PLAYEROBJ* p : gPlayers)
        if (IsVictimCandidate(this, p, [](EVENTOBJ* e, PLAYEROBJ* c) {
                return static_cast<EVENTDISASTEROBJ*>(e)->BaseCanApplyTo(c);
            }))
            return 1;
    return 0;
}

uint32_t EVENTDISASTEROBJ::Apply(PLAYEROBJ*)
{
    victim = nullptr;
    fallen = 0;
    // The draw is among the candidates, so it always ends.
    std::vector<PLAYEROBJ*> candidates;
    for (PLAYEROBJ* p : gPlayers)
        if (IsVictimCandidate(this, p, [](EVENTOBJ* e, PLAYEROBJ* c) {
                return static_cast<EVENTDISASTEROBJ*>(e)->BaseCanApplyTo(c);
            }))
            candidates.push_back(p);
    if (candidates.empty() || gMap == nullptr)
        return 1;
    // Drawing from the gathered candidates gives each the same chance and needs no repeated tries.
    victim = candidates[static_cast<size_t>(RandomBelow(static_cast<int32_t>(candidates.size())))];
    std::vector<const OWNEDCELL*> lots;
    for (const LISTNODE* node = victim->GetOwnedCells()->head; node != nullptr; node = node->next)
        if (static_cast<const OWNEDCELL*>(node)->type != 0)
            lots.push_back(static_cast<const OWNEDCELL*>(node));
    const OWNEDCELL* start = lots[static_cast<size_t>(RandomBelow(static_cast<int32_t>(lots.size())))];
    const int32_t x = start->x, y = start->y;
    // Without this map the area stays empty: no building falls, but the event is still attached to
    // the victim.
    uint8_t* marks = gMap->NewCellMap();
    LISTOBJ area;
    area.Init();
    int32_t count = 0;
    if (marks != nullptr)
        PLAYEROBJ::CollectArea(x, y, IsBuiltCellCallback, nullptr, &count, marks, &area);
    gMap->SetViewOrigin(x - 10, y - 2);
    RedrawEventBoard();
    for (LISTNODE* node = area.head; node != nullptr; node = node->next) {
        const auto* c = static_cast<const AREANODE*>(node);
        SparkleOnCell(kDisasterSequence, static_cast<int32_t>(c->x), static_cast<int32_t>(c->y));
    }
    WaitMapIdle();
    // Each gathered building falls to its ground floor, still its owner's.
    for (LISTNODE* node = area.head; node != nullptr; node = node->next) {
        const auto* a = static_cast<const AREANODE*>(node);
        const auto cx = static_cast<int32_t>(a->x), cy = static_cast<int32_t>(a->y);
        MAPCELL* cell = gMap->GetCell(cx, cy);
        if (cell == nullptr || cell->owner == nullptr)
            continue;
        // At most three passes, each setting the picture LowerLevel returns; a cell already at
        // level 0 takes none, yet is counted as fallen.
        for (int level = 0; cell->level > 0 && level < 3; ++level)
            cell->picture = LowerLevel(cell->owner, *cell, cx, cy);
        UpdateOwnedCell(cell->owner, cx, cy, *cell);
        gMap->SetBuilding(cell->picture, cx, cy);
        ++fallen;
    }
    RedrawEventBoard();
    for (int frame = 0; frame < kDisasterAfterFrames; ++frame)
        ModalStep();
    victim->AttachEvent(this);
    // Both the gathered nodes and the mark map belong to this call and are released here.
    FreeAreaList(&area);
    MemFree(marks);
    return 1;
}

// Type 30: a whirlwind carries the figure to the town centre.
EVENTRELOCATEOBJ::EVENTRELOCATEOBJ() : INSTANTEVENTOBJ(EVENT_RELOCATE, 500.0f)
{
    spreadFlag = DrawEventSpread(500);
    ComposeText();
}

void EVENTRELOCATEOBJ::ComposeText()
{
    ClearText();
    AppendEntry(spreadFlag != 0 ? 45 : 46);
}

namespace {

bool OutsideCentre(PLAYEROBJ* p)
{
    // Without a map nobody counts as outside, so the event does not apply.
    if (gMap == nullptr)
        return false;
    int32_t cell[2] = {};
    p->GetCell(cell);
    return !gMap->InArea(kRelocateArea, cell[0], cell[1]);
}

} // namespace

uint32_t EVENTRELOCATEOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0 || gMap == nullptr)
        return 0;
    // A single event needs the character outside the area; a spread one needs just one active
    // player there.
    if (spreadFlag == 0)
        return OutsideCentre(character) ? 1 : 0;
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p->IsActive() != 0 && OutsideCentre(p))
            return 1;
    return 0;
}

uint32_t EVENTRELOCATEOBJ::Apply(PLAYEROBJ* character)
{
    // The zone gives x, y and a facing. Without it nobody is moved.
    uint32_t zone[3] = {};
    if (gMap == nullptr || gMap->GetZoneRect(kRelocateZone, zone) == 0)
        return 1;
    const auto zx = static_cast<int32_t>(zone[0]), zy = static_cast<int32_t>(zone[1]);
    // The mask keeps the facing within the four rows of kBack.
    const uint32_t d = zone[2] & 3;
    // For each facing, the step from a walker to the one behind it. From zone cell (20, 30) with d
    // 0, the followers stand at (20, 31), (20, 32) and so on.
    constexpr int32_t kBack[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (PLAYEROBJ* c : VisitOrder(character, true, spreadFlag != 0)) {
        if (BaseCanApplyTo(c) == 0 || !PassesVisitChecks(c))
            continue;
        const uint32_t flags = StartPose(c, kActionCarried);
        // OccupyCell brackets the move: 0 while the figure is still at its old cell, 1 at the end,
        // when it stands on the new one.
        c->OccupyCell(0);
        WALKEROBJ* figure = c->GetFigure();
        if (figure != nullptr)
            RunEventFrames(ChainEventCame, figure);
        const float pos[2] = {static_cast<float>(zx), static_cast<float>(zy)};
        c->SetBoardPos(pos);
        c->SetFacing(d);
        c->FocusView();
        int32_t fx = zx, fy = zy;
        for (WALKEROBJ* w = figure; w != nullptr && w->GetFollower() != nullptr; w = w->GetFollower()) {
            fx += kBack[d][0];
            fy += kBack[d][1];
            w->GetFollower()->SetCell(fx, fy);
            // Each follower is placed before it is turned, and the walker it turns to was placed
            // earlier in the chain.
            w->GetFollower()->FaceWalker(w);
        }
        RedrawEventBoard();
        c->SetAction(kActionSetDown);
        if (figure != nullptr)
            RunEventFrames(ChainEventCame, figure);
        c->SetAction(kActionLoss);
        React(c, 128);
        c->AttachEvent(this);
        // The player gets the earlier flags back with PSF_RESTRAINED added, so that bit remains as
        // a result of the event.
        RestorePose(c, flags | PSF_RESTRAINED);
        c->OccupyCell(1);
    }
    return 1;
}
