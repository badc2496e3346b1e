#pragma once
// The engine's standard player: a name, flags, an id, and the entry point,
// vehicle and camera it is bound to. It holds no references on those: they
// belong to the object manager.
#include <string>

#include "base/Component.h"
#include "io/IConsoleSaveable.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IEntryPointObject;

class Player : public Component<Bases<IPlayer, io::IConsoleSaveable>,
                                Answers<Itf<IPlayer, IID_IPlayer>, Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    u32 getClassID() const override { return CID_Player; }

    void setName(const std::string& name) override;
    const std::string& getName() const override { return m_name; }
    void setFlags(const PlayerFlag& flag) override { m_flags = flag.applyTo(m_flags); }
    bool testFlags(const PlayerFlag& flag) const override { return flag.testOn(m_flags); }
    void handleUpdate(float, u32) override {}
    UpdateFreqencyType getUpdateFrequencyType() const override { return m_updateType; }
    void setUpdateFrequencyType(UpdateFreqencyType type) override { m_updateType = type; }
    void handleInput(const io::PlayerInput& input, float step) override;
    ICameraObject* getCamera() override { return m_camera; }
    IPlayerObject* getVehicle() override { return m_vehicle; }
    bool setVehicle(IObject* object, int inputId) override;
    int getInputId() const override { return m_inputId; }
    int getId() override { return m_id; }
    void setId(int id) override;
    // The engine's player is local and human; the game's player answers
    // these from its own state.
    void setIsRemote(bool) override {}
    bool getIsRemote() const override { return false; }
    int getPing() const override { return 0; }
    void setIsAIPlayer(bool) override {}
    bool getIsAIPlayer() const override { return false; }

    bool makeScript(io::IStream* stream) override;

    IEntryPointObject* getEntryPoint() const { return m_entryPoint; }

private:
    // Leaves the current entry point and tells the vehicle; false when the
    // entry point keeps the player.
    bool leaveEntryPoint();
    void sendToVehicle(int first, int second);

    u32 m_flags = 0;
    std::string m_name;
    IEntryPointObject* m_entryPoint = nullptr;
    IPlayerObject* m_vehicle = nullptr;
    ICameraObject* m_camera = nullptr;
    int m_inputId = -1;
    UpdateFreqencyType m_updateType = UFTDefault;
    int m_id = -1;
};

} // namespace kelv::sarn::world
