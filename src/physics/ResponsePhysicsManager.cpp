/*
 * Runs the collision pass over two intrusive lists, one of point responses and one of rigid ones.
 * In a full pass, update first lets the bodies test against objects and terrain, then goes through
 * both lists again to solve the impulses. A test gathers candidates into m_objectVector, copies
 * them and walks the chain of each candidate; for rigid bodies checkPair then filters the pairs
 * and choosePairCheck names the side that tests. The checked counter ties a pass together: reset
 * has to advance it between passes, or objects marked in the last one would be skipped as
 * candidates.
 */
#include "physics/ResponsePhysicsManager.h"

#include "base/Debug.h"
#include "physics/PhysicsIds.h"
#include "physics/ResponseSupport.h"
#include "world/ICollisionMesh.h"
#include "world/ObjectPredicator.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::physics {

namespace {

// The friction phase's six arguments are not read.
constexpr float c_frictionArguments[6] = {0.45f, 0.9f, 0.45f, 2.0f, 0.0f, 0.0f};

bool usable(const world::IObject* o)
{
    return o && !(o->m_flags & world::OFDisabled) && (o->m_flags & world::OFCollision);
}

// The first member has no previous one, so it is known by the list head, and a later member by its
// back link. The back link alone does not tell which list holds the response.
bool listed(IResponsePhysics* r, const ResponsePhysicsList& list)
{
    return list.m_first == r || r->m_previous != nullptr;
}

void friction(IResponsePhysics* r, IPhysicsNode* n)
{
    const float* f = c_frictionArguments;
    r->addFriction(n, f[0], f[1], f[2], f[3], f[4], f[5]);
}

// Small meshes of at most three vertices never meet each other.
bool tiny(IResponsePhysics* r)
{
    // A response without a mesh in slot 0 is not tiny, so this rule does not keep it from meeting
    // others.
    collision::ICollisionMesh* mesh = r->getVertexCollision(0);
    return mesh && mesh->getVertexCount() <= 3;
}

// Extra reach for a moving node, growing with the square of its speed: at speed 20 and a step of
// 0.05 it is 400 * 0.05 * 0.25 = 5. A missing node adds nothing.
float travel(IPhysicsNode* node, float dt)
{
    return node ? node->getPositionalSpeed().lengthSqr() * dt * 0.25f : 0.0f;
}

// A missing node counts as idle, and so does a static one, since its node says it is not mobile.
bool idle(IPhysicsNode* node)
{
    return node == nullptr || !node->getIsMobile() || node->isSleeping();
}

// Every usable member of the chains of the listed usable roots.
template <class Visit>
void walkChains(const ResponsePhysicsList& list, Visit&& visit)
{
    for (IResponsePhysics* r = list.m_first; r; r = r->m_next) {
        if (!usable(r->getObject()))
            continue;
        // An unusable root drops its whole chain, while an unusable part is passed over and the
        // parts after it are still visited.
        for (IResponsePhysics* q = r; q; q = q->getNextToCheck())
            if (usable(q->getObject()))
                visit(q, q->getObject());
    }
}

// The candidate and the parts of its chain, while they have responses.
template <class Visit>
void walkCandidate(world::IObject* entry, Visit&& visit)
{
    for (world::IObject* c = entry; c;) {
        IResponsePhysics* cr = responseOf(c);
        if (cr == nullptr)
            return;
        visit(c, cr);
        // The link is read after the visit, so the response has to outlive whatever the visitor
        // calls.
        IResponsePhysics* next = cr->getNextToCheck();
        c = next ? next->getObject() : nullptr;
    }
}

} // namespace

// A copy of the gathered candidates for one check to walk, since a handler
// the check calls may gather again; the buffer is reused, so no check allocates.
class ResponsePhysicsManager::Candidates {
public:
    explicit Candidates(ResponsePhysicsManager& manager) : m_manager(manager)
    {
        // A slot is added only when this depth is reached for the first time. Growing a deque at
        // its end leaves references to its elements valid, so the lists that outer checks are
        // still walking stay in place; a vector could move them.
        if (manager.m_candidateCopies.size() == manager.m_candidateDepth)
            manager.m_candidateCopies.emplace_back();
        m_list = &manager.m_candidateCopies[manager.m_candidateDepth++];
        m_list->assign(manager.m_objectVector.begin(), manager.m_objectVector.end());
    }
    // Slots are given back in the reverse order of taking, which holds as long as each copy is a
    // local of the check that walks it.
    ~Candidates() { --m_manager.m_candidateDepth; }
    Candidates(const Candidates&) = delete;
    Candidates& operator=(const Candidates&) = delete;
    const world::ObjectList& list() const { return *m_list; }

private:
    ResponsePhysicsManager& m_manager;
    world::ObjectList* m_list;
};

