/*
 * Picks each bot's level of detail from its distance to a player's camera divided by that player's
 * reach. The player steps fill m_players with positions and reaches, and the bot steps only read
 * them, so a bot is judged by what the latest player step left there. Both sides keep a cursor
 * between calls and continue where they stopped. A pass over the players can span several calls;
 * m_seen gathers the ids met on the way, and updatePlayerMap drops the other records when the pass
 * ends.
 */
#include "ai/framework/AILODManager.h"

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/GamePort.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/IKnowledgeFactory.h"
#include "ai/knowledge/InformationPool.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

constexpr int c_playersPerStep = 3;
constexpr int c_botsPerStep = 4;

// Thresholds of the ratio of distance to reach, 5% around 1.0 and 1.5 so
// that a bot near a border does not flicker between levels.
struct Thresholds {
    float full;
    float medium;
};

// The borders move away from the level the bot already has. At a ratio of 1.03 a full bot stays
// full, since its limit is 1.05, while a medium bot must come below 0.95 to become full. A medium
// bot falls to light at 1.575, and a light one rises to medium only below 1.425.
Thresholds thresholdsFrom(BotLodLevel previous)
{
    switch (previous) {
    case BLLFull:
        return {1.05f, 1.5f};
    case BLLMedium:
        return {0.95f, 1.575f};
    default:
        return {1.0f, 1.425f};
    }
}

float speedOf(Information* information)
{
    // The flag is tested before the plug-in is fetched; information without a mobile part counts
    // as standing still.
    if (information == nullptr || (information->getPlugInFlags() & (1u << IPKMobile)) == 0)
        return 0.0f;
    auto* mobile = plugInOf<IPIMobile>(information, IPKMobile);
    return mobile ? mobile->getSpeedMagnitude() : 0.0f;
}

} // namespace

PlayerLODStats::PlayerLODStats(IAIPlayer* player) : aiPlayer(player) {}
PlayerLODStats::PlayerLODStats(PlayerLODStats&&) noexcept = default;
PlayerLODStats& PlayerLODStats::operator=(PlayerLODStats&&) noexcept = default;
// The destructor and the moves are defined here, not in the header, because the unique_ptr needs
// the complete IAIPlayer type to delete it.
PlayerLODStats::~PlayerLODStats() = default;

void PlayerLODStats::update(float basicDistance, float speedAllowance)
{
    float speed = 0.0f;
    sarn::Mat4 view;
    if (aiPlayer)
        aiPlayer->getCameraLookAtTransformation(view);
    position = view.getTranslation();
    if (aiPlayer && aiPlayer->getIsAlive())
        if (IAIObject* vehicle = aiPlayer->getCurrentVehicle())
            speed = speedOf(resolveInformation(vehicle->getInformation(aiPlayer->getSide())));
    const float fieldOfView = aiPlayer ? aiPlayer->getFieldOfViewModifier() : 1.0f;
    // With a basic distance of 100, an allowance of 2 seconds, a speed of 10 and a field of view
    // of 1, the reach is (100 + 2 * 10) * 1 = 120. A player who is dead or has no vehicle adds no
    // speed.
    lodDistance = (basicDistance + speedAllowance * speed) * fieldOfView;
}

AILODManager::AILODManager(float basicDistance, float speedAllowance, const AIServices& services)
    : m_services(services), m_basicDistance(basicDistance), m_initialBasicDistance(basicDistance),
      m_speedAllowance(speedAllowance)
{
    updateAllPlayers();
    // A later manager works on its own records but neither replaces the instance nor gets a game
    // face.
    if (m_instance == nullptr) {
        m_instance = this;
        m_gameFace = makeLODFace(*this);
    }
}

AILODManager::~AILODManager()
{
    // The face was made from this manager, so it goes while the manager is still whole.
    m_gameFace.reset();
    if (m_instance == this)
        m_instance = nullptr;
}

bool AILODManager::reset()
{
    updatePlayers();
    m_players.clear();
    m_enabled = true;
    return true;
}

bool AILODManager::lodEnable(bool on)
{
    m_enabled = on;
    return m_enabled;
}

bool AILODManager::updatePlayer(sarn::world::IPlayer* player)
{
    // While disabled, this answers true for any player and touches no record, so updatePlayers
    // still counts the player towards its step.
    if (!m_enabled)
        return true;
    if (player == nullptr || player->getIsAIPlayer() || !(m_services.game && m_services.game->isConnected(player)))
        return false;
    const int id = player->getId();
    auto it = m_players.find(id);
    if (it == m_players.end()) {
        // The wrapper is made once, when the id is first met, and the new record owns it from then
        // on.
        IAIPlayer* wrapper = m_services.knowledge ? m_services.knowledge->makeAIPlayer(player) : nullptr;
        it = m_players.emplace(id, PlayerLODStats(wrapper)).first;
    }
    // The current basic distance is passed in each time, so a changed setting reaches a player at
    // that player's next refresh.
    it->second.update(m_basicDistance, m_speedAllowance);
    m_seen.insert(id);
    return true;
}

void AILODManager::updatePlayerMap()
{
    // Equal sizes are taken to mean that every record was seen, which spares the walk.
    if (m_players.size() == m_seen.size())
        return;
    for (auto it = m_players.begin(); it != m_players.end();)
        it = m_seen.count(it->first) ? std::next(it) : m_players.erase(it);
}

