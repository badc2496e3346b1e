#pragma once
// One object's simple shape: its own copy of the template's settings, a box
// and radius from its scale. No collision; nothing on the server draws it.
#include <string>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "base/math/BaseMatrix4.h"
#include "geometry/GeometryIds.h"
#include "geometry/SimpleGeomType.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class SimpleGeomTemplate;

class SimpleGeom
    : public Component<Bases<IGeometry, IScaleable, io::IConsoleSaveable>,
                       Answers<Itf<IGeometry, IID_IRenderable>, Itf<IGeometry, IID_IGeometry>,
                               Itf<IGeometry, IID_ISimpleGeom>, Itf<IScaleable, IID_IScaleable>,
                               Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    // Without a template (the class factory): scale, colour and tesselation
    // zero, shape a sphere.
    SimpleGeom() = default;
    explicit SimpleGeom(SimpleGeomTemplate* owner);
    ~SimpleGeom() override;

    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 2; }
    bool isSupported(rend::IRenderContext* context) override { return context == nullptr; }
    IGeometryTemplate* getTemplate() override;
    // From -scale/2 to +scale/2.
    const LocalBoundingBox& getBoundingBox() override;
    float getRadius() override;
    void setTransformation(const Mat4& m) override;
    void overideTransformation(bool) override {}
    void setIntensity(float, float) override {}
    const Mat4& getTransformation() const { return m_transformation; }

    void setType(SimpleGeomType type) { m_type = type; }
    SimpleGeomType getType() const { return m_type; }
    void setShader(const std::string& shader) { m_shader = shader; }
    const std::string& getShader() const { return m_shader; }
    void setColor(const Vec3& color) { m_color = color; }
    const Vec3& getColor() const { return m_color; }
    // Refused with a warning unless every component is positive and finite.
    void setScale(const Vec3& scale) override;
    const Vec3& getScale() const override { return m_scale; }
    void setTesselation(const BaseVector2<unsigned>& tesselation) { m_tesselation = tesselation; }
    const BaseVector2<unsigned>& getTesselation() const { return m_tesselation; }
    void reloadShader() {}

    // Only the settings that differ from the template's (all without one).
    bool makeScript(io::IStream* stream) override;

private:
    SimpleGeomType m_type = SimpleGeomType::Sphere;
    Vec3 m_scale;
    Vec3 m_color;
    std::string m_shader;
    SmartPtr<SimpleGeomTemplate> m_template;
    Mat4 m_transformation;
    BaseVector2<unsigned> m_tesselation{0u, 0u};
};

} // namespace kelv::sarn::geom
