/*
 * Keeps a queue of bot placements for each of the sides 1 and 2 and turns them into bots, one per
 * call, through a game script. spawnBot takes the oldest placement, passes its fields to the
 * script as text and then names the bot the script added to the bot manager. The manager built
 * last is the shared instance until it is destroyed.
 */
#include "ai/framework/BotPlacement.h"

#include <sstream>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/IGameLink.h"

namespace kelv::vh::ai {

namespace {

template <class T>
std::string text(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

BotPlacementManager::BotPlacementManager(IGameLink* game) : m_game(game) { m_instance = this; }

BotPlacementManager::~BotPlacementManager()
{
    if (m_instance == this)
        m_instance = nullptr;
}

bool BotPlacementManager::addPlacement(const std::string& name, const sarn::Pos3& position,
                                       const sarn::Vec3& rotation, const std::string& extraText1, int side,
                                       const std::string& extraText2)
{
    if (side != 1 && side != 2)
        return false;
    // Sides count from 1 and the array from 0, so side 2 uses slot 1.
    m_placements[side - 1].push_back({name, position, rotation, extraText1, extraText2});
    return true;
}

std::size_t BotPlacementManager::getPlacementCount(int side) const
{
    return side == 1 || side == 2 ? m_placements[side - 1].size() : 0u;
}

bool BotPlacementManager::spawnBot(int side)
{
    if ((side != 1 && side != 2) || m_placements[side - 1].empty() || m_game == nullptr)
        return false;
    const std::string randomName = m_game->getRandomNameForTeam(side);
    core::IBotManager* bots = core::IBotManager::instance;
    const unsigned before = bots ? bots->getBotCount() : 0u;
    const BotPlacement placement = m_placements[side - 1].front();
    // Taken out before the script runs, so a placement is used up even if the script fails.
    m_placements[side - 1].pop_front();
    const bool ran = m_game->runScript("ai/spawnBot", {placement.name, text(placement.position), text(placement.rotation),
                                                       placement.extraText1, std::to_string(side),
                                                       std::to_string(before), placement.extraText2, ""});
    // Only a bot this script made: an earlier one keeps its name.
    bots = core::IBotManager::instance;
    Bot* made = bots && bots->getBotCount() > before ? bots->getLastCreatedBot() : nullptr;
    if (made == nullptr)
        return false;
    made->setName(randomName);
    // The script's own result is returned, so a bot can be made and named while the call still
    // reports false.
    return ran;
}

} // namespace kelv::vh::ai
