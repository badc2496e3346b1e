#pragma once
// The contents of a standard mesh file (".sm", versions 8 to 10) that the
// server keeps: version, bounding box, light-sampling flag, the collision
// mesh of each collision level, the number of render and shadow levels and
// the portal mesh. Render bodies are skipped unread. The file is outside
// input: every count and size is checked against the bytes left, class ids
// are limited to those each section allows, and a file that fails keeps
// nothing and is named in one "Warning".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "base/math/LocalBoundingBox.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "io/IStream.h"

namespace kelv::sarn::geom {

class StandardMeshFile {
public:
    // The four words of a render block header that size its body.
    struct BlockInfo {
        std::uint32_t word[4] = {0, 0, 0, 0};
    };

    enum class Result {
        Loaded,
        Missing, // no such file: nothing said, a later request tries again
        Failed   // reported once; the file is not tried again by the caller
    };

    explicit StandardMeshFile(ClassManager& classes = classManager) : m_classes(classes) {}
    StandardMeshFile(const StandardMeshFile&) = delete;
    StandardMeshFile& operator=(const StandardMeshFile&) = delete;

    // Opens the name through the file manager.
    Result load(const std::string& name);
    // Reads a stream; the name is only for the warning.
    Result load(io::IStream* stream, const std::string& name);
    // The header and collision section only: what an animated mesh reads of
    // its file when its levels are never built.
    Result loadHeaderAndCollision(const std::string& name);
    Result loadHeaderAndCollision(io::IStream* stream, const std::string& name);
    void clear();

    std::uint32_t getVersion() const { return m_version; }
    const LocalBoundingBox& getBoundingBox() const { return m_boundingBox; }
    float getRadius() const { return m_radius; }
    bool getLightSampling() const { return m_lightSampling; }
    // One entry per collision level; null where the level has no mesh.
    const std::vector<SmartPtr<IVectorCollider>>& getColliders() const { return m_colliders; }
    // The same levels as collision meshes; null where the collider does not
    // hand out its triangles.
    const std::vector<SmartPtr<collision::ICollisionMesh>>& getCollisionMeshes() const { return m_collisionMeshes; }
    std::size_t getLodCount() const { return m_lodCount; }
    std::size_t getShadowLodCount() const { return m_shadowLodCount; }
    IPortalMesh* getPortalMesh() const { return m_portalMesh.get(); }
    IPortalCollider* getPortalCollider() const { return m_portalCollider.get(); }

private:
    bool read(io::IStream* stream, std::string& fault);
    Result settle(bool ok, const std::string& fault, const std::string& name);
    using Reader = Result (StandardMeshFile::*)(io::IStream*, const std::string&);
    Result loadFile(const std::string& name, Reader reader);
    bool loadHeader(io::IStream* stream, std::string& fault);
    bool loadCollision(io::IStream* stream, std::string& fault);
    bool loadLods(io::IStream* stream, std::string& fault);
    bool loadLod(io::IStream* stream, std::string& fault);
    bool loadShadowLods(io::IStream* stream, std::string& fault);
    bool loadPortalMesh(io::IStream* stream, std::string& fault);
    // Creates the class as iid and lets it read its own block.
    SmartPtr<IBase> createAndRead(io::IStream* stream, std::uint32_t classId, std::uint32_t iid, std::string& fault);

    ClassManager& m_classes;
    std::uint32_t m_version = 0;
    LocalBoundingBox m_boundingBox;
    float m_radius = 0.0f;
    bool m_lightSampling = false;
    std::vector<SmartPtr<IVectorCollider>> m_colliders;
    std::vector<SmartPtr<collision::ICollisionMesh>> m_collisionMeshes;
    std::size_t m_lodCount = 0;
    std::size_t m_shadowLodCount = 0;
    SmartPtr<IPortalMesh> m_portalMesh;
    SmartPtr<IPortalCollider> m_portalCollider;
};

} // namespace kelv::sarn::geom
