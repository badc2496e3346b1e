#pragma once
// The neighbours of the round rules: team scores, spawn groups, control
// points and the start-up's change of map, each on record.
#include <array>
#include <string>
#include <vector>

#include "game/IMapChange.h"
#include "gameobjects/IControlPoint.h"
#include "rules/IVHSpawnPointManager.h"
#include "support/FakeScoreManager.h"
#include "support/WorldStubs.h"

namespace vhtest::game {

using RoundScore = FakeScoreManager;

class RoundSpawnGroups : public kelv::vh::rules::IVHSpawnPointManager {
public:
    kelv::vh::rules::IVHSpawnGroup* getSpawnGroup(int) override { return nullptr; }
    int getGroupsForTeam(int team) override { return groups.at(static_cast<std::size_t>(team - 1)); }
    bool canTeamGetAnySpawnGroup(int team) override { return canGet.at(static_cast<std::size_t>(team - 1)); }
    std::array<int, 2> groups{1, 1};
    std::array<bool, 2> canGet{true, true};
};

class RoundControlPoint : public StubObject, public kelv::vh::gameobjects::IControlPoint {
public:
    RoundControlPoint(int owner, float area) : team(owner), value(area) {}
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IControlPoint)
            return static_cast<kelv::vh::gameobjects::IControlPoint*>(this);
        return iid == kelv::sarn::world::IID_IObject ? static_cast<kelv::sarn::world::IObject*>(this) : nullptr;
    }
    int getTeam() const override { return team; }
    float getAreaValueTeam1() const override { return team == 1 ? value : 0.0f; }
    float getAreaValueTeam2() const override { return team == 2 ? value : 0.0f; }
    void reset() override { ++resets; }
    int getSpawnGroupId() const override { return 0; }
    void setTeam(unsigned owner) override { team = static_cast<int>(owner); }
    bool getIsEnabled() const override { return true; }
    void setIsEnabledState(bool) override {}
    int team;
    float value;
    int resets = 0;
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
