#pragma once
// The game's projectile maker: each request makes the objects from the
// template (created and initialised) and keeps them on record; a failure the
// test asks for makes none.
#include <vector>

#include "gameobjects/IProjectileSpawner.h"
#include "world/IObject.h"
#include "world/IObjectTemplate.h"

namespace vhtest {

class FakeProjectileSpawner : public kelv::vh::gameobjects::IProjectileSpawner {
public:
    using IObject = kelv::sarn::world::IObject;

    ~FakeProjectileSpawner()
    {
        for (IObject* o : made)
            o->immediateDestroy();
    }
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }

    std::vector<IObject*>& spawnMultipleObjects(const kelv::sarn::world::IObjectTemplate* t, int count) override
    {
        requests.push_back(count);
        m_last.clear();
        for (int i = 0; i < count && !fail; ++i) {
            IObject* o = const_cast<kelv::sarn::world::IObjectTemplate*>(t)->createObject();
            o->init();
            made.push_back(o);
            m_last.push_back(o);
        }
        return m_last;
    }

    bool fail = false;
    std::vector<int> requests;
    std::vector<IObject*> made;

private:
    std::vector<IObject*> m_last;
};

} // namespace vhtest
