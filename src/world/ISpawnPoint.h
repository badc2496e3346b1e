#pragma once
// A place where objects enter the world, blocked for a while after each use.
// Times are values of the caller's clock.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;

class ISpawnPoint : public IBase {
public:
    virtual u32 getSpawnId() const = 0;
    // Places the object on the point; false, changing nothing, while blocked.
    virtual bool spawn(IObject* object, float time) = 0;
    virtual bool isOccupied(float time) const = 0;

protected:
    ~ISpawnPoint() override = default;
};

} // namespace kelv::sarn::world
