#pragma once
// The template of type "StandardMesh": names a mesh file, reads it at its
// first instance and holds what every instance shares (box, collision
// levels with the level in use, portal mesh, render settings that the
// server keeps and answers but never uses).
#include <string>

#include "base/Component.h"
#include "base/IStringInit.h"
#include "base/math/Vector.h"
#include "geometry/GeometryIds.h"
#include "geometry/StandardMeshFile.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"
#include "world/IGeometry.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::geom {

class StandardMeshTemplate
    : public Component<Bases<IGeometryTemplate, IStringInit, IScaleable, io::IConsoleSaveable>,
                       Answers<Itf<IGeometryTemplate, IID_IPersist>, Itf<IGeometryTemplate, IID_IGeometryTemplate>,
                               Itf<IGeometryTemplate, IID_IStandardMeshTemplate>, Itf<IStringInit, IID_IStringInit>,
                               Itf<IScaleable, IID_IScaleable>, Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    static constexpr unsigned c_lodDistances = 10;
    // Process-wide settings that only their commands read in the server.
    static inline int m_drawCollisionLod = -1;
    static inline int m_simplifyMeshes = 0;

    explicit StandardMeshTemplate(ClassManager& classes = classManager);

    u32 getClassID() const override { return CID_StandardMeshTemplate; }
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    // Builds on the first call; null while the file is missing or after it failed.
    IGeometry* createGeometry() override;

    // The file name after the ':' of "StandardMesh:<file>".
    bool init(const std::string& text) override;
    void setScale(const Vec3& scale) override;
    const Vec3& getScale() const override { return m_scale; }
    // The template's settings are not written back.
    bool makeScript(io::IStream*) override { return false; }

    void setFile(const std::string& file) { m_fileName = file; }
    const std::string& getFile() const { return m_fileName; }
    void setPath(const std::string& path) { m_path = path; }
    std::string getPath() const { return m_path.empty() ? "StandardMesh/" : m_path; }
    unsigned getLodCount() const { return static_cast<unsigned>(m_data.getLodCount()); }
    void setLodDistance(unsigned level, float distance);
    float getLodDistance(unsigned level) const;
    void setTextureFadeMaxDist(float distance);
    float getTextureFadeMaxDist() const { return m_textureFadeDistance; }
    float getTextureFadeInverseSquare() const { return m_textureFadeInverseSquare; }
    void setCullFactor(float factor) { m_cullFactor = factor; }
    float getCullFactor() const { return m_cullFactor; }
    // Render settings: the server only keeps them for its scripts.
    void setAlphaLodDistance(float distance) { m_alphaLodDistance = distance; }
    float getAlphaLodDistance() const { return m_alphaLodDistance; }
    void setAlphaTestValue(float value) { m_alphaTestValue = value; }
    float getAlphaTestValue() const { return m_alphaTestValue; }
    void setTriangleSortLodDistance(float distance) { m_triangleSortLodDistance = distance; }
    float getTriangleSortLodDistance() const { return m_triangleSortLodDistance; }
    void setHasDynamicShadow(bool on) { m_hasDynamicShadow = on; }
    bool getHasDynamicShadow() const { return m_hasDynamicShadow; }
    void setShadowAmbient(const Vec3& ambient) { m_shadowAmbient = ambient; }
    const Vec3& getShadowAmbient() const { return m_shadowAmbient; }
    void setuseCluster(const std::string& cluster) { m_useCluster = cluster; }
    const std::string& getuseCluster() const { return m_useCluster; }

    bool build();
    // Builds from a stream in hand; the file name only names it in a warning.
    bool load(io::IStream* stream);
    void unbuild();
    bool reload();
    bool isBuilt() const { return m_built; }

    // Shared by every instance.
    const StandardMeshFile& data() const { return m_data; }
    const LocalBoundingBox& getBoundingBox() const { return m_data.getBoundingBox(); }
    unsigned getCollisionLod() const { return m_collisionLod; }
    void setCollisionLod(unsigned level) { m_collisionLod = level; }

protected:
    std::string fileName() const { return getPath() + m_fileName + ".sm"; }
    StandardMeshFile& fileData() { return m_data; }
    // A file that failed was reported once; it is not read again.
    bool hasFailed() const { return m_failed; }
    void setFailed(bool failed) { m_failed = failed; }

private:
    bool settle(StandardMeshFile::Result result);

    StandardMeshFile m_data;
    bool m_built = false;
    bool m_failed = false;
    std::string m_fileName;
    std::string m_name;
    std::string m_path;
    Vec3 m_scale{1.0f, 1.0f, 1.0f};
    float m_textureFadeDistance = 200.0f;
    float m_textureFadeInverseSquare = 1.0f / 40000.0f;
    float m_lodDistances[c_lodDistances];
    float m_cullFactor = 0.03f;
    float m_alphaLodDistance = 100.0f;
    float m_alphaTestValue = 0.0f;
    float m_triangleSortLodDistance = 10.0f;
    bool m_hasDynamicShadow = false;
    Vec3 m_shadowAmbient{0.0f, 0.0f, 0.0f};
    std::string m_useCluster;
    unsigned m_collisionLod = 0;
};

} // namespace kelv::sarn::geom
