#pragma once
// The template of type "TreeMesh": names a tree file, reads it when the first
// instance is asked for and drops it when the last one goes. Every instance
// collides through the template's one collision mesh; the drawing settings
// are kept for scripts and read by nothing in the server.
#include <list>
#include <memory>
#include <string>

#include "base/Component.h"
#include "base/math/Vector.h"
#include "geometry/GeometryIds.h"
#include "geometry/ITreeMesh.h"
#include "geometry/SwayerTemplate.h"
#include "geometry/TreeMeshFile.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class TreeMesh;

class TreeMeshTemplate
    : public Component<Bases<ITreeMeshTemplate, IScaleable, io::IConsoleSaveable>,
                       Answers<Itf<ITreeMeshTemplate, IID_IPersist>, Itf<ITreeMeshTemplate, IID_IGeometryTemplate>,
                               Itf<ITreeMeshTemplate, IID_ITreeMeshTemplate>, Itf<IScaleable, IID_IScaleable>,
                               Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    explicit TreeMeshTemplate(ClassManager& classes = classManager);
    ~TreeMeshTemplate() override;

    u32 getClassID() const override { return CID_TreeMeshTemplate; }
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    // Loads on the first call; null while the file is missing or after it failed.
    IGeometry* createGeometry() override;

    void setFile(const std::string& file) { m_file = file; }
    const std::string& getFile() const { return m_file; }
    std::string fileName() const { return "TreeMesh/" + m_file + ".tm"; }

    void setAlphaTestDistance(float d) { m_alphaTestDistance = d; }
    float getAlphaTestDistance() const { return m_alphaTestDistance; }
    void setBillboardEnable(bool on) { m_billboardEnable = on; }
    bool getBillboardEnable() const { return m_billboardEnable; }
    void setBillboardResolution(const BaseVector3<u32>& r) { m_billboardResolution = r; }
    const BaseVector3<u32>& getBillboardResolution() const { return m_billboardResolution; }
    void setBillboardDistance(float d) { m_billboardDistance = d; }
    float getBillboardDistance() const { return m_billboardDistance; }
    void setColor(const Vec3& c) { m_color = c; }
    const Vec3& getColor() const { return m_color; }
    void setLightColor(const Vec3& c) { m_lightColor = c; }
    const Vec3& getLightColor() const { return m_lightColor; }
    void setShadowColor(const Vec3& c) { m_shadowColor = c; }
    const Vec3& getShadowColor() const { return m_shadowColor; }
    void setSpecularColor(const Vec3& c) { m_specularColor = c; }
    const Vec3& getSpecularColor() const { return m_specularColor; }
    void setSpecularPower(float p) { m_specularPower = p; }
    float getSpecularPower() const { return m_specularPower; }
    void setGradiantFactor(float f) { m_gradiantFactor = f; }
    float getGradiantFactor() const { return m_gradiantFactor; }
    void setMergeable(bool on) { m_mergeable = on; }
    bool getMergeable() const { return m_mergeable; }
    void setShadowAmbient(const Vec3& a) { m_shadowAmbient = a; }
    const Vec3& getShadowAmbient() const { return m_shadowAmbient; }
    void setSwayEnable(bool on) { m_swayEnable = on; }
    bool getSwayEnable() const { return m_swayEnable; }
    SwayerTemplate& sway() { return m_sway; }
    const SwayerTemplate& sway() const { return m_sway; }

    // The base scale of instances made later; refused unless every component
    // is positive and finite.
    void setScale(const Vec3& scale) override;
    const Vec3& getScale() const override { return m_scale; }
    // Only the create line: the settings are not written back.
    bool makeScript(io::IStream* stream) override;

    bool load();
    // Reads a stream in hand; the file name only names it in a warning.
    bool load(io::IStream* stream);
    void unload();
    // Writes the file data held to file + ".tm" in the working folder.
    bool save();
    void reload();
    bool isLoaded() const { return m_loaded; }
    // Called by an instance as it goes; the last one drops the file data.
    void remove(TreeMesh* instance);
    std::size_t getInstanceCount() const { return m_instances.size(); }

    // Shared by every instance.
    const TreeMeshFile& data() const { return m_data; }
    const Vec3& getCentre() const { return m_centre; }
    const Vec3& getExtents() const { return m_extents; }
    float getRadius() const { return m_radius; }
    unsigned getCollisionLod() const { return m_collisionLod; }
    void setCollisionLod(unsigned level) { m_collisionLod = level; }

private:
    bool settle(TreeMeshFile::Result result);

    std::list<TreeMesh*> m_instances;
    TreeMeshFile m_data;
    Vec3 m_centre;
    Vec3 m_extents;
    float m_radius = 0.0f;
    bool m_loaded = false;
    // A file that failed was reported once; it is not read again until reload.
    bool m_failed = false;
    std::string m_name;
    std::string m_file;
    float m_alphaTestDistance = 10000.0f;
    float m_billboardDistance = 10000.0f;
    bool m_billboardEnable = false;
    BaseVector3<u32> m_billboardResolution{128, 128, 8};
    Vec3 m_scale{1.0f, 1.0f, 1.0f};
    Vec3 m_color{1.0f, 1.0f, 1.0f};
    Vec3 m_lightColor{1.0f, 1.0f, 1.0f};
    Vec3 m_shadowColor{0.3f, 0.3f, 0.3f};
    Vec3 m_specularColor{0.2f, 0.2f, 0.0f};
    float m_specularPower = 10.0f;
    float m_gradiantFactor = 1.0f;
    bool m_mergeable = false;
    Vec3 m_shadowAmbient{0.0f, 0.0f, 0.0f};
    SwayerTemplate m_sway;
    bool m_swayEnable = false;
    unsigned m_collisionLod = 0;
};

} // namespace kelv::sarn::geom