ResponsePhysicsList* ResponsePhysicsManager::listFor(IResponsePhysics* response)
{
    if (response == nullptr)
        return nullptr;
    switch (response->getClassID()) {
    case CID_ResponsePhysics:
        return &m_rigid;
    case CID_PointResponsePhysics:
        return &m_point;
    // Other classes, static responses among them, belong to no list, so addObject and removeObject
    // leave them alone.
    default:
        return nullptr;
    }
}

void ResponsePhysicsManager::addObject(world::IObject* object)
{
    IResponsePhysics* r = responseOf(object);
    ResponsePhysicsList* list = listFor(r);
    if (list && !listed(r, *list))
        r->pushBackOnList(*list);
}

void ResponsePhysicsManager::removeObject(world::IObject* object)
{
    IResponsePhysics* r = responseOf(object);
    ResponsePhysicsList* list = listFor(r);
    if (list == nullptr || !listed(r, *list))
        return;
    r->removeFromList(*list);
    // Cleared links let listed() see the response as free; a stale m_previous would make a later
    // addObject ignore it.
    r->m_previous = r->m_next = nullptr;
}

IPhysicsNode* ResponsePhysicsManager::usableNode(world::IObject* object)
{
    IPhysicsNode* node = nodeOf(object);
    if (node == nullptr && !m_toldNoNode) {
        Debug(c_DTWarning) << "no physicsNode! " << object;
        m_toldNoNode = true;
    }
    return node;
}

// With an object given, tests and solves that one at once and leaves the lists alone; without one,
// runs the two phases over both lists.
void ResponsePhysicsManager::update(float dt, world::IObject* only)
{
    if (only) {
        IPhysicsNode* n = usable(only) ? nodeOf(only) : nullptr;
        if (n == nullptr)
            return;
        IResponsePhysics* r = responseOf(only);
        if (r == nullptr)
            return;
        // Still unchecked in this pass, so it tests again.
        r->setCollisionChecked(m_collisionCheckedCounter - 1);
        // A sleeping node runs no tests of its own but is still solved below.
        if (!n->isSleeping()) {
            checkObjectVsObjects(dt, only);
            r->checkVsTerrain(dt);
        }
        r->solveImpulse(n);
        friction(r, n);
        return;
    }
    // Points are taken one by one: their chains are not walked, and sleep does not hold them back
    // from testing.
    for (IResponsePhysics* p = m_point.m_first; p; p = p->m_next) {
        world::IObject* o = p->getObject();
        if (!usable(o))
            continue;
        IPhysicsNode* n = usableNode(o);
        if (n && !n->getHasSeparatePhysicsUpdate()) {
            checkObjectVsObjects(dt, o);
            p->checkVsTerrain(dt);
        }
    }
    walkChains(m_rigid, [&](IResponsePhysics* q, world::IObject* o) {
        IPhysicsNode* n = usableNode(o);
        if (n && !n->getHasSeparatePhysicsUpdate() && !n->isSleeping()) {
            checkObjectVsObjects(dt, o);
            q->checkVsTerrain(dt);
        }
    });
    for (IResponsePhysics* p = m_point.m_first; p; p = p->m_next)
        if (usable(p->getObject()))
            if (IPhysicsNode* n = nodeOf(p->getObject()))
                p->solveImpulse(n);
    // Unlike the test phase, this one takes sleeping nodes too. A rigid body whose node has a
    // separate physics update is left out of both phases.
    walkChains(m_rigid, [&](IResponsePhysics* q, world::IObject* o) {
        IPhysicsNode* n = nodeOf(o);
        if (n && !n->getHasSeparatePhysicsUpdate()) {
            q->solveImpulse(n);
            friction(q, n);
        }
    });
}

