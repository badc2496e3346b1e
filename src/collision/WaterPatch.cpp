/*
 * Stores the terrain's water values as given; the template pointer is borrowed, not owned, and
 * init has no failing path.
 */
#include "collision/WaterPatch.h"

namespace kelv::sarn::collision {

bool WaterPatch::init(PatchTerrainTemplate* t, float waterLevel, float waveHeight, unsigned cellsPerSide,
                      unsigned cellsPerSideLog2)
{
    m_template = t;
    m_waterLevel = waterLevel;
    m_waveHeight = waveHeight;
    m_cellsPerSide = cellsPerSide;
    m_cellsPerSideLog2 = cellsPerSideLog2;
    return true;
}

} // namespace kelv::sarn::collision
