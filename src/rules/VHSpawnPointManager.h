#pragma once
// The team spawn point manager: the level's spawn groups 0 to 127 with their
// points, the object spawners by id for the control points, and one
// replicated object that sends the first 32 groups' team, usability and
// position to the clients.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Component.h"
#include "gameobjects/ISpawnerDummyDisplay.h"
#include "gameobjects/ISpawnerGroups.h"
#include "net/INetworkable.h"
#include "net/NetIds.h"
#include "rules/IVHSpawnPointManager.h"
#include "rules/VHSpawnGroup.h"
#include "world/ISpawnPointManager.h"
#include "world/WorldIds.h"

namespace kelv::vh::rules {

class VHSpawnPointManager
    : public sarn::Component<
          sarn::Bases<sarn::world::ISpawnPointManager, sarn::io::INetworkable>,
          sarn::Answers<sarn::Itf<sarn::world::ISpawnPointManager, sarn::world::IID_ISpawnPointManager>,
                        sarn::Itf<sarn::io::INetworkable, sarn::io::IID_INetworkable>>>,
      public IVHSpawnPointManager,
      public gameobjects::ISpawnerGroups,
      public gameobjects::ISpawnerDummyDisplay {
public:
    static constexpr unsigned c_lastGroup = 127;
    // The replicated state has room for this many groups.
    static constexpr unsigned c_replicatedGroups = 32;
    static constexpr unsigned c_historySize = 16;
    static constexpr unsigned c_bitsPerGroup = 21;
    static constexpr unsigned c_noCurrentGroup = 0xFFFFFFFFu;

    // One group as it travels: x and z as 0 to 255 of the terrain's size.
    struct Record {
        std::int32_t team = 0;
        std::uint8_t active = 0;
        std::uint8_t x = 0;
        std::uint8_t z = 0;
        bool operator==(const Record&) const = default;
    };
    using Snapshot = std::array<Record, c_replicatedGroups>;

    // A line from a control point to a point of its group, by object id.
    struct SPLine {
        sarn::u32 start;
        sarn::u32 end;
        sarn::u32 colour;
    };

    VHSpawnPointManager();
    VHSpawnPointManager(const VHSpawnPointManager&) = delete;
    VHSpawnPointManager& operator=(const VHSpawnPointManager&) = delete;

    // Groups.
    // False, with a warning, for a number above the last group; the current
    // group then stays.
    bool setGroup(unsigned number);
    unsigned getGroup() const { return m_currentGroup; }
    VHSpawnGroup* getGroupPtr();
    VHSpawnGroup* getSpawnGroup(int number) override;
    void removeGroup(int number);
    std::size_t getGroupCount() const { return m_groups.size(); }
    void makeAverageGroupPositionDirty(int number);

    // Spawn points.
    bool add(sarn::world::ISpawnPoint* point) override;
    // The point when it was in the list.
    sarn::world::ISpawnPoint* remove(const sarn::world::ISpawnPoint* point) override;
    void removeAll() override;
    const std::vector<sarn::world::ISpawnPoint*>& getSpawnPoints() const { return m_spawnPoints; }

    // Team queries.
    // The team's groups that hold points, ascending; the next call reuses it.
    const std::vector<int>& getGroupListForTeam(int team) override;
    // Counted in place: the ticket rules ask each step.
    int getGroupsForTeam(int team) override;
    bool canTeamGetAnySpawnGroup(int team) override;

    // Object spawners.
    const std::vector<sarn::world::IObject*>* getObjectSpawner(unsigned id) override;
    void addObjectSpawner(int id, sarn::world::IObject* spawner) override;
    // From every list that holds it; an emptied list stays.
    void removeObjectSpawner(sarn::world::IObject* spawner) override;

    // Display aids; the server draws nothing, so a dummy is its visible flag.
    void showDummy(bool show);
    void showObjectSpawner(bool show);
    bool getShowDummy() const { return m_showDummy; }
    // The geometry a shown spawn point takes.
    const std::string& getSpawnPointDummyGeometry() const { return m_spawnPointDummy; }
    // What a new object spawner shows while the dummies are on.
    bool showsDummy() const override { return m_showDummy; }
    const std::string& getSpawnerDummyGeometry() const override { return m_objectSpawnerDummy; }
    void createLines();
    const std::vector<SPLine>& getLines() const { return m_lines; }
    std::string listSpawnPoints() const;
    std::string listControlPoints() const;
    std::string listObjectSpawners() const;

    // Replication.
    bool init(void* owner) override;
    unsigned int getGhostStateMask() const override { return 0xFFFFFFFFu; }
    void updateStateMask(unsigned int* mask) override;
    // One a game: its walk has nothing to overlap.
    void prefetchStateMask() const override {}
    bool getNetUpdate(sarn::io::BitStream& stream, sarn::io::BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override;
    bool setNetUpdate(sarn::io::BitStream& stream, float time, bool reset, sarn::io::BaseLineData* baseline,
                      bool fullPrecision) override;
    bool getBaseLine(sarn::io::BaseLineData&) override { return true; }
    unsigned int getMinimumBitSize() const override { return 40; }
    std::uint16_t getNetworkableId() const override { return m_networkableId; }
    void setNetworkableId(std::uint16_t id) override { m_networkableId = id; }
    const sarn::io::INetworkableInfo* getNetworkableInfo() const override { return nullptr; }
    void setNetworkableInfo(sarn::io::INetworkableInfo*) override {}
    float getBasePriority() const override { return m_priority; }
    void setBasePriority(float priority) override { m_priority = priority; }
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}
    // The record a group travels as.
    static Record recordOf(VHSpawnGroup& group);
    const Snapshot* currentSnapshot() const { return m_ring ? &(*m_ring)[m_current] : nullptr; }

    static inline std::uint32_t m_bitsWrittenThisFrame = 0;
    static inline std::uint32_t m_bitsReadThisFrame = 0;

protected:
    ~VHSpawnPointManager() override;

private:
    // The replicated groups (the first ones, ascending) into the snapshot.
    void fillSnapshot(Snapshot& snapshot);

    std::vector<sarn::world::ISpawnPoint*> m_spawnPoints; // not owned
    std::map<unsigned, std::vector<sarn::world::IObject*>> m_objectSpawners; // not owned
    std::map<unsigned, std::unique_ptr<VHSpawnGroup>> m_groups;
    unsigned m_currentGroup = c_noCurrentGroup;
    std::vector<int> m_groupsForTeam;
    bool m_showDummy = false;
    std::string m_spawnPointDummy = "soldier_spawn";
    std::string m_objectSpawnerDummy = "vehicle_spawn";
    std::vector<SPLine> m_lines;
    bool m_linesCreated = false;

    std::unique_ptr<std::array<Snapshot, c_historySize>> m_ring;
    unsigned m_current = 0;
    unsigned m_oldest = 0;
    unsigned m_count = 0;
    bool m_firstRead = true;
    bool m_warnedTooMany = false;
    std::uint16_t m_networkableId = 0;
    float m_priority = 1.0f;
};

// The world's spawn point manager when it is the game's; null otherwise.
VHSpawnPointManager* theVHSpawnPointManager();

} // namespace kelv::vh::rules
