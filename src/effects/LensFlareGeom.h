#pragma once
// The geometry of a lens flare: four vertices per flare of its owner and an
// occlusion quad with query ids for four render passes. Drawing is empty on
// the server; what it answers is fixed.
#include <vector>

#include "base/Component.h"
#include "base/math/BaseVector3.h"
#include "base/math/BaseVector4.h"
#include "geometry/GeometryIds.h"
#include "world/IGeometry.h"

namespace kelv::sarn::world {

class LensFlare;

struct LensFlareVertex {
    static constexpr u32 m_format = 0x12441;

    Vec3 position{0.0f, 0.0f, 0.0f};
    u32 color = 0; // alpha in the top byte, then red, green, blue
    float cornerX = 0.0f;
    float cornerY = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    float sinRotation = 0.0f;
    float cosRotation = 0.0f;
};

static_assert(sizeof(LensFlareVertex) == 40);

class LensFlareGeom
    : public Component<Bases<geom::IGeometry>,
                       Answers<Itf<geom::IGeometry, geom::IID_IRenderable>, Itf<geom::IGeometry, IID_IGeometry>>> {
public:
    static constexpr int c_passes = 4;
    static constexpr float c_extent = 100.0f;

    explicit LensFlareGeom(LensFlare* owner);

    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 1; }
    bool isSupported(rend::IRenderContext* context) override { return context == nullptr; }
    geom::IGeometryTemplate* getTemplate() override { return nullptr; }
    const LocalBoundingBox& getBoundingBox() override { return m_box; }
    float getRadius() override { return c_extent; }
    void setTransformation(const Mat4&) override {}
    void overideTransformation(bool) override {}
    void setIntensity(float, float) override {}

    // Out-of-range passes are ignored.
    void setRenderPass(int pass);
    float getHideFactor() const { return m_passes[m_pass].hideFactor; }
    u32 getQueryId(int pass, int which) const;
    void setOcclusionQuadVisible(int visible) { m_quadVisible = visible; }
    int getOcclusionQuadVisible() const { return m_quadVisible; }
    void setOcclusionQuadWidthHeight(float width, float height);
    // Moves the four corners to the point, offset by plus and minus width and height.
    void setOcclusionQuadPos(const Vec4& position);
    struct QuadVertex {
        Vec3 position{0.0f, 0.0f, 0.0f};
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    const QuadVertex& getQuadCorner(int i) const { return m_quad[i]; }
    const std::vector<LensFlareVertex>& getVertices() const { return m_vertices; }
    LensFlare* getOwner() const { return m_owner; }

    // Two query ids per pass and geometry, from one process-wide count.
    static inline u32 mCounterID = 0;

protected:
    ~LensFlareGeom() override;

private:
    struct Pass {
        u32 queryIds[2] = {0, 0};
        u32 words[2] = {0, 0};
        float hideFactor = 1.0f;
    };

    LocalBoundingBox m_box;
    QuadVertex m_quad[4];
    int m_quadVisible = 0;
    float m_quadWidth = 30.0f;
    float m_quadHeight = 30.0f;
    Pass m_passes[c_passes];
    LensFlare* m_owner;
    std::vector<LensFlareVertex> m_vertices;
    int m_lastFlare = 0;
    int m_pass = 0;
    IBase* m_occlusionQuery = nullptr;
};

} // namespace kelv::sarn::world
