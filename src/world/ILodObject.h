#pragma once
// Level-of-detail objects as the world's hierarchy walks see them.
#include <list>

#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;

class ILodObject : public IBase {
public:
    // The selector, whose class id tells its kind.
    virtual IPersist* getLodSelector() = 0;
    // The level selected now, or the most detailed one while
    // forceHighestLod is set.
    virtual IObject* getChild() = 0;
    // Every level, most detailed first.
    virtual const std::list<IObject*>& getLodChilds() = 0;
    static inline bool forceHighestLod = false;
};

// Set while an object looks up the geometry it fades.
struct DistCompareLodSelector2 {
    static inline int m_comparisonLodSelectorValue = 0;
};

} // namespace kelv::sarn::world
