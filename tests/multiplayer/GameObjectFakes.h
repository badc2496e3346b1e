#pragma once
// Stand-ins for the game objects that the networkables replicate before
// their own classes exist: a projectile and a soldier that are world objects
// with the game object's face, and the animation layers and kit parts the
// soldier holds. Each records what replication tells it.
#include <string>
#include <vector>

#include "animation/IAnimationStateMachine.h"
#include "animation/IAnimationStateMachineInstance.h"
#include "gameobjects/IActiveKitPart.h"
#include "gameobjects/IProjectile.h"
#include "gameobjects/IVHSoldier.h"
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
    int getAttackerId() const override { return firingPlayerId; }
    void setAttackerId(int id) override { firingPlayerId = id; }
    int getAttackerTeam() const override { return firingPlayerTeam; }
    void setAttackerTeam(int team) override { firingPlayerTeam = team; }
    int getDamageType() const override { return damageType; }
    // The damage rules' view: not used by replication.
    int getWeaponId() const override { return 0; }
    const kelv::sarn::Pos3& getFiringPosition() const override { return launchPosition; }
    float getDamage(int, const kelv::sarn::Pos3&) override { return 0.0f; }
    bool canTK() const override { return false; }
    float getForceOnExploaion() const override { return 0.0f; }
    bool getHasCollisionEffect() const override { return false; }
    float getRadius() const override { return 0.0f; }
    int getMaterial2() const override { return 0; }
    float getYModOnExplosion() const override { return 0.0f; }

    bool active = false;
    bool finished = false;
    bool detonated = false;
    Vec3 launchPosition{0.0f, 0.0f, 0.0f};
    u32 launchCounter = 0;
    int firingPlayerId = -1;
    int firingPlayerTeam = 0;
    int damageType = 1;
    std::vector<std::string> log;
};

class FakeStateMachine : public kelv::anim::IAnimationStateMachine {
public:
    // Installs itself as the active one while it lives.
    explicit FakeStateMachine(int states) : count(states) { kelv::anim::activeAnimationStateMachine = this; }
    ~FakeStateMachine() override { kelv::anim::activeAnimationStateMachine = nullptr; }
    int getNumberOfStates() const override { return count; }
    int count;
};

class FakeLayer : public kelv::anim::IAnimationStateMachineInstance {
public:
    int getCurrentState() const override { return state; }
    void setCurrentState(int s) override { state = s; }
    int state = 0;
};

class FakeKitPart : public kelv::vh::gameobjects::IActiveKitPart {
public:
    int getState() const override { return state; }
    bool getIsActivated() const override { return activated; }
    void setCurrentState(int s) override { state = s; }
    int state = 1;
    bool activated = false;
};

class FakeSoldier : public GameObjectFake<kelv::vh::gameobjects::IVHSoldier, kelv::vh::gameobjects::IID_IVHSoldier> {
public:
    using Vec2 = kelv::sarn::Vec2;
    using Mat4 = kelv::sarn::Mat4;

    void setFirstPerson(bool) override {}
    void triggerCameraShake(int, float, float) override {}
    void triggerCameraShake(int) override {}
    void updateCameraShake(float) override {}
    const Mat4& getCameraShakeMatrix() const override { return shake; }
    float getPointUpDownAngle() const override { return pointAngle; }
    void setPointUpDownAngle(float a) override { pointAngle = a; }
    float getTurnLeftRightAngle() const override { return turnAngle; }
    void setTurnLeftRightAngle(float a) override { turnAngle = a; }
    Vec2 getPointUpDownAngleLimits() const override { return pointLimits; }
    Vec2 getTurnLeftRightAngleLimits() const override { return turnLimits; }
    signed char getNetworkMovementInput(int i) const override { return movementInput[i]; }
    void setNetworkMovementInput(int i, signed char v) override { movementInput[i] = v; }
    kelv::sarn::world::IObject* getSupport() const override { return support; }
    bool getIsDead() const override { return dead; }
    void setIsDead(bool d) override { dead = d; }
    kelv::anim::IAnimationStateMachineInstance* getAnimationLayer(int layer) override
    {
        return layer == 0 ? &lower : layer == 1 ? &upper : nullptr;
    }
    const std::vector<kelv::vh::gameobjects::IActiveKitPart*>& getActiveKitParts() const override { return kitParts; }
    std::uint16_t getStateBits() const override { return stateBits; }
    void setStateBits(std::uint16_t bits) override { stateBits = bits; }
    void networkForceAnimationState(int layer, int state) override
    {
        log.push_back("force " + std::to_string(layer) + " " + std::to_string(state));
    }
    void enableItemForceNetwork(signed char item) override { log.push_back("item " + std::to_string(item)); }
    int getActiveItemIndex() const override { return activeItem; }
    void handleDamage(float hitPoints) override { log.push_back("damage " + std::to_string(hitPoints)); }

    Mat4 shake;
    float pointAngle = 0.0f, turnAngle = 0.0f;
    Vec2 pointLimits{-80.0f, 60.0f}, turnLimits{-90.0f, 90.0f};
    signed char movementInput[2] = {0, 0};
    kelv::sarn::world::IObject* support = nullptr;
    bool dead = false;
    FakeLayer lower, upper;
    std::vector<kelv::vh::gameobjects::IActiveKitPart*> kitParts;
    std::uint16_t stateBits = 0;
    int activeItem = 0;
    std::vector<std::string> log;
};

} // namespace vhtest
