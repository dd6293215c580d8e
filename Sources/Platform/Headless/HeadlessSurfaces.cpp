#include "Platform/Headless/HeadlessServices.h"

namespace Platform {

std::unique_ptr<Surfaces> CreateHeadlessSurfaces()
{
    return std::make_unique<Surfaces>();
}

} // namespace Platform
