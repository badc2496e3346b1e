#include "world/culler/BinTreeCuller.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"

namespace kelv::sarn::world {

namespace {

using Node = BinTreeCuller::Node;
static_assert(sizeof(void*) != 8 || sizeof(Node) == 64, "a node is meant to fill one cache line");

// Relative allowance for float rounding in the pruning tests of inner nodes.
constexpr double c_pruneSlack = 1.0 / (1 << 20);

// The share of a node's leaves one side may hold in a balanced enough tree.
constexpr double c_balanceShare = 0.7;

float maxAbs(const Vec3& v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

float distanceSqr(const Vec3& a, const Vec3& b)
{
    return (a - b).lengthSqr();
}

double distanceD(const Vec3& a, const Vec3& b)
{
    const double x = double(a.x) - b.x, y = double(a.y) - b.y, z = double(a.z) - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

u32 weightOf(const Node* n)
{
    return n->isLeaf() ? 1u : n->weight;
}

u32 heightOf(const Node* n)
{
    return n->isLeaf() ? 1u : n->depth;
}

// Merges the children's spheres into n; true when the sphere or its pruning
// bound changed.
bool mergeSpheres(Node* n)
{
    const Node* a = n->left;
    const Node* b = n->right;
    const Vec3 d = b->centre - a->centre;
    const float l2 = d.lengthSqr();
    const float q = b->radius - a->radius;
    Vec3 centre;
    float radius;
    if (q * q > l2) {
        const Node* outer = q >= 0.0f ? b : a;
        centre = outer->centre;
        radius = outer->radius;
    } else if (l2 < 1.4210854715202004e-14f) {
        centre = a->centre;
        radius = std::max(a->radius, b->radius);
    } else {
        const float l = std::sqrt(l2);
        centre = ((a->centre + b->centre) + d * (q / l)) * 0.5f;
        radius = 0.5f * (l + a->radius + b->radius);
    }
    double need = std::max({double(radius), distanceD(centre, a->centre) + a->bound,
                            distanceD(centre, b->centre) + b->bound});
    need = need * (1.0 + c_pruneSlack) + c_pruneSlack * maxAbs(centre);
    float bound = static_cast<float>(need);
    if (double(bound) < need)
        bound = std::nextafter(bound, INFINITY);
    const bool changed = radius != n->radius || centre.x != n->centre.x || centre.y != n->centre.y ||
                         centre.z != n->centre.z || bound != n->bound;
    n->centre = centre;
    n->radius = radius;
    n->bound = bound;
    return changed;
}

// True when n's sphere and pruning bound still hold c's, so nothing above
// n need change for it.
bool encloses(const Node* n, const Node* c)
{
    const double d = distanceD(n->centre, c->centre);
    if (d + c->radius > n->radius)
        return false;
    const double need = (d + c->bound) * (1.0 + c_pruneSlack) + c_pruneSlack * maxAbs(n->centre);
    return need <= double(n->bound);
}

// The inner-node form of the frustum test: the bound and an allowance for
// the planes' offsets; complete only with a margin.
bool boundInsideFrustum(const Frustum& frustum, const Node* n, float slack, bool& complete)
{
    const float r = n->bound + slack;
    bool allInside = true;
    for (int i = 0; i < Frustum::c_planeCount; ++i) {
        const float s = frustum.getPlane(i).distance(n->centre);
        if (s > r)
            return false;
        allInside = allInside && s + r < 0.0f;
    }
    complete = allInside;
    return true;
}

} // namespace

BinTreeCuller::BinTreeCuller() : m_pool(sizeof(Node))
{
    m_pool.create();
}

BinTreeCuller::~BinTreeCuller()
{
    clear();
}

CullerHandle BinTreeCuller::createObject(const Vec3& position, float radius, CullerValue userValue)
{
    if (!isUsableSphere(position, radius)) {
        if (!m_warnedUnusable)
            Debug(c_DTWarning, __FILE__, __LINE__, "") << "BinTreeCuller: refused an entry at an unusable position";
        m_warnedUnusable = true;
        return 0;
    }
    Node* n = m_pool.make<Node>();
    n->centre = position;
    n->radius = radius;
    n->bound = radius;
    n->user = userValue;
    insertNode(n, nullptr);
    return reinterpret_cast<CullerHandle>(n);
}

void BinTreeCuller::destroyObject(CullerHandle handle)
{
    if (handle == 0)
        return;
    Node* n = reinterpret_cast<Node*>(handle);
    removeNode(n);
    m_pool.unmake(n);
}

CullerHandle BinTreeCuller::updateObject(CullerHandle handle, const Vec3& position, float radius)
{
    // An unusable sphere leaves the entry where it was.
    if (handle == 0 || !isUsableSphere(position, radius))
        return handle;
    Node* n = reinterpret_cast<Node*>(handle);
    removeNode(n);
    n->centre = position;
    n->radius = radius;
    n->bound = radius;
    insertNode(n, nullptr);
    return handle;
}

void BinTreeCuller::insertNode(Node* x, Node* from)
{
    refitStale();
    if (m_root == nullptr) {
        m_root = x;
        x->parent = nullptr;
        return;
    }
    Node* y = from ? from : m_root;
    // A rebuild stays below the node the descent starts from.
    Node* const limit = from ? from->parent : nullptr;
    // Levels from the root to the new leaf, both counted.
    u32 depth = 2;
    while (!y->isLeaf()) {
        const float da = distanceSqr(x->centre, y->left->centre);
        const float db = distanceSqr(x->centre, y->right->centre);
        // A tie goes to the side with fewer leaves, the right one when even.
        y = db > da || (db == da && weightOf(y->left) < weightOf(y->right)) ? y->left : y->right;
        ++depth;
    }
    Node* p = m_pool.make<Node>();
    Node* g = y->parent;
    p->parent = g;
    if (g == nullptr)
        m_root = p;
    else if (g->left == y)
        g->left = p;
    else
        g->right = p;
    p->left = y;
    p->right = x;
    y->parent = p;
    x->parent = p;
    growUpward(p);
    // While optimize moves a subtree into another, only the one that grows
    // may be rebuilt: the nodes above keep the shape optimize works through.
    if (m_optimizing || depth > levelsFor(weightOf(m_root)))
        rebuildAbove(x, limit);
}

void BinTreeCuller::removeNode(Node* x)
{
    if (x == m_root) {
        m_root = nullptr;
        x->parent = nullptr;
        return;
    }
    Node* p = x->parent;
    Node* s = p->left == x ? p->right : p->left;
    Node* g = p->parent;
    s->parent = g;
    if (g == nullptr) {
        m_root = s;
    } else {
        (g->left == p ? g->left : g->right) = s;
        markStale(g);
    }
    m_pool.unmake(p);
    x->parent = nullptr;
}

void BinTreeCuller::refit(Node* n)
{
    n->weight = weightOf(n->left) + weightOf(n->right);
    n->depth = 1 + std::max(heightOf(n->left), heightOf(n->right));
    mergeSpheres(n);
}

void BinTreeCuller::refreshUpward(Node* n)
{
    // Leaf counts and heights to the root; spheres until one stays as it was.
    bool spheres = true;
    for (; n; n = n->parent) {
        n->weight = weightOf(n->left) + weightOf(n->right);
        n->depth = 1 + std::max(heightOf(n->left), heightOf(n->right));
        spheres = spheres && mergeSpheres(n);
    }
}

void BinTreeCuller::markStale(Node* n)
{
    n->relinked = true;
    // Above a stale node every node is stale already.
    for (; n && !n->stale; n = n->parent)
        n->stale = true;
    m_stale = true;
}

void BinTreeCuller::refitStale()
{
    if (!m_stale)
        return;
    m_stale = false;
    if (m_root == nullptr || m_root->isLeaf())
        return;
    // Post-order over the stale nodes: a node is refitted once both children
    // are, and merges its sphere when its children changed or a child's
    // sphere did, as a refresh from each removal up would have.
    struct Visit {
        Node* node;
        bool childrenDone;
    };
    std::vector<Visit> stack{{m_root, false}};
    while (!stack.empty()) {
        const Visit v = stack.back();
        stack.pop_back();
        Node* n = v.node;
        if (!v.childrenDone) {
            stack.push_back({n, true});
            for (Node* c : {n->right, n->left})
                if (!c->isLeaf() && c->stale)
                    stack.push_back({c, false});
            continue;
        }
        n->weight = weightOf(n->left) + weightOf(n->right);
        n->depth = 1 + std::max(heightOf(n->left), heightOf(n->right));
        const bool changed = n->relinked && mergeSpheres(n);
        n->stale = false;
        n->relinked = false;
        if (changed && n->parent)
            n->parent->relinked = true;
    }
}

void BinTreeCuller::growUpward(Node* n)
{
    // An insert only adds to the spheres: above the first one that already
    // holds its child's, none changes, so the spheres stay tight near the
    // leaves and an insert does a few merges rather than one per level.
    bool spheres = true;
    for (Node* below = nullptr; n; below = n, n = n->parent) {
        n->weight = weightOf(n->left) + weightOf(n->right);
        n->depth = 1 + std::max(heightOf(n->left), heightOf(n->right));
        if (spheres)
            spheres = (below && encloses(n, below)) ? false : mergeSpheres(n);
    }
}

u32 BinTreeCuller::levelsFor(u32 leaves)
{
    // The levels a tree whose every node keeps at most 70 % of its leaves on
    // one side can have, its leaf level and two more.
    return 3 + static_cast<u32>(std::log(double(std::max(leaves, 1u))) / std::log(1.0 / c_balanceShare));
}

void BinTreeCuller::rebuildAbove(Node* x, const Node* limit)
{
    // Entries that keep landing on one side (many at one point, where every
    // descent takes the same branch, or along a line) grow a deep path: the
    // lowest node above it that is too tall for its leaf count is rebuilt
    // whole, split at the median of its entries.
    for (Node* n = x->parent; n && n != limit; n = n->parent)
        if (n->depth > levelsFor(n->weight)) {
            rebuild(n);
            return;
        }
}

void BinTreeCuller::rebuild(Node* top)
{
    Node* above = top->parent;
    const bool onLeft = above && above->left == top;
    std::vector<Node*> leaves;
    leaves.reserve(top->weight);
    std::vector<Node*> stack{top};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->isLeaf()) {
            leaves.push_back(n);
            continue;
        }
        stack.push_back(n->right);
        stack.push_back(n->left);
        m_pool.unmake(n);
    }
    // Top-down: each range of leaves is split at its median along the axis
    // its centres spread most, each half under a new inner node.
    struct Range {
        std::size_t begin, end;
        Node* parent;
        bool left;
    };
    std::vector<Node*> made;
    std::vector<Range> ranges{{0, leaves.size(), above, onLeft}};
    Node* built = nullptr;
    while (!ranges.empty()) {
        const Range r = ranges.back();
        ranges.pop_back();
        Node* n = nullptr;
        if (r.end - r.begin == 1) {
            n = leaves[r.begin];
        } else {
            Vec3 low = leaves[r.begin]->centre, high = low;
            for (std::size_t i = r.begin + 1; i < r.end; ++i) {
                const Vec3& c = leaves[i]->centre;
                low.set(std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z));
                high.set(std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z));
            }
            const Vec3 spread = high - low;
            const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
            const std::size_t middle = r.begin + (r.end - r.begin) / 2;
            std::nth_element(leaves.begin() + std::ptrdiff_t(r.begin), leaves.begin() + std::ptrdiff_t(middle),
                             leaves.begin() + std::ptrdiff_t(r.end),
                             [axis](const Node* a, const Node* b) { return a->centre[axis] < b->centre[axis]; });
            n = m_pool.make<Node>();
            made.push_back(n);
            ranges.push_back({middle, r.end, n, false});
            ranges.push_back({r.begin, middle, n, true});
        }
        n->parent = r.parent;
        if (r.parent == above && built == nullptr)
            built = n;
        else
            (r.left ? r.parent->left : r.parent->right) = n;
    }
    // Children were made after their parents: backwards, each node finds its
    // children finished.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        refit(*it);
    if (above == nullptr)
        m_root = built;
    else
        (onLeft ? above->left : above->right) = built;
    refreshUpward(above);
}

