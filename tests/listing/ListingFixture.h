#pragma once
// Listing facts of a running conquest game with two players, and the store
// they fill, for the key tests and the fuzz target.
#include "listing/ListingFacts.h"
#include "listing/ListingKeys.h"

namespace vhtest {

inline kelv::matchmaking::ListingFacts listingFacts()
{
    kelv::matchmaking::ListingFacts f;
    f.hasGame = true;
    f.hasGameServer = true;
    f.versionNumber = "v1.612";
    f.settings.serverName = "Test Server";
    f.settings.serverMaxPlayers = 16;
    f.settings.gamePlayMode = kelv::vh::GPM_CQ;
    f.port = 14567;
    f.levelName = "guadal_canal";
    f.gamePlayMode = 2;
    f.serverGamePlayMode = 2;
    f.gameStatus = 1;
    f.modName = "vh6620";
    f.mapId = "guadal_canal";
    f.averageFps = 29.5f;
    f.teams[0] = {100, 7, 1};
    f.teams[1] = {80, 9, 2};
    f.timeLimit = 1200;
    f.worldTime = 200.5;
    f.spawnDelay = 3.9f;
    f.activeMods = {"vh6620"};
    f.cpuMhz = 2400;
    f.humans = {{"alice", 4, 3, 12, 50, 1}, {"bob", 0, 0, 0, 80, 2}};
    return f;
}

// Every section written from the facts, as the five callbacks write them.
inline kelv::matchmaking::ServerData filledStore(const kelv::matchmaking::ListingFacts& facts)
{
    kelv::matchmaking::ServerData store;
    kelv::matchmaking::fillBasicKeys(facts, store);
    kelv::matchmaking::fillInfoKeys(facts, store);
    kelv::matchmaking::fillPlayersKeys(facts, store);
    kelv::matchmaking::fillTeamsKeys(facts, store);
    kelv::matchmaking::fillRulesKeys(facts, store);
    return store;
}

} // namespace vhtest
