#pragma once
// What the AI reads of a simple object's template: the AI template it names,
// its drag, and the material its objects are made of.
#include <string>

#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class ISimpleObjectTemplate : public IBase {
public:
    // Empty when it names none.
    virtual const std::string& getAITemplate() const = 0;
    virtual float getDrag() const = 0;
    // -1 for none.
    virtual int getMaterial() const = 0;

protected:
    ~ISimpleObjectTemplate() override = default;
};

} // namespace kelv::sarn::world
