#pragma once
// A vehicle position: a place in a vehicle where a player sits and controls
// something (driving position, turret, passenger seat). The vehicle's root is
// always a position. While occupied it carries the player's soldier (itself
// or in its seat), passes the player's input to the parts and weapons below
// it and holds the vehicle's team. The root position also numbers the
// vehicle's positions and runs its upkeep every half second: an abandoned
// spawned vehicle loses its time to live and then takes damage, and a
// submarine uses and refills its oxygen.
#include <list>
#include <map>
#include <vector>

#include "gameobjects/IActiveCamera.h"
#include "gameobjects/PlayerControlObjectTemplate.h"
#include "world/Bundle.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"

namespace kelv::vh::gameobjects {

class PlayerControlObject : public sarn::world::Bundle, public sarn::world::NullPlayerControlObject, public IActiveCamera {
public:
    using IObject = sarn::world::IObject;
    using IPlayer = sarn::world::IPlayer;
    using ICameraObject = sarn::world::ICameraObject;
    using Mat4 = sarn::Mat4;

    // Seconds of frame time between two upkeeps.
    static constexpr float c_upkeepInterval = 0.5f;

    explicit PlayerControlObject(PlayerControlObjectTemplate* t);
    ~PlayerControlObject() override;

    u32 addRef() override { return Bundle::addRef(); }
    u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(u32 iid) override;

    void init() override;
    void destroy() override;
    void immediateDestroy() override;
    void initNetworkableComp() override;
    void handleFrameUpdate(float dt) override;
    bool handleCollision(IObject* other, const Vec3& speed, const Vec3& second, const Vec3& relativePosition,
                         int firstIndex, int material) override;
    void handlePlayerInput(IPlayer* player, const sarn::io::PlayerInput& input, float dt) override;
    void handleMessage(sarn::world::TemplateMessage message, IPlayer* player) override;

    // ---- the position (PlayerControlObject.cpp) ----
    IPlayer* getOccupingPlayer() override { return m_occupant; }
    IObject* getOccupingObject() override { return m_occupyingObject; }
    bool isOccupied() override { return m_occupied; }
    int getLastOccupidePlayer() const override { return m_lastOccupant; }
    double getLastOccupideTime() const override { return m_lastOccupiedTime; }
    void enter(IPlayer* player, bool force) override;
    void exit(bool keep) override;
    bool exitPlayer() override;
    bool isAllowedToExit() override;
    int getPcoId() override { return m_pcoId; }
    void setPcoId(int id) override;
    const std::list<ICameraObject*>& getCameras() override { return m_cameras; }
    std::list<ICameraObject*>& cameraList() { return m_cameras; }
    void setCurrentCamera(int index);
    int getCurrentCamera() const { return m_currentCamera; }
    void nextCamera() override;
    ICameraObject* getActiveCamera() const override;
    const std::map<int, IPlayerControlObject*>& getPcos() override { return m_pcos; }
    const std::vector<int>& getPcoPosId() override { return m_pcoTemplate->getPcoPosIds(); }
    IPlayerControlObject* getPreferredPco() override;
    void clearWeapons() { m_weapons.clear(); }
    void addWeapon(IObject* weapon) override { m_weapons.push_back(weapon); }
    int getNWeapons() const { return static_cast<int>(m_weapons.size()); }
    std::vector<IObject*>& getWeapons() override { return m_weapons; }
    const std::vector<IObject*>& getWeapons() const { return m_weapons; }
    // Null with a warning for an index outside the list.
    IObject* getWeapon(int index) const;
    bool getSubPos() const { return m_pcoTemplate->m_subPos; }
    bool getSonarPos() const { return m_pcoTemplate->m_sonarPos; }
    int getArtPos() const override { return m_pcoTemplate->m_artPos ? 1 : 0; }
    void setTeam(int team) override;
    void clearTeam() override;
    int getTeam() const override { return m_team; }
    int getTeamHolders() const { return m_teamHolders; }
    void addPlayerInputObject(IObject* object);
    void removePlayerInputObject(IObject* object);
    const std::list<IObject*>& getPlayerInputObjects() const { return m_inputObjects; }
    const std::vector<IObject*>& getSpawnPoints() const { return m_spawnPoints; }
    void setTimeToLiveUnused(float seconds) override { m_timeToLive = m_timeToLiveStart = seconds; }
    float getTimeToLiveUnused() const override { return m_timeToLive; }
    void setObjectSpawnerId(int id) override { m_objectSpawnerId = id; }
    int getObjectSpawnerId() override { return m_objectSpawnerId; }
    void setObjectSpawnerHolding(bool on) override { m_heldBySpawner = on; }
    bool getObjectSpawnerHolding() override { return m_heldBySpawner; }
    const Vec3& getNameTagOffset() const { return m_pcoTemplate->m_nameTagOffset; }
    const Vec3& getRidingWithOffset() override { return m_pcoTemplate->m_ridingWithOffset; }
    float getRidingWithDistMod() override { return m_pcoTemplate->m_ridingWithDistMod; }
    int getVehicleCameraShake() override { return m_pcoTemplate->m_vehicleCameraShake; }
    float getVehicleFov() override { return m_pcoTemplate->m_vehicleFov; }
    const PlayerControlObjectTemplate* getPcoTemplate() const { return m_pcoTemplate; }

    // ---- the submarine and the upkeep (PlayerControlObjectUpkeep.cpp) ----
    float getSubmarineCurrentOxygenLevel() const { return m_oxygen; }
    float getSubmarineCurrentDepth() const;
    float getSubmarineMaxDepth() const { return m_pcoTemplate->getSubmarineData().maxDepth; }
    void getSubmarinePeriscopeDepth(float* min, float* max) const;

private:
    // The world placement a soldier gets out at, for an offset in this frame.
    Mat4 exitTransformation(const Vec3& offset) const;
    IObject* seatObject();
    IObject* sonarObject();
    void setLodCompareValue(float value);
    // Steps 10 and 11 of leaving: spawn points back on, floating parts level.
    void afterLeaving();
    // Whether the line from the position to the exit offset is free.
    bool exitIsFree(const Vec3& offset) const;
    void upkeep(float elapsed);
    // The abandonment rule; false when the vehicle is not abandoned.
    bool abandonmentUpkeep(float elapsed);
    void outsideAreaUpkeep(float elapsed);
    void submarineUpkeep(float elapsed);

    const PlayerControlObjectTemplate* m_pcoTemplate;
    bool m_occupied = false;
    int m_lastOccupant = 0;
    double m_lastOccupiedTime = 0.0;
    int m_pcoId;
    IPlayer* m_occupant = nullptr;
    IObject* m_occupyingObject = nullptr;
    std::list<ICameraObject*> m_cameras;
    int m_currentCamera = 0;
    std::map<int, IPlayerControlObject*> m_pcos;
    std::list<IObject*> m_inputObjects;
    std::vector<IObject*> m_weapons;
    std::vector<IObject*> m_spawnPoints;
    int m_team = 0;
    int m_teamHolders = 0;
    float m_oxygen;
    float m_timeToLive = -1.0f;
    float m_timeToLiveStart = -1.0f;
    int m_objectSpawnerId = -1;
    bool m_heldBySpawner = false;
    Vec3 m_altExitOffset;
    bool m_useAltExit = false;
    float m_upkeepTime = 0.0f;
};

static_assert(sizeof(PlayerControlObject) <= sarn::world::c_objectBlockSize);

// Every soldier at or below the object, and below its following siblings,
// takes the damage.
void damageAllAttachedSoldiers(sarn::world::IObject* object, float damage);

} // namespace kelv::vh::gameobjects
