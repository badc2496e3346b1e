#pragma once
// Accepts the objects whose flags hold the mask, except one: the room check
// above a soldier must not find the soldier itself.
#include "world/ObjectPredicator.h"

namespace kelv::vh::gameobjects {

class ObjectAbovePredicator : public sarn::world::ObjectFlagPredicator {
public:
    ObjectAbovePredicator(sarn::u32 mask, sarn::world::IObject* excluded)
        : ObjectFlagPredicator(mask), m_excluded(excluded)
    {
    }
    bool predicate(sarn::world::IObject* object) override;

private:
    sarn::world::IObject* m_excluded;
};

} // namespace kelv::vh::gameobjects
