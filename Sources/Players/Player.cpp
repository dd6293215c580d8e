/*
 * Builds and tears down the characters and keeps the slots through which they are reached. The
 * constructor derives window positions and picture numbers from the seat index, and the destructor
 * releases what the character holds. A shared count of living characters decides when the turn
 * machines are made and deleted. Window positions are looked up by the current layout, which
 * SetWindowLayout changes.
 */
#include "Players/Player.h"

#include "Events/EventPanel.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Map/Walker.h"
#include "Players/CommandDice.h"
#include "Players/TurnStates.h"

PLAYEROBJ* gPlayers[kPlayerCount] = {};
PLAYEROBJ* gHeroine = nullptr;
PLAYEROBJ* gCurrentPlayer = nullptr;
int32_t gPlayerObjCount = 0;

// Returns the slot itself, not a copy, so DeleteCharacters can clear it. An index of kPlayerCount
// or more means the heroine.
PLAYEROBJ*& CharacterSlot(int i)
{
    return i < kPlayerCount ? gPlayers[i] : gHeroine;
}

namespace {

// The number in a pair's name is its index in windowPositions.
struct SEATLAYOUT {
    uint32_t layout;
    uint32_t side;
    int32_t pair0[2];
    int32_t pair1[2];
    int32_t pair6[2];
};
// Seats 0-3, then the heroine.
constexpr SEATLAYOUT kSeatLayouts[kCharacterCount] = {
    {0, 0, {108, 21}, {108, 35}, {108, 346}},
    {1, 1, {147, 21}, {326, 35}, {108, 346}},
    {0, 0, {108, 286}, {108, 300}, {108, 346}},
    {1, 1, {147, 286}, {326, 300}, {108, 346}},
    {1, 1, {147, 21}, {326, 35}, {147, 346}},
};

void SetPair(int32_t (&pair)[2], const int32_t (&value)[2])
{
    pair[0] = value[0];
    pair[1] = value[1];
}

} // namespace

PLAYEROBJ::PLAYEROBJ(uint32_t controlTypeIn, uint32_t indexIn) : controlType(controlTypeIn), index(indexIn)
{
    // Tested before the count is raised below, so this also runs again once all characters have
    // been deleted.
    if (gPlayerObjCount == 0) {
        // The first character of a game: its turns start afresh.
        CreateTurnMachines();
        ResetTurnValues();
    }

    // Window pairs every seat shares; the last word of the reserved block
    // starts at -1.
    SetPair(windowPositions[2], {147, 21});
    SetPair(windowPositions[3], {326, 35});
    SetPair(windowPositions[4], {283, 166});
    SetPair(windowPositions[5], {283, 166});
    SetPair(windowPositions[7], {108, 35});
    reservedBlock[14] = 0xFFFFFFFFu;

    if (index < kCharacterCount) {
        const SEATLAYOUT& seat = kSeatLayouts[index];
        windowLayout = seat.layout;
        side = seat.side;
        SetPair(windowPositions[0], seat.pair0);
        SetPair(windowPositions[1], seat.pair1);
        SetPair(windowPositions[6], seat.pair6);
        // Seat 2, for example, gets 212, 236, 260, 262 and 264 in entries 1 to 5, then 372 to 402
        // in steps of 6. The heroine's table is not filled here.
        if (index < kPlayerCount) {
            const uint32_t i = index;
            pictureTable[0] = 0;
            pictureTable[1] = 200 + 6 * i;
            pictureTable[2] = 224 + 6 * i;
            pictureTable[3] = 248 + 6 * i;
            pictureTable[4] = 250 + 6 * i;
            pictureTable[5] = 252 + 6 * i;
            for (uint32_t k = 0; k < 6; ++k)
                pictureTable[6 + k] = 300 + 36 * i + 6 * k;
        }
    }

    ++gPlayerObjCount;

    stateFlags = controlType == CONTROL_HUMAN ? (PSF_HUMANSEAT | PSF_IDLE | PSF_STANDBACK) : (PSF_IDLE | PSF_STANDBACK);
    actionMask = kBaseActionMask;
    activeTools.Init();
    activeEvents.Init();
    ownedCells.Init();
    sidePanel = new EVENTPANELOBJ(gEventsPack, gSprite1Pack, nullptr);
}

PLAYEROBJ::~PLAYEROBJ()
{
    // For the last character the turn machines go first, so the releases below run without them.
    if (--gPlayerObjCount == 0)
        DeleteTurnMachines();
    ReleaseSidePanel();
    ReleaseActiveEffects();
    ReleaseFigure();
    ReleaseOwnedCells();
    ReleaseBrain();
}

uint32_t PLAYEROBJ::GetPieceImage(uint32_t i, uint32_t) const
{
    return i < kPieceImages ? pictureTable[i] : 0;
}

void PLAYEROBJ::GetWindowPos(uint32_t which, int32_t* x, int32_t* y) const
{
    int pair = -1;
    switch (windowLayout) {
    case 0:
    case 1:
        pair = which == 0 ? 0 : 1;
        break;
    case 2:
        pair = which == 0 ? 2 : 3;
        break;
    case 3:
        pair = which == 0 ? 4 : 5;
        break;
    case 5:
    case 6:
        pair = 6;
        break;
    case 8:
        pair = 7;
        break;
    default:
        // An unlisted layout leaves x and y unwritten. Modes 4 and 7 do not get this far, as
        // SetWindowLayout resolves them before storing.
        return;
    }
    *x = windowPositions[pair][0];
    *y = windowPositions[pair][1];
}

void PLAYEROBJ::SetWindowLayout(uint32_t mode)
{
    // Mode 4 goes back to the seat's own layout as in kSeatLayouts: 0 for seats 0 and 2, otherwise
    // 1.
    if (mode == 4)
        mode = (index == 0 || index == 2) ? 0 : 1;
    else if (mode == 7)
        mode = index == kHeroineIndex ? 6 : 5;
    windowLayout = mode;
}

void PLAYEROBJ::ReleaseFigure()
{
    delete figure;
    figure = nullptr;
}

// Nothing of this exists yet: no side panel is ever made.
void PLAYEROBJ::ReleaseSidePanel()
{
    if (sidePanel == nullptr)
        return;
    // The panel leaves the screen before it is deleted, so the screen keeps no pointer to freed
    // memory.
    if (gScreen != nullptr)
        gScreen->RemoveObject(sidePanel);
    delete sidePanel;
    sidePanel = nullptr;
}

void PLAYEROBJ::ReleaseActiveEffects()
{
    DeleteActiveTools();
    DeleteActiveEvents();
}

void DeleteCharacters()
{
    for (int i = 0; i < kCharacterCount; ++i) {
        PLAYEROBJ*& slot = CharacterSlot(i);
        delete slot;
        slot = nullptr;
    }
    // It may point at a character just deleted, so it is cleared with the slots.
    gCurrentPlayer = nullptr;
}
