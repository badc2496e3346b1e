#pragma once
// The collision response of a movable rigid body: it gathers the contacts
// that the tests of a step find (against the ground, the water and other
// objects), then moves the body out of what it touched, removes its approach
// speed and applies the ground's friction.
#include "physics/ChainedResponsePhysics.h"
#include "physics/PhysicsIds.h"
#include "physics/NodePool.h"

namespace kelv::sarn::physics {

class ResponsePhysics : public ChainedResponsePhysics {
public:
    static void initMemory() { s_pool.init(sizeof(ResponsePhysics)); }
    static void* operator new(std::size_t size) { return s_pool.allocate(size); }
    static void operator delete(void* p) { s_pool.free(p); }

    void reset() override;
    void impulseOn(const Vec3& position, const Vec3& speed, const Vec3& normal, float depth, int material1,
                   int material2) override;
    void solveImpulse(IPhysicsNode* node) override;
    void addFriction(IPhysicsNode* node, float, float, float, float, float, float) override;
    void checkVsTerrain(float dt) override;
    void setCollisionChecked(u32 counter) override { m_collisionChecked = counter; }
    u32 getCollisionChecked() const override { return m_collisionChecked; }
    void checkObjectVsObject(world::IObject* tester, world::IObject* other, float dt, float share) override;
    u32 getClassID() const override { return CID_ResponsePhysics; }
    bool getIsIntersectingTerrain(Vec3& point) const override;
    unsigned char getPermanentGrip() const override { return m_permanentGrip; }
    void setPermanentGrip(unsigned char grip) override { m_permanentGrip = grip; }
    void setSurfacePositionalSpeed(const Vec3& speed) override { m_surfacePositionalSpeed = speed; }
    const Vec3& getSurfacePositionalSpeed() const override { return m_surfacePositionalSpeed; }
    const Vec3* getPositionalAdjusts() const override { return m_adjusts; }

    // Turns a wheel about its axle by the angle its rolling speed gives.
    void spinWheel(float speed);

    // What the soldier reads and writes while it handles its collisions.
    int getContactCount() const { return m_contactCount; }
    const Vec3& getContactNormal() const { return m_contactNormal; }
    const Vec3& getContactPosition() const { return m_contactPosition; }
    void setGroundNormal(const Vec3& normal) { m_groundNormal = normal; }
    const Vec3& getGroundNormal() const { return m_groundNormal; }
    unsigned char getGripFlags() const { return m_gripFlags; }
    float getFriction() const { return m_friction; }
    float getWheelAngle() const { return m_wheelAngle; }

protected:
    ~ResponsePhysics() override = default;
    std::vector<IResponsePhysics*>& chainScratch() override;

private:
    void soldierPush(world::IObject* a, world::IObject* b);
    void clearContacts();

    // Positional, root positional and speed adjust.
    Vec3 m_adjusts[3];
    Vec3 m_surfacePositionalSpeed;
    Vec3 m_contactNormal;
    Vec3 m_contactSpeed;
    Vec3 m_contactPosition;
    Vec3 m_groundNormal;
    int m_contactCount = 0;
    float m_friction = 1.0f;
    float m_elasticity = 0.0f;
    float m_resistance = 0.0f;
    unsigned char m_gripFlags = 0;
    unsigned char m_permanentGrip = 0;
    u32 m_collisionChecked = 0;
    Vec3 m_terrainContact;
    bool m_intersectingTerrain = false;
    bool m_toldNoNode = false;
    float m_wheelAngle = 0.0f;

    static inline NodePool s_pool;
};

} // namespace kelv::sarn::physics
