/*
 * Keeps moving objects in a tree of circles on the x-z plane and finds those near a sphere, in a
 * frustum or along a segment. initQuadTree must succeed first; until then creation answers 0 and
 * queries add nothing. Filing hangs a link on each chosen node and raises the counts up to the
 * root; unfiling undoes both. Queries walk down from the root, drop nodes out of reach or with a
 * zero count, and skip entries already stamped. Nodes are chosen by the filed position but objects
 * are tested where they are now, so updateObject has to follow their movement.
 */
#include "world/culler/QuadTreeCuller.h"

#include <cmath>

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"

namespace kelv::sarn::world {

namespace {

using Node = QuadTreeCuller::Node;
using Holder = QuadTreeCuller::Holder;
using Link = QuadTreeCuller::Link;

// Shared by every quadtree culler of the process.
CullerPool s_nodePool(sizeof(Node));
CullerPool s_holderPool(sizeof(Holder));
CullerPool s_linkPool(sizeof(Link));
int s_liveCullers = 0;

float flatDistanceSqr(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float flatDistanceSqr(const Vec3& a, float x, float z)
{
    const float dx = a.x - x, dz = a.z - z;
    return dx * dx + dz * dz;
}

// Whether a sphere's circle meets the node's; a distance that is not a
// number counts as meeting.
bool reaches(const Node* n, const Vec3& centre, float radius)
{
    const float reach = n->size + radius;
    return !(flatDistanceSqr(centre, n->centre) > reach * reach);
}

// Children with filings below them; leaves have none.
template <class F>
void forFilledChildren(const Node* n, F&& walk)
{
    for (const Node* child : n->children)
        if (child && child->count != 0)
            walk(child);
}

} // namespace

struct QuadTreeCuller::FrustumWalk {
    Frustum levelled;
    // Eye height. Nodes have no height of their own, so their centres are tested at this one.
    float height;
    bool visibleWalk;
    ObjectPredicator* predicate;
    CullerValueList* inside;
    CullerValueList* partial;

