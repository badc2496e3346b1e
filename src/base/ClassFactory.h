#pragma once
// The create function of a registered class: ClassRegInfo{id, "kelv.x.name", &ClassFactory<X>::create}.
#include "base/IBase.h"

namespace kelv::sarn {

template <class T>
struct ClassFactory {
    static IBase* create(u32 iid, IBase* outer)
    {
        if (outer != nullptr)
            return nullptr; // aggregation is not supported
        T* object = new T();
        IBase* itf = object->queryInterface(iid);
        if (itf == nullptr) {
            object->release();
            return nullptr;
        }
        return itf; // carries the construction reference
    }
};

} // namespace kelv::sarn