void AILODManager::updateAllPlayers()
{
    if (!m_enabled || m_services.game == nullptr)
        return;
    m_seen.clear();
    for (sarn::world::IPlayer* player : m_services.game->getPlayers())
        updatePlayer(player);
    updatePlayerMap();
    m_seen.clear();
}

void AILODManager::updatePlayers()
{
    IGameLink* game = m_services.game;
    if (game == nullptr)
        return;
    sarn::world::IPlayer* p = game->getPlayerFromId(m_playerCursor);
    // Read once: the walk below does not add or remove players.
    const std::size_t playerCount = game->getPlayerCount();
    sarn::world::IPlayer* const first = game->getFirstPlayer();
    // The cursor's player may have left, or the cursor may be -1; the walk then starts over at the
    // first player.
    if (p == nullptr) {
        if (first == nullptr) {
            m_seen.clear();
            return;
        }
        p = first;
    }
    sarn::world::IPlayer* const start = p;
    int counted = 0;
    // Bounded by the player count: the walk stops after one circle.
    for (std::size_t walked = 0; walked <= playerCount; ++walked) {
        // Players that updatePlayer refuses, such as AI players, are passed over without using up
        // the step's share of three.
        if (updatePlayer(p))
            ++counted;
        p = game->getNextPlayerFromId(p->getId());
        if (p == start)
            break;
        // A null successor marks the end of the list and so the end of the pass: unseen records go
        // and the next step starts at the front.
        if (p == nullptr) {
            updatePlayerMap();
            m_seen.clear();
            m_playerCursor = -1;
            return;
        }
        if (counted >= c_playersPerStep)
            break;
    }
    m_playerCursor = p->getId();
    // Arriving back at the first player also ends the pass, for a walk that circles instead of
    // ending in null.
    if (first && first->getId() == m_playerCursor) {
        updatePlayerMap();
        m_seen.clear();
    }
}

void AILODManager::removePlayer(sarn::world::IPlayer* player)
{
    if (player == nullptr)
        return;
    const int id = player->getId();
    // The next step can't continue from a player who is gone, so it restarts at the first one.
    if (id == m_playerCursor)
        m_playerCursor = -1;
    m_players.erase(id);
    // The id leaves both containers, since updatePlayerMap compares their sizes.
    m_seen.erase(id);
}

bool AILODManager::updateBot(Bot* bot)
{
    const BotLodLevel previous = bot->getLodLevel();
    // Light is the level kept when the bot is dead, has no equipment information or is near no
    // player. The old level was read first because the thresholds depend on it.
    bot->setLodLevel(BLLLight);
    if (bot->isDead())
        return false;
    Information* information = resolveInformation(bot->getCurrentEquipment());
    if (information == nullptr)
        return false;
    IAIObject* object = information->getAIObject();
    const sarn::Pos3 b = information->getPosition();
    const Thresholds limits = thresholdsFrom(previous);
    const float botSpeed = speedOf(information);
    for (const auto& [id, stats] : m_players) {
        const float d = (stats.position - b).length();
        // With a reach of 120, a bot 130 away at speed 5 and an allowance of 2 seconds gives (130
        // - 10) / 120 = 1.0.
        const float r = (d - botSpeed * m_speedAllowance) / stats.lodDistance;
        if (r < limits.full) {
            bot->setLodLevel(BLLFull);
            const unsigned mobilePhysical = (1u << AIOFMobile) | (1u << AIOFPhysical);
            // Physics is switched on only when the bot newly becomes full, and only for an object
            // that is both mobile and physical.
            if (previous != BLLFull && object && (object->getFlags() & mobilePhysical) == mobilePhysical)
                if (auto* physical = plugInOf<IAIObjectPhysical>(object, AIOFPhysical);
                    physical && !physical->hasPhysicsEnabled())
                    physical->enablePhysics(bot->getSide());
            return true;
        }
        // Medium does not end the loop, because a later player may still be near enough for full.
        if (bot->getLodLevel() >= BLLLight && r < limits.medium)
            bot->setLodLevel(BLLMedium);
    }
    return true;
}

void AILODManager::updateBots()
{
    core::IBotManager* bots = core::IBotManager::instance;
    if (bots == nullptr || bots->getBotCount() == 0)
        return;
    // The number of bots may have dropped since the last step, so the cursor is tested before use.
    if (m_botCursor >= bots->getBotCount())
        m_botCursor = 0;
    Bot* bot = bots->getBot(m_botCursor++);
    if (!m_enabled) {
        bot->setLodLevel(BLLFull);
    } else {
        int counted = updateBot(bot) ? 1 : 0;
        // Dead bots and bots without equipment information are visited but not counted. With ten
        // countable bots the steps take 0 to 3, 4 to 7, then 8 and 9; a step does not wrap round.
        while (counted < c_botsPerStep && m_botCursor < bots->getBotCount())
            if (updateBot(bots->getBot(m_botCursor++)))
                ++counted;
    }
    if (m_botCursor >= bots->getBotCount())
        m_botCursor = 0;
}

} // namespace kelv::vh::ai
