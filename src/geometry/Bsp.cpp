/*
 * Builds, queries, writes and reads a binary tree of split planes over triangles. addFaces puts
 * the whole mesh in the root, and each call of autoAddSplitPlane then divides the large leaves by
 * one more level through split. Nodes and their face lists sit in two growing arrays and refer to
 * each other by index, because growth moves the elements. A face that straddles a plane goes into
 * both children, so queries stamp the faces they meet to report each once. save and load walk the
 * tree in the same order with an explicit stack instead of recursion.
 */
#include "geometry/Bsp.h"

#include <cmath>
#include <cstring>

namespace kelv::sarn::geom {

// One counter serves all trees. A query raises it before use, so the first query runs with 1 and
// does not match the stamp 0 that addFaces gives.
std::uint32_t globalCheckCounter = 0;

namespace {

constexpr std::uint32_t c_nodeRecordBytes = 28; // plane point and normal, face count
// The smallest node record after the root: its fields and the two child flags.
constexpr std::uint64_t c_smallestNode = c_nodeRecordBytes + 2;

bool finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The size is compared in 64 bits before it is narrowed for the call. The byte count returned is
// checked against the full size as well, so a short read is a failure.
bool readAll(io::IStream* stream, void* out, std::uint64_t size)
{
    return size <= stream->getAvailableBytes() && stream->read(out, static_cast<std::uint32_t>(size)) == size;
}

bool writeAll(io::IStream* stream, const void* data, std::uint64_t size)
{
    return stream->write(data, static_cast<std::uint32_t>(size)) == size;
}

template <class T>
bool writeValue(io::IStream* stream, T value)
{
    return writeAll(stream, &value, sizeof(value));
}

} // namespace

// The root exists from the start, so m_nodes.front() is valid in a tree that holds no faces.
Bsp::Bsp() : m_nodes(1) {}

void Bsp::reset()
{
    // Copied by value, because assign overwrites the node it comes from.
    const BspNode root = m_nodes.empty() ? BspNode() : m_nodes.front();
    m_nodes.assign(1, BspNode());
    // The root keeps its plane.
    m_nodes.front().planePoint = root.planePoint;
    m_nodes.front().planeNormal = root.planeNormal;
    m_references.clear();
    m_faces.clear();
    m_loaded = false;
    m_nodeCount = 0;
    m_referenceTotal = 0;
}

void Bsp::destroy()
{
    reset();
    m_nodes.shrink_to_fit();
    m_references.shrink_to_fit();
    m_faces.shrink_to_fit();
}

bool Bsp::addFaces(const std::vector<CollisionVertex>& vertices, const std::vector<Face>& faces)
{
    BspNode& root = m_nodes.front();
    if (root.faceCount > 0 || root.front || root.back)
        return false;
    for (const Face& face : faces)
        for (std::uint32_t v : face.vertex)
            if (v >= vertices.size())
                return false;
    // All vertex indexes have been checked by now, so a refused call leaves the tree as it was.
    m_faces = faces;
    root.firstReference = static_cast<std::uint32_t>(m_references.size());
    root.faceCount = static_cast<std::uint32_t>(faces.size());
    m_referenceTotal += root.faceCount;
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        Face& face = m_faces[i];
        const Vec3& p0 = vertices[face.vertex[0]].position;
        const Vec3& p1 = vertices[face.vertex[1]].position;
        const Vec3& p2 = vertices[face.vertex[2]].position;
        // This operand order points the normal opposite to cross(p1 - p0, p2 - p0). For (0,0,0),
        // (1,0,0), (0,1,0) it gives (0,0,-1). getCollidingFaces depends on this direction to
        // decide which faces the segment meets from the front.
        face.normal = cross(p2 - p1, p1 - p0);
        face.normal.normalize();
        face.stamp = 0;
        m_references.push_back(static_cast<std::uint32_t>(i));
    }
    return true;
}

