#pragma once
// A game player as vehicle positions meet him: he takes what he is given to
// control, unless told to refuse (his own body and what he already controls
// he always takes back), and notes each position id and camera he is
// handed. Owned by the test.
#include <vector>

#include "gameobjects/IPlayerCamera.h"
#include "support/FakeGamePlayer.h"

namespace vhtest {

class CrewPlayer : public FakeGamePlayer, public kelv::vh::gameobjects::IPlayerCamera {
public:
    using IObject = kelv::sarn::world::IObject;

    explicit CrewPlayer(int playerId = 3, int playerTeam = 1) : FakeGamePlayer(playerId, "", playerTeam) {}

    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IPlayerCamera)
            return static_cast<kelv::vh::gameobjects::IPlayerCamera*>(this);
        return FakeGamePlayer::queryInterface(iid);
    }
    bool setVehicle(IObject* object, int positionId) override
    {
        handed.push_back(positionId);
        if (refuse && object != vehicle && object != body)
            return false;
        inputId = positionId;
        return FakeGamePlayer::setVehicle(object, positionId);
    }
    int getInputId() const override { return inputId; }
    void setCamera(kelv::sarn::world::ICameraObject* given) override { cameras.push_back(given); }

    // What the player walks in when on foot, if the test gives him one.
    IObject* body = nullptr;
    std::vector<int> handed;
    std::vector<kelv::sarn::world::ICameraObject*> cameras;
    bool refuse = false;
    int inputId = -1;
};

} // namespace vhtest
