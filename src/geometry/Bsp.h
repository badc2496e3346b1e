#pragma once
// The spatial index of a triangle collision mesh: split planes over lists of
// the mesh's faces, answering which faces a segment may hit. Built in memory
// from faces and split planes, or read from its stored form; the stored form
// is outside input and every count and index in it is checked.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/BspNode.h"
#include "geometry/CollisionVertex.h"
#include "io/IStream.h"

namespace kelv::sarn::geom {

// Raised before every query; a face stamped with the current value was
// already looked at by this query.
extern std::uint32_t globalCheckCounter;

class Bsp {
public:
    using Face = BspNode::Face;

    Bsp();
    ~Bsp() = default;
    Bsp(const Bsp&) = delete;
    Bsp& operator=(const Bsp&) = delete;

    void destroy();

    // Fills an empty tree with the faces, all in the root, and gives each its
    // unit normal. False (nothing changed) when the root already holds a list
    // or a face names a vertex the array lacks.
    bool addFaces(const std::vector<CollisionVertex>& vertices, const std::vector<Face>& faces);
    // Splits every leaf of ten faces or more once, by the best plane across
    // step between start and end.
    void autoAddSplitPlane(const std::vector<CollisionVertex>& vertices, const Vec3& start, const Vec3& end,
                           const Vec3& step);

    // Appends the faces facing against the segment that it may hit, each once.
    bool getCollidingFaces(std::vector<const Face*>& faces, const Vec3& from, const Vec3& to) const;

    // Reads the stored form into an empty tree. Every face's vertices must be
    // below vertexCount. False leaves the tree empty.
    bool load(io::IStream* stream, std::size_t vertexCount);
    bool save(io::IStream* stream) const;

    bool isLoaded() const { return m_loaded; }
    const BspNode& getRoot() const { return m_nodes.front(); }
    const std::vector<BspNode>& getNodes() const { return m_nodes; }
    const std::vector<std::uint32_t>& getReferences() const { return m_references; }
    std::uint32_t getFaceCount() const { return static_cast<std::uint32_t>(m_faces.size()); }
    const Face* getFaces() const { return m_faces.data(); }
    std::uint32_t getNodeCount() const { return m_nodeCount; }
    std::uint32_t getReferenceTotal() const { return m_referenceTotal; }

private:
    std::uint32_t allocateNewBspNode(const std::vector<std::uint32_t>& faces);
    void split(std::uint32_t node, const std::vector<CollisionVertex>& vertices, const Vec3& start, const Vec3& end,
               const Vec3& step);
    int faceSide(const BspNode& node, const Face& face, const std::vector<CollisionVertex>& vertices) const;
    void reset();

    bool m_loaded = false;
    // Index 0 is the root; children are indexes here.
    std::vector<BspNode> m_nodes;
    std::vector<std::uint32_t> m_references;
    mutable std::vector<Face> m_faces; // the stamps change under queries
    std::uint32_t m_nodeCount = 0;
    std::uint32_t m_referenceTotal = 0;
};

} // namespace kelv::sarn::geom