// Appends a leaf and its list, and returns its index, which cannot be 0 because the root holds
// that place. The push may move the node array, so a reference to a node taken before the call
// must not be used after it. The root is not included in m_nodeCount.
std::uint32_t Bsp::allocateNewBspNode(const std::vector<std::uint32_t>& faces)
{
    ++m_nodeCount;
    BspNode node;
    node.firstReference = static_cast<std::uint32_t>(m_references.size());
    node.faceCount = static_cast<std::uint32_t>(faces.size());
    m_referenceTotal += node.faceCount;
    m_references.insert(m_references.end(), faces.begin(), faces.end());
    m_nodes.push_back(node);
    return static_cast<std::uint32_t>(m_nodes.size() - 1);
}

// The result can be tested as bits: c_both is c_front | c_back, so a straddling face passes both
// tests. A vertex on the plane counts as in front.
int Bsp::faceSide(const BspNode& node, const Face& face, const std::vector<CollisionVertex>& vertices) const
{
    const int first = node.checkVertexSide(vertices[face.vertex[0]].position);
    if (node.checkVertexSide(vertices[face.vertex[1]].position) != first ||
        node.checkVertexSide(vertices[face.vertex[2]].position) != first)
        return BspNode::c_both;
    return first;
}

void Bsp::autoAddSplitPlane(const std::vector<CollisionVertex>& vertices, const Vec3& start, const Vec3& end,
                            const Vec3& step)
{
    // A sweep that never moves forward would never end.
    if (!(step.x > 0.0f || step.y > 0.0f || step.z > 0.0f))
        return;
    // The leaves to split, in depth-first order, front before back; the new
    // children are left for the next call.
    std::vector<std::uint32_t> leaves;
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty()) {
        const BspNode& node = m_nodes[stack.back()];
        // The index is copied before the pop removes it from the stack.
        const std::uint32_t index = stack.back();
        stack.pop_back();
        // Leaves of one to nine faces match neither branch and stay as they are. A node without
        // faces is an inner node or an empty root, and its back child is pushed first so that the
        // front one is popped first.
        if (node.faceCount >= 10)
            leaves.push_back(index);
        else if (node.faceCount == 0) {
            if (node.back)
                stack.push_back(node.back);
            if (node.front)
                stack.push_back(node.front);
        }
    }
    for (std::uint32_t leaf : leaves)
        split(leaf, vertices, start, end, step);
}

void Bsp::split(std::uint32_t index, const std::vector<CollisionVertex>& vertices, const Vec3& start, const Vec3& end,
                const Vec3& step)
{
    const std::uint32_t count = m_nodes[index].faceCount;
    const std::uint32_t first = m_nodes[index].firstReference;
    // step is also the plane normal, so an axis with no step adds nothing to the side test and its
    // coordinate can be 0.
    Vec3 p(step.x == 0.0f ? 0.0f : start.x, step.y == 0.0f ? 0.0f : start.y, step.z == 0.0f ? 0.0f : start.z);
    long double bestScore = 10.0L;
    Vec3 bestPoint, bestNormal;
    const bool sweep = finite(p) && finite(end);
    for (;;) {
        BspNode& node = m_nodes[index];
        // Each candidate plane is written into the node itself so that faceSide can test against
        // it. The first candidate is tried even when the range is not finite, so there is a plane
        // to fall back on.
        node.planePoint = p;
        node.planeNormal = step;
        std::uint32_t front = 0, back = 0;
        for (std::uint32_t r = 0; r < count; ++r) {
            const int side = faceSide(node, m_faces[m_references[first + r]], vertices);
            front += (side & BspNode::c_front) ? 1 : 0;
            back += (side & BspNode::c_back) ? 1 : 0;
        }
        // The score is how far one side's share of the faces lies from one half. With 10 faces, 5
        // in front and 7 behind (2 straddling), the scores are 0 and 0.2, and the smaller one
        // counts. No score exceeds 0.5, so the first plane beats the starting 10, and the strict
        // comparison keeps the earliest of equal planes.
        const long double sf = std::fabs(static_cast<long double>(front) / count - 0.5L);
        if (sf < bestScore) {
            bestScore = sf;
            bestPoint = p;
            bestNormal = step;
        }
        const long double sb = std::fabs(static_cast<long double>(back) / count - 0.5L);
        if (sb < bestScore) {
            bestScore = sb;
            bestPoint = p;
            bestNormal = step;
        }
        const Vec3 next = p + step;
        // A step too small to move p, or a range that is not finite, ends the sweep.
        if (!sweep || next == p || !finite(next))
            break;
        p = next;
        if (p.x > end.x || p.y > end.y || p.z > end.z)
            break;
    }
    // The node still holds the last plane tried, so the best one must go back before the lists are
    // built from it.
    m_nodes[index].planePoint = bestPoint;
    m_nodes[index].planeNormal = bestNormal;
    std::vector<std::uint32_t> frontList, backList;
    for (std::uint32_t r = 0; r < count; ++r) {
        const std::uint32_t face = m_references[first + r];
        const int side = faceSide(m_nodes[index], m_faces[face], vertices);
        if (side & BspNode::c_front)
            frontList.push_back(face);
        if (side & BspNode::c_back)
            backList.push_back(face);
    }
    const std::uint32_t frontChild = frontList.empty() ? 0 : allocateNewBspNode(frontList);
    const std::uint32_t backChild = backList.empty() ? 0 : allocateNewBspNode(backList);
    // Fetched only now, because allocating the children may have moved the node array.
    BspNode& node = m_nodes[index];
    node.front = frontChild;
    node.back = backChild;
    // A count of 0 turns the leaf into an inner node. Its old run stays in m_references, since
    // removing it would shift the runs of other nodes, and m_referenceTotal still includes it.
    node.faceCount = 0;
    node.firstReference = 0;
}

