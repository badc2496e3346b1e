#pragma once
// One side's strategic AI: the budgets of its updates and its bot events on record.
#include <string>
#include <vector>

#include "ai/strategy/ISAI.h"

namespace vhtest {

class FakeSAI : public kelv::vh::ai::ISAI {
public:
    explicit FakeSAI(int s, std::vector<std::string>* into = nullptr) : side(s), m_log(into ? *into : calls) {}
    void addBot(kelv::vh::ai::Bot*) override { note("add bot"); }
    void removeBot(kelv::vh::ai::Bot*) override { note("remove bot"); }
    const float* getEnemyStrengths(int) override { return enemyStrengths; }
    const float* getEnemyTypes(int) override { return enemyTypes; }
    int getBotCurrentPos(int) override { return botPosition; }
    void setMapXDimension(int n) override { note("x " + std::to_string(n)); }
    void setMapYDimension(int n) override { note("y " + std::to_string(n)); }
    void update(float budget) override
    {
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

    int side;
    float enemyStrengths[6] = {};
    float enemyTypes[6] = {};
    int botPosition = -22;
    std::vector<float> budgets;
    std::vector<std::string> calls;
    bool resetResult = true;

private:
    void note(const std::string& what) { m_log.push_back("side " + std::to_string(side) + " " + what); }
    std::vector<std::string>& m_log;
};

} // namespace vhtest
