#pragma once
#include <vector>

#include "base/ClassManager.h"
#include "gameobjects/ObjTemplVHModule.h"

namespace vhtest::gameobjects {

// The module's classes in the process-wide class manager, registered by the
// first fixture that needs them whichever it is, so no test sees another's
// duplicate registrations.
inline void registerGameObjectClasses()
{
    static const bool once = [] {
        kelv::vh::gameobjects::ObjTemplVHModule module;
        std::vector<kelv::sarn::ClassRegInfo> classes;
        module.getClassList(classes);
        for (const kelv::sarn::ClassRegInfo& c : classes)
            kelv::sarn::classManager.registerClass(c);
        return true;
    }();
    (void)once;
}

} // namespace vhtest::gameobjects
