#include "Tools/Tool.h"

TOOLOBJ* CreateTool(uint32_t)
{
    return nullptr;
}
