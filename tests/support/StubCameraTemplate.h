#pragma once
// A free camera template whose objects do nothing, for programs that join
// players without the world's physics: each camera is kept until the shelf
// is cleared. Needs vh_world.
#include <memory>
#include <vector>

#include "support/WorldStubs.h"
#include "world/templ/ObjectTemplate.h"

namespace vhtest {

class StubCamera : public StubObject {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        return iid == kelv::sarn::IID_IBase || iid == kelv::sarn::world::IID_IObject ? this : nullptr;
    }
};

inline std::vector<std::unique_ptr<StubCamera>>& stubCameraShelf()
{
    static std::vector<std::unique_ptr<StubCamera>> made;
    return made;
}

template <kelv::sarn::u32 ClassId>
class StubCameraTemplate : public kelv::sarn::world::ObjectTemplate {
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
        using kelv::sarn::world::IObjectTemplate;
        return iid == kelv::sarn::IID_IBase || iid == kelv::sarn::world::IID_IObjectTemplate
                   ? static_cast<IObjectTemplate*>(this)
                   : nullptr;
    }
    u32 getClassID() const override { return ClassId; }
    const kelv::sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == ClassId ? this : ObjectTemplate::queryImplementation(classId);
    }
    kelv::sarn::world::IObject* createObject() override
    {
        stubCameraShelf().push_back(std::make_unique<StubCamera>());
        stubCameraShelf().back()->m_template = this;
        return stubCameraShelf().back().get();
    }

private:
    u32 m_refs = 1;
};

} // namespace vhtest
