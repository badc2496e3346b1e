/*
 * Stands in for the objects a player can control, with answers that tests choose by setting public
 * fields. A position joins a seat, its camera and its network face, and its enter and exit methods
 * keep the seat's occupant and the player's vehicle in step. Calls to positions go to a log shared
 * between them, so their order across seats can be checked, while messages and view mode requests
 * stay in lists of their own. The tests hold these objects directly, so the reference counts are
 * constants and nothing is freed by a release.
 */
#pragma once
// Vehicles for the vehicle, trigger and scout-camera tests: positions that
// seat a player and log what they are asked, a soldier, a camera that takes
// the view modes it is told to, the entry-point search and the bot manager.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/GameVehicleSupport.h"
#include "game/GhostFakes.h"
#include "game/VHPlayer.h"
#include "support/FakeBotManager.h"
#include "support/FakeEntryPoints.h"
#include "support/FakeObjectSpawner.h"
#include "support/FakePhysicsNode.h"
#include "support/FakeVHSoldier.h"
#include "world/ICameraObject.h"
#include "world/camera/NullCameraObject.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/IPlayerControlObjectTemplate.h"

namespace vhtest::game {

using Log = std::vector<std::string>;

class VehicleTemplate : public StubTemplate<>, public world::IPlayerControlObjectTemplate {
public:
    VehicleTemplate(u32 classId, std::string name) : m_classId(classId), m_name(std::move(name)) {}
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == world::IID_IPlayerControlObjectTemplate)
            return static_cast<world::IPlayerControlObjectTemplate*>(this);
        // Both bases lead to IBase, so the cast names one of them to make the conversion
        // unambiguous and the answer the same each time.
        return iid == IID_IBase ? static_cast<world::IObjectTemplate*>(this) : nullptr;
    }
    u32 getClassID() const override { return m_classId; }
    u32 getId() const override { return 7; }
    const std::string& getName() const override { return m_name; }
    // Gives itself for its own class number and null for any other, so a caller can use the result
    // as a test of kind.
    const world::IObjectTemplate* queryImplementation(u32 c) const override { return c == m_classId ? this : nullptr; }
    world::VehicleCategory getVehicleCategory() const override { return world::VCLand; }
    int getToolTipType() const override { return 0; }
    float getExitSpeedMod() const override { return exitSpeedMod; }
    float getCameraDelayDistance() const override { return cameraDelayDistance; }
    float getCameraDelayTime() const override { return cameraDelayTime; }
    bool getSubPos() const override { return false; }
    bool getSonarPos() const override { return false; }

    // Public so that a test can change them at any moment; the getters read them at each call.
    float exitSpeedMod = 1.0f;
    float cameraDelayDistance = 0.0f;
    float cameraDelayTime = 0.0f;

private:
    u32 m_classId;
    std::string m_name;
};

// A camera that takes the modes of its list and logs every request.
class ViewCamera : public world::NullCameraObject {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == world::IID_ICameraObject)
            return this;
        // A camera is not an object itself and hands out the one it belongs to, which is null for
        // a camera on its own.
        return iid == world::IID_IObject ? object : nullptr;
    }
    bool setViewMode(int mode, world::IObject*, bool outsideHud) override
    {
        // Logged before the mode is judged, so refused modes count as well. The tests that count
        // tries depend on this.
        requests.push_back(mode);
        // A refusal leaves both the mode and the outside HUD flag as they were.
        if (accepted.count(mode) == 0)
            return false;
        viewMode = mode;
        useOutsideHud = outsideHud;
        return true;
    }
    int getViewMode() override { return viewMode; }
    bool getUseOutsideHudOffset() override { return useOutsideHud; }
    void setExternCameraTrans(const Mat4& m) override { externTrans = m; }
    const Mat4& getExternCameraTrans() override { return externTrans; }
    // Only stores what it was given, for a test to read back; no time runs here.
    void setTemporaryTransformation(const Mat4& m, float seconds) override
    {
        temporary = m;
        temporarySeconds = seconds;
    }

    std::set<int> accepted{0, 3, 12, 13, 14, 17};
    std::vector<int> requests;
    int viewMode = 3;
    bool useOutsideHud = false;
    Mat4 externTrans;
    Mat4 temporary;
    float temporarySeconds = 0.0f;
    // The object the camera is, when it is one.
    world::IObject* object = nullptr;
};

