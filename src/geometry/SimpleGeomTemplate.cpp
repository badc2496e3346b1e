/*
 * Makes simple shapes from stored settings and keeps a list of them as plain pointers. A shape
 * copies the settings when made and calls remove from its destructor, so the list holds no
 * destroyed ones. Tesselation changes and shader reloads are passed on through that list.
 */
#include "geometry/SimpleGeomTemplate.h"

#include <cmath>

#include "base/ConsoleCodec.h"
#include "base/Debug.h"
#include "geometry/SimpleGeom.h"

namespace kelv::sarn::geom {

IGeometry* SimpleGeomTemplate::createGeometry()
{
    auto* instance = new SimpleGeom(this);
    m_instances.push_back(instance);
    return instance;
}

void SimpleGeomTemplate::setScale(const Vec3& scale)
{
    // A refused scale leaves the old one in place.
    if (acceptScale(scale, "GeometryTemplate.scale", m_name))
        m_scale = scale;
}

void SimpleGeomTemplate::setTesselation(const BaseVector2<unsigned>& tesselation)
{
    m_tesselation = tesselation;
    for (SimpleGeom* instance : m_instances)
        instance->setTesselation(tesselation);
}

void SimpleGeomTemplate::reloadShader()
{
    for (SimpleGeom* instance : m_instances)
        instance->reloadShader();
}

void SimpleGeomTemplate::remove(SimpleGeom* instance)
{
    for (auto it = m_instances.begin(); it != m_instances.end(); ++it)
        if (*it == instance) {
            // Erasing invalidates the iterator, so the loop must end here; an instance not listed
            // is ignored.
            m_instances.erase(it);
            return;
        }
}

bool SimpleGeomTemplate::makeScript(io::IStream* stream)
{
    const std::string text = "GeometryTemplate.create SimpleGeom " + m_name + "\n" +
                             "GeometryTemplate.type " + ConsoleCodec<SimpleGeomType>::write(m_type) + "\n" +
                             "GeometryTemplate.shader " + m_shader + "\n" +
                             "GeometryTemplate.color " + ConsoleCodec<Vec3>::write(m_color) + "\n" +
                             "GeometryTemplate.scale " + ConsoleCodec<Vec3>::write(m_scale) + "\n";
    // False when the stream takes fewer bytes than the text has.
    return stream->write(text.data(), static_cast<u32>(text.size())) == text.size();
}

} // namespace kelv::sarn::geom
