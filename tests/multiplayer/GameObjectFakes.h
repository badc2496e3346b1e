#pragma once
// Stand-ins for the game objects that the networkables replicate before
// their own classes exist: a projectile and a soldier that are world objects
// with the game object's face, and the animation layers and kit parts the
// soldier holds. Each records what replication tells it.
#include "support/FakeKitPart.h"
#include "support/FakeProjectile.h"
#include "support/FakeStateMachine.h"
#include "support/FakeVHSoldier.h"
#include "world/Objects.h"

namespace vhtest {

// Forwards the world object's reference count and answers one more face.
template <class Face, kelv::sarn::u32 FaceId>
class GameObjectFake : public kelv::sarn::world::PlayerObject, public Face {
public:
    using u32 = kelv::sarn::u32;
    using Object = kelv::sarn::world::PlayerObject;
    GameObjectFake() : Object(nullptr) {}
    u32 addRef() override { return Object::addRef(); }
    u32 release() override { return Object::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == FaceId)
            return static_cast<Face*>(this);
        return Object::queryInterface(iid);
    }
};

class ProjectileObject : public GameObjectFake<FakeProjectile, kelv::vh::gameobjects::IID_IProjectile> {};

class FakeSoldier : public GameObjectFake<FakeVHSoldier, kelv::vh::gameobjects::IID_IVHSoldier> {};

} // namespace vhtest
