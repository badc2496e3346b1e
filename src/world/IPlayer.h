#pragma once
// One participant of the session, human or bot, local or remote, as the world
// knows it: name, id, flags, input id, and the entry point, vehicle and camera
// it is bound to. Replication reads its id through the view the network engine
// declares.
#include <string>

#include "base/IBase.h"
#include "io/Input.h"
#include "net/IReplicatedObject.h"
#include "world/IObject.h"
#include "world/WorldIds.h"
#include "world/player/Flag32Bits.h"

namespace kelv::sarn::world {

class ICameraObject;

class IPlayer;
using PlayerFlag = Flag32Bits<IPlayer>;

// Made once at start-up from bits 0, 1 and 2.
extern const PlayerFlag PFIsAi;
extern const PlayerFlag PFIsNetwork;
extern const PlayerFlag PFHasUpdate;

class IPlayer : public io::IReplicatedPlayer {
public:
    virtual void setName(const std::string& name) = 0;
    virtual const std::string& getName() const = 0;
    virtual void setFlags(const PlayerFlag& flag) = 0;
    virtual bool testFlags(const PlayerFlag& flag) const = 0;
    virtual void handleUpdate(float step, u32 argument) = 0;
    virtual UpdateFreqencyType getUpdateFrequencyType() const = 0;
    virtual void setUpdateFrequencyType(UpdateFreqencyType type) = 0;
    virtual void handleInput(const io::PlayerInput& input, float step) = 0;
    virtual ICameraObject* getCamera() = 0;
    virtual IPlayerObject* getVehicle() = 0;
    // Binds the player to the entry point of that input id in the object's
    // hierarchy; a null object leaves the current one.
    virtual bool setVehicle(IObject* object, int inputId) = 0;
    virtual int getInputId() const = 0;
    int getId() override = 0;
    // Takes the id only while it is still -1.
    virtual void setId(int id) = 0;
    virtual void setIsRemote(bool remote) = 0;
    virtual bool getIsRemote() const = 0;
    // Round trip of a remote player in milliseconds.
    virtual int getPing() const = 0;
    virtual void setIsAIPlayer(bool ai) = 0;
    virtual bool getIsAIPlayer() const = 0;

protected:
    ~IPlayer() override = default;
};

} // namespace kelv::sarn::world
