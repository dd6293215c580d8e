// The character on the board: its position, the cell it occupies, its
// input, and the steps that act on its figure.
#include "GameSupport/Controllers.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/Buttons.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"

// A figure's own position wins over boardPos, which only answers while the character has no
// figure.
void PLAYEROBJ::GetBoardPos(float out[2]) const
{
    if (figure != nullptr) {
        figure->GetPos(&out[0], &out[1]);
        return;
    }
    out[0] = boardPos[0];
    out[1] = boardPos[1];
}

void PLAYEROBJ::SetBoardPos(const float pos[2])
{
    // The stored pair is written even when a figure exists, so GetBoardPos still has an answer
    // once the figure is gone.
    stepValue = 1.0f;
    boardPos[0] = pos[0];
    boardPos[1] = pos[1];
    if (figure != nullptr)
        figure->SetPos(pos[0], pos[1]);
}

void PLAYEROBJ::GetCell(int32_t out[2]) const
{
    float pos[2];
    GetBoardPos(pos);
    // The cast drops the fraction towards zero: a position of 7.9 lies in cell 7, and -0.5 gives
    // cell 0.
    out[0] = static_cast<int32_t>(pos[0]);
    out[1] = static_cast<int32_t>(pos[1]);
}

void PLAYEROBJ::SetFacing(uint32_t direction)
{
    facing = facingCopy = direction;
    if (figure != nullptr)
        figure->SetDirection(static_cast<int32_t>(direction));
}

// The cell comes from the position at the moment of the call, so a character has to be taken off
// before it is moved. Cleared after the move, the search would run in the new cell and the old one
// would keep its slot.
void PLAYEROBJ::OccupyCell(int on)
{
    TellActiveTools(on != 0 ? 1 : 0);
    if (gMap == nullptr)
        return;
    int32_t cell[2];
    GetCell(cell);
    MAPCELLITEMS* items = gMap->GetCellItems(cell[0], cell[1]);
    if (items == nullptr)
        return;
    // Slots 0-3 only: the fifth is never filled here.
    PLAYEROBJ** slots = items->occupants;
    constexpr int kSlots = 4;
    if (on != 0) {
        // All four slots are searched for this character before a free one is taken, so a second
        // call cannot enter it twice.
        for (int i = 0; i < kSlots; ++i)
            if (slots[i] == this)
                return;
        for (int i = 0; i < kSlots; ++i)
            if (slots[i] == nullptr) {
                slots[i] = this;
                return;
            }
        // With four others already there the character stays unrecorded, and the caller is not
        // told.
        return;
    }
    for (int i = 0; i < kSlots; ++i)
        if (slots[i] == this) {
            slots[i] = nullptr;
            return;
        }
}

int PLAYEROBJ::ReadInput(uint32_t out[4])
{
    // Without a controller the caller reads four zeros, not leftovers of an earlier frame.
    out[0] = out[1] = out[2] = out[3] = 0;
    if (controller == nullptr)
        return 1;
    controller->Poll();
    out[0] = controller->ReadDirections(&out[1]);
    out[2] = controller->ReadButtons(&out[3]);
    return 1;
}

void PLAYEROBJ::FocusView()
{
    if (figure != nullptr)
        figure->CenterView();
}

void PLAYEROBJ::StopFigureFollow()
{
    if (figure != nullptr)
        figure->SetViewFollow(0);
}

void PLAYEROBJ::PutFigureBack()
{
    if (figure == nullptr)
        return;
    figure->SetInFront(0);
    if (gMap != nullptr)
        gMap->SortSprites();
}

// The seat's command menu, beside its portrait, reads this character's
// controller.
void PLAYEROBJ::BindCommandMenu()
{
    if (index < kPortraitCount && gCommandMenus[index] != nullptr)
        gCommandMenus[index]->SetController(controller);
}
