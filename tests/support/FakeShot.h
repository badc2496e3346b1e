#pragma once
// A round in flight as the AI's collision handler sees it: a world object
// of a projectile template, with the projectile's face for who fired it.
#include <string>

#include "gameobjects/GameObjectIds.h"
#include "support/FakeProjectile.h"
#include "support/WorldStubs.h"
#include "world/WorldIds.h"

namespace vhtest {

class FakeShotTemplate : public StubTemplate<> {
public:
    using u32 = kelv::sarn::u32;
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32) override { return nullptr; }
    u32 getClassID() const override { return classId; }
    const std::string& getName() const override { return m_name; }
    u32 getId() const override { return 1; }
    const kelv::sarn::world::IObjectTemplate* queryImplementation(u32) const override { return this; }
    u32 classId = kelv::sarn::world::CID_ProjectileTemplate;

private:
    std::string m_name = "shell";
};

class FakeShot : public StubObject, public FakeProjectile {
public:
    using u32 = kelv::sarn::u32;
    FakeShot() { m_template = &shape; }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IProjectile)
            return static_cast<kelv::vh::gameobjects::IProjectile*>(this);
        return iid == kelv::sarn::world::IID_IObject ? static_cast<IObject*>(this) : nullptr;
    }
    FakeShotTemplate shape;
};

} // namespace vhtest
