/*
 * Sizes the vertex buffer, hands out query ids and places the occlusion quad. The owner must have
 * collected its flares before construction, because their number is read once, there.
 */
#include "effects/LensFlareGeom.h"

#include "effects/LensFlare.h"

namespace kelv::sarn::world {

LensFlareGeom::LensFlareGeom(LensFlare* owner)
    : m_box(Vec3(-c_extent, -c_extent, -c_extent), Vec3(c_extent, c_extent, c_extent)), m_owner(owner)
{
    const auto flares = static_cast<int>(owner->getFlares().size());
    // A negative total reserves nothing. The size follows the flares themselves: 3 flares give 12
    // vertices and a last index of 2.
    m_vertices.reserve(static_cast<std::size_t>(owner->getTotalCount() > 0 ? owner->getTotalCount() : 0) * 4);
    m_vertices.resize(static_cast<std::size_t>(flares) * 4);
    m_lastFlare = flares - 1;
    for (Pass& pass : m_passes) {
        pass.queryIds[0] = mCounterID++;
        pass.queryIds[1] = mCounterID++;
    }
}

LensFlareGeom::~LensFlareGeom()
{
    if (m_occlusionQuery)
        m_occlusionQuery->release();
}

void LensFlareGeom::setRenderPass(int pass)
{
    if (pass >= 0 && pass < c_passes)
        m_pass = pass;
}

u32 LensFlareGeom::getQueryId(int pass, int which) const
{
    return pass >= 0 && pass < c_passes && (which == 0 || which == 1) ? m_passes[pass].queryIds[which] : 0;
}

void LensFlareGeom::setOcclusionQuadWidthHeight(float width, float height)
{
    m_quadWidth = width;
    m_quadHeight = height;
}

void LensFlareGeom::setOcclusionQuadPos(const Vec4& position)
{
    static constexpr float c_signs[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        m_quad[i].position = Vec3(position.x, position.y, position.z);
        // The size is baked in here, so a new width shows only after the next call; 30 gives -30,
        // 30, 30, -30.
        m_quad[i].offsetX = c_signs[i][0] * m_quadWidth;
        m_quad[i].offsetY = c_signs[i][1] * m_quadHeight;
    }
}

} // namespace kelv::sarn::world