void ResponsePhysicsManager::getCollisionObjects(world::IObject* object, float radius, float dt)
{
    // Cleared first, so that an early return below leaves no candidates rather than those of an
    // earlier object.
    m_objectVector.clear();
    if (world::objectManager == nullptr)
        return;
    IPhysicsNode* rootNode = nodeOf(world::getRootParent(object));
    if (rootNode == nullptr) {
        if (!m_toldNoRootNode)
            Debug(c_DTWarning) << "No physicsNodeComp! " << object;
        m_toldNoRootNode = true;
        return;
    }
    world::ObjectFlagPredicator roots(world::OFCollision | world::OFRoot);
    // The movement of one step comes from the root's node, even when the object is a part with its
    // own position.
    const Vec3 m = rootNode->getPositionalSpeed() * dt;
    // A NaN or infinite movement would spoil the position and size of the grid query, so nothing
    // is gathered.
    if (!isFinite(m))
        return;
    const Pos3 at = object->getAbsolutePosition();
    IResponsePhysics* r = responseOf(object);
    // A point asks with a start one movement back and the movement itself. A body asks around the
    // middle of its movement: with a movement of 2 and a radius of 3 the size is 4 * 0.25 + 1 + 3
    // = 5. The squared half movement plus 1 is never less than the half movement, so both ends are
    // covered.
    if (r && r->getClassID() == CID_PointResponsePhysics)
        world::objectManager->getObjectsFromGrid(at - m, m, m_objectVector, &roots, false);
    else
        world::objectManager->getObjectsFromGrid(at - m * 0.5f, m.lengthSqr() * 0.25f + 1.0f + radius,
                                                 m_objectVector, &roots);
}

void ResponsePhysicsManager::checkPointVsObjects(float dt, world::IObject* o, IResponsePhysics* r)
{
    // A point gathers anew each time, with no radius of its own, and replaces what m_objectVector
    // held.
    getCollisionObjects(o, 0.0f, dt);
    const Candidates candidates(*this);
    const u32 groups = r->getCollisionGroups();
    for (world::IObject* entry : candidates.list()) {
        if (entry == o)
            continue;
        walkCandidate(entry, [&](world::IObject* c, IResponsePhysics* cr) {
            // Parts of the point's own object are left out. Group masks that share a bit keep a
            // pair apart: 12 and 8 share 8 and are skipped, while 4 and 8 are tested.
            if (world::getRootParent(c) != o && !(cr->getCollisionGroups() & groups) &&
                !(c->m_flags & world::OFDisabled))
                r->checkObjectVsObject(o, c, dt, 1.0f);
        });
    }
}

void ResponsePhysicsManager::checkObjectVsObjects(float dt, world::IObject* o)
{
    IResponsePhysics* r = responseOf(o);
    if (r == nullptr) {
        Debug(c_DTWarning) << "No response component! " << o;
        return;
    }
    // Marked before its tests, so that a rigid object running later in the pass finds this one
    // checked and does not handle the same pair again.
    r->setCollisionChecked(m_collisionCheckedCounter);
    if (r->getClassID() == CID_PointResponsePhysics) {
        checkPointVsObjects(dt, o, r);
        return;
    }
    // A part uses the candidates its root gathered just before it.
    if (o->m_parent == nullptr || m_candidatesDirty) {
        // A dirty mark forces one new gathering, even for a part, and is then spent.
        m_candidatesDirty = false;
        getCollisionObjects(o, o->getBoundingRadius(), dt);
    }
    const Candidates candidates(*this);
    for (world::IObject* entry : candidates.list())
        walkCandidate(entry, [&](world::IObject* c, IResponsePhysics* cr) { checkPair(o, r, c, cr, dt); });
}

