#pragma once
// A player that does nothing but answer, for tests that only need one to
// exist (replication, object input). It is owned by the test, not by its
// reference count. Override what a test looks at.
#include <string>

#include "world/IPlayer.h"

namespace vhtest {

class StubPlayer : public kelv::sarn::world::IPlayer {
public:
    using PlayerFlag = kelv::sarn::world::PlayerFlag;

    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        return iid == kelv::sarn::IID_IBase || iid == kelv::sarn::world::IID_IPlayer ? this : nullptr;
    }
    kelv::sarn::u32 getClassID() const override { return 0; }

    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    void setFlags(const PlayerFlag&) override {}
    bool testFlags(const PlayerFlag&) const override { return false; }
    void handleUpdate(float, kelv::sarn::u32) override {}
    kelv::sarn::world::UpdateFreqencyType getUpdateFrequencyType() const override
    {
        return kelv::sarn::world::UFTDefault;
    }
    void setUpdateFrequencyType(kelv::sarn::world::UpdateFreqencyType) override {}
    void handleInput(const kelv::sarn::io::PlayerInput&, float) override {}
    kelv::sarn::world::ICameraObject* getCamera() override { return nullptr; }
    kelv::sarn::world::IPlayerObject* getVehicle() override { return nullptr; }
    bool setVehicle(kelv::sarn::world::IObject*, int) override { return false; }
    int getInputId() const override { return -1; }
    int getId() override { return -1; }
    void setId(int) override {}
    void setIsRemote(bool) override {}
    bool getIsRemote() const override { return false; }
    int getPing() const override { return 0; }
    void setIsAIPlayer(bool) override {}
    bool getIsAIPlayer() const override { return false; }

private:
    std::string m_name;
};

} // namespace vhtest
