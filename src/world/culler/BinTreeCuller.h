#pragma once
// A binary tree of bounding spheres for entries that rarely move: each leaf
// is one entry, each inner node encloses its two children. A subtree that
// insertion makes too tall for its leaf count is rebuilt balanced, so every
// entry lies a logarithmic number of levels deep whatever the positions;
// optimize() rebalances by leaf counts. Every walk uses an explicit stack, so a tree
// made lopsided by its insertion order cannot exhaust the call stack.
#include <string>
#include <vector>

#include "base/Component.h"
#include "world/ICuller.h"
#include "world/culler/CullerSupport.h"

namespace kelv::sarn::io {
class IFileSystem;
}

namespace kelv::sarn::world {

class BinTreeCuller : public Component<Bases<ICuller>, Answers<Itf<ICuller, IID_ICuller>>> {
public:
    // 64 bytes, a cache line's worth, with the links and centre a descent
    // reads first: a spread insert into a large tree waits on memory at
    // every level, and a node split over two lines costs it twice.
    struct Node {
        Node* left = nullptr; // null marks a leaf
        Node* right = nullptr;
        Node* parent = nullptr;
        Vec3 centre;
        float radius = -1.0f;
        // Radius the queries prune inner nodes by: the sphere grown just
        // enough that float rounding of the merge and of the tests can never
        // hide a leaf that its own test accepts. A leaf's is its radius.
        float bound = -1.0f;
        u32 weight = 0; // leaves below
        u32 depth = 0;  // levels below and including this one; a leaf's is 1
        // Left by removals for the next refit: a node below lost a leaf
        // (stale), or this node's children changed (relinked).
        bool stale = false;
        bool relinked = false;
        CullerValue user = 0;

        bool isLeaf() const { return left == nullptr; }
    };

    BinTreeCuller();
    BinTreeCuller(const BinTreeCuller&) = delete;
    BinTreeCuller& operator=(const BinTreeCuller&) = delete;

    u32 getClassID() const override { return CID_BinTreeCuller; }

    CullerHandle createObject(const Vec3& position, float radius, CullerValue userValue) override;
    void initQuadTree(const Vec3&, float, float, float) override {}
    void destroyObject(CullerHandle handle) override;
    CullerHandle updateObject(CullerHandle handle, const Vec3& position, float radius) override;
    void optimize() override;
    void clear() override;
    void getAllObjects(CullerValueList& out) override;
    void getObjects(const Pos3& start, const Vec3& direction, CullerDirectionList& out) override;
    void getObjects(const Vec3& centre, float radius, CullerValueList& out, ObjectPredicator* predicate) override;
    void getObjects(const Frustum& frustum, CullerValueList& inside, CullerValueList& partial,
                    ObjectPredicator* predicate) override;
    void clearGetObjects() override {}
    void appendGetObjects(const Vec3& centre, float radius, CullerValueList& out,
                          ObjectPredicator* predicate) override
    {
        getObjects(centre, radius, out, predicate);
    }

    // Writes the tree file through the given file system (the file manager
    // when null); false when the file cannot be opened.
    bool save(const std::string& fileName, io::IFileSystem* fileSystem = nullptr);

    // The tree with what removals left refitted.
    const Node* getRoot()
    {
        refitStale();
        return m_root;
    }

protected:
    ~BinTreeCuller() override;

private:
    void insertNode(Node* x, Node* from);
    void removeNode(Node* x);
    // Leaf count, height and sphere of an inner node from its children.
    void refit(Node* n);
    // Refits n and the nodes above it.
    void refreshUpward(Node* n);
    // A removal below n, whose children changed: n and the nodes above wait
    // for refitStale, so that many removals in a row cost one refit.
    void markStale(Node* n);
    // Refits what removals left, as refreshUpward after each would have:
    // counts and heights of every node above a removal, spheres as long as
    // they change. Every insert and query starts with it.
    void refitStale();
    // The same after an insert below n: a sphere that holds its grown child
    // is kept as it is.
    void growUpward(Node* n);
    // The most levels a tree of that many leaves may have before a rebuild.
    static u32 levelsFor(u32 leaves);
    // Rebuilds the lowest node above x, below limit, whose height is too
    // much for its leaves.
    void rebuildAbove(Node* x, const Node* limit);
    // The node's subtree again, balanced, its leaves split at their medians.
    void rebuild(Node* top);
    void freeSubtree(Node* n);
    void computeWeights();
    void recomputeWeight(Node* n);
    void balance(Node* start);
    // Appends the leaves below n, left to right, that the predicate accepts.
    void appendLeaves(Node* n, CullerValueList& out, ObjectPredicator* predicate);

    Node* m_root = nullptr;
    CullerPool m_pool;
    // Walk stack; a walk pops only what it pushed.
    std::vector<Node*> m_stack;
    bool m_warnedUnusable = false;
    // While optimize runs no subtree is rebuilt under it.
    bool m_optimizing = false;
    bool m_stale = false;
};

} // namespace kelv::sarn::world
