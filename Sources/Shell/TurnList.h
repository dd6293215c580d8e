// The characters that take turns on the board, in the order heroine, player
// 0, 1, 2, 3. The nodes are the character objects themselves (their links
// come first); the cursor designates the character after gCurrentPlayer.
#pragma once

#include <cstdint>

#include "GameSupport/List.h"

class PLAYEROBJ;

extern LISTOBJ gTurnList;

// Appends a character at the end of the list; null is ignored.
void AppendTurnListNode(LISTOBJ* list, PLAYEROBJ* character);
// The n-th character from the head, null past the end; the cursor moves to
// that character's successor.
PLAYEROBJ* GetTurnListNode(LISTOBJ* list, int32_t n);
// Unlinks every character that is in the list and empties it.
void ClearTurnList(LISTOBJ* list);
