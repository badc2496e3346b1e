#pragma once
// Decal emitters for objects that leave marks.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::effects {

class IDecalManager {
public:
    virtual ~IDecalManager() = default;
    // A new emitter carrying one reference for the caller, or null.
    virtual IBase* createEmitter() = 0;
};

// Null while no decal manager exists.
inline IDecalManager* decalManager = nullptr;

} // namespace kelv::sarn::effects
