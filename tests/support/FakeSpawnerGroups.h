#pragma once
// The rules' listing of spawners by group id, recording each call; it
// installs itself while it lives.
#include <utility>
#include <vector>

#include "gameobjects/ISpawnerGroups.h"

namespace vhtest {

class FakeSpawnerGroups final : public kelv::vh::gameobjects::ISpawnerGroups {
public:
    using IObject = kelv::sarn::world::IObject;

    FakeSpawnerGroups() { kelv::vh::gameobjects::spawnerGroups = this; }
    ~FakeSpawnerGroups()
    {
        if (kelv::vh::gameobjects::spawnerGroups == this)
            kelv::vh::gameobjects::spawnerGroups = nullptr;
    }
    FakeSpawnerGroups(const FakeSpawnerGroups&) = delete;
    FakeSpawnerGroups& operator=(const FakeSpawnerGroups&) = delete;

    void addObjectSpawner(int groupId, IObject* spawner) override { added.emplace_back(groupId, spawner); }
    void removeObjectSpawner(IObject* spawner) override { removed.push_back(spawner); }

    std::vector<std::pair<int, IObject*>> added;
    std::vector<IObject*> removed;
};

} // namespace vhtest
