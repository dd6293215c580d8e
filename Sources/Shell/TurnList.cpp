/*
 * Keeps the turn order as a list whose nodes are the characters themselves, so clearing it unlinks
 * them one by one.
 */
#include "Shell/TurnList.h"

#include "Players/Player.h"

LISTOBJ gTurnList;

void AppendTurnListNode(LISTOBJ* list, PLAYEROBJ* character)
{
    if (character != nullptr)
        list->Append(character);
}

PLAYEROBJ* GetTurnListNode(LISTOBJ* list, int32_t n)
{
    return static_cast<PLAYEROBJ*>(list->GetAt(n));
}

void ClearTurnList(LISTOBJ* list)
{
    while (list->head != nullptr)
        list->Remove(list->head);
    list->Init();
    list->cursor = nullptr;
}
