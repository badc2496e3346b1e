/*
 * Stands in for the start-up behind IMapChange, so a test can see which restarts and level changes
 * were asked for without any taking place. Requests are added to calls as text in the order they
 * arrive, while the other setters do nothing and the getters give fixed answers.
 */
#pragma once
// The start-up's side of a change of map, on record.
#include <string>

#include "game/IMapChange.h"
#include "game/GameFixture.h"

namespace vhtest::game {

class FakeMapChange : public IMapChange {
public:
    void restartServer() override { calls.push_back("restartServer"); }
    void runNextLevel() override { calls.push_back("runNextLevel"); }
    bool setNextLevel(const std::string& level, const std::string& mode, const std::string& mod) override
    {
        // Recorded even when acceptLevel is false, so a refused level still shows.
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
    void restartProcess() override { calls.push_back("restart"); }
    std::string nextLevelInMaplist(bool) override { return "next"; }
    bool getHostFlag() const override { return true; }
    // The space stays even when extra is empty, which tells this entry from that of
    // restartProcess.
    void restartVh6620exe(const std::string& extra, const std::string&) override { calls.push_back("restart " + extra); }

    Log calls;
    bool acceptLevel = true;
};

} // namespace vhtest::game
