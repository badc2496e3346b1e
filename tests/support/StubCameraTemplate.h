#pragma once
// A free camera template whose objects do nothing, for programs that join
// players without the world's physics: each camera is kept until the shelf
// is cleared. Needs vh_world.
#include <memory>
#include <vector>

#include "support/WorldStubs.h"
#include "world/templ/CountedTemplate.h"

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
class StubCameraTemplate : public kelv::sarn::world::CountedTemplate<ClassId> {
public:
    using u32 = kelv::sarn::u32;
    kelv::sarn::world::IObject* createObject() override
    {
        stubCameraShelf().push_back(std::make_unique<StubCamera>());
        stubCameraShelf().back()->m_template = this;
        return stubCameraShelf().back().get();
    }
};

} // namespace vhtest
