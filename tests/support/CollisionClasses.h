#pragma once
// A class registry of its own with the collision module registered, so that
// mesh files can create their collision meshes by class id.
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "collision/CollisionModule.h"

namespace vhtest {

class CollisionClasses {
public:
    CollisionClasses()
    {
        auto module = kelv::sarn::SmartPtr<kelv::sarn::collision::CollisionModule>::adopt(
            new kelv::sarn::collision::CollisionModule);
        m_classes.registerModule(module.get());
    }
    kelv::sarn::ClassManager& classes() { return m_classes; }

private:
    kelv::sarn::ClassManager m_classes;
};

} // namespace vhtest
