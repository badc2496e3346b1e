#pragma once
// The neighbours of the round rules: team scores, control points and the
// start-up's change of map, each on record.
#include <string>
#include <vector>

#include "game/IMapChange.h"
#include "support/FakeControlPoint.h"
#include "support/FakeScoreManager.h"
#include "support/FakeSpawnPoints.h"
#include "support/WorldStubs.h"

namespace vhtest::game {

using RoundScore = FakeScoreManager;

// A control point the team holds, worth the area given.
class RoundControlPoint : public StubObject, public FakeControlPoint {
public:
    RoundControlPoint(int owner, float worth)
    {
        team = owner;
        area = worth;
    }
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IControlPoint)
            return static_cast<kelv::vh::gameobjects::IControlPoint*>(this);
        return iid == kelv::sarn::world::IID_IObject ? static_cast<kelv::sarn::world::IObject*>(this) : nullptr;
    }
};

class RoundMapChange : public kelv::vh::IMapChange {
public:
    void restartServer() override {}
    void runNextLevel() override { calls.push_back("runNextLevel"); }
    bool setNextLevel(const std::string& level, const std::string& mode, const std::string& mod) override
    {
        calls.push_back("next " + level + " " + mode + " " + mod);
        return acceptLevel;
    }
    bool getExitAtRestart() const override { return false; }
    void setExitAtRestart(bool) override {}
    void setMissionNr(std::uint32_t) override {}
    bool getShowAIStats() const override { return false; }
    void setShowAIStats(bool) override {}
    bool getShowNetworkInfo() const override { return false; }
    void setShowNetworkInfo(bool) override {}
    void restartProcess() override {}
    std::string nextLevelInMaplist(bool wrap) override
    {
        wraps.push_back(wrap);
        return next;
    }
    bool getHostFlag() const override { return hostFlag; }
    void restartVh6620exe(const std::string& arguments, const std::string& mod) override
    {
        restarts.push_back(arguments + "|" + mod);
    }

    std::string next = "Level2";
    bool hostFlag = false;
    std::vector<bool> wraps;
    std::vector<std::string> restarts;
    // The changes of map asked for, and whether the next level is taken.
    std::vector<std::string> calls;
    bool acceptLevel = true;
};

} // namespace vhtest::game
