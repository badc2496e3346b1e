#pragma once
// A kit part in the state the test sets, passive to begin with; its ticks
// are counted; its acceleration and template are fields.
#include "gameobjects/IActiveKitPart.h"

namespace vhtest {

class FakeKitPart : public kelv::vh::gameobjects::IActiveKitPart {
public:
    int getState() const override { return state; }
    bool getIsActivated() const override { return activated; }
    void setCurrentState(int s) override { state = s; }
    void update(const kelv::sarn::io::PlayerInput&, int f, kelv::sarn::world::IPlayer*) override
    {
        ++updates;
        flags = f;
    }
    void simpleUpdate() override { ++simpleUpdates; }
    const kelv::sarn::Vec3& getAcceleration() const override { return acceleration; }
    bool hasHeat() const override { return false; }
    void handleDrop() override { ++drops; }
    const kelv::vh::gameobjects::ActiveKitPartTemplate* getActiveKitPartTemplate() const override
    {
        return kitTemplate;
    }

    int state = 1;
    bool activated = false;
    int updates = 0;
    int simpleUpdates = 0;
    int drops = 0;
    int flags = 0;
    kelv::sarn::Vec3 acceleration{0.0f, 0.0f, 0.0f};
    // Not owned; null for a part without one.
    const kelv::vh::gameobjects::ActiveKitPartTemplate* kitTemplate = nullptr;
};

} // namespace vhtest
