#pragma once
// Root of the component model: reference counted interfaces found by id.
#include <cstdint>

#include "base/BaseIds.h"

namespace kelv::sarn {

class IBase {
public:
    virtual u32 addRef() = 0;
    // Deletes the object when the count reaches 0; returns the new count.
    virtual u32 release() = 0;
    // Answers this object (or the base implementing iid) without adding a reference.
    virtual IBase* queryInterface(u32 iid) = 0;

protected:
    virtual ~IBase() = default;
};

class IPersist : public IBase {
public:
    virtual u32 getClassID() const = 0;
};

} // namespace kelv::sarn
