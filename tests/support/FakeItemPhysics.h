#pragma once
// The game's physics switch with the answer the test sets; the objects it
// is asked to switch off are on record.
#include <vector>

#include "gameobjects/IItemPhysics.h"

namespace vhtest {

class FakeItemPhysics : public kelv::vh::gameobjects::IItemPhysics {
public:
    bool isPhysicsDisabled(kelv::sarn::world::IPlayerObject* object) override { return object == disabledObject; }
    void disablePhysics(kelv::sarn::world::IPlayerObject* object, bool all) override
    {
        disabled.push_back({object, all});
    }

    struct Call {
        kelv::sarn::world::IPlayerObject* object;
        bool all;
        bool operator==(const Call&) const = default;
    };
    kelv::sarn::world::IPlayerObject* disabledObject = nullptr;
    std::vector<Call> disabled;
};

} // namespace vhtest
