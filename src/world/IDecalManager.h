#pragma once
// Decal emitters for objects that leave marks, handed out by the one decal
// manager when something has created it.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "world/WorldIds.h"

namespace kelv::sarn::rend {
class IRenderView;
}

namespace kelv::sarn::world {

class IObject;

class IDecalEmitter : public IBase {
public:
    virtual void addDecal(const Vec3& position, const Vec3& normal, int kind) = 0;
    virtual void setObject(IObject* object) = 0;
    virtual IObject* getObject() = 0;

protected:
    ~IDecalEmitter() override = default;
};

class IDecalManager : public IBase {
public:
    // The manager keeps the emitter it makes; the caller holds no reference.
    virtual IDecalEmitter* createEmitter() = 0;
    virtual void draw(rend::IRenderView* view) = 0;

protected:
    ~IDecalManager() override = default;
};

// The manager that exists; null while there is none (the server makes none
// at start-up).
inline IDecalManager* decalManager = nullptr;

} // namespace kelv::sarn::world
