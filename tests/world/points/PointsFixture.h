#pragma once
// A world with simple objects that can be linked into hierarchies: seats
// that players control, entry points and spawn points made from their own
// templates.
#include <vector>

#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/WorldFixture.h"
#include "world/templ/SimpleObject.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace vhtest::world {

// An object players control, occupied when the test says so.
class Seat : public SimpleObject, public NullPlayerControlObject {
public:
    using SimpleObject::SimpleObject;
    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IPlayerControlObject)
            return static_cast<IPlayerControlObject*>(this);
        return SimpleObject::queryInterface(iid);
    }
    int getPcoId() override { return 0; }
    bool isOccupied() override { return occupied; }

    bool occupied = false;
};

class PointsTest : public WorldTest {
protected:
    ~PointsTest() override
    {
        m_manager->deleteAllRegisteredObjects();
        for (SimpleObjectTemplate* t : m_kept)
            t->release();
    }

    // The test's templates are released after the objects.
    template <class T = SimpleObjectTemplate>
    T* keep(T* t)
    {
        m_kept.push_back(t);
        return t;
    }

    // An initialised object: the fixture's physics world gives it the node
    // it needs to be linked.
    template <class T = IObject>
    T* linkable(IObject* o)
    {
        o->init();
        return static_cast<T*>(o);
    }

    IObject* plain() { return linkable(m_plain->createObject()); }
    Seat* seat() { return linkable<Seat>(new Seat(m_plain)); }

    // Declared first: the templates below are kept in it.
    std::vector<SimpleObjectTemplate*> m_kept;
    SimpleObjectTemplate* m_plain = keep(new SimpleObjectTemplate);
};

} // namespace vhtest::world