void BinTreeCuller::freeSubtree(Node* n)
{
    if (n == nullptr)
        return;
    std::vector<Node*> stack{n};
    while (!stack.empty()) {
        Node* top = stack.back();
        stack.pop_back();
        if (!top->isLeaf()) {
            stack.push_back(top->left);
            stack.push_back(top->right);
        }
        m_pool.unmake(top);
    }
}

void BinTreeCuller::clear()
{
    // A new pool frees every node without a walk over the tree.
    if (m_pool.pooled()) {
        m_pool.destroy();
        m_pool.create();
    } else {
        freeSubtree(m_root);
    }
    m_root = nullptr;
    m_stale = false;
}

void BinTreeCuller::recomputeWeight(Node* n)
{
    n->weight = weightOf(n->left) + weightOf(n->right);
    n->depth = 1 + std::max(heightOf(n->left), heightOf(n->right));
}

void BinTreeCuller::computeWeights()
{
    // Post-order without recursion: a node is finished once both children are.
    std::vector<std::pair<Node*, bool>> stack{{m_root, false}};
    while (!stack.empty()) {
        auto [n, childrenDone] = stack.back();
        stack.pop_back();
        if (n->isLeaf()) {
            n->weight = 1;
            n->depth = 1;
        } else if (childrenDone) {
            recomputeWeight(n);
        } else {
            stack.push_back({n, true});
            stack.push_back({n->right, false});
            stack.push_back({n->left, false});
        }
    }
}

