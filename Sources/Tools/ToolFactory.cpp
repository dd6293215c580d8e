// The factory: one table from kind to class (the constants each kind
// starts with are in Tools/ToolConstants.cpp).
#include <new>

#include "Tools/AimedTool.h"
#include "Tools/BoardTools.h"
#include "Tools/CellTools.h"
#include "Tools/ChanceTools.h"
#include "Tools/PassiveTools.h"
#include "Tools/TargetTool.h"
#include "Tools/TimedTools.h"
#include "Tools/ToolKinds.h"

namespace {

// Gives every class a maker of one signature, so they fit one table. A failed allocation yields
// null instead of throwing.
template <class T>
TOOLOBJ* Make()
{
    return new (std::nothrow) T;
}

using MAKER = TOOLOBJ* (*)();
// The position is the kind, so the order must hold: entry 22 makes TOOLPLACE22OBJ. An entry left
// out would shift those after it and leave a null maker at the end.
constexpr MAKER kMakers[kToolKindCount] = {
    Make<TOOLTIMED00OBJ>,   Make<TOOLTIMED01OBJ>,    Make<TOOLTIMED02OBJ>,  Make<TOOLTIMED03OBJ>,
    Make<TOOLTIMED04OBJ>,   Make<TOOLTIMED05OBJ>,    Make<TOOLTARGET06OBJ>, Make<TOOLCHANCE07OBJ>,
    Make<TOOLCHANCE08OBJ>,  Make<TOOLCHANCE09OBJ>,   Make<TOOLCHANCE10OBJ>, Make<TOOLCHANCE11OBJ>,
    Make<TOOLCHANCE12OBJ>,  Make<TOOLPASSIVE13OBJ>,  Make<TOOLPASSIVE14OBJ>, Make<TOOLPASSIVE15OBJ>,
    Make<TOOLCELL16OBJ>,    Make<TOOLCELL17OBJ>,     Make<TOOLCELL18OBJ>,   Make<TOOLCELL19OBJ>,
    Make<TOOLANYONE20OBJ>,  Make<TOOLTIMED21OBJ>,    Make<TOOLPLACE22OBJ>,  Make<TOOLHEROINE23OBJ>,
    Make<TOOLHEROINE24OBJ>, Make<TOOLMONEY25OBJ>,    Make<TOOLMONEY26OBJ>,  Make<TOOLCALENDAR27OBJ>,
    Make<TOOLTARGET28OBJ>,
};

} // namespace

// Null for a kind of 29 or more; callers must also expect null when memory runs out.
TOOLOBJ* CreateTool(uint32_t kind)
{
    return kind < kToolKindCount ? kMakers[kind]() : nullptr;
}

// Makes a tool just to ask its name, which is copied before the tool is deleted.
std::string ToolKindName(uint32_t kind)
{
    TOOLOBJ* tool = CreateTool(kind);
    if (tool == nullptr)
        return {};
    std::string name = tool->GetName();
    tool->Delete(1);
    return name;
}
