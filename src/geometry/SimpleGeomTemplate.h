#pragma once
// The template of type "SimpleGeom": a sphere, box or plane with a scale,
// colour, shader and tesselation, copied into each instance it makes. The
// server draws none of it; it keeps the settings and writes them back.
#include <list>
#include <string>

#include "base/Component.h"
#include "base/math/Vector.h"
#include "geometry/GeomUtil.h"
#include "geometry/GeometryIds.h"
#include "geometry/SimpleGeomType.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"
#include "world/IGeometry.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::geom {

class SimpleGeom;

class SimpleGeomTemplate
    : public Component<Bases<IGeometryTemplate, IScaleable, io::IConsoleSaveable>,
                       Answers<Itf<IGeometryTemplate, IID_IPersist>, Itf<IGeometryTemplate, IID_IGeometryTemplate>,
                               Itf<IGeometryTemplate, IID_ISimpleGeomTemplate>, Itf<IScaleable, IID_IScaleable>,
                               Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    u32 getClassID() const override { return CID_SimpleGeomTemplate; }
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    // A new instance with one reference, listed here.
    IGeometry* createGeometry() override;

    // These change the template only; instances made before keep their values.
    void setType(SimpleGeomType type) { m_type = type; }
    SimpleGeomType getType() const { return m_type; }
    void setShader(const std::string& shader) { m_shader = shader; }
    const std::string& getShader() const { return m_shader; }
    void setColor(const Vec3& color) { m_color = color; }
    const Vec3& getColor() const { return m_color; }
    // Refused with a warning unless every component is positive and finite.
    void setScale(const Vec3& scale) override;
    const Vec3& getScale() const override { return m_scale; }
    // Reaches every instance too.
    void setTesselation(const BaseVector2<unsigned>& tesselation);
    const BaseVector2<unsigned>& getTesselation() const { return m_tesselation; }
    void reloadShader();

    void remove(SimpleGeom* instance);
    const std::list<SimpleGeom*>& getInstances() const { return m_instances; }

    // The create, type, shader, colour and scale lines; not the tesselation.
    bool makeScript(io::IStream* stream) override;

private:
    std::list<SimpleGeom*> m_instances;
    std::string m_name;
    SimpleGeomType m_type = SimpleGeomType::Sphere;
    Vec3 m_scale{1.0f, 1.0f, 1.0f};
    Vec3 m_color{1.0f, 1.0f, 1.0f};
    std::string m_shader;
    BaseVector2<unsigned> m_tesselation{40u, 40u};
};

} // namespace kelv::sarn::geom