void BinTreeCuller::optimize()
{
    refitStale();
    if (m_root == nullptr)
        return;
    computeWeights();
    m_optimizing = true;
    balance(m_root);
    m_optimizing = false;
}

void BinTreeCuller::balance(Node* start)
{
    // Moves subtree x next to the leaves of its sibling's subtree, which
    // takes the place of their parent; both steps refit the counts above.
    // The node at that place afterwards (a rebuild may have replaced it).
    auto moveInto = [this](Node* x, Node* into) {
        removeNode(x);
        Node* const above = into->parent;
        const bool onLeft = above && above->left == into;
        const bool leaf = into->isLeaf();
        insertNode(x, into);
        if (leaf)
            return into;
        return above == nullptr ? m_root : onLeft ? above->left : above->right;
    };
    std::vector<Node*> pending{start};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        while (!n->isLeaf()) {
            // Subtrees whose leaf counts share the highest set bit are balanced.
            u32 counter = 0;
            while (counter <= weightOf(n)) {
                ++counter;
                Node* l = n->left;
                Node* r = n->right;
                const u32 wl = weightOf(l);
                const u32 wr = weightOf(r);
                if ((wr & ~wl) > wl) {
                    n = moveInto(l, r);
                } else if ((wl & ~wr) > wr) {
                    n = moveInto(r, l);
                } else {
                    break;
                }
            }
            if (n->isLeaf())
                break;
            pending.push_back(n->right);
            n = n->left;
        }
    }
}

