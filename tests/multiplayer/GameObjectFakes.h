#pragma once
// Stand-ins for the game objects that the networkables replicate before
// their own classes exist: a projectile and a soldier that are world objects
// with the game object's face, and the animation layers and kit parts the
// soldier holds. Each records what replication tells it.
#include <string>
#include <vector>

#include "gameobjects/IProjectile.h"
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

class FakeProjectile
    : public GameObjectFake<kelv::vh::gameobjects::IProjectile, kelv::vh::gameobjects::IID_IProjectile> {
public:
    using Vec3 = kelv::sarn::Vec3;

    void activate() override
    {
        log.push_back("activate");
        if (active)
            return;
        active = true;
        finished = false;
        detonated = false;
        ++launchCounter;
        firingPlayerId = -1;
    }
    void resetProjectile() override
    {
        log.push_back("reset");
        active = false;
        finished = true;
    }
    void detonate() override
    {
        log.push_back("detonate");
        if (finished)
            return;
        detonated = true;
        finished = true;
    }
    bool getIsFinished() const override { return finished; }
    bool getIsDetonated() const override { return detonated; }
    const Vec3& getLaunchPosition() const override { return launchPosition; }
    void setLaunchPosition(const Vec3& p) override { launchPosition = p; }
    u32 getLaunchCounter() const override { return launchCounter; }
    int getFiringPlayerId() const override { return firingPlayerId; }
    void setFiringPlayerId(int id) override { firingPlayerId = id; }
    unsigned char getFiringPlayerTeam() const override { return firingPlayerTeam; }
    void setFiringPlayerTeam(unsigned char team) override { firingPlayerTeam = team; }
    int getDamageType() const override { return damageType; }

    bool active = false;
    bool finished = false;
    bool detonated = false;
    Vec3 launchPosition{0.0f, 0.0f, 0.0f};
    u32 launchCounter = 0;
    int firingPlayerId = -1;
    unsigned char firingPlayerTeam = 0;
    int damageType = 1;
    std::vector<std::string> log;
};

} // namespace vhtest
