#include "Platform/Headless/HeadlessServices.h"
#include "Platform/Keyboard.h"

namespace Platform {

std::unique_ptr<Input> CreateHeadlessInput(Keyboard&)
{
    return std::make_unique<Input>();
}

} // namespace Platform
