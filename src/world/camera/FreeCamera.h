#pragma once
// Every player's own camera: the object the player sits in while in no
// vehicle or soldier. It is a bundle that is at the same time a camera, an
// entry point and an object the player controls, so the player system seats
// a player in it as in a vehicle. Its view is its own absolute
// transformation: free flight moves it when the server allows that,
// otherwise the death camera does (DeathCamera.cpp).
#include <list>
#include <map>
#include <vector>

#include "world/Bundle.h"
#include "world/ICameraObject.h"
#include "world/camera/NullCameraObject.h"
#include "world/IEntryPointObject.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/WorldIds.h"
#include "world/camera/IDeathCamera.h"

namespace kelv::sarn::world {

class FreeCameraTemplate;

// What the death camera reads of the server's setup; the server installs it.
class IDeathCameraSetup {
public:
    virtual ~IDeathCameraSetup() = default;
    // 0: the rising kill view; 1: then the swing toward the killer; else none.
    virtual int getDeathCameraType() const = 0;
    // Of team 1 or 2 (other values are taken as the nearer of the two).
    virtual Pos3 getBeforeSpawnCameraPosition(int team) const = 0;
};

// Null without a server: no kill view type 0 and the origin.
inline IDeathCameraSetup* deathCameraSetup = nullptr;

class FreeCamera : public Bundle,
                   public NullCameraObject,
                   public IEntryPointObject,
                   public IDeathCamera,
                   private NullPlayerControlObject {
public:
    explicit FreeCamera(FreeCameraTemplate* t);
    ~FreeCamera() override = default;

    u32 addRef() override { return Bundle::addRef(); }
    u32 release() override { return Bundle::release(); }
    IBase* queryInterface(u32 iid) override;
    void init() override;
    void handleUpdate(float step, u32 argument) override;
    void handlePlayerInput(IPlayer* player, const io::PlayerInput& input, float step) override;
    void initNetworkableComp() override;

    // The camera: no view modes of its own.
    bool getTransformation(float dt, Mat4& out) override;
    // Always mode 0; true only when 0 was asked for.
    bool setViewMode(int mode, IObject* object, bool outsideHud) override;
    int getViewMode() override { return m_viewMode; }
    bool isActive() override { return m_active; }
    void setIsActive(bool on) override { m_active = on; }
    void setTraceObjectId(u32 id) override { m_traceObjectId = id; }
    u32 getTraceObjectId() override { return m_traceObjectId; }

    // The entry point: one occupant at a time.
    bool enter(IPlayer* player, int& inputId) override;
    bool exit(IPlayer* player) override;
    IPlayer* getPlayer() override { return m_occupant; }

    // The object the player controls.
    IPlayer* getOccupingPlayer() override { return m_occupant; }
    bool isOccupied() override { return true; }
    int getLastOccupidePlayer() const override { return -1; }
    double getLastOccupideTime() const override { return -1.0; }
    void enter(IPlayer* player, bool) override;
    void exit(bool) override;
    // Answers false, whatever it did.
    bool exitPlayer() override;
    int getPcoId() override { return 0; }
    void setPcoId(int) override {}
    const std::list<ICameraObject*>& getCameras() override { return m_cameras; }
    void nextCamera() override {}
    ICameraObject* getActiveCamera() { return this; }
    std::map<int, IPlayerControlObject*>& getPcos() override { return m_pcos; }
    std::vector<int>& getPcoPosId() override { return m_pcoPositionIds; }
    IPlayerControlObject* getPreferredPco() override { return this; }
    void clearWeapons() { m_weapons.clear(); }
    void addWeapon(IObject*) override {}
    int getNWeapons() const { return static_cast<int>(m_weapons.size()); }
    std::vector<IObject*>& getWeapons() override { return m_weapons; }
    IObject* getWeapon(int) { return nullptr; }
    void addPlayerInputObject(IObject*) {}
    void removePlayerInputObject(IObject*) {}
    int getSubPos() const { return 0; }
    int getSonarPos() const { return 0; }
    int getArtPos() const override { return 0; }
    void setTeam(int) override {}
    void clearTeam() override {}
    int getTeam() const override { return 0; }
    void setTimeToLiveUnused(float) override {}
    void setObjectSpawnerId(int) override {}
    int getObjectSpawnerId() override { return -1; }
    void setObjectSpawnerHolding(bool) override {}
    bool getObjectSpawnerHolding() override { return false; }
    const Vec3& getNameTagOffset() const { return m_offset; }
    const Vec3& getRidingWithOffset() override { return m_offset; }
    float getRidingWithDistMod() override { return 0.0f; }
    void setMenuVisibleForTeam(unsigned char) {}
    unsigned char getMenuVisibleForTeam() const { return 0; }

    // The death camera, driven by the game server.
    void setDeathCamera(bool on, IObject* killed) override;
    // Moves on to the next living human teammate (the previous one when
    // backwards); keeps the followed player when there is no other.
    void followNextPlayer(bool backwards);
    // Once per simulation step while the player is dead.
    void updateDeathCamera() override;

    bool isDeathCameraOn() const override { return m_deathCameraOn; }
    float getDeathTimer() const { return m_deathTimer; }
    int getFollowedPlayerId() const { return m_followedPlayerId; }
    // As a peer's replicated camera follows it.
    void setFollowedPlayerId(int id) { m_followedPlayerId = id; }

    // Free flight instead of the death camera, for every free camera.
    static inline bool m_enableFreeCamera = false;

private:
    void deathCameraInput(const io::PlayerInput& input);
    void followView(IPlayer* followed);
    void killView();
    // Keeps the eye above the terrain and the water.
    void groundClamp();

    std::vector<IObject*> m_weapons;
    IPlayer* m_occupant = nullptr;
    bool m_active = false;
    std::list<ICameraObject*> m_cameras;
    std::map<int, IPlayerControlObject*> m_pcos;
    std::vector<int> m_pcoPositionIds;
    int m_viewMode = CVMInside;
    float m_deathTimer = -1.0f; // -1: not running
    bool m_toggleReleased = true;
    Vec3 m_offset{0.0f, 0.0f, 0.0f};
    int m_followedPlayerId = -1;
    Mat4 m_killTrans;
    u32 m_traceObjectId = 0xFFFFFFFFu;
    bool m_deathCameraOn = true;
    Vec3 m_chaseOffset{0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(FreeCamera) <= c_objectBlockSize);

} // namespace kelv::sarn::world
