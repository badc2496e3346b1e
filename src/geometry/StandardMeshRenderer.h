/*
 * Stores what the setters are given and hands it back without range checks. Meshes enter through
 * addMesh and leave through removeMesh, and unloadLightmaps walks the list in between. The
 * light-map calls share one flag: loadLightmaps raises it, unloadLightmaps does its work only
 * while it is up, and reloadLightmaps runs unload and then load. Time moves only when update is
 * called.
 */
#pragma once
// The process-wide mesh renderer: on the server it keeps the list of live
// mesh instances, the drawing settings and a clock; it draws nothing.
#include <list>

#include "base/Component.h"
#include "base/math/Vector.h"
#include "geometry/GeometryIds.h"
#include "geometry/IStandardMeshRenderer.h"
#include "io/IFileChangeManager.h"
#include "io/IoIds.h"

namespace kelv::sarn::geom {

class StandardMeshRenderer
    : public Component<Bases<IStandardMeshRenderer, io::IFileChangeListener>,
                       Answers<Itf<IStandardMeshRenderer, IID_IStandardMeshRenderer>,
                               Itf<io::IFileChangeListener, io::IID_IFileChangeListener>>> {
public:
    // Adds up the steps it is given, so two calls with 0.5 from the start give 1.0.
    void update(float seconds) override { m_time += seconds; }
    float getTime() const override { return m_time; }
    void init() {}
    // A mesh added twice is listed twice and needs two removeMesh calls. The list holds bare
    // pointers that unloadLightmaps follows, so a mesh must be removed before it is destroyed.
    void addMesh(IStandardMesh* mesh) override { m_meshes.push_back(mesh); }
    void removeMesh(IStandardMesh* mesh) override;
    const std::list<IStandardMesh*>& getMeshes() const { return m_meshes; }

    void setEnable(bool on) override { m_enable = on; }
    bool getEnable() const override { return m_enable; }
    void setSwayEnable(bool on) { m_swayEnable = on; }
    bool getSwayEnable() const { return m_swayEnable; }
    void setCollisionSwayEnable(bool on) { m_collisionSwayEnable = on; }
    bool getCollisionSwayEnable() const { return m_collisionSwayEnable; }
    void setSwayLodDistance(float distance) { m_swayLodDistance = distance; }
    float getSwayLodDistance() const { return m_swayLodDistance; }
    void setLodDistanceScale(float scale) { m_lodDistanceScale = scale; }
    float getLodDistanceScale() const { return m_lodDistanceScale; }
    void setLightDirection(const Vec3& direction) { m_lightDirection = direction; }
    const Vec3& getLightDirection() const { return m_lightDirection; }
    void setLightColor(const Vec3& color) { m_lightColor = color; }
    const Vec3& getLightColor() const { return m_lightColor; }
    void setShadowColor(const Vec3& color) { m_shadowColor = color; }
    const Vec3& getShadowColor() const { return m_shadowColor; }
    void setFogRange(const Vec2& range) { m_fogRange = range; }
    const Vec2& getFogRange() const { return m_fogRange; }

    // Raises the flag and reads nothing itself; without it unloadLightmaps returns at once.
    void loadLightmaps() { m_lightmapsLoaded = true; }
    // Each listed standard mesh drops its light map, when maps are loaded.
    void unloadLightmaps();
    void reloadLightmaps() override;
    bool getLightmapsLoaded() const { return m_lightmapsLoaded; }
    void loadLightmapPalette() override {}
    void onFileChange(const std::string&, u32) override {}

private:
    Vec3 m_lightDirection;
    Vec3 m_lightColor;
    Vec3 m_shadowColor;
    Vec2 m_fogRange{8000.0f, 10000.0f};
    std::list<IStandardMesh*> m_meshes;
    bool m_enable = true;
    bool m_swayEnable = true;
    bool m_collisionSwayEnable = true;
    float m_swayLodDistance = 40.0f;
    float m_lodDistanceScale = 1.0f;
    float m_time = 0.0f;
    // Starts down, so an unload before the first load leaves the meshes alone.
    bool m_lightmapsLoaded = false;
};

} // namespace kelv::sarn::geom
