#pragma once
// The object spawner's face with its answers as fields and its orders
// counted. It is abstract in IBase: the test's spawner adds the object it is
// and answers IID_IObjectSpawner with this face.
#include <string>
#include <vector>

#include "world/IObjectSpawner.h"

namespace vhtest {

class FakeObjectSpawner : public kelv::vh::gameobjects::IObjectSpawner {
public:
    kelv::sarn::u32 getHoldObjectId() const override { return holdId; }
    int getLastSpawned() const override { return lastSpawned; }
    void dropSpawnedObject() override { dropped = true; }
    float getUseButtonRadius() const override { return radius; }
    void setUseButton() override { used = true; }
    void playEffectOnObjectSpawner() override { ++effects; }
    void setTeam(int owner) override { orders.push_back("team " + std::to_string(owner)); }
    void setActive(bool on) override { orders.push_back(on ? "on" : "off"); }
    void handleFrameUpdate(float) override { ++updates; }
    void reset() override { ++resets; }

    kelv::sarn::u32 holdId = 0;
    int lastSpawned = -1;
    float radius = 0.0f;
    bool used = false;
    bool dropped = false;
    int effects = 0;
    int updates = 0;
    int resets = 0;
    // Team and activity orders, in the order given.
    std::vector<std::string> orders;
};

} // namespace vhtest
