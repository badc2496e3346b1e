#pragma once
// The template of springs, the suspension between a vehicle and a wheel:
// strength and damping for the node, and two fixations that are only kept
// and written back.
#include "base/math/Vector.h"
#include "physics/PhysicsIds.h"
#include "world/BundleTemplate.h"

namespace kelv::sarn::physics {

class SpringTemplate : public world::BundleTemplate {
public:
    // Springs belong to collision group 8 beside their base's groups.
    SpringTemplate();

    u32 getClassID() const override { return CID_SpringTemplate; }
    const world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;
    void setPhysicsNodeComponent(world::ICompositeObject* object) override;

    void setPositionalFixation(const Vec3& v) { m_positionalFixation = v; }
    void setAxisFixation(const Vec3& v) { m_axisFixation = v; }
    void setStrength(float strength) { m_strength = strength; }
    float getStrength() const { return m_strength; }
    void setDamping(float damping) { m_damping = damping; }
    float getDamping() const { return m_damping; }

private:
    Vec3 m_positionalFixation{0.0f, 0.0f, 0.0f};
    Vec3 m_axisFixation{0.0f, 1.0f, 0.0f};
    float m_damping = 0.5f;
    float m_strength = 1.0f;

protected:
    ~SpringTemplate() override = default;
    world::IObject* constructObject() override;
};

} // namespace kelv::sarn::physics
