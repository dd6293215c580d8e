// Sound buffers and music, mixed by our own mixer.
#pragma once

namespace Platform {

class Audio {
public:
    virtual ~Audio() = default;
};

} // namespace Platform
