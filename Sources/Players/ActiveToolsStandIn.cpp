// The active tools as they are until tools can be attached to a character:
// none is ever active, and a tool handed over is resented and deleted.
#include "Players/Player.h"
#include "Tools/Tool.h"

void PLAYEROBJ::DeleteActiveTools() {}

int PLAYEROBJ::AttachTool(TOOLOBJ* tool, int32_t)
{
    if (tool == nullptr)
        return 1;
    ResentToolCaster(tool);
    tool->Delete(1);
    return 1;
}

int PLAYEROBJ::HoldsActiveTool(const TOOLOBJ*) const
{
    return 0;
}
