#pragma once
// The input channels that are commands to the server rather than motion of
// the control object: use, fire, reload, menu selects, kit pickup and the
// cameras; a channel held down acts on every tick. Also a client's change of
// kit and the use buttons of object spawners.
#include <cstdint>

#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh {

class GameServer;
class VHPlayer;

class PlayerTriggers {
public:
    explicit PlayerTriggers(GameServer& server) : m_server(server) {}

    // Carries out the commands among the channels of a player's input.
    void checkPlayerTriggers(VHPlayer* player, const sarn::io::PlayerInput& input);
    // The menu selects: messages on foot, a change of position in a vehicle.
    void selectFromMenu(VHPlayer* player, const sarn::io::PlayerInput& input);
    // A soldier that does not fire picks up a kit at its feet, one each 2 s.
    void pickUpKit(VHPlayer* player);
    // A living soldier gets the kit of its team's table, its old kit goes.
    void changeKit(VHPlayer* player, std::uint8_t kit);
    // Every spawner whose use radius exceeds the squared distance to the position is used.
    void useObjectSpawner(const sarn::Pos3& position);

private:
    GameServer& m_server;
};

} // namespace kelv::vh