// Puts a pair through the cheap filters first and reaches the mesh tests only when none of them
// rejects it. Both roots are looked up because idleness, size and soldier class are judged on the
// whole object.
void ResponsePhysicsManager::checkPair(world::IObject* o, IResponsePhysics* r, world::IObject* c,
                                       IResponsePhysics* cr, float dt)
{
    world::IObject* root = world::getRootParent(o);
    world::IObject* cRoot = world::getRootParent(c);
    IPhysicsNode* rootNode = nodeOf(root);
    IPhysicsNode* cRootNode = nodeOf(cRoot);
    if (c == o || cRoot == root)
        return;
    // One awake, mobile root is enough to go on, so a moving body still meets static ones.
    if (idle(rootNode) && idle(cRootNode))
        return;
    // A static candidate reports 0 here while the counter starts at 1, so it is not taken as done.
    if ((c->m_flags & world::OFDisabled) || cr->getCollisionChecked() == m_collisionCheckedCounter)
        return;
    if (cr->getCollisionGroups() & r->getCollisionGroups())
        return;
    // Two parts of different objects never meet directly.
    if (o->m_parent != nullptr && c->m_parent != nullptr)
        return;
    const float rO = o->getBoundingRadius();
    const float rC = c->getBoundingRadius();
    // Only two small objects exclude each other: 0.3 against 0.4 is dropped, 0.3 against 0.5 goes
    // on.
    if (rO < 0.45f && rC < 0.45f)
        return;
    // Bounding spheres widened by the travel of both roots. With radii 2 and 3 and a travel of 5
    // the reach is 10, so a distance of 11 is dropped as 121 > 100; comparing squares saves the
    // root.
    const float s = rO + rC + travel(rootNode, dt) + travel(cRootNode, dt);
    const float d2 = (o->getAbsoluteTransformation().getTranslation() - c->getAbsoluteTransformation().getTranslation())
                         .lengthSqr();
    if (d2 > s * s)
        return;
    if (r->getVertexCollision(0) && cr->getVertexCollision(0) && tiny(r) && tiny(cr))
        return;

    // Whether a side is static depends on the part's own response, but its size and soldier class
    // come from the root, so a small part counts as large as its whole object.
    const PairSide own{r->getClassID() == CID_StaticResponsePhysics, root->getBoundingRadius(),
                       templateClass(root) == world::CID_VHSoldierTemplate};
    const PairSide other{cr->getClassID() == CID_StaticResponsePhysics, cRoot->getBoundingRadius(),
                         templateClass(cRoot) == world::CID_VHSoldierTemplate};
    // The last argument is the share of the correction: 1 when one side tests, 0.5 for each when
    // both do, which again makes 1.
    switch (choosePairCheck(own, other)) {
    case PairCheck::Own:
        r->checkObjectVsObject(o, c, dt, 1.0f);
        break;
    case PairCheck::Candidate:
        cr->checkObjectVsObject(c, o, dt, 1.0f);
        break;
    case PairCheck::OwnThenCandidate:
        r->checkObjectVsObject(o, c, dt, 0.5f);
        cr->checkObjectVsObject(c, o, dt, 0.5f);
        break;
    case PairCheck::CandidateThenOwn:
        cr->checkObjectVsObject(c, o, dt, 0.5f);
        r->checkObjectVsObject(o, c, dt, 0.5f);
        break;
    }
}

PairCheck choosePairCheck(const PairSide& own, const PairSide& candidate)
{
    // A static object's faces are always the target; a soldier always tests
    // against a non-soldier; an object four times smaller tests against the
    // bigger one; comparable ones test each other, the smaller first.
    if (candidate.isStatic)
        return PairCheck::Own;
    if (own.isStatic)
        return PairCheck::Candidate;
    // Between two soldiers the one with the larger root radius tests, at any size ratio; with
    // equal radii it is the own side.
    const float r1 = own.rootRadius;
    const float r2 = candidate.rootRadius;
    const bool s1 = own.soldier;
    const bool s2 = candidate.soldier;
    if (r2 > r1) {
        // With 1 against 4 the test 1 <= 4 / 4 holds, so the smaller own side tests unless the
        // candidate is a soldier. With 2 against 5 it fails, as 2 > 1.25, and the two count as
        // comparable.
        if (r1 <= r2 / 4.0f)
            return s2 ? PairCheck::Candidate : PairCheck::Own;
        if (s2)
            return PairCheck::Candidate;
        return s1 ? PairCheck::Own : PairCheck::OwnThenCandidate;
    }
    // Equal radii reach this half too and, without soldiers, end in CandidateThenOwn.
    if (r2 <= r1 / 4.0f)
        return s1 ? PairCheck::Own : PairCheck::Candidate;
    if (s1)
        return PairCheck::Own;
    return s2 ? PairCheck::Candidate : PairCheck::CandidateThenOwn;
}

} // namespace kelv::sarn::physics
