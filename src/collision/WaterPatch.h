#pragma once
// The water of a patch terrain: one flat plane at the water level over the
// whole terrain. The server draws none of it and applies no waves.
#include "base/math/Vector.h"

namespace kelv::sarn::collision {

class PatchTerrainTemplate;

class WaterPatch {
public:
    // Set once by the terrain's init; the scales only serve drawing.
    bool init(PatchTerrainTemplate* t, float waterLevel, float waveHeight, unsigned cellsPerSide,
              unsigned cellsPerSideLog2);

    float getWaterLevel() const { return m_waterLevel; }
    void setWaterLevel(float level) { m_waterLevel = level; }
    float getWaveHeight() const { return m_waveHeight; }
    unsigned getCellsPerSide() const { return m_cellsPerSide; }
    unsigned getCellsPerSideLog2() const { return m_cellsPerSideLog2; }
    PatchTerrainTemplate* getTemplate() const { return m_template; }
    // The light reaches only a renderer's shader, which the server has not.
    void setLightVector(const Vec3&) {}

private:
    PatchTerrainTemplate* m_template = nullptr;
    unsigned m_cellsPerSide = 0;
    unsigned m_cellsPerSideLog2 = 0;
    float m_waterLevel = 0.0f;
    float m_waveHeight = 0.0f;
};

} // namespace kelv::sarn::collision
