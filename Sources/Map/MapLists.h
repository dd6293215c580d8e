// The map's lists of LISTITEMs naming objects (sprites it owns, placed
// tools, road items and marks).
#pragma once

#include "GameSupport/List.h"

// Whether an item of the list names object.
bool ListsObject(const LISTOBJ& list, const void* object);
// Takes the item naming object out of the list and frees it; true when
// found.
bool DropListItem(LISTOBJ& list, const void* object);
// Appends an item naming object unless one does already; null is ignored.
void ListObjectOnce(LISTOBJ& list, void* object);