bool Bsp::getCollidingFaces(std::vector<const Face*>& faces, const Vec3& from, const Vec3& to) const
{
    const Vec3 direction = to - from;
    const std::uint32_t stamp = ++globalCheckCounter;
    // Queries run one at a time; the stack keeps its storage between them.
    static std::vector<std::uint32_t> stack;
    stack.clear();
    stack.push_back(0);
    while (!stack.empty()) {
        const BspNode& node = m_nodes[stack.back()];
        stack.pop_back();
        if (node.faceCount > 0) {
            const std::uint32_t* reference = m_references.data() + node.firstReference;
            for (std::uint32_t r = 0; r < node.faceCount; ++r) {
                Face& face = m_faces[reference[r]];
                // A face can be listed in several leaves. It is stamped before the direction test,
                // so one that faces away is also examined once per query.
                if (face.stamp == stamp)
                    continue;
                face.stamp = stamp;
                // Only faces whose normal opposes the movement are reported, and a segment running
                // parallel to the face gives 0 and is left out. The pointers lead into m_faces and
                // last until the faces are replaced.
                if (dot(direction, face.normal) < 0.0f)
                    faces.push_back(&face);
            }
            continue;
        }
        const int s0 = node.checkVertexSide(from);
        const int s1 = node.checkVertexSide(to);
        // With both ends on one side the segment cannot cross the plane, so the other subtree is
        // skipped. Child 0 means nothing lies on that side.
        if (s0 == s1) {
            const std::uint32_t child = s0 == BspNode::c_front ? node.front : node.back;
            if (child)
                stack.push_back(child);
            continue;
        }
        if (node.back)
            stack.push_back(node.back);
        if (node.front)
            stack.push_back(node.front);
    }
    return true;
}

bool Bsp::save(io::IStream* stream) const
{
    const std::uint32_t faceCount = getFaceCount();
    if (!writeValue(stream, m_referenceTotal) || !writeValue(stream, m_nodeCount) || !writeValue(stream, faceCount) ||
        !writeAll(stream, m_faces.data(), std::uint64_t(faceCount) * sizeof(Face)))
        return false;
    // Pre-order: a node, its front subtree, then the back flag and subtree.
    struct Pending {
        std::uint32_t node;
        // The next step for the node: 0 writes the front flag, 1 the back flag, 2 leaves it. A
        // lone root without faces takes 12 bytes of counts, 28 of node record and 2 flags, 42 in
        // all.
        int state;
    };
    const auto writeNode = [&](const BspNode& node) {
        if (!writeAll(stream, &node.planePoint, sizeof(Vec3)) || !writeAll(stream, &node.planeNormal, sizeof(Vec3)) ||
            !writeValue(stream, node.faceCount))
            return false;
        return node.faceCount == 0 ||
               writeAll(stream, m_references.data() + node.firstReference, std::uint64_t(node.faceCount) * 4);
    };
    if (!writeNode(m_nodes.front()))
        return false;
    std::vector<Pending> stack{{0, 0}};
    while (!stack.empty()) {
        Pending& top = stack.back();
        const BspNode& node = m_nodes[top.node];
        if (top.state == 2) {
            stack.pop_back();
            continue;
        }
        const std::uint32_t child = top.state == 0 ? node.front : node.back;
        ++top.state;
        if (!writeValue<std::uint8_t>(stream, child ? 1 : 0))
            return false;
        if (child) {
            if (!writeNode(m_nodes[child]))
                return false;
            // This may move the stack's storage, so top is not used after it.
            stack.push_back({child, 0});
        }
    }
    return true;
}

