#pragma once
// The spawn-point manager's dummy display as a new object spawner reads it:
// while the display is on, spawners show the manager's dummy geometry. The
// rules install theirs; without one the display is off.
#include <string>

namespace kelv::vh::gameobjects {

class ISpawnerDummyDisplay {
public:
    virtual bool showsDummy() const = 0;
    virtual const std::string& getSpawnerDummyGeometry() const = 0;

protected:
    ~ISpawnerDummyDisplay() = default;
};

inline ISpawnerDummyDisplay* spawnerDummyDisplay = nullptr;

} // namespace kelv::vh::gameobjects
