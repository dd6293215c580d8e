// The placed tools that run out at the start of a day: each plays its
// expiry and goes.
#include "Map/Map.h"
#include "Tools/Tool.h"

void MAPOBJ::PurgePlacedTools()
{
    // The next item is read first: handling a tool takes its own item away.
    for (LISTNODE* node = placedTools_.head; node != nullptr;) {
        auto* item = static_cast<LISTITEM*>(node);
        node = node->next;
        auto* tool = static_cast<TOOLOBJ*>(item->object);
        if (tool->CountDown() != 0)
            continue;
        placedTools_.Remove(item);
        delete item;
        tool->Start(TOOLSTART_EXPIRE);
        tool->RunSequence();
        tool->Delete(1);
        // A run cut off before its end may have left the tool in its slot.
        ForgetPlacedTool(tool);
    }
}
