#pragma once
// The search for the vehicle positions a player can get into: the entry
// points of the team within reach of a position, and a position's own one.
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
class IPlayerControlObject;
}

namespace kelv::vh::gameobjects {

class IVHEntryPoints {
public:
    virtual ~IVHEntryPoints() = default;
    // The position of the nearest usable entry point of the team within
    // radius (or each entry point's own radius), or null; occupied, when
    // given, gets a vehicle within reach whose entry is taken.
    virtual sarn::world::IPlayerControlObject* findEntryPoint(const sarn::Pos3& position, float radius, int team,
                                                              bool useTemplateRadius,
                                                              sarn::world::IPlayerControlObject** occupied,
                                                              bool flag) = 0;
    // The position when its entry point is usable from there, else null.
    virtual sarn::world::IPlayerControlObject* validateEntryPoint(sarn::world::IPlayerControlObject* position,
                                                                  const sarn::Pos3& from, float radius,
                                                                  bool flag) = 0;
    // The position's own entry point (not one of a nested position), or null.
    virtual sarn::world::IObject* getEntryPoint(sarn::world::IPlayerControlObject* position) = 0;
    // Null until the vehicle objects exist.
    static inline IVHEntryPoints* instance = nullptr;
};

} // namespace kelv::vh::gameobjects
