#pragma once
// One tyre track: a strip of vertex pairs laid along the wheel's path, in a
// buffer of its template's ring. Fixed pairs stay; one provisional pair
// after them follows the wheel until it is a patch length away.
#include <vector>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/LocalBoundingBox.h"
#include "geometry/GeometryIds.h"
#include "geometry/SkidVertex.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class SkidMarkTemplate;

class SkidMark
    : public Component<Bases<IGeometry>, Answers<Itf<IGeometry, IID_IRenderable>, Itf<IGeometry, IID_IGeometry>,
                                                 Itf<IGeometry, IID_ISkidMark>>> {
public:
    explicit SkidMark(SkidMarkTemplate* owner);

    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 2; }
    bool isSupported(rend::IRenderContext* context) override { return context == nullptr; }
    IGeometryTemplate* getTemplate() override;
    const LocalBoundingBox& getBoundingBox() override { return m_boundingBox; }
    // The box's radius about the origin, recomputed.
    float getRadius() override;
    void setTransformation(const Mat4& m) override { m_transformation = m; }
    void overideTransformation(bool) override {}
    void setIntensity(float, float) override {}

    // Starts the track with one fixed pair; false without a buffer.
    bool updateDataBegin(const Vec3& origin, const Vec3& left, const Vec3& right, int material, float intensity);
    // False when the track is full or lost its buffer to a newer track.
    bool updateDataContinous(const Vec3& origin, const Vec3& left, const Vec3& right, int material, float intensity);
    void setFadeAlpha(float alpha) { m_fadeAlpha = alpha; }
    float getFadeAlpha() const { return m_fadeAlpha; }

    unsigned getNumVertices() const { return m_numVertices; }
    // Fixed pairs and the provisional one; empty without a buffer.
    const std::vector<SkidVertex>& getVertices() const;

protected:
    ~SkidMark() override;

private:
    std::vector<SkidVertex>* buffer() const;
    std::uint32_t pairColor(unsigned material, float intensity) const;
    void writePair(std::vector<SkidVertex>& vertices, std::size_t at, const SkidVertex& a, const SkidVertex& b);

    SmartPtr<SkidMarkTemplate> m_template;
    unsigned m_numVertices = 0;
    int m_buffer = -1;
    LocalBoundingBox m_boundingBox;
    float m_radius = 0.0f;
    Mat4 m_transformation;
    unsigned m_lastMaterial = 0;
    float m_fadeAlpha = 1.0f;
};

} // namespace kelv::sarn::geom
