#pragma once
// The portal manager as objects reach it: objects that pass portals and
// objects whose meshes hold sectors register here on AI levels.
#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {

class IObject;

// Components the portal manager attaches to the objects it tracks.
constexpr u32 IID_IPortalPassing = 0xeaa654fbu;
constexpr u32 IID_ISector = 0x7b0fc3fdu;

class IPortalManager {
public:
    virtual ~IPortalManager() = default;
    virtual void registerPortalPassingObject(IObject* object, const Vec3& reference) = 0;
    virtual void unRegisterPortalPassingObject(IObject* object) = 0;
    virtual void registerSectorObject(IObject* object) = 0;
    virtual void unRegisterSectorObject(IObject* object) = 0;
};

// Null until the portal module creates it.
inline IPortalManager* portalManager = nullptr;

} // namespace kelv::sarn::world
