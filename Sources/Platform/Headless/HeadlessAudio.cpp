#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Headless/HeadlessServices.h"

namespace Platform {

std::unique_ptr<Audio> CreateHeadlessAudio(HeadlessClock&)
{
    return std::make_unique<Audio>();
}

} // namespace Platform
