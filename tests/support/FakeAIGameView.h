/*
 * Serves game state straight from public fields, with per-team data kept in maps keyed by team
 * number. The defaults describe a running game on an AI level, so a test fills in just the teams,
 * tickets, control points and objectives it needs.
 */
#pragma once
// What the AI sees of the game, as fields the test sets.
#include <map>
#include <string>
#include <vector>

#include "game/ai/IAIGameView.h"

namespace vhtest {

class FakeAIGameView : public kelv::vh::ai::IAIGameView {
public:
    using IObject = kelv::sarn::world::IObject;
    using IPlayer = kelv::sarn::world::IPlayer;

    kelv::vh::GameStatus getGameStatus() const override { return status; }
    int getGamePlayMode() const override { return gamePlayMode; }
    bool getIsAiLevel() const override { return aiLevel; }
    const std::string& getGameLevelPath() const override { return levelPath; }
    int getNumberOfTickets(int team) const override
    {
        // Searching instead of indexing keeps the method const and adds no entry; a team that was
        // not set has 0 tickets.
        const auto found = tickets.find(team);
        return found == tickets.end() ? 0 : found->second;
    }
    std::vector<const IPlayer*> getTeamPlayers(int team) const override
    {
        const auto found = teams.find(team);
        // The list is returned as a copy, so a caller may go on looping over it while the test
        // changes the team, but the players in it are still the test's own.
        return found == teams.end() ? std::vector<const IPlayer*>{} : found->second;
    }
    std::vector<const IObject*> getControlPoints() const override { return controlPoints; }
    const kelv::vh::gameobjects::IObjective* getRootObjective(int team) const override
    {
        const auto found = rootObjectives.find(team);
        // A team without an entry has no root objective, and callers get null.
        return found == rootObjectives.end() ? nullptr : found->second;
    }
    int getMaterialToGiveDamage() const override { return damageMaterial; }

    kelv::vh::GameStatus status = kelv::vh::GameStatus::Playing;
    int gamePlayMode = 2;
    bool aiLevel = true;
    std::string levelPath;
    std::map<int, int> tickets;
    std::map<int, std::vector<const IPlayer*>> teams;
    std::vector<const IObject*> controlPoints;
    std::map<int, const kelv::vh::gameobjects::IObjective*> rootObjectives;
    int damageMaterial = 0;
};

} // namespace vhtest
