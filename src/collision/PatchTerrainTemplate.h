/*
 * Stores the settings as plain members with usable defaults, so a script needs to name only those
 * it wants to differ. The setters keep what they are given, except setLodDistance, which enforces
 * a minimum. Most settings are reached through ITerrainTemplate; culling and LOD distance belong
 * to this class alone and need a pointer to it. createGeometry hands the whole template to the new
 * terrain instead of copying single values.
 */
#pragma once
// The template of type "PatchTerrain": the settings a level script gives its
// ground, and the factory of the terrain made from them. The terrain reads
// the material size and the sea floor level from here at every query, so the
// template outlives its terrains.
#include <string>

#include "base/Component.h"
#include "collision/ITerrainTemplate.h"
#include "geometry/GeometryIds.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"

namespace kelv::sarn::collision {

// Both geometry ids are answered with the ITerrainTemplate base. getPatchTerrainTemplate casts the
// answer to that type, so the entry for IID_ITerrainTemplate must keep naming it.
class PatchTerrainTemplate
    : public Component<Bases<ITerrainTemplate, io::IConsoleSaveable>,
                       Answers<Itf<ITerrainTemplate, geom::IID_IGeometryTemplate>,
                               Itf<ITerrainTemplate, geom::IID_ITerrainTemplate>,
                               Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    // Applied in setLodDistance only; nothing else in the class compares against it.
    static constexpr float c_minLodDistance = 335.0f;


    // getRealPatchTerrainTemplate casts to this class on the strength of this id, so no unrelated
    // class may report the same one.
    u32 getClassID() const override { return geom::CID_PatchTerrainTemplate; }
    void setName(const std::string& name) override { m_name = name; }
    // The string getters return references to the members: a caller that keeps one sees later
    // changes, and must not use it after the template is gone.
    const std::string& getName() const override { return m_name; }
    // A new terrain, now the current one, or null when its init failed.
    geom::IGeometry* createGeometry() override;

    void setFile(const std::string& file) override { m_file = file; }
    const std::string& getFile() const override { return m_file; }
    void setMaterialMap(const std::string& name) override { m_materialMap = name; }
    const std::string& getMaterialMap() const override { return m_materialMap; }
    void setMaterialSize(int size) override { m_materialSize = size; }
    int getMaterialSize() const override { return m_materialSize; }
    void setTexBaseName(const std::string& name) override { m_texBaseName = name; }
    const std::string& getTexBaseName() const override { return m_texBaseName; }
    void setDetailTexName(const std::string& name) override { m_detailTexName = name; }
    const std::string& getDetailTexName() const override { return m_detailTexName; }
    void setDetailTexScale(float scale) override { m_detailTexScale = scale; }
    float getDetailTexScale() const override { return m_detailTexScale; }
    void setTexOffsetX(int offset) override { m_texOffsetX = offset; }
    int getTexOffsetX() const override { return m_texOffsetX; }
    void setTexOffsetY(int offset) override { m_texOffsetY = offset; }
    int getTexOffsetY() const override { return m_texOffsetY; }
    void setTargetTriCount(int count) override { m_targetTriCount = count; }
    int getTargetTriCount() const override { return m_targetTriCount; }
    void setWorldSize(float size) override { m_worldSize = size; }
    float getWorldSize() const override { return m_worldSize; }
    void setYScale(float scale) override { m_yScale = scale; }
    float getYScale() const override { return m_yScale; }
    void setWaterLevel(float level) override { m_waterLevel = level; }
    float getWaterLevel() const override { return m_waterLevel; }
    void setWaveHeight(float height) override { m_waveHeight = height; }
    float getWaveHeight() const override { return m_waveHeight; }
    void setWaterTexName(const std::string& name) override { m_waterTexName = name; }
    const std::string& getWaterTexName() const override { return m_waterTexName; }
    void setWaterTexScale(const Vec3& scale) override { m_waterTexScale = scale; }
    const Vec3& getWaterTexScale() const override { return m_waterTexScale; }
    void setSeaFloorLevel(float level) override { m_seaFloorLevel = level; }
    float getSeaFloorLevel() const override { return m_seaFloorLevel; }
    void setShadowPrecision(float precision) override { m_shadowPrecision = precision; }
    float getShadowPrecision() const override { return m_shadowPrecision; }
    void mergeLightmaps(float, float) override {}

    // Not part of ITerrainTemplate, hence no override; the console reaches it through the patch
    // template lookup.
    void setCullBackFaces(bool on) { m_cullBackFaces = on; }
    bool getCullBackFaces() const { return m_cullBackFaces; }
    // Drawing only; never below the minimum (NaN is kept as given).
    void setLodDistance(float distance);
    float getLodDistance() const { return m_lodDistance; }

    // The create line and sixteen setting lines, handed over in one write.
    bool makeScript(io::IStream* stream) override;

private:
    // Has no default. makeScript puts it on the create line, ahead of the settings, so that they
    // follow the command that makes the template.
    std::string m_name;
    std::string m_file;
    // The console offers this under "materialMap", and makeScript writes it under the same name.
    std::string m_materialMap = "materialmap";
    int m_materialSize = 256;
    std::string m_texBaseName = "vh";
    std::string m_detailTexName = "detailmap.tga";
    // Written through ConsoleCodec<float>, as are the other float settings in the script, whereas
    // the integers go through std::to_string.
    float m_detailTexScale = 0.5f;
    int m_texOffsetX = 4;
    int m_texOffsetY = 4;
    int m_targetTriCount = 5000;
    float m_worldSize = 4096.0f;
    float m_yScale = 0.6f;
    float m_waterLevel = 70.0f;
    float m_waveHeight = 0.0f;
    std::string m_waterTexName = "Texture/Water";
    // Goes into the script as a single value made by ConsoleCodec<Vec3>, so the three numbers
    // share one line.
    Vec3 m_waterTexScale{0.004f, 0.012f, 0.01f};
    float m_seaFloorLevel = 5.0f;
    float m_shadowPrecision = 4.0f;
    bool m_cullBackFaces = true;
    // An initialiser does not pass through setLodDistance, so a new default has to respect the
    // minimum of 335 by itself.
    float m_lodDistance = 500.0f;
};

} // namespace kelv::sarn::collision