bool Bsp::load(io::IStream* stream, std::size_t vertexCount)
{
    reset();
    m_loaded = true;
    std::uint32_t counts[3] = {0, 0, 0};
    bool ok = readAll(stream, counts, sizeof(counts));
    const std::uint32_t declaredReferences = counts[0];
    const std::uint32_t declaredNodes = counts[1];
    const std::uint64_t faceCount = counts[2];
    // Compared in 64 bits and before the resize, so a huge declared count fails here instead of
    // being allocated.
    ok = ok && faceCount * sizeof(Face) <= stream->getAvailableBytes();
    if (ok) {
        m_faces.resize(faceCount);
        ok = readAll(stream, m_faces.data(), faceCount * sizeof(Face));
    }
    for (std::size_t i = 0; ok && i < m_faces.size(); ++i)
        for (std::uint32_t v : m_faces[i].vertex)
            ok = ok && v < vertexCount;

    const auto readNode = [&](std::uint32_t index) {
        unsigned char record[c_nodeRecordBytes];
        if (!readAll(stream, record, sizeof(record)))
            return false;
        BspNode& node = m_nodes[index];
        std::memcpy(&node.planePoint, record, 12);
        std::memcpy(&node.planeNormal, record + 12, 12);
        std::uint32_t count = 0;
        std::memcpy(&count, record + 24, 4);
        if (count == 0)
            return true;
        // The list must fit both the declared total and the bytes left before the array grows.
        // firstReference is not stored but follows from the order of reading.
        if (std::uint64_t(m_references.size()) + count > declaredReferences ||
            std::uint64_t(count) * 4 > stream->getAvailableBytes())
            return false;
        node.faceCount = count;
        node.firstReference = static_cast<std::uint32_t>(m_references.size());
        m_references.resize(m_references.size() + count);
        if (!readAll(stream, m_references.data() + node.firstReference, std::uint64_t(count) * 4))
            return false;
        // Queries index m_faces with these values without a check of their own, so each is checked
        // here.
        for (std::uint32_t r = 0; r < count; ++r)
            if (m_references[node.firstReference + r] >= faceCount)
                return false;
        return true;
    };
    struct Pending {
        std::uint32_t node;
        int state;
    };
    std::vector<Pending> stack;
    if (ok) {
        ok = readNode(0);
        stack.push_back({0, 0});
    }
    while (ok && !stack.empty()) {
        Pending& top = stack.back();
        if (top.state == 2) {
            stack.pop_back();
            continue;
        }
        // The parent index and side are copied and the state advanced before the child is pushed,
        // since the push can invalidate top.
        const std::uint32_t parent = top.node;
        const bool isFront = top.state == 0;
        ++top.state;
        std::uint8_t present = 0;
        if (!readAll(stream, &present, 1)) {
            ok = false;
            break;
        }
        if (!present)
            continue;
        // Every node costs bytes of its own, so the count is bounded by what is left.
        if (m_nodes.size() > declaredNodes || c_smallestNode - 2 > stream->getAvailableBytes()) {
            ok = false;
            break;
        }
        m_nodes.emplace_back();
        const std::uint32_t child = static_cast<std::uint32_t>(m_nodes.size() - 1);
        (isFront ? m_nodes[parent].front : m_nodes[parent].back) = child;
        ok = readNode(child);
        stack.push_back({child, 0});
    }
    if (!ok) {
        reset();
        return false;
    }
    m_loaded = true;
    m_nodeCount = declaredNodes;
    // The declared totals are kept rather than recounted, so save writes the same two values
    // again.
    m_referenceTotal = declaredReferences;
    return true;
}

} // namespace kelv::sarn::geom
