#pragma once
// The item values of a template as code that makes or carries items reads
// them: the slot an item goes into and its type code.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IItemTemplate : public sarn::IBase {
public:
    virtual void setItemIndex(int index) = 0;
    // -1 lets the carrier choose.
    virtual int getItemIndex() const = 0;
    virtual void setItemType(int type) = 0;
    virtual int getItemType() const = 0;

protected:
    ~IItemTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