void BinTreeCuller::appendLeaves(Node* n, CullerValueList& out, ObjectPredicator* predicate)
{
    const size_t base = m_stack.size();
    m_stack.push_back(n);
    while (m_stack.size() > base) {
        Node* top = m_stack.back();
        m_stack.pop_back();
        if (top->isLeaf()) {
            if (predicate == nullptr || predicate->predicate(cullerObject(top->user)))
                out.push_back(top->user);
        } else {
            m_stack.push_back(top->right);
            m_stack.push_back(top->left);
        }
    }
}

void BinTreeCuller::getAllObjects(CullerValueList& out)
{
    if (m_root)
        appendLeaves(m_root, out, nullptr);
}

void BinTreeCuller::getObjects(const Vec3& centre, float radius, CullerValueList& out, ObjectPredicator* predicate)
{
    refitStale();
    if (m_root == nullptr)
        return;
    const float innerRadius = radius + float(c_pruneSlack) * (maxAbs(centre) + std::fabs(radius));
    const size_t base = m_stack.size();
    m_stack.push_back(m_root);
    while (m_stack.size() > base) {
        Node* n = m_stack.back();
        m_stack.pop_back();
        const float d2 = distanceSqr(n->centre, centre);
        if (n->isLeaf()) {
            const float reach = radius + n->radius;
            if (d2 <= reach * reach && (predicate == nullptr || predicate->predicate(cullerObject(n->user))))
                out.push_back(n->user);
        } else {
            const float reach = innerRadius + n->bound;
            if (d2 <= reach * reach) {
                m_stack.push_back(n->right);
                m_stack.push_back(n->left);
            }
        }
    }
}

