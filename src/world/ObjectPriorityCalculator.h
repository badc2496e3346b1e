#pragma once
// Gives the geometries near the camera a loading priority that grows as
// they come closer.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObjectPriorityCalculator : public IBase {
public:
    virtual void update() = 0;

protected:
    ~IObjectPriorityCalculator() override = default;
};

class ObjectPriorityCalculator : public IObjectPriorityCalculator {
public:
    u32 addRef() override;
    u32 release() override;
    IBase* queryInterface(u32 iid) override;
    // Objects within twice the view distance get that radius over their distance.
    void update() override;

protected:
    ~ObjectPriorityCalculator() override = default;

private:
    int m_refs = 1;
};

} // namespace kelv::sarn::world
