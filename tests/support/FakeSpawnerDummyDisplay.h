#pragma once
// The spawn-point manager's dummy display, switched by the test; it
// installs itself while it lives.
#include <string>

#include "gameobjects/ISpawnerDummyDisplay.h"

namespace vhtest {

class FakeSpawnerDummyDisplay final : public kelv::vh::gameobjects::ISpawnerDummyDisplay {
public:
    FakeSpawnerDummyDisplay() { kelv::vh::gameobjects::spawnerDummyDisplay = this; }
    ~FakeSpawnerDummyDisplay()
    {
        if (kelv::vh::gameobjects::spawnerDummyDisplay == this)
            kelv::vh::gameobjects::spawnerDummyDisplay = nullptr;
    }
    FakeSpawnerDummyDisplay(const FakeSpawnerDummyDisplay&) = delete;
    FakeSpawnerDummyDisplay& operator=(const FakeSpawnerDummyDisplay&) = delete;

    bool showsDummy() const override { return on; }
    const std::string& getSpawnerDummyGeometry() const override { return geometry; }

    bool on = false;
    std::string geometry;
};

} // namespace vhtest
