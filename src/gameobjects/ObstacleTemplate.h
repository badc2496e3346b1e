#pragma once
// The kind of an obstacle: a bundle that soldiers and vehicles pass through,
// hurting a soldier by its damage once per contact.
#include "gameobjects/IObstacleTemplate.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

class ObstacleTemplate : public sarn::world::BundleTemplate, public IObstacleTemplate {
public:
    ObstacleTemplate() = default;

    sarn::u32 addRef() override { return BundleTemplate::addRef(); }
    sarn::u32 release() override { return BundleTemplate::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    sarn::u32 getClassID() const override { return CID_ObstacleTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;

    float getDamage() const override { return m_damage; }
    // A damage that is not finite is refused with a Warning.
    void setDamage(float damage);

protected:
    ~ObstacleTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    float m_damage = 5.0f;
};

} // namespace kelv::vh::gameobjects
