#pragma once
// Level-of-detail objects as the world's hierarchy walks see them.
#include <list>

#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;
class ILodSelector;

class ILodObject : public IBase {
public:
    // The selector, whose class id tells its kind.
    virtual ILodSelector* getLodSelector() = 0;
    // The level selected now, or the most detailed one while
    // forceHighestLod is set.
    virtual IObject* getChild() = 0;
    // Every level, most detailed first.
    virtual const std::list<IObject*>& getLodChilds() = 0;
    static inline bool forceHighestLod = false;
};

// The switch of the second distance-compare selectors: set while an object
// looks up the geometry it fades; while it is 0 they answer level 0.
struct DistCompareLodSelector2Switch {
    static inline int m_comparisonLodSelectorValue = 0;
};

} // namespace kelv::sarn::world
