#pragma once
// A world for the benchmarks: the object module's classes and pools, an
// object manager over the real cullers, and one template whose objects are
// player objects. It installs the manager in the process-wide pointer while
// it lives.
#include "Modules.h"

#include "world/ObjectManager.h"
#include "world/ObjectModule.h"
#include "world/Objects.h"
#include "world/templ/ObjectTemplate.h"

namespace vhbench {

class PlayerObjectTemplate : public kelv::sarn::world::ObjectTemplate {
public:
    using u32 = kelv::sarn::u32;
    u32 addRef() override { return ++m_refs; }
    u32 release() override
    {
        const u32 n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        using namespace kelv::sarn::world;
        return iid == kelv::sarn::IID_IBase || iid == IID_IObjectTemplate ? static_cast<IObjectTemplate*>(this)
                                                                          : nullptr;
    }
    kelv::sarn::world::IObject* createObject() override { return new kelv::sarn::world::PlayerObject(this); }

private:
    u32 m_refs = 1;
};

class WorldScene {
public:
    WorldScene()
    {
        using namespace kelv::sarn;
        registerModuleOnce<world::ObjectModule>();
        world::createObjectPools();
        m_manager = new world::ObjectManager;
        world::objectManager = m_manager;
        m_template = new PlayerObjectTemplate;
    }
    ~WorldScene()
    {
        m_manager->release();
        kelv::sarn::world::objectManager = nullptr;
        m_template->release();
        kelv::sarn::world::releaseObjectPools();
    }
    WorldScene(const WorldScene&) = delete;
    WorldScene& operator=(const WorldScene&) = delete;

    kelv::sarn::world::ObjectManager& manager() { return *m_manager; }

    // A new object in the world, with the given flags set.
    kelv::sarn::world::IObject* make(kelv::sarn::u32 flags)
    {
        kelv::sarn::world::IObject* o = m_template->createObject();
        o->init();
        o->updateFlags(flags, 0);
        return o;
    }

private:
    kelv::sarn::world::ObjectManager* m_manager = nullptr;
    PlayerObjectTemplate* m_template = nullptr;
};

} // namespace vhbench