// A position of a vehicle: it seats one player, who controls it then.
class Position : public StubObject, public world::NullPlayerControlObject {
public:
    // The camera and the network face point back to this object, and the camera list points into
    // it. A copy would keep pointing at the original, so a position has to stay where it was
    // built.
    Position(Log& log, const world::IObjectTemplate* t, int id) : m_log(log), m_pcoId(id)
    {
        m_template = t;
        camera.object = this;
        m_cameras.push_back(&camera);
        net.owner = this;
        m_networkable = &net;
    }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == world::IID_IPlayerControlObject)
            return static_cast<world::IPlayerControlObject*>(this);
        // IBase and IObject are both answered through the object side, so a caller comparing the
        // two gets one address.
        return iid == IID_IBase || iid == world::IID_IObject ? static_cast<world::IObject*>(this) : nullptr;
    }
    IBase* queryComponent(u32 id, u32) override { return id == world::IID_IPhysicsNode ? &node : nullptr; }
    void handleMessage(world::TemplateMessage m, world::IPlayer*) override { messages.push_back(static_cast<int>(m)); }
    world::ICompositeObject* getChild() override { return child; }
    void destroy() override { destroyed = true; }

    int getPcoId() override { return m_pcoId; }
    bool isOccupied() override { return occupant != nullptr; }
    world::IObject* getOccupingObject() override { return body; }
    world::IPlayer* getOccupingPlayer() override { return occupant; }
    // The seat is marked before the player is told, so code run by setVehicle already sees it as
    // occupied. An earlier occupant is replaced without notice, and the input id is 0 whatever the
    // number of the position.
    void enter(world::IPlayer* player, bool fake) override
    {
        m_log.push_back(getName() + " enter" + (fake ? " fake" : ""));
        occupant = player;
        player->setVehicle(this, 0);
    }
    // Sends the occupant back to its default vehicle and empties the seat last, since the pointer
    // is needed until then. An empty seat only logs the call.
    void exit(bool fake) override
    {
        m_log.push_back(getName() + " exit" + (fake ? " fake" : ""));
        if (occupant)
            occupant->setVehicle(kelv::vh::getVHPlayer(occupant)->getDefaultVehicle(), 0);
        occupant = nullptr;
    }
    // Unlike exit, this leaves the player with no vehicle at all and input id -1. The result is
    // false whether or not anyone was in the seat.
    bool exitPlayer() override
    {
        m_log.push_back(getName() + " exitPlayer");
        if (occupant)
            occupant->setVehicle(nullptr, -1);
        occupant = nullptr;
        return false;
    }
    bool isAllowedToExit() override { return allowedToExit; }
    const std::vector<int>& getPcoPosId() override { return allowedPositions; }
    const std::map<int, world::IPlayerControlObject*>& getPcos() override { return positions; }
    // Without a preferred position set, a position prefers itself, so this does not return null.
    world::IPlayerControlObject* getPreferredPco() override { return preferred ? preferred : this; }
    const std::list<world::ICameraObject*>& getCameras() override { return m_cameras; }
    void nextCamera() override { m_log.push_back(getName() + " nextCamera"); }
    int getArtPos() const override { return artillery ? 1 : 0; }
    int getTeam() const override { return team; }

    ThingNetworkable net;
    FakePhysicsNode node;
    ViewCamera camera;
    // Not owned. A test may set it directly to make a seat look taken, in which case the player
    // knows nothing of it.
    world::IPlayer* occupant = nullptr;
    world::IObject* body = nullptr;
    world::ICompositeObject* child = nullptr;
    std::vector<int> allowedPositions;
    std::map<int, world::IPlayerControlObject*> positions;
    world::IPlayerControlObject* preferred = nullptr;
    std::vector<int> messages;
    bool allowedToExit = true;
    bool artillery = false;
    bool destroyed = false;
    int team = 0;

private:
    // A reference to the test's log, which has to outlive the position.
    Log& m_log;
    int m_pcoId;
    std::list<world::ICameraObject*> m_cameras;
};

// A soldier: its own position (template class 38035) that may be firing.
class Soldier : public Position, public FakeVHSoldier {
public:
    using Position::Position;
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // The soldier face is tried first and everything else is left to the position, so a soldier
    // can be seated and asked for its camera as any position can.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IVHSoldier)
            return static_cast<kelv::vh::gameobjects::IVHSoldier*>(this);
        return Position::queryInterface(iid);
    }
};

// The bot manager, installed while it lives.
class VehicleBots : public FakeBotManager {
public:
    // The instance pointer is shared, so two of these should not overlap: the second would replace
    // the first, and whichever ends first would leave none installed.
    VehicleBots() { instance = this; }
    ~VehicleBots() override { instance = nullptr; }
};

// An object with a spawner face beside it. Each cast picks the base to answer through, and any id
// other than these two gets null.
class FakeSpawner : public StubObject, public FakeObjectSpawner {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IObjectSpawner)
            return static_cast<kelv::vh::gameobjects::IObjectSpawner*>(this);
        return iid == world::IID_IObject ? static_cast<world::IObject*>(this) : nullptr;
    }
};

} // namespace vhtest::game
