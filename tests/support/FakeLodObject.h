#pragma once
// A level-of-detail node whose most detailed level is its first child: a
// plain player object that answers the level-of-detail face too.
#include <list>

#include "world/ILodObject.h"
#include "world/ILodSelector.h"
#include "world/Objects.h"

namespace vhtest {

class FakeLodObject : public kelv::sarn::world::PlayerObject, public kelv::sarn::world::ILodObject {
public:
    using IObject = kelv::sarn::world::IObject;
    using PlayerObject = kelv::sarn::world::PlayerObject;
    using u32 = kelv::sarn::u32;

    using PlayerObject::PlayerObject;
    u32 addRef() override { return PlayerObject::addRef(); }
    u32 release() override { return PlayerObject::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::world::IID_ILodObject)
            return static_cast<ILodObject*>(this);
        return PlayerObject::queryInterface(iid);
    }
    kelv::sarn::world::ILodSelector* getLodSelector() override { return selector; }
    IObject* getChild() override { return PlayerObject::getChild(); }
    const std::list<IObject*>& getLodChilds() override { return m_levels; }

    // Answered as the selector; not owned.
    kelv::sarn::world::ILodSelector* selector = nullptr;

private:
    std::list<IObject*> m_levels;
};

} // namespace vhtest
