// 16-bit off-screen surfaces: lock, copy rectangles (with a colour key), fill.
#pragma once

namespace Platform {

class Surfaces {
public:
    virtual ~Surfaces() = default;
};

} // namespace Platform
