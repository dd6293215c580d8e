#include "GameSupport/Controllers.h"
#include "Players/Player.h"

namespace {

// The mouse's dead zone when no panel asks for another.
constexpr int32_t kNormalMouseDeadZone = 50;

} // namespace

void PLAYEROBJ::SetMouseDeadZone(int32_t pixels)
{
    if (controller == nullptr || controller->GetKind() != CTRL_MOUSE)
        return;
    static_cast<MOUSECONTROLLEROBJ*>(controller)->SetDeadZone(pixels != 0 ? pixels : kNormalMouseDeadZone);
}
