#pragma once
// The reach of an entry point's template, within which a bot may get in.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IEntryPointTemplate : public IBase {
public:
    virtual float getEntryRadius() const = 0;

protected:
    ~IEntryPointTemplate() override = default;
};

} // namespace kelv::sarn::world
