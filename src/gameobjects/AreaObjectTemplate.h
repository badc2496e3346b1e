#pragma once
// The template of an area: a flat outline of corners relative to the area
// object's position, a trigger radius around its edge, and the box the two
// grow, which holds the outline and the radius around it.
#include <vector>

#include "base/math/LocalBoundingBox.h"
#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

class AreaObjectTemplate : public sarn::world::BundleTemplate {
public:
    AreaObjectTemplate() = default;

    u32 getClassID() const override { return CID_AreaObjectTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;

    // The corner (x, z); the box grows by twice the radius of the moment.
    void addLinePoint(const sarn::Vec2& point);
    // Stores the absolute value; the box never shrinks.
    void setTriggerRadius(float radius);
    float getTriggerRadius() const { return m_triggerRadius; }
    const std::vector<sarn::Vec2>& getLinePoints() const { return m_linePoints; }
    const sarn::LocalBoundingBox& getBoundingBox() const { return m_box; }

protected:
    ~AreaObjectTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    std::vector<sarn::Vec2> m_linePoints;
    float m_triggerRadius = 0.0f;
    sarn::LocalBoundingBox m_box{sarn::Vec3(0.0f, 0.0f, 0.0f), sarn::Vec3(0.0f, 0.0f, 0.0f)};
};

} // namespace kelv::vh::gameobjects
