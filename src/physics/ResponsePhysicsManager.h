#pragma once
// The collision pass of each step: the responses of the root objects that
// move, tested first against nearby objects and the ground, then all
// corrected together, so that every test sees the bodies where the physics
// step left them.
#include <cstddef>
#include <deque>
#include <vector>

#include "base/Component.h"
#include "physics/ResponsePhysicsList.h"
#include "world/IObjectManager.h"

namespace kelv::sarn::physics {

// Which side of a pair tests its vertices against the other's faces: the
// object that runs its tests (own) or the candidate it met, and in which
// order when both test with half the correction.
enum class PairCheck { Own, Candidate, OwnThenCandidate, CandidateThenOwn };

struct PairSide {
    bool isStatic;
    float rootRadius;
    bool soldier;
};
PairCheck choosePairCheck(const PairSide& own, const PairSide& candidate);

class ResponsePhysicsManager
    : public Component<Bases<IBase, IResponsePhysicsManager>, Answers<Itf<IBase, IID_IResponsePhysicsManager>>> {
public:
    void addObject(world::IObject* object) override;
    void removeObject(world::IObject* object) override;
    void update(float dt, world::IObject* only) override;
    // One counter value per pass.
    void reset() override { ++m_collisionCheckedCounter; }
    void resetCachedCollisionObjects() override { m_candidatesDirty = true; }

    u32 getCollisionCheckedCounter() const { return m_collisionCheckedCounter; }
    const ResponsePhysicsList& getRigidList() const { return m_rigid; }
    const ResponsePhysicsList& getPointList() const { return m_point; }

    // The object tests of one object in this pass.
    void checkObjectVsObjects(float dt, world::IObject* object);

protected:
    ~ResponsePhysicsManager() override = default;

private:
    ResponsePhysicsList* listFor(IResponsePhysics* response);
    void getCollisionObjects(world::IObject* object, float radius, float dt);
    void checkPointVsObjects(float dt, world::IObject* object, IResponsePhysics* response);
    void checkPair(world::IObject* o, IResponsePhysics* r, world::IObject* c, IResponsePhysics* cr, float dt);
    // The node of a usable object; null, with one warning, when it has none.
    IPhysicsNode* usableNode(world::IObject* object);
    class Candidates;

    ResponsePhysicsList m_rigid;
    ResponsePhysicsList m_point;
    bool m_candidatesDirty = false;
    u32 m_collisionCheckedCounter = 1;
    world::ObjectList m_objectVector;
    // The copies the checks walk, one a nesting depth, kept from step to step.
    std::deque<world::ObjectList> m_candidateCopies;
    std::size_t m_candidateDepth = 0;
    // Each of the two warnings is told once, on its own flag.
    bool m_toldNoNode = false;
    bool m_toldNoRootNode = false;
};

} // namespace kelv::sarn::physics
