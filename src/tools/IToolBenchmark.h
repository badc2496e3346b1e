#pragma once
// The benchmark tool: a camera path of spline points run at a set speed. The
// server has no class for it, so its singleton stays empty and the commands
// that steer it are never active.
#include <string>

#include "base/IBase.h"
#include "base/math/Vector.h"
#include "tools/ToolIds.h"

namespace kelv::sarn::tool {

class IToolBenchmark : public IBase {
public:
    virtual void setActive(bool active) = 0;
    virtual void addSplinePoint(Vec3 point) = 0;
    virtual void clearAllSplinePoints() = 0;
    virtual void save(std::string file) = 0;
    virtual void buildSpline() = 0;
    virtual void start(bool loop) = 0;
    virtual void stop() = 0;
    virtual void setSpeed(float speed) = 0;
    virtual void showSpline(bool show) = 0;
};

// Filled by the class registry's singleton list; null in the server.
inline IToolBenchmark* toolBenchmark = nullptr;

} // namespace kelv::sarn::tool
