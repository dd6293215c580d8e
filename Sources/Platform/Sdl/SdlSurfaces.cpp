#include "Platform/Sdl/SdlServices.h"

namespace Platform {

std::unique_ptr<Surfaces> CreateSdlSurfaces()
{
    return std::make_unique<Surfaces>();
}

} // namespace Platform
