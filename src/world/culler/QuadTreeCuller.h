#pragma once
// A fixed quadtree of circles over the ground plane for moving entries. An
// entry is filed in every smallest node its circle touches (or in a node no
// larger than itself); queries test the objects at their current place. A
// query stamp makes each entry count once per query, or once in a series of
// appending queries. Nodes, entries and their node links come from pools
// shared by every quadtree culler, which live until the last one goes.
#include "base/Component.h"
#include "world/ICuller.h"
#include "world/culler/CullerSupport.h"

namespace kelv::sarn::world {

// Deepest tree an area may ask for, counting the root as one level.
constexpr int c_quadTreeMaxLevels = 10;

class QuadTreeCuller : public Component<Bases<ICuller>, Answers<Itf<ICuller, IID_ICuller>>> {
public:
    struct Holder;
    struct Node;
    // One filing of a holder in a node: in the node's list and the holder's chain.
    struct Link {
        Node* node = nullptr;
        Holder* holder = nullptr;
        Link* prev = nullptr;
        Link* next = nullptr;
        Link* nextOfHolder = nullptr;
    };
    struct Node {
        std::int32_t count = 0; // filings in this node and below
        Node* parent = nullptr;
        Node* children[4] = {nullptr, nullptr, nullptr, nullptr};
        Vec3 centre;
        float size = 0.0f;
        Link* objects = nullptr; // newest first
    };
    struct Holder {
        Vec3 position;
        float radius = 0.0f; // as filed, for filing again in a new tree
        CullerValue user = 0;
        u32 stamp = 0;
        u32 linkCount = 0;
        Link* links = nullptr;
        Holder* prevLive = nullptr;
        Holder* nextLive = nullptr;
    };

    QuadTreeCuller();
    QuadTreeCuller(const QuadTreeCuller&) = delete;
    // Whether a segment query takes the object from a node it walks, and the
    // object's distance along the segment's unit direction.
    static bool meetsSegment(IObject* object, const Pos3& start, const Pos3& end, const Vec3& unit, float& along);
    QuadTreeCuller& operator=(const QuadTreeCuller&) = delete;

    u32 getClassID() const override { return CID_QuadTreeCuller; }

    CullerHandle createObject(const Vec3& position, float radius, CullerValue userValue) override;
    // A second call builds the new area and files the entries in it again.
    void initQuadTree(const Vec3& centre, float unused, float minNodeRadius, float worldRadius) override;
    void destroyObject(CullerHandle handle) override;
    CullerHandle updateObject(CullerHandle handle, const Vec3& position, float radius) override;
    void optimize() override {}
    // Unfiles and frees every entry; the tree stays.
    void clear() override;
    void getAllObjects(CullerValueList& out) override;
    void getObjects(const Pos3& start, const Vec3& direction, CullerDirectionList& out) override;
    void getObjects(const Vec3& centre, float radius, CullerValueList& out, ObjectPredicator* predicate) override;
    void getObjects(const Frustum& frustum, CullerValueList& inside, CullerValueList& partial,
                    ObjectPredicator* predicate) override;
    void clearGetObjects() override { nextStamp(); }
    void appendGetObjects(const Vec3& centre, float radius, CullerValueList& out,
                          ObjectPredicator* predicate) override;

    const Node* getRoot() const { return m_root; }

protected:
    ~QuadTreeCuller() override;

private:
    struct FrustumWalk;
    struct DirectionWalk;

    void build(Node* n, float x, float z, float offset, float radius, float minNodeRadius);
    void freeTree(Node* n);
    int file(Holder* h, Node* n);
    void unfile(Holder* h);
    void freeHolder(Holder* h);
    void nextStamp();
    // Stamps the holder; false when this query met it already.
    bool firstMeeting(Holder* h);
    // A node the sphere reaches, and the reached ones below it.
    void radiusWalk(const Node* n, const Vec3& centre, float radius, CullerValueList& out,
                    ObjectPredicator* predicate);
    void frustumWalk(const Node* n, FrustumWalk& w);
    void collectInside(const Node* n, const Node* reference, FrustumWalk& w);
    void directionWalk(const Node* n, DirectionWalk& w);

    Node* m_root = nullptr;
    Holder* m_live = nullptr;
    u32 m_stamp = 0;
    bool m_warnedUnusable = false;
};

} // namespace kelv::sarn::world
