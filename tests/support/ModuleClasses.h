#pragma once
// A module's classes in the process-wide class manager, registered by the
// first fixture that needs them, whichever it is, so that no test meets
// another's duplicate registrations in any order.
#include <vector>

#include "base/ClassManager.h"

namespace vhtest {

template <class Module>
void registerModuleClassesOnce()
{
    static const bool once = [] {
        Module module;
        std::vector<kelv::sarn::ClassRegInfo> classes;
        module.getClassList(classes);
        for (const kelv::sarn::ClassRegInfo& c : classes)
            kelv::sarn::classManager.registerClass(c);
        return true;
    }();
    (void)once;
}

} // namespace vhtest
