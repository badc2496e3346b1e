/*
 * Gives one object a simple shape that starts as a copy of its template's settings and can then
 * differ from it. The scale drives the bounding box, the radius and the stored transformation. The
 * template pointer is kept for the comparison in makeScript and for unlisting the shape on
 * destruction.
 */
#include "geometry/SimpleGeom.h"

#include <algorithm>

#include "base/ConsoleCodec.h"
#include "geometry/SimpleGeomTemplate.h"

namespace kelv::sarn::geom {

// The render vertices a drawing build makes here would be thrown away on
// the server, so construction only copies the settings.
SimpleGeom::SimpleGeom(SimpleGeomTemplate* owner) : m_template(owner)
{
    setType(owner->getType());
    setColor(owner->getColor());
    setShader(owner->getShader());
    // Needs no acceptScale check: the template's scale has passed it or is the default of 1.
    m_scale = owner->getScale();
    setTesselation(owner->getTesselation());
}

SimpleGeom::~SimpleGeom()
{
    if (m_template)
        m_template->remove(this);
}

IGeometryTemplate* SimpleGeom::getTemplate()
{
    return m_template.get();
}

const LocalBoundingBox& SimpleGeom::getBoundingBox()
{
    // One box shared by all shapes: the next call on any of them overwrites what an earlier
    // reference shows.
    static LocalBoundingBox s_box;
    s_box.m_min = m_scale * -0.5f;
    s_box.m_max = m_scale * 0.5f;
    s_box.m_radius = 0.0f;
    s_box.m_centreRadius = 0.0f;
    s_box.m_radiusOutOfDate = false;
    return s_box;
}

float SimpleGeom::getRadius()
{
    // Half the longest side: scale (2, 4, 6) gives 3.
    return std::max({m_scale.x, m_scale.y, m_scale.z}) * 0.5f;
}

void SimpleGeom::setTransformation(const Mat4& m)
{
    m_transformation = m;
    // The scale is applied here only; a later setScale shows after the next call.
    if (m_scale == Vec3(1.0f, 1.0f, 1.0f))
        return;
    m_transformation[0].x *= m_scale.x;
    m_transformation[1].y *= m_scale.y;
    m_transformation[2].z *= m_scale.z;
}

void SimpleGeom::setScale(const Vec3& scale)
{
    if (acceptScale(scale, "Object.geometry.scale", m_template ? m_template->getName() : std::string()))
        m_scale = scale;
}

bool SimpleGeom::makeScript(io::IStream* stream)
{
    const SimpleGeomTemplate* t = m_template.get();
    std::string text;
    if (!t || m_type != t->getType())
        text += "Object.geometry.type " + ConsoleCodec<SimpleGeomType>::write(m_type) + "\n";
    if (!t || m_scale != t->getScale())
        text += "Object.geometry.scale " + ConsoleCodec<Vec3>::write(m_scale) + "\n";
    if (!t || m_color != t->getColor())
        text += "Object.geometry.color " + ConsoleCodec<Vec3>::write(m_color) + "\n";
    if (!t || m_shader != t->getShader())
        text += "Object.geometry.shader " + m_shader + "\n";
    // Without differences the text is empty, and zero bytes written counts as success.
    return stream->write(text.data(), static_cast<u32>(text.size())) == text.size();
}

} // namespace kelv::sarn::geom
