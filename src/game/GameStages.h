#pragma once
// What the start-up needs of a hosted game server to list the stages of its
// simulation, so that it needs none of the game server's headers and adding
// a stage never edits the game server.
namespace kelv::sarn {
class IBase;
}

namespace kelv::sarn::world {
class Simulation;
}

namespace kelv::vh {

class IPlayerStepHost;
class IRoundStep;
class PlayerSteps;

struct GameStageParts {
    sarn::world::Simulation* simulation = nullptr;
    PlayerSteps* players = nullptr;
    IPlayerStepHost* playerHost = nullptr;
    IRoundStep* rules = nullptr;

    bool complete() const { return simulation && players && playerHost && rules; }
};

// None of them when the object is no game server.
GameStageParts gameStagePartsOf(sarn::IBase* gameObject);

} // namespace kelv::vh
