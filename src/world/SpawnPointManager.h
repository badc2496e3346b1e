#pragma once
// The engine's registry of spawn points by id, with the queries for a point
// by id, the nearest free point and a random free point. It neither owns the
// points nor counts references on them.
#include <functional>
#include <map>

#include "base/Component.h"
#include "base/math/Vector.h"
#include "world/ISpawnPointManager.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;

class SpawnPointManager : public SimpleComponent<ISpawnPointManager, IID_ISpawnPointManager> {
public:
    // Draws the random choice; the C library generator unless a test gives its own.
    using RandomSource = std::function<int()>;

    SpawnPointManager();

    bool add(ISpawnPoint* point) override;
    ISpawnPoint* remove(const ISpawnPoint* point) override;
    void removeAll() override { m_points.clear(); }

    ISpawnPoint* remove(u32 id);
    ISpawnPoint* getById(u32 id) const;
    // Of equally near free points the lowest id wins.
    ISpawnPoint* getNearest(const Pos3& position, float time) const;
    ISpawnPoint* getNearest(IObject* object, float time) const;
    ISpawnPoint* getRandom(float time) const;

    void setRandomSource(RandomSource source) { m_random = std::move(source); }
    u32 getClassID() const { return CID_SpawnPointManager; }

protected:
    ~SpawnPointManager() override { removeAll(); }

private:
    std::map<u32, ISpawnPoint*> m_points;
    RandomSource m_random;
};

} // namespace kelv::sarn::world
