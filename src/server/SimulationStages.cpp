/*
 * Builds the simulation step by handing the simulation a fixed sequence of stages, so the order of
 * the calls below is the order in which they are added. The player stage goes in three times, as
 * separate objects over the same players, one for each pass around the world and physics stages.
 */
#include "server/SimulationStages.h"

#include <memory>

#include "ai/framework/AIMain.h"
#include "game/DeathCameraStage.h"
#include "game/PlayerStage.h"
#include "game/RulesStage.h"
#include "physics/CollisionStage.h"
#include "physics/PhysicsStage.h"
#include "world/ObjectsStage.h"
#include "world/Simulation.h"
#include "world/portal/PortalsStage.h"

namespace kelv::vh {

bool addSimulationStages(const GameStageParts& game)
{
    // Checked before the first dereference and the first add, so a refusal leaves the simulation
    // as it was.
    if (!game.complete())
        return false;
    sarn::world::Simulation& simulation = *game.simulation;
    const auto add = [&simulation](std::unique_ptr<sarn::world::ISimulationStage> stage) {
        simulation.addStage(std::move(stage));
    };
    using Pass = PlayerStage::Pass;
    // The AI first: the bots' input of a tick is applied in that tick.
    add(std::make_unique<ai::AIStage>());
    add(std::make_unique<PlayerStage>(*game.players, Pass::Input));
    add(std::make_unique<sarn::world::ObjectsStage>());
    add(std::make_unique<PlayerStage>(*game.players, Pass::Physics));
    add(std::make_unique<sarn::physics::PhysicsStage>());
    add(std::make_unique<sarn::physics::CollisionStage>());
    add(std::make_unique<PlayerStage>(*game.players, Pass::Collision));
    add(std::make_unique<DeathCameraStage>(*game.playerHost));
    add(std::make_unique<RulesStage>(*game.rules));
    add(std::make_unique<sarn::world::PortalsStage>());
    return true;
}

} // namespace kelv::vh