void BinTreeCuller::getObjects(const Frustum& frustum, CullerValueList& inside, CullerValueList& partial,
                               ObjectPredicator* predicate)
{
    refitStale();
    if (m_root == nullptr)
        return;
    // Predicates that stand for the visible flag take the walk without a filter.
    ObjectPredicator* filter = (predicate == nullptr || (predicate->getFlags() & 0x2u) != 0) ? nullptr : predicate;
    float planeSlack = 0.0f;
    for (int i = 0; i < Frustum::c_planeCount; ++i)
        planeSlack = std::max(planeSlack, std::fabs(frustum.getPlane(i).d));
    planeSlack *= float(c_pruneSlack);

    const size_t base = m_stack.size();
    m_stack.push_back(m_root);
    while (m_stack.size() > base) {
        Node* n = m_stack.back();
        m_stack.pop_back();
        bool complete = false;
        if (n->isLeaf()) {
            if (!insideFrustum(frustum, n->centre, n->radius, complete))
                continue;
            if (filter && !filter->predicate(cullerObject(n->user)))
                continue;
            (complete ? inside : partial).push_back(n->user);
        } else if (boundInsideFrustum(frustum, n, planeSlack, complete)) {
            if (complete) {
                appendLeaves(n, inside, filter);
            } else {
                m_stack.push_back(n->right);
                m_stack.push_back(n->left);
            }
        }
    }
}

void BinTreeCuller::getObjects(const Pos3& start, const Vec3& direction, CullerDirectionList& out)
{
    refitStale();
    if (m_root == nullptr)
        return;
    const Vec3 half = direction * 0.5f;
    const Vec3 mid = start + half;
    const float h = half.length();
    if (h < 0.001f)
        return;
    const Vec3 end = start + direction;
    const Vec3 scaled = direction / direction.lengthSqr();
    const float slack = float(c_pruneSlack) * (maxAbs(start) + maxAbs(direction));

    const size_t base = m_stack.size();
    m_stack.push_back(m_root);
    while (m_stack.size() > base) {
        Node* n = m_stack.back();
        m_stack.pop_back();
        const bool leaf = n->isLeaf();
        const float r = leaf ? n->radius : n->bound + slack;
        const Vec3& c = n->centre;
        if (distanceSqr(c, mid) > (r + h) * (r + h))
            continue;
        const Vec3 e = c - start;
        const float along = dot(e, direction);
        const float r2 = r * r;
        bool hit = e.lengthSqr() < r2 || distanceSqr(c, end) < r2;
        if (!hit) {
            if (along < 0.0f)
                continue;
            hit = !(distanceSqr(start + scaled * along, c) > r2);
        }
        if (!hit)
            continue;
        if (leaf) {
            out.emplace_back(along, cullerObject(n->user));
        } else {
            m_stack.push_back(n->right);
            m_stack.push_back(n->left);
        }
    }
}

} // namespace kelv::sarn::world
