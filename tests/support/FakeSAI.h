/*
 * Takes the place of one side's planner: orders become text lines, and questions are answered from
 * fields or with fixed values. Each line begins with the side's number, so two sides given the
 * same list show in what order they were called. Strategies are held as plain pointers, and their
 * place in the list is the number by which they are asked for.
 */
#pragma once
// One side's strategic AI: the budgets of its updates and its bot events on record.
#include <string>
#include <vector>

#include "ai/strategy/ISAI.h"
#include "ai/strategy/Strategy.h"

namespace vhtest {

class FakeSAIMap : public kelv::vh::ai::ISAIMap {
public:
    void setFastThreshold(float t) override { threshold = t; }
    float getFastThreshold() const override { return threshold; }
    float threshold = 0.0f;
};

class FakeSAI : public kelv::vh::ai::ISAI {
public:
    // With no list given, lines go to this object's own calls; otherwise calls stays empty and the
    // given list must outlive this object. A copy would go on writing to the list the original
    // uses.
    explicit FakeSAI(int s, std::vector<std::string>* into = nullptr) : side(s), m_log(into ? *into : calls) {}
    void addBot(kelv::vh::ai::Bot*) override { note("add bot"); }
    void removeBot(kelv::vh::ai::Bot*) override { note("remove bot"); }
    const float* getEnemyStrengths(int) override { return enemyStrengths; }
    const float* getEnemyTypes(int) override { return enemyTypes; }
    int getBotCurrentPos(int) override { return botPosition; }
    // Differs from botPosition's initial -22, so a test can tell which of the two positions the
    // code used.
    int getBotOrderedPos(int) override { return -44; }
    int getBotLastOrderedPos(int) override { return -1; }
    int releaseUnitsFromObject(int object, int) override
    {
        note("release " + std::to_string(object));
        return 0;
    }
    // The iterator is left where it was and the answer is false, so a caller's loop must not count
    // on this call to advance it.
    bool releaseUnitFromObject(int object, std::set<int>::iterator&, int) override
    {
        note("release one of " + std::to_string(object));
        return false;
    }
    int assignBot(std::set<int>::iterator&, int, int, bool) override { return -1; }
    void registerTeleporter(int id) override { note("teleport " + std::to_string(id)); }
    void addSpawnToPoint(int group) override { note("spawn to " + std::to_string(group)); }
    int getSpawnsToPoint(int) override { return 0; }
    void setMapXDimension(int n) override { note("x " + std::to_string(n)); }
    void setMapYDimension(int n) override { note("y " + std::to_string(n)); }
    void update(float budget) override
    {
        // Budgets are kept per side even when the lines go to a shared list.
        budgets.push_back(budget);
        note("update");
    }
    bool reset() override
    {
        note("reset");
        return resetResult;
    }
    void setBotIsDead(int id) override { note("dead " + std::to_string(id)); }
    void setBotIsAlive(int id) override { note("alive " + std::to_string(id)); }
    void setBotHasChangedEquipment(int id) override { note("changed " + std::to_string(id)); }
    void addStrategy(kelv::vh::ai::Strategy* strategy) override { strategies.push_back(strategy); }
    kelv::vh::ai::ISAIMap* getMutableStrategicMap() override { return &map; }
    kelv::sarn::Vec2 getStrategyHeat(unsigned number) override
    {
        // The number comes back as the first component: with three strategies, 2 gives (2, 1) and
        // 3 gives (0, 0).
        return number < strategies.size() ? kelv::sarn::Vec2(static_cast<float>(number), 1.0f)
                                          : kelv::sarn::Vec2(0.0f, 0.0f);
    }
    std::string listStrategies() override
    {
        std::string out;
        // Calls getName on each stored pointer, so the strategies must still be alive and none may
        // be null.
        for (std::size_t i = 0; i < strategies.size(); ++i)
            out += std::to_string(i) + " " + strategies[i]->getName() + "\n";
        return out;
    }
    kelv::vh::ai::Strategy* getActiveStrategy() override { return active; }

    int side;
    float enemyStrengths[6] = {};
    float enemyTypes[6] = {};
    int botPosition = -22;
    std::vector<float> budgets;
    std::vector<std::string> calls;
    bool resetResult = true;
    std::vector<kelv::vh::ai::Strategy*> strategies;
    kelv::vh::ai::Strategy* active = nullptr;
    FakeSAIMap map;

private:
    void note(const std::string& what) { m_log.push_back("side " + std::to_string(side) + " " + what); }
    std::vector<std::string>& m_log;
};

} // namespace vhtest
