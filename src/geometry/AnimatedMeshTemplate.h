#pragma once
// The template of type "AnimatedMesh": a standard mesh file with a skin.
// Its render levels are never built on the server, so each request reads
// the file's header and collision section again and makes no instance.
#include <string>
#include <vector>

#include "geometry/IAnimatedMesh.h"
#include "geometry/StandardMeshTemplate.h"

namespace kelv::sarn::geom {

class AnimatedMesh;

class AnimatedMeshTemplate : public StandardMeshTemplate, public IAnimatedMeshTemplate {
public:
    explicit AnimatedMeshTemplate(ClassManager& classes = classManager) : StandardMeshTemplate(classes) {}

    u32 addRef() override { return StandardMeshTemplate::addRef(); }
    u32 release() override { return StandardMeshTemplate::release(); }
    IBase* queryInterface(u32 iid) override;

    u32 getClassID() const override { return CID_AnimatedMeshTemplate; }
    // Always null here: the levels fail to load, leaving the collision tables read.
    IGeometry* createGeometry() override;
    // An instance from the animated pool, as a build that draws makes them.
    AnimatedMesh* createInstance();

    void setSkin(const std::string& name) override { m_skin = name; }
    const std::string& getSkin() const { return m_skin; }
    // False here, where the template never builds.
    bool getVertexData(std::vector<Vec3>& positions);

    static void setForceSwSkinning(bool on) { s_forceSwSkinning = on; }
    static bool getForceSwSkinning() { return s_forceSwSkinning; }

protected:
    ~AnimatedMeshTemplate() override = default;

private:
    bool readCollision();

    static inline bool s_forceSwSkinning = false;
    std::string m_skin;
};

} // namespace kelv::sarn::geom
