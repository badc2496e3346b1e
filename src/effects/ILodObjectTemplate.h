#pragma once
// The level-of-detail side of a bundle template whose children are the
// detail levels: the name of the selector template its objects use.
#include <string>

#include "base/IBase.h"
#include "effects/EffectIds.h"

namespace kelv::sarn::world {

class ILodObjectTemplate : public IBase {
public:
    virtual void setLodSelector(const std::string& name) = 0;
    virtual std::string getLodSelector() const = 0;
    virtual u32 getChildTemplateCount() const = 0;
    // The input id of entry i (below the count); negative: the object's own.
    virtual int getChildTemplateInputId(u32 index) const = 0;

protected:
    ~ILodObjectTemplate() override = default;
};

} // namespace kelv::sarn::world
