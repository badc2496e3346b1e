/*
 * Reads a mesh file on demand and makes instances that point back to this template. createGeometry
 * calls build when needed, build and load pass the file's result to settle, and settle turns it
 * into the built and failed flags. reload clears both flags and builds again.
 */
#include "geometry/StandardMeshTemplate.h"

#include <cmath>

#include "base/Debug.h"
#include "geometry/GeomUtil.h"
#include "geometry/StandardMesh.h"

namespace kelv::sarn::geom {

StandardMeshTemplate::StandardMeshTemplate(ClassManager& classes) : m_data(classes)
{
    // Level 0 starts at 0, level 1 at 150 and level 9 at 1350.
    for (unsigned i = 0; i < c_lodDistances; ++i)
        m_lodDistances[i] = 150.0f * static_cast<float>(i);
}

void StandardMeshTemplate::setScale(const Vec3& scale)
{
    if (acceptScale(scale, "GeometryTemplate.scale", m_name))
        m_scale = scale;
}

bool StandardMeshTemplate::init(const std::string& text)
{
    m_fileName = text;
    return true;
}

void StandardMeshTemplate::setLodDistance(unsigned level, float distance)
{
    if (level < c_lodDistances)
        m_lodDistances[level] = distance;
}

// A level must exist in both the loaded file and the table; setLodDistance checks only the table,
// so distances can be set before the file is read.
float StandardMeshTemplate::getLodDistance(unsigned level) const
{
    return level < getLodCount() && level < c_lodDistances ? m_lodDistances[level] : 0.0f;
}

void StandardMeshTemplate::setTextureFadeMaxDist(float distance)
{
    // Its inverse square is kept beside it.
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        Debug(c_DTWarning) << "GeometryTemplate.textureFadeMaxDist " << distance << " refused for " << m_name
                           << ": it must be positive and finite";
        return;
    }
    m_textureFadeDistance = distance;
    m_textureFadeInverseSquare = 1.0f / (distance * distance);
}

bool StandardMeshTemplate::build()
{
    return !m_failed && settle(m_data.load(fileName()));
}

bool StandardMeshTemplate::load(io::IStream* stream)
{
    return settle(m_data.load(stream, fileName()));
}

// A result that is neither Loaded nor Failed clears both flags, so the next build tries the file
// again.
bool StandardMeshTemplate::settle(StandardMeshFile::Result result)
{
    m_built = result == StandardMeshFile::Result::Loaded;
    m_failed = result == StandardMeshFile::Result::Failed;
    return m_built;
}

void StandardMeshTemplate::unbuild()
{
    m_built = false;
}

bool StandardMeshTemplate::reload()
{
    unbuild();
    m_failed = false;
    return build();
}

IGeometry* StandardMeshTemplate::createGeometry()
{
    if (!m_built && !build())
        return nullptr;
    return new StandardMesh(this);
}

} // namespace kelv::sarn::geom
