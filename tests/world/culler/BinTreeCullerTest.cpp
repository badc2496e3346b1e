/*
 * Exercises a binary tree of bounding spheres: the shape it takes, its balancing, its queries and
 * the file it saves. Most tests fill a Scene, enter its objects into a fresh tree, then read nodes
 * through getRoot or compare query results with the objects' values. The walking helpers recount
 * and copy nodes on their own, so stored counts and spheres are checked against a separate
 * reading. For saving, an in-memory disk keeps the written bytes and a small parser reads them
 * back, to be matched with the listing from getAllObjects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "support/DebugRecorder.h"
#include "support/MemFiles.h"
#include "world/culler/BinTreeCuller.h"
#include "world/culler/CullerScene.h"

namespace vhtest::culler {
namespace {

using Node = BinTreeCuller::Node;

SmartPtr<BinTreeCuller> makeTree()
{
    return SmartPtr<BinTreeCuller>::adopt(new BinTreeCuller);
}

// Counts by walking down to the leaves instead of reading the stored weight, so it can serve as a
// check on that field. A null tree has no leaves.
int leafCount(const Node* n)
{
    return n == nullptr ? 0 : n->isLeaf() ? 1 : leafCount(n->left) + leafCount(n->right);
}

TEST(BinTreeCuller, ShapeOfSmallTrees)
{
    Scene scene;
    SmartPtr<BinTreeCuller> tree = makeTree();
    SphereObject& a = scene.add(Vec3(0.0f, 0.0f, 0.0f), 1.0f);
    SphereObject& b = scene.add(Vec3(10.0f, 0.0f, 0.0f), 1.0f);
    SphereObject& c = scene.add(Vec3(5.0f, 0.0f, 0.0f), 1.0f);

    a.handle = tree->createObject(a.position(), 1.0f, a.value());
    ASSERT_TRUE(tree->getRoot()->isLeaf()) << "one entry is the root leaf";
    EXPECT_EQ(tree->getRoot()->user, a.value());

    // The two spheres span x from -1 to 11, so the parent that just encloses them has its centre
    // at 5 and radius 12 / 2 = 6.
    b.handle = tree->createObject(b.position(), 1.0f, b.value());
    const Node* root = tree->getRoot();
    ASSERT_FALSE(root->isLeaf());
    EXPECT_EQ(root->left->user, a.value());
    EXPECT_EQ(root->right->user, b.value());
    EXPECT_EQ(root->centre.x, 5.0f);
    EXPECT_EQ(root->radius, 6.0f);

    // As far from both children: it goes to the right one.
    c.handle = tree->createObject(c.position(), 1.0f, c.value());
    // The leaf that held b has become an inner node, with the old entry on its left and the new
    // one on its right.
    ASSERT_FALSE(tree->getRoot()->right->isLeaf());
    EXPECT_EQ(tree->getRoot()->right->left->user, b.value());
    EXPECT_EQ(tree->getRoot()->right->right->user, c.value());

    // The entry moves and keeps its handle; removals shrink back to one leaf.
    c.place(Vec3(-20.0f, 0.0f, 0.0f));
    // At -20 the entry is nearer to a than to b. The root now has to span -21 to 11, which is 32
    // wide and gives radius 16.
    EXPECT_EQ(tree->updateObject(c.handle, c.position(), 1.0f), c.handle);
    EXPECT_EQ(tree->getRoot()->radius, 16.0f);
    // Handle 0 names no entry. Passing it must change nothing, which the single leaf left after
    // the next two removals confirms.
    tree->destroyObject(0);
    tree->destroyObject(b.handle);
    tree->destroyObject(c.handle);
    ASSERT_TRUE(tree->getRoot()->isLeaf());
    tree->destroyObject(a.handle);
    EXPECT_EQ(tree->getRoot(), nullptr);

    // Equal spheres give their parent their own sphere.
    tree->createObject(Vec3(3.0f, 4.0f, 5.0f), 2.0f, a.value());
    // Both centres coincide, so there is no direction between them along which a parent sphere
    // could be grown; the result must still be finite and no larger than either child.
    tree->createObject(Vec3(3.0f, 4.0f, 5.0f), 2.0f, b.value());
    EXPECT_EQ(tree->getRoot()->centre.y, 4.0f);
    EXPECT_EQ(tree->getRoot()->radius, 2.0f);
}

// Leaf counts are compared by their highest set bit, not by their difference. 4 (100) and 7 (111)
// share the top bit and stay put, whereas 3 (11) and 4 (100) differ although they are only one
// apart.
TEST(BinTreeCuller, BalancingRotatesOnlyWhenTheHighestBitOfTheLeafCountsDiffers)
{
    struct Case {
        int left, right;
        bool rotated;
    };
    for (const Case& k : {Case{4, 7, false}, Case{3, 4, true}, Case{7, 4, false}, Case{8, 3, true}}) {
        Scene scene;
        SmartPtr<BinTreeCuller> tree = makeTree();
        // Two clusters far apart; their first members make the root.
        std::vector<SphereObject*> left, right;
        // Left and right members are added in turn, so the first two entries are one from each
        // cluster and form the root. Later ones then descend to the cluster they are near.
        for (int i = 0; i < std::max(k.left, k.right); ++i) {
            if (i < k.left)
                left.push_back(&scene.add(Vec3(float(i), 1.0f, 0.0f), 0.5f));
            if (i < k.right)
                right.push_back(&scene.add(Vec3(1000.0f + float(i), 1.0f, 0.0f), 0.5f));
        }
        scene.enterAll(*tree);
        // Makes sure that the insertions alone produced the intended split; otherwise the case
        // would say nothing about the balancing that follows.
        ASSERT_EQ(leafCount(tree->getRoot()->left), k.left);
        tree->optimize();
        const Node* root = tree->getRoot();
        // A rotation takes the left cluster off the root's left side.
        const bool leftKept =
            root->left->centre.x < 500.0f && root->left->radius < 100.0f && leafCount(root->left) == k.left;
        // All three conditions are needed to recognise the untouched cluster: a node holding
        // entries of both clusters has a radius of about 500, and one that lost or gained leaves
        // fails the count.
        EXPECT_EQ(!leftKept, k.rotated) << k.left << " against " << k.right;
        // Rotating rearranges nodes but must neither drop nor duplicate an entry.
        EXPECT_EQ(leafCount(root), k.left + k.right);
    }
}

// A weight kept in sixteen bits would wrap at 65536 and show 70000 as 4464, so the second tree is
// made large enough to expose that. The first one checks the height, since 2000 entries in a
// single chain would be about 2000 levels deep.
TEST(BinTreeCuller, BalancingCountsBeyondSixteenBitsAndKeepsALineShallow)
{
    Scene scene;
    SmartPtr<BinTreeCuller> tree = makeTree();
    // Entries along a line, each nearest the last one inserted.
    for (int i = 0; i < 2000; ++i)
        scene.add(Vec3(float(i), 1.0f, 0.0f), 0.25f);
    scene.enterAll(*tree);
    tree->optimize();
    EXPECT_EQ(tree->getRoot()->weight, 2000u);
    EXPECT_LT(tree->getRoot()->depth, 40u);

    std::mt19937 rng(1);
    Scene many;
    many.addRandom(rng, 70000, 2000.0f, 3.0f);
    SmartPtr<BinTreeCuller> big = makeTree();
    many.enterAll(*big);
    big->optimize();
    EXPECT_EQ(big->getRoot()->weight, 70000u);
    // Listing the entries gives a count that does not depend on the weight stored in the root.
    CullerValueList all;
    big->getAllObjects(all);
    EXPECT_EQ(all.size(), 70000u);
    big->clear();
    EXPECT_EQ(big->getRoot(), nullptr);
}

// Every inner node's leaf count and height agree with its children.
void checkCounts(const Node* root)
{
    // An explicit stack replaces recursion here. The root must not be null, because isLeaf is
    // called on it at once.
    std::vector<const Node*> stack{root};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (n->isLeaf())
            continue;
        // A leaf counts as height 1 without its depth field being read, so a node above two leaves
        // must have depth 2.
        const u32 hl = n->left->isLeaf() ? 1u : n->left->depth;
        const u32 hr = n->right->isLeaf() ? 1u : n->right->depth;
        EXPECT_EQ(n->depth, 1 + std::max(hl, hr));
        // The recount starts afresh at each inner node, so an error low in the tree is reported
        // where it occurs as well as in the nodes above it.
        EXPECT_EQ(n->weight, u32(leafCount(n)));
        stack.push_back(n->left);
        stack.push_back(n->right);
    }
}

// With at most 70 % of the leaves on one side, 4096 entries need about ln 4096 / ln (1 / 0.7) =
// 23.3 steps down to a single leaf. The limit of 26 levels leaves a little room above that, while
// a chain would have thousands.
TEST(BinTreeCuller, EntriesAtOnePointOrOnALineStayFewLevelsDeep)
{
    // Every descent takes the same branch for these: left alone they make one chain.
    for (const bool line : {false, true}) {
        Scene scene;
        for (int i = 0; i < 4096; ++i)
            scene.add(line ? Vec3(float(i), 1.0f, 0.0f) : Vec3(3.0f, 1.0f, 3.0f), 0.5f);
        SmartPtr<BinTreeCuller> tree = makeTree();
        scene.enterAll(*tree);
        // No node keeps much more than 70 % of its leaves on one side.
        EXPECT_LE(tree->getRoot()->depth, 26u) << line;
        checkCounts(tree->getRoot());
        // Removals and moves keep it so, and every entry is still found.
        for (std::size_t i = 0; i < scene.objects.size(); i += 2)
            tree->destroyObject(scene.objects[i].handle);
        // The even entries are gone, so this takes every second survivor: indices 1, 5, 9 and so
        // on, 1024 of the remaining 2048. They all land on one point, which is again the worst
        // case for the descent.
        for (std::size_t i = 1; i < scene.objects.size(); i += 4)
            tree->updateObject(scene.objects[i].handle, Vec3(-50.0f, 1.0f, 0.0f), 0.5f);
        EXPECT_LE(tree->getRoot()->depth, 26u) << line;
        checkCounts(tree->getRoot());
        // Balancing by leaf counts moves whole subtrees; the ones they go into stay shallow.
        tree->optimize();
        EXPECT_LE(tree->getRoot()->depth, 26u) << line;
        checkCounts(tree->getRoot());
        // The untouched survivors have x of 3 or more, far from -50, so a query of radius 1 there
        // must return exactly the moved entries.
        CullerValueList found;
        tree->getObjects(Vec3(-50.0f, 1.0f, 0.0f), 1.0f, found, nullptr);
        EXPECT_EQ(found.size(), 1024u) << line;
        found.clear();
        tree->getAllObjects(found);
        EXPECT_EQ(found.size(), 2048u);
    }
}

// Every node's sphere, bound, counts and entry, in the walk's order.
std::vector<Node> nodesOf(const Node* root)
{
    // Nodes are copied by value, so two trees can be compared field by field afterwards. The child
    // pointers in the copies still refer to the live tree and differ between trees. A null root
    // gives an empty list.
    std::vector<Node> nodes;
    std::vector<const Node*> stack;
    if (root)
        stack.push_back(root);
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        nodes.push_back(*n);
        if (!n->isLeaf()) {
            // The right child is pushed first so that the left one is popped first, which makes
            // the order pre-order from left to right.
            stack.push_back(n->right);
            stack.push_back(n->left);
        }
    }
    return nodes;
}

// Two trees receive the same operations, but one has getRoot called after each removal and the
// other does not. Their final nodes must agree exactly, so the result may not depend on when the
// tree is looked at between removals.
TEST(BinTreeCuller, RemovalsInARowLeaveTheTreeAsRefittingAfterEachWould)
{
    // A removal shrinks the spheres above it as far as they change.
    {
        SmartPtr<BinTreeCuller> tree = makeTree();
        for (float x : {0.0f, 10.0f, 20.0f})
            tree->createObject(Vec3(x, 0.0f, 0.0f), 1.0f, CullerValue(x + 1.0f));
        // This entry shares a leaf's place with the one at 20. The right side then spans 9 to 22
        // and the root -1 to 22, hence radius 11.5; without the entry the spans end at 21 again
        // and the radii are 6 and 11.
        const CullerHandle d = tree->createObject(Vec3(21.0f, 0.0f, 0.0f), 1.0f, 99);
        EXPECT_EQ(tree->getRoot()->radius, 11.5f);
        tree->destroyObject(d);
        EXPECT_EQ(tree->getRoot()->right->radius, 6.0f);
        EXPECT_EQ(tree->getRoot()->radius, 11.0f);
    }

    std::mt19937 rng(3);
    Scene scene;
    scene.addRandom(rng, 3000, 500.0f, 4.0f);
    for (int i = 0; i < 200; ++i)
        scene.add(Vec3(7.0f, 1.0f, 7.0f), 0.5f);
    SmartPtr<BinTreeCuller> inARow = makeTree();
    SmartPtr<BinTreeCuller> eachAlone = makeTree();
    // Each tree hands out its own handles, so they are kept here by index instead of in the
    // scene's objects.
    std::vector<CullerHandle> rowHandles, aloneHandles;
    for (SphereObject& o : scene.objects) {
        rowHandles.push_back(inARow->createObject(o.position(), o.m_radius, o.value()));
        aloneHandles.push_back(eachAlone->createObject(o.position(), o.m_radius, o.value()));
    }
    // Two rounds of removals, with inserts and moves between them.
    for (int round = 0; round < 2; ++round) {
        // Round 0 removes indices 0, 3, 6 and so on, round 1 removes 1, 4, 7. Each slot is set to
        // 0 as its handle is used up, so later loops that reach it pass 0 and not a handle to a
        // removed entry.
        for (std::size_t i = std::size_t(round); i < scene.objects.size(); i += 3) {
            inARow->destroyObject(std::exchange(rowHandles[i], 0));
            eachAlone->destroyObject(std::exchange(aloneHandles[i], 0));
            eachAlone->getRoot();
        }
        // Some of these indices were already removed, such as 9 in round 0, and pass handle 0. The
        // target is computed from the unchanged scene position, so the second round sends an entry
        // to the same place as the first.
        for (std::size_t i = 2; i < scene.objects.size(); i += 7) {
            const Vec3 to = scene.objects[i].position() + Vec3(30.0f, 0.0f, -10.0f);
            inARow->updateObject(rowHandles[i], to, 2.0f);
            eachAlone->updateObject(aloneHandles[i], to, 2.0f);
        }
    }
    // Entries at one point leave their neighbours' sphere as it was: the
    // spheres above stay as the inserts left them.
    for (std::size_t i = 3002; i < scene.objects.size(); i += 6) {
        // 3002 leaves remainder 2 when divided by 3, and so does each step of 6 after it, so none
        // of these entries was removed in the rounds above.
        inARow->destroyObject(std::exchange(rowHandles[i], 0));
        eachAlone->destroyObject(std::exchange(aloneHandles[i], 0));
        eachAlone->getRoot();
    }
    const std::vector<Node> a = nodesOf(inARow->getRoot());
    const std::vector<Node> b = nodesOf(eachAlone->getRoot());
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        // Comparing bytes is stricter than comparing floats: it also tells 0 from -0, so the
        // centres must come from identical arithmetic.
        EXPECT_EQ(std::memcmp(&a[i].centre, &b[i].centre, sizeof(Vec3)), 0);
        EXPECT_EQ(a[i].radius, b[i].radius);
        EXPECT_EQ(a[i].bound, b[i].bound);
        EXPECT_EQ(a[i].isLeaf(), b[i].isLeaf());
        // Counts are compared for inner nodes and the stored value for leaves, in line with
        // checkCounts, which does not read a leaf's counts either.
        if (!a[i].isLeaf()) {
            EXPECT_EQ(a[i].weight, b[i].weight);
            EXPECT_EQ(a[i].depth, b[i].depth);
        } else {
            EXPECT_EQ(a[i].user, b[i].user);
        }
    }
    checkCounts(inARow->getRoot());
}

TEST(BinTreeCuller, FrustumQueryTakesTheUnfilteredWalkForVisibleFlagPredicates)
{
    Scene scene;
    scene.add(Vec3(0.0f, 0.0f, 10.0f), 1.0f, OFRoot);
    scene.add(Vec3(1.0f, 0.0f, 12.0f), 1.0f, OFRoot | OFVisible);
    SmartPtr<BinTreeCuller> tree = makeTree();
    scene.enterAll(*tree);
    Frustum f;
    f.setupFrustum(1.5f, 1.0f, 1.0f, 100.0f);
    f.transform(Mat4());

    // This predicate must not be called at all, as the zero call count shows, so the object
    // without OFVisible is reported too.
    MaskPredicate visibleFlag(OFVisible, OFVisible);
    CullerValueList inside, partial;
    tree->getObjects(f, inside, partial, &visibleFlag);
    EXPECT_EQ(visibleFlag.calls, 0);
    EXPECT_EQ(inside.size(), 2u) << "every entry in range, whatever its flags";

    // Built without the second argument, the same mask does filter entry by entry and leaves just
    // the second object.
    MaskPredicate filter(OFVisible);
    inside.clear();
    tree->getObjects(f, inside, partial, &filter);
    EXPECT_EQ(inside, CullerValueList{scene.objects[1].value()});
}

TEST(BinTreeCuller, DirectionKeysAndShortSegments)
{
    Scene scene;
    // This sphere reaches from -3 to 1 and so contains the start of the segments, although its
    // centre lies behind it.
    SphereObject& behind = scene.add(Vec3(-1.0f, 0.0f, 0.0f), 2.0f);
    SphereObject& ahead = scene.add(Vec3(5.0f, 0.0f, 0.0f), 1.0f);
    scene.add(Vec3(5.0f, 9.0f, 0.0f), 1.0f);
    SmartPtr<BinTreeCuller> tree = makeTree();
    scene.enterAll(*tree);

    CullerDirectionList out;
    // The start lies inside the first sphere, yet a segment this short must report nothing.
    tree->getObjects(Pos3(0.0f, 0.0f, 0.0f), Vec3(0.0019f, 0.0f, 0.0f), out);
    EXPECT_TRUE(out.empty());
    // The key is the dot product with the unnormalised direction.
    tree->getObjects(Pos3(0.0f, 0.0f, 0.0f), Vec3(10.0f, 0.0f, 0.0f), out);
    std::sort(out.begin(), out.end());
    ASSERT_EQ(out.size(), 2u);
    // The key is (-1) * 10 = -10 for the sphere behind and 5 * 10 = 50 for the one ahead. The
    // third sphere is 9 off the line with radius 1 and is missed.
    EXPECT_EQ(out[0], std::make_pair(-10.0f, static_cast<IObject*>(&behind)));
    EXPECT_EQ(out[1], std::make_pair(50.0f, static_cast<IObject*>(&ahead)));
}

TEST(BinTreeCuller, UnusableSpheresNeverEnterTheTree)
{
    // Has to exist before the rejected calls, so that their warnings are recorded.
    DebugRecorder debug;
    Scene scene;
    SphereObject& o = scene.add(Vec3(1.0f, 2.0f, 3.0f), 1.0f);
    SmartPtr<BinTreeCuller> tree = makeTree();
    o.handle = tree->createObject(o.position(), 1.0f, o.value());
    const float nan = std::nanf("");
    EXPECT_EQ(tree->createObject(Vec3(nan, 0.0f, 0.0f), 1.0f, o.value()), 0u);
    // 3e38 is still a finite float, but its square overflows to infinity, so a plain check for NaN
    // or infinity in the position would let it through.
    EXPECT_EQ(tree->createObject(Vec3(3e38f, 0.0f, 0.0f), 1.0f, o.value()), 0u);
    EXPECT_EQ(tree->createObject(Vec3(), nan, o.value()), 0u);
    EXPECT_TRUE(debug.contains(c_DTWarning, "unusable position"));
    // A move to an unusable place leaves the entry where it was.
    EXPECT_EQ(tree->updateObject(o.handle, Vec3(nan, nan, nan), 1.0f), o.handle);
    CullerValueList out;
    tree->getObjects(Vec3(1.0f, 2.0f, 3.0f), 0.5f, out, nullptr);
    EXPECT_EQ(out, CullerValueList{o.value()});
    // Moving handle 0 returns 0 and does not create an entry.
    EXPECT_EQ(tree->updateObject(0, Vec3(), 1.0f), 0u);
}

// Reads the tree file on its own terms.
struct TreeFile {
    // One template name with the indices of the leaves whose objects use it.
    struct Group {
        std::string templateName;
        std::vector<std::int32_t> leaves;
    };
    struct NodeRecord {
        std::int32_t index; // -1 for an inner node
        float x, y, z, radius;
        int left = -1, right = -1; // positions in nodes, for inner nodes
    };
    std::string version, endMarker;
    std::int32_t objectCount = 0;
    std::vector<Group> groups;
    std::vector<NodeRecord> nodes;
    bool ok = true;

    // Reads in file order: version text, object count, groups, end marker, then the node records.
    // Any read past the end clears ok, which also stops the loops and the recursion.
    explicit TreeFile(const std::string& bytes) : m_bytes(bytes)
    {
        version = text();
        objectCount = i32();
        // The file holds no number of groups. Reading stops once the groups have together listed
        // as many leaves as the object count promises.
        for (std::int32_t seen = 0; ok && seen < objectCount;) {
            Group g{text(), {}};
            const std::int32_t n = i32();
            for (std::int32_t i = 0; ok && i < n; ++i)
                g.leaves.push_back(i32());
            seen += n;
            groups.push_back(g);
        }
        endMarker = text();
        // An empty tree writes no node records, so the file may end right after the marker.
        if (m_at < m_bytes.size())
            node();
        ok = ok && m_at == m_bytes.size();
    }

private:
    // Reads one record and, for an inner node, its left and then its right subtree, which is the
    // pre-order in which they are stored. Returns the record's position in nodes.
    int node()
    {
        // Braces guarantee that the five reads run from left to right; ordinary call arguments
        // would give no such order.
        NodeRecord r{i32(), f32(), f32(), f32(), f32()};
        const int at = int(nodes.size());
        nodes.push_back(r);
        if (ok && r.index == -1) {
            const int l = node();
            const int rr = node();
            // The record is reached by index because reading the children may have grown the
            // vector and moved its elements.
            nodes[size_t(at)].left = l;
            nodes[size_t(at)].right = rr;
        }
        return at;
    }
    // Assembles four bytes with the lowest first, so 0b 00 00 00 gives 11. The cast to unsigned
    // char keeps bytes from 0x80 up from being sign-extended over the higher ones.
    std::uint32_t u32le()
    {
        if (m_at + 4 > m_bytes.size()) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(m_bytes[m_at + size_t(i)]);
        m_at += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32le()); }
    float f32()
    {
        const std::uint32_t u = u32le();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    std::string text()
    {
        const std::int32_t n = i32();
        // The sign is tested first, since a negative length converted to size_t would become huge.
        if (n < 0 || m_at + size_t(n) > m_bytes.size()) {
            ok = false;
            return {};
        }
        std::string s = m_bytes.substr(m_at, size_t(n));
        m_at += size_t(n);
        return s;
    }

    std::string m_bytes;
    size_t m_at = 0;
};

class NamedTemplate : public StubTemplate<> {
public:
    explicit NamedTemplate(std::string name) : m_name(std::move(name)) {}
    // Instances live on a test's stack, so the counts are constant and release can never lead to
    // deletion.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return this; }
    u32 getClassID() const override { return CID_ObjectTemplate; }
    const std::string& getName() const override { return m_name; }
    u32 getId() const override { return 0; }
    const IObjectTemplate* queryImplementation(u32) const override { return this; }

private:
    std::string m_name;
};

// Keeps what is written to files it creates; opens nothing else.
class WrittenFiles : public MemDisk {
public:
    WrittenFiles() : MemDisk({}) {}
    io::INonlinearStream* open(const std::string& name, io::FileMode mode, io::FileAccess access, u32) override
    {
        if (mode != io::FMCreate || access != io::FAWrite)
            return nullptr;
        auto* s = new io::MemStream;
        // The map holds its own pointer to the stream, so the bytes can still be read after the
        // save has finished. Creating the same name again replaces the earlier content.
        written[name] = SmartPtr<io::MemStream>(s);
        return static_cast<io::IMemStream*>(s);
    }
    std::string read(const std::string& name)
    {
        io::MemStream* s = written.at(name).get();
        return std::string(static_cast<const char*>(s->getPtr()), s->getSize());
    }
    std::map<std::string, SmartPtr<io::MemStream>> written;
};

class BinTreeFile : public ::testing::Test {
protected:
    SmartPtr<WrittenFiles> files = SmartPtr<WrittenFiles>::adopt(new WrittenFiles);
};

TEST_F(BinTreeFile, EmptyTreeWritesHeaderCountAndMarkerOnly)
{
    SmartPtr<BinTreeCuller> tree = makeTree();
    EXPECT_TRUE(tree->save("empty.bin", files.get()));
    // The length is given explicitly because the text contains zero bytes: 4 + 7 for the version,
    // 4 for the count and 4 + 11 for the marker make 30.
    const std::string expected("\x07\0\0\0Ver 0.7\0\0\0\0\x0b\0\0\0END OF FILE", 30);
    EXPECT_EQ(files->read("empty.bin"), expected);
    SmartPtr<MemDisk> readOnly = SmartPtr<MemDisk>::adopt(new MemDisk({}));
    EXPECT_FALSE(tree->save("empty.bin", readOnly.get())) << "a file that does not open";
}

TEST_F(BinTreeFile, IndependentReaderFindsGroupsLeavesAndEnclosingSpheres)
{
    NamedTemplate rock("rock"), tree("tree");
    Scene scene;
    std::mt19937 rng(4);
    scene.addRandom(rng, 60, 100.0f, 4.0f);
    // Templates on most; a child (no root flag) and template-less ones are left out.
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        // Of the 60 objects, 8 get no template (6, 13, 20 and so on) and 6 lose the root flag (3,
        // 14, 25 and so on).
        if (i % 7 != 6)
            scene.objects[i].m_template = i % 2 ? static_cast<IObjectTemplate*>(&rock) : &tree;
        if (i % 11 == 3)
            scene.objects[i].m_flags &= ~u32(OFRoot);
    }
    SmartPtr<BinTreeCuller> culler = makeTree();
    scene.enterAll(*culler);
    const TreeFile file(culler->save("scene.bin", files.get()) ? files->read("scene.bin") : "");
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.version, "Ver 0.7");
    EXPECT_EQ(file.endMarker, "END OF FILE");

    // Leaf indices follow the left-to-right listing of the (balanced) tree.
    CullerValueList order;
    // Taken after the save, so that the listing and the file describe the same tree shape.
    culler->getAllObjects(order);
    std::map<std::string, std::vector<std::int32_t>> expectGroups;
    int expectCount = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const IObject* o = reinterpret_cast<IObject*>(order[i]);
        if (o->m_template && (o->m_flags & OFRoot)) {
            // The index counts all leaves, including those whose objects are left out of the
            // groups, so the numbers in a group may have gaps.
            expectGroups[o->m_template->getName()].push_back(std::int32_t(i));
            ++expectCount;
        }
    }
    EXPECT_EQ(file.objectCount, expectCount);
    ASSERT_EQ(file.groups.size(), 2u);
    // Groups are expected in the order of the template addresses, not of their names. Where the
    // two locals lie is up to the compiler, so the order is worked out at run time.
    const bool rockFirst = static_cast<const IObjectTemplate*>(&rock) < static_cast<const IObjectTemplate*>(&tree);
    EXPECT_EQ(file.groups[0].templateName, rockFirst ? "rock" : "tree");
    for (const TreeFile::Group& g : file.groups)
        EXPECT_EQ(g.leaves, expectGroups[g.templateName]);

    // Node records: leaves numbered in pre-order, each at its entry's sphere,
    // inner spheres enclosing their children.
    std::int32_t nextLeaf = 0;
    for (const TreeFile::NodeRecord& n : file.nodes) {
        if (n.index >= 0) {
            EXPECT_EQ(n.index, nextLeaf);
            const auto* o = static_cast<const SphereObject*>(reinterpret_cast<IObject*>(order[size_t(nextLeaf)]));
            EXPECT_EQ(n.x, o->position().x);
            EXPECT_EQ(n.radius, o->m_radius);
            ++nextLeaf;
            continue;
        }
        for (int child : {n.left, n.right}) {
            const TreeFile::NodeRecord& c = file.nodes[size_t(child)];
            const float d = std::sqrt((c.x - n.x) * (c.x - n.x) + (c.y - n.y) * (c.y - n.y) + (c.z - n.z) * (c.z - n.z));
            // A child is enclosed when the distance between the centres plus its radius does not
            // exceed the parent's radius. The small allowance covers rounding in both the tree and
            // this formula.
            EXPECT_LE(d + c.radius, n.radius * 1.0001f + 1e-3f);
        }
    }
    // Objects left out of the groups still have a node record, so the total is the whole scene.
    EXPECT_EQ(nextLeaf, std::int32_t(scene.objects.size()));
}

} // namespace
} // namespace vhtest::culler
