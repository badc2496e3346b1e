#pragma once
// The server's render view as the world's frustum filter reads it.
#include "base/math/BaseMatrix4.h"

namespace kelv::sarn::rend {

class IRenderView {
public:
    virtual ~IRenderView() = default;
    virtual float getViewDistance() const = 0;
    // Radians.
    virtual float getFieldOfView() const = 0;
};

// Null when no render view exists; the filter then uses the defaults.
inline IRenderView* renderView = nullptr;

} // namespace kelv::sarn::rend
