#pragma once
// The AI's debug drawing: it keeps its lists, and the server draws nothing.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class IAIDebugRenderer {
public:
    virtual void renderLine(const sarn::Vec3& from, const sarn::Vec3& to, unsigned colour, float time) = 0;
    virtual void renderSphereOutline(const sarn::Vec3& centre, float radius, unsigned colour, float time) = 0;
    virtual void setEnable(bool on) = 0;
    virtual void update() = 0;
    virtual void reset() = 0;

    static inline IAIDebugRenderer* instance = nullptr;

    virtual ~IAIDebugRenderer()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIDebugRenderer() { instance = this; }
};

} // namespace kelv::vh::ai
