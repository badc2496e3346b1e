#pragma once
// Each bot of a hosted level read once a second, as an operator reads it
// through the AI's queries (its side, its place, its order's goal, whether
// it lives, its active behaviour, its vehicle, where its nearest living
// enemy is), and the longest stretch for which a bot stood still while a
// condition held.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ai/bot/WaypointList.h"
#include "ai/core/Bot.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/SmartFunctionContainer.h"
#include "support/DemoLevel.h"

namespace vhtest {

struct BotSample {
    double time = 0.0;
    int side = 0;
    bool alive = false;
    kelv::sarn::Vec3 position;
    bool hasGoal = false;
    kelv::sarn::Vec3 goal;
    std::string behaviour;
    std::string vehicle;
    bool enemyAlive = false;
    kelv::sarn::Vec3 nearestEnemy;
};

struct Stretch {
    double seconds = 0.0;
    double from = 0.0;
    kelv::sarn::Vec3 where;
    std::string behaviour;
};

class BotRoundRecord {
public:
    // Reads every bot now, at the level's time t.
    void sample(double t)
    {
        using namespace kelv::vh::ai;
        core::IBotManager* bots = core::IBotManager::instance;
        const SmartFunctionContainer* queries = SmartFunctionContainer::m_instance;
        for (unsigned id = 0; bots && queries && id < bots->getBotCount(); ++id) {
            Bot* bot = bots->getBotFromId(id);
            if (bot == nullptr)
                continue;
            BotSample s;
            s.time = t;
            s.side = bot->getSide();
            s.alive = !bot->isDead();
            s.position = queries->getBotPosition(id);
            kelv::sarn::Pos3 goal;
            WaypointList* waypoints = bot->getWaypoints();
            s.hasGoal = waypoints && waypoints->getGoalPoint(goal);
            s.goal = goal;
            BotBehaviour* active = bot->getActiveBehaviour();
            if (active && BotBehaviourManager::m_instance)
                s.behaviour = BotBehaviourManager::m_instance->getBehaviourName(active->getId());
            s.vehicle = queries->getBotVehicle(id);
            m_bots[id].push_back(s);
        }
        for (auto& [id, samples] : m_bots) {
            if (samples.empty() || samples.back().time != t)
                continue;
            BotSample& own = samples.back();
            float nearest = 1e30f;
            for (const auto& [other, theirs] : m_bots) {
                if (other == id || theirs.empty() || theirs.back().time != t)
                    continue;
                const BotSample& enemy = theirs.back();
                if (!enemy.alive || enemy.side == own.side)
                    continue;
                if (const float d = distance(own.position, enemy.position); d < nearest) {
                    nearest = d;
                    own.enemyAlive = true;
                    own.nearestEnemy = enemy.position;
                }
            }
        }
    }

    // Runs the level for this many seconds, reading every bot once a second;
    // eachStep, when given, runs after every step.
    bool play(DemoLevel& level, double seconds, const std::function<void()>& eachStep = {})
    {
        const int steps = static_cast<int>(kelv::vh::g_simulationFps + 0.5f);
        for (int second = 0; second < static_cast<int>(seconds); ++second) {
            for (int step = 0; step < steps; ++step) {
                if (!level.step())
                    return false;
                if (eachStep)
                    eachStep();
            }
            sample(++m_time);
        }
        return true;
    }

    // Every sample, bot by bot.
    const std::map<unsigned, std::vector<BotSample>>& bots() const { return m_bots; }

    // The longest stretch, over every bot, of consecutive samples that all
    // meet holds, with its first and last places within radius of each other.
    Stretch longestStill(const std::function<bool(const BotSample&)>& holds, float radius = 1.0f) const
    {
        Stretch worst;
        for (const auto& [id, samples] : m_bots) {
            std::size_t begin = 0;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const bool on = holds(samples[i]);
                if (!on) {
                    begin = i + 1;
                    continue;
                }
                while (begin < i && distance(samples[begin].position, samples[i].position) > radius)
                    ++begin;
                const double length = samples[i].time - samples[begin].time;
                if (length > worst.seconds)
                    worst = {length, samples[begin].time, samples[begin].position, samples[i].behaviour};
            }
        }
        return worst;
    }

    static float distance(const kelv::sarn::Vec3& a, const kelv::sarn::Vec3& b)
    {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    static float flatDistance(const kelv::sarn::Vec3& a, const kelv::sarn::Vec3& b)
    {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }

private:
    std::map<unsigned, std::vector<BotSample>> m_bots;
    double m_time = 0.0;
};

} // namespace vhtest