    // The visible walk takes objects with the visible flag, the other the
    // predicate's choice.
    bool accepts(IObject* object) const
    {
        return visibleWalk ? (object->m_flags & OFVisible) != 0 : predicate->predicate(object);
    }
};

struct QuadTreeCuller::DirectionWalk {
    Vec3 start, end, unit;
    float hx, hz;     // horizontal unit direction, zero for a vertical segment
    float midX, midZ; // horizontal midpoint
    float halfFlat;   // half the horizontal length
    CullerDirectionList* out;
};

QuadTreeCuller::QuadTreeCuller()
{
    ++s_liveCullers;
}

QuadTreeCuller::~QuadTreeCuller()
{
    // Entries go before nodes, since unfiling climbs the parent pointers, and both before the
    // pools: once a pool is gone, CullerPool::free would pass pool memory to operator delete.
    clear();
    freeTree(m_root);
    if (--s_liveCullers == 0) {
        s_nodePool.destroy();
        s_holderPool.destroy();
        s_linkPool.destroy();
    }
}

void QuadTreeCuller::initQuadTree(const Vec3& centre, float, float minNodeRadius, float worldRadius)
{
    const float r = worldRadius + 2.0f;
    int levels = 1;
    bool usable = std::isfinite(centre.x) && std::isfinite(centre.z) && std::isfinite(minNodeRadius) &&
                  std::isfinite(r) && r > 0.0f && minNodeRadius > 0.0f;
    // Counts the levels build will make: world radius 100 and minimum 10 give radii 102, 51, 25.5,
    // 12.75 and 6.375, five levels. Every node is made up front, 349,525 of them at ten levels, so
    // the cap also bounds the memory.
    for (float size = r; usable && minNodeRadius < size; size *= 0.5f)
        usable = ++levels <= c_quadTreeMaxLevels;
    if (!usable) {
        Debug(c_DTWarning, __FILE__, __LINE__, "")
            << "QuadTreeCuller: refused the area of radius " << worldRadius << " with nodes down to "
            << minNodeRadius << " (non-finite, empty, or deeper than " << c_quadTreeMaxLevels << " levels)";
        return;
    }
    s_nodePool.create();
    s_holderPool.create();
    s_linkPool.create();

    // The links point into the old tree, so they go before its nodes do; the holders stay on the
    // live list and their handles stay valid.
    for (Holder* h = m_live; h; h = h->nextLive)
        unfile(h);
    freeTree(m_root);
    m_root = s_nodePool.make<Node>();
    // The offset is r / (2 * sqrt 2) on each axis, which puts each child's centre r / 2 from the
    // parent's. The child circles together cover the square inscribed in the parent's circle.
    build(m_root, centre.x, centre.z, 0.5f * std::sqrt(0.5f * r * r), r, minNodeRadius);
    // Entries outside the new area stay entries, filed nowhere, until they move.
    for (Holder* h = m_live; h; h = h->nextLive)
        file(h, m_root);
}

void QuadTreeCuller::build(Node* n, float x, float z, float offset, float radius, float minNodeRadius)
{
    n->centre = Vec3(x, 0.0f, z);
    n->size = radius;
    if (minNodeRadius >= radius)
        return;
    static constexpr float c_sx[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    static constexpr float c_sz[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        Node* child = s_nodePool.make<Node>();
        child->parent = n;
        n->children[i] = child;
        build(child, x + c_sx[i] * offset, z + c_sz[i] * offset, offset * 0.5f, radius * 0.5f, minNodeRadius);
    }
}

// Does not free links, so every entry must be unfiled first. Null is accepted, as on the first
// initQuadTree.
void QuadTreeCuller::freeTree(Node* n)
{
    if (n == nullptr)
        return;
    for (Node* child : n->children)
        freeTree(child);
    s_nodePool.unmake(n);
}

// Returns the number of links made at or below this node. That can be 0 even when the node is
// touched, if none of its children are.
int QuadTreeCuller::file(Holder* h, Node* n)
{
    const float reach = h->radius + n->size;
    if (flatDistanceSqr(h->position, n->centre) > reach * reach)
        return 0;
    int filed = 0;
    // With node radii 102, 51 and 25.5, an entry of radius 30 goes down past 51 and stops at the
    // 25.5 nodes it touches, since 30 >= 25.5.
    if (n->children[0] == nullptr || h->radius >= n->size) {
        Link* link = s_linkPool.make<Link>();
        link->node = n;
        link->holder = h;
        link->next = n->objects;
        if (n->objects)
            n->objects->prev = link;
        n->objects = link;
        link->nextOfHolder = h->links;
        h->links = link;
        ++h->linkCount;
        filed = 1;
    } else {
        for (Node* child : n->children)
            filed += file(h, child);
    }
    n->count += filed;
    return filed;
}

void QuadTreeCuller::unfile(Holder* h)
{
    while (Link* link = h->links) {
        h->links = link->nextOfHolder;
        Node* n = link->node;
        (link->prev ? link->prev->next : n->objects) = link->next;
        if (link->next)
            link->next->prev = link->prev;
        // One link, one step down on the node and each ancestor: an entry filed in three nodes
        // lowers the root's count by three.
        for (; n; n = n->parent)
            --n->count;
        s_linkPool.unmake(link);
    }
    h->linkCount = 0;
}

void QuadTreeCuller::freeHolder(Holder* h)
{
    unfile(h);
    (h->prevLive ? h->prevLive->nextLive : m_live) = h->nextLive;
    if (h->nextLive)
        h->nextLive->prevLive = h->prevLive;
    s_holderPool.unmake(h);
}

CullerHandle QuadTreeCuller::createObject(const Vec3& position, float radius, CullerValue userValue)
{
    if (m_root == nullptr || position.y == 0.0f)
        return 0;
    if (!isUsableSphere(position, radius)) {
        if (!m_warnedUnusable)
            Debug(c_DTWarning, __FILE__, __LINE__, "") << "QuadTreeCuller: refused an entry at an unusable position";
        m_warnedUnusable = true;
        return 0;
    }
    Holder* h = s_holderPool.make<Holder>();
    h->position = position;
    h->radius = std::max(radius, 0.0f);
    h->user = userValue;
    h->nextLive = m_live;
    if (m_live)
        m_live->prevLive = h;
    m_live = h;
    if (file(h, m_root) == 0) {
        freeHolder(h);
        return 0;
    }
    return reinterpret_cast<CullerHandle>(h);
}

void QuadTreeCuller::destroyObject(CullerHandle handle)
{
    if (handle != 0)
        freeHolder(reinterpret_cast<Holder*>(handle));
}

// Answers c_cullerSameHandle when the filing is kept, otherwise a new handle or 0. Once the entry
// is filed again the old handle is dead, even if the answer is 0, so the caller must store the
// answer.
CullerHandle QuadTreeCuller::updateObject(CullerHandle handle, const Vec3& position, float radius)
{
    if (handle == 0)
        return 0;
    Holder* h = reinterpret_cast<Holder*>(handle);
    IObject* object = cullerObject(h->user);
    // Compares the filed position with the object's current place, not with the argument; less
    // than one unit of drift keeps the old links.
    if ((h->position - objectTranslation(object)).lengthSqr() < 1.0f)
        return c_cullerSameHandle;
    if (radius < 0.0f)
        radius = object->getBoundingRadius();
    const CullerValue user = h->user;
    freeHolder(h);
    return createObject(position, radius, user);
}

void QuadTreeCuller::clear()
{
    while (m_live)
        freeHolder(m_live);
}

void QuadTreeCuller::getAllObjects(CullerValueList& out)
{
    for (Holder* h = m_live; h; h = h->nextLive)
        out.push_back(h->user);
}

// New holders carry stamp 0, so a query number of 0 would make them look already met; query
// numbers therefore run from 1.
void QuadTreeCuller::nextStamp()
{
    // After a wrap no holder may carry the new number from long ago.
    if (++m_stamp == 0) {
        for (Holder* h = m_live; h; h = h->nextLive)
            h->stamp = 0;
        m_stamp = 1;
    }
}

bool QuadTreeCuller::firstMeeting(Holder* h)
{
    if (h->stamp == m_stamp)
        return false;
    h->stamp = m_stamp;
    return true;
}

void QuadTreeCuller::getObjects(const Vec3& centre, float radius, CullerValueList& out, ObjectPredicator* predicate)
{
    if (m_root == nullptr)
        return;
    nextStamp();
    if (reaches(m_root, centre, radius))
        radiusWalk(m_root, centre, radius, out, predicate);
}

// Keeps the current stamp, so entries met by earlier calls are left out. clearGetObjects starts a
// new series and has to come before its first call.
void QuadTreeCuller::appendGetObjects(const Vec3& centre, float radius, CullerValueList& out,
                                      ObjectPredicator* predicate)
{
    if (m_root && reaches(m_root, centre, radius))
        radiusWalk(m_root, centre, radius, out, predicate);
}

void QuadTreeCuller::radiusWalk(const Node* n, const Vec3& centre, float radius, CullerValueList& out,
                                ObjectPredicator* predicate)
{
    for (const Link* link = n->objects; link; link = link->next) {
        Holder* h = link->holder;
        // Stamped before the predicate, so a rejected object is not asked about again from another
        // node.
        if (!firstMeeting(h))
            continue;
        IObject* object = cullerObject(h->user);
        if (predicate && !predicate->predicate(object))
            continue;
        const float objectReach = object->getBoundingRadius() + radius;
        if ((centre - objectTranslation(object)).lengthSqr() < objectReach * objectReach)
            out.push_back(h->user);
    }
    // Tested before the call: most children of a node are out of reach.
    forFilledChildren(n, [&](const Node* child) {
        if (reaches(child, centre, radius))
            radiusWalk(child, centre, radius, out, predicate);
    });
}

void QuadTreeCuller::getObjects(const Frustum& frustum, CullerValueList& inside, CullerValueList& partial,
                                ObjectPredicator* predicate)
{
    if (m_root == nullptr)
        return;
    nextStamp();
    // Only the heading counts: the view is levelled so a roll or pitch of the
    // camera does not turn the ground-plane test.
    Mat4 levelMatrix = frustum.getMatrix();
    levelMatrix.setRow(1, Vec3(0.0f, 1.0f, 0.0f));
    orthoNormalize(levelMatrix);
    // Without a predicate, or with flag 0x2 set in it, the visible flag decides and predicate() is
    // not called.
    FrustumWalk w{frustum, 0.0f, predicate == nullptr || (predicate->getFlags() & 0x2u) != 0, predicate, &inside,
                  &partial};
    w.levelled.transform(levelMatrix);
    w.height = w.levelled.getPosition().y;
    frustumWalk(m_root, w);
}

void QuadTreeCuller::frustumWalk(const Node* n, FrustumWalk& w)
{
    bool complete = false;
    if (!insideFrustum(w.levelled, Vec3(n->centre.x, w.height, n->centre.z), n->size, complete))
        return;
    if (complete) {
        collectInside(n, n, w);
        return;
    }
    for (const Link* link = n->objects; link; link = link->next) {
        Holder* h = link->holder;
        // The first node to meet an entry decides its list: one taken here stays partial even if
        // it is also filed in a node wholly inside.
        if (firstMeeting(h) && w.accepts(cullerObject(h->user)))
            w.partial->push_back(h->user);
    }
    forFilledChildren(n, [&](const Node* child) { frustumWalk(child, w); });
}

// reference is the node found wholly inside; it stays fixed on the way down while n moves to the
// children, which need no plane tests of their own.
void QuadTreeCuller::collectInside(const Node* n, const Node* reference, FrustumWalk& w)
{
    for (const Link* link = n->objects; link; link = link->next) {
        Holder* h = link->holder;
        IObject* object = cullerObject(h->user);
        if (w.visibleWalk && (object->m_flags & OFVisible) == 0)
            continue;
        if (!firstMeeting(h) || (!w.visibleWalk && !w.predicate->predicate(object)))
            continue;
        // An entry filed elsewhere too may reach past the inside node.
        bool within = h->linkCount == 1;
        if (!within) {
            const float reach = object->getBoundingRadius() + reference->size;
            within = flatDistanceSqr(objectTranslation(object), reference->centre) < reach * reach;
        }
        (within ? w.inside : w.partial)->push_back(h->user);
    }
    forFilledChildren(n, [&](const Node* child) { collectInside(child, reference, w); });
}

void QuadTreeCuller::getObjects(const Pos3& start, const Vec3& direction, CullerDirectionList& out)
{
    if (m_root == nullptr)
        return;
    const float length = direction.length();
    // Written so that a NaN length is turned away too.
    if (!(length >= 0.001f))
        return;
    DirectionWalk w{};
    w.out = &out;
    w.start = start;
    w.end = start + direction;
    w.unit = direction / length;
    const float flat = std::sqrt(w.unit.x * w.unit.x + w.unit.z * w.unit.z);
    // Straight up or down: no heading, and the node tests become point tests.
    if (flat > 1e-12f) {
        w.hx = w.unit.x / flat;
        w.hz = w.unit.z / flat;
    }
    // For direction (3, 4, 0) the length is 5 and flat is 0.6, so halfFlat is 1.5, half of the 3
    // units covered on the ground.
    w.halfFlat = 0.5f * length * flat;
    w.midX = start.x + w.hx * w.halfFlat;
    w.midZ = start.z + w.hz * w.halfFlat;
    nextStamp();
    directionWalk(m_root, w);
}

// along is set whatever the answer, and can be negative on a hit: a centre 1 behind the start with
// radius 2 gives -1 and true.
bool QuadTreeCuller::meetsSegment(IObject* object, const Pos3& start, const Pos3& end, const Vec3& unit, float& along)
{
    const Vec3 p = objectTranslation(object);
    const float b = object->getBoundingRadius();
    const float b2 = b * b;
    along = dot(p - start, unit);
    if ((p - start).lengthSqr() < b2 || (p - end).lengthSqr() < b2)
        return true;
    return along >= 0.0f && (start + unit * along - p).lengthSqr() < b2;
}

void QuadTreeCuller::directionWalk(const Node* n, DirectionWalk& w)
{
    const Vec3& c = n->centre;
    const float s = n->size;
    const float reach = s + w.halfFlat;
    if (flatDistanceSqr(c, w.midX, w.midZ) > reach * reach)
        return;
    // t is where the node's centre falls along the heading; the test after it takes the sideways
    // distance from the line.
    const float t = (c.x - w.start.x) * w.hx + (c.z - w.start.z) * w.hz;
    if (flatDistanceSqr(c, w.start.x + w.hx * t, w.start.z + w.hz * t) > s * s)
        return;
    if (t < 0.0f && !(flatDistanceSqr(c, w.start) <= s * s))
        return;
    // Past the end, the circle must hold the end point. On a ground segment from (0, 0) to (10,
    // 0), a node of size 2 at (11, 1.9) passes the tests above and stops here: 1 + 3.61 > 4.
    if (t > 2.0f * w.halfFlat && !(flatDistanceSqr(c, w.end) <= s * s))
        return;
    for (const Link* link = n->objects; link; link = link->next) {
        Holder* h = link->holder;
        if (!firstMeeting(h))
            continue;
        IObject* object = cullerObject(h->user);
        float k = 0.0f;
        if (meetsSegment(object, w.start, w.end, w.unit, k))
            w.out->emplace_back(k, object);
    }
    forFilledChildren(n, [&](const Node* child) { directionWalk(child, w); });
}

} // namespace kelv::sarn::world
