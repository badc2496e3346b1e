/*
 * Makes terrains from the template's settings and writes those settings back as console commands.
 * The script uses the command names registered in PatchTerrainCommands.cpp, so a name changed
 * there has to change here too.
 */
#include "collision/PatchTerrainTemplate.h"

#include "base/ConsoleCodec.h"
#include "collision/PatchTerrain.h"

namespace kelv::sarn::collision {

geom::IGeometry* PatchTerrainTemplate::createGeometry()
{
    auto* terrain = new PatchTerrain(this);
    if (!terrain->init()) {
        // A terrain whose init failed is given up through its reference count, not deleted
        // directly.
        terrain->release();
        return nullptr;
    }
    return terrain;
}

void PatchTerrainTemplate::setLodDistance(float distance)
{
    // 100 becomes 335, while 500 stays 500.
    m_lodDistance = distance < c_minLodDistance ? c_minLodDistance : distance;
}

bool PatchTerrainTemplate::makeScript(io::IStream* stream)
{
    // Builds one command per line: a material size of 256 gives "GeometryTemplate.materialSize
    // 256" and a line break.
    const auto line = [](const char* command, const std::string& value) {
        return std::string("GeometryTemplate.") + command + " " + value + "\n";
    };
    const auto real = [](float v) { return ConsoleCodec<float>::write(v); };
    const auto whole = [](int v) { return std::to_string(v); };
    const std::string text =
        line("create PatchTerrain", m_name) + line("file", m_file) + line("materialMap", m_materialMap) +
        line("materialSize", whole(m_materialSize)) + line("texBaseName", m_texBaseName) +
        line("detailTexName", m_detailTexName) + line("detailTexScale", real(m_detailTexScale)) +
        line("texOffsetX", whole(m_texOffsetX)) + line("texOffsetY", whole(m_texOffsetY)) +
        line("targetTriCount", whole(m_targetTriCount)) + line("worldSize", real(m_worldSize)) +
        line("yScale", real(m_yScale)) + line("waterLevel", real(m_waterLevel)) +
        line("waveHeight", real(m_waveHeight)) + line("waterTexName", m_waterTexName) +
        line("waterTexScale", ConsoleCodec<Vec3>::write(m_waterTexScale)) +
        line("seaFloorLevel", real(m_seaFloorLevel));
    // A short write counts as failure, though part of the script may already be in the stream.
    return stream->write(text.data(), static_cast<u32>(text.size())) == text.size();
}

} // namespace kelv::sarn::collision
