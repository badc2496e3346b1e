#pragma once
// The AI's debug drawing: lines, sphere outlines, area outlines and texts in
// the world. The server draws nothing; it keeps the renderer's life cycle and
// its enable flag.
#include <list>
#include <string>

#include "base/math/Vector.h"

namespace kelv::vh::ai {

class IAIDebugRenderer {
public:
    virtual void renderLine(const sarn::Vec3& from, const sarn::Vec3& to, unsigned colour, float time) = 0;
    virtual void renderSphereOutline(const sarn::Vec3& centre, float radius, unsigned colour, float time) = 0;
    virtual void renderAreaLineStrip(const std::list<sarn::Pos3>& points, unsigned colour, float height,
                                     float time) = 0;
    virtual void renderText(const sarn::Vec3& position, const std::string& text, unsigned colour, float time) = 0;
    virtual bool reset() = 0;
    // Switching it off empties what it holds.
    virtual void setEnable(bool on) = 0;
    virtual void update() = 0;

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
