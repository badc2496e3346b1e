/*
 * Rules under test call this object both as their session and as the damage, kill and score rules
 * they hand work on to. Orders append a line to one shared list, so their sequence can be checked
 * across those roles, and damage and explosions also leave a record with their arguments. No order
 * carries out its effect: players stay alive, seated and unscored unless the test changes them.
 * Plain queries answer from the fields and leave no line.
 */
#pragma once
// The session as the game rules see it: every call on record in order, by
// name, with the arguments the rules' tests look at kept alongside; the
// answers are fields the test sets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/WorldPref.h"
#include "game/IRuleSession.h"
#include "game/RuleCalls.h"
#include "game/VHPlayer.h"

namespace vhtest {

// It also stands for the other rule sets a rule calls.
class FakeRuleSession : public kelv::vh::IRuleSession,
                        public kelv::vh::IDamageCall,
                        public kelv::vh::IKillCall,
                        public kelv::vh::IScoreCall {
public:
    using IObject = kelv::sarn::world::IObject;
    using Pos3 = kelv::sarn::Pos3;
    using Vec3 = kelv::sarn::Vec3;
    using VHPlayer = kelv::vh::VHPlayer;

    kelv::vh::GameStatus getGameStatus() const override { return status; }
    // The process-wide context's clock, as the session of that context has it.
    double getWorldTime() const override { return kelv::sarn::WorldPref::mWorldTime; }
    // Dereferenced without a check, so a test that replaces services must point it at a live
    // object.
    const kelv::sarn::io::Services& getServices() const override { return *services; }
    kelv::vh::IClientConnection* getClient(int id) const override
    {
        // An id without an entry answers null, and looking it up adds nothing to the map.
        const auto found = clients.find(id);
        return found == clients.end() ? nullptr : found->second;
    }
    // The callback that would fill in the event's details is never run, so only the event's name
    // and the player are on record.
    void logEvent(const std::string& name, VHPlayer* player,
                  const std::function<void(kelv::vh::IEventLogger&)>&) override
    {
        note("log " + name + " " + nameOf(player));
    }

    // The target's health is not touched, so a rule that reads it afterwards sees the old value.
    bool giveDamage(kelv::sarn::IBase* target, float damage, int attackerId, int attackerTeam, int weaponId,
                    const Pos3& hitPosition, int hitMaterial, bool kickBackAllowed, bool canTeamKill) override
    {
        // The line marks the call's place among the others; the arguments go to damages, where the
        // entry has the same rank as this line has among the giveDamage lines.
        note("giveDamage");
        damages.push_back({target, damage, attackerId, attackerTeam, weaponId, hitPosition, hitMaterial,
                           kickBackAllowed, canTeamKill});
        return hitIndicated;
    }
    void applyObjectDamage(IObject* target, float damage) override
    {
        note("applyObjectDamage");
        objectDamages.push_back({target, damage});
    }
    void killPlayer(VHPlayer* player, bool noMessage) override
    {
        note("killPlayer " + nameOf(player) + (noMessage ? " quietly" : ""));
    }
    // Scorer and victim may be null and then appear as a dash: scorer a, kind 3, no victim, weapon
    // 7 and material 0 give "handleScore a 3 - 7 0".
    void handleScore(VHPlayer* scorer, int kind, VHPlayer* victim, int weaponId, int hitMaterial) override
    {
        note("handleScore " + nameOf(scorer) + " " + std::to_string(kind) + " " + nameOf(victim) + " " +
             std::to_string(weaponId) + " " + std::to_string(hitMaterial));
    }
    // The player's seat is not changed; the answer alone tells the rule whether the exit worked,
    // so set seatChanges to false to take it down the refused path.
    bool exitVehicle(VHPlayer* player, bool isFake) override
    {
        note("exitVehicle " + nameOf(player) + (isFake ? " fake" : ""));
        return seatChanges;
    }
    void exitAndPlaceCameraIfApplicable(IObject*, VHPlayer* player, kelv::sarn::world::IPlayerControlObject*) override
    {
        note("exitAndPlaceCameraIfApplicable " + nameOf(player));
    }
    void triggerSpecialGameEvent(int kind, void*) override { note("triggerSpecialGameEvent " + std::to_string(kind)); }

    bool getIsAiLevel() const override { return aiLevel; }
    // The callback is not run, so what it would queue is not seen; the line tells only whether the
    // event was limited to players in game.
    void sendGameEventToAll(const std::function<void(kelv::vh::IGameEventQueue&)>&, bool inGameOnly) override
    {
        note(inGameOnly ? "sendGameEventToAll in game" : "sendGameEventToAll");
    }
    bool enterVehicle(VHPlayer* player, IObject*, bool isDefault, bool isFake) override
    {
        note("enterVehicle " + nameOf(player) + (isDefault ? " default" : "") + (isFake ? " fake" : ""));
        return seatChanges;
    }
    void destroyObject(IObject*) override { note("destroyObject"); }
    void toggleScoutCamera(kelv::sarn::u32 objectId) override { note("toggleScoutCamera " + std::to_string(objectId)); }
    // Arguments without a name here are dropped. To check one of them, extend both Explosion and
    // the entry pushed below.
    void handleExplosion(const Pos3& position, float radius, int material, float damage, int attackerId,
                         kelv::vh::rules::IArmor* ownArmor, int, int, float, IObject*, float, bool,
                         bool noStatistics) override
    {
        note("handleExplosion");
        explosions.push_back({position, radius, material, damage, attackerId, ownArmor, noStatistics});
    }
    IObject* playCollisionEffect(Pos3, const kelv::sarn::world::IObjectTemplate*, Vec3, float, float) override
    {
        note("playCollisionEffect");
        return nullptr;
    }
    bool getDrawDebug() const override { return drawDebug; }

    kelv::vh::GamePlayMode getGamePlayMode() const override { return mode; }
    int getMaxNrOfPlayers() const override { return maxPlayers; }
    // A team without an entry has 0 tickets, so a test fills in only the teams it needs.
    int getNumberOfTickets(kelv::sarn::u32 team) const override
    {
        const auto found = numberOfTickets.find(static_cast<int>(team));
        return found == numberOfTickets.end() ? 0 : found->second;
    }
    bool getSpawnAtCameraPosition() const override { return spawnAtCamera; }
    int getTagPlayerId() const override { return tagPlayerId; }
    const std::map<int, std::string>& getTeamSkins() const override { return teamSkins; }
    const std::map<int, std::string>& getKitTemplates() const override { return kits; }

    // Takes effect at once, so a rule that ends the round sees the new status from getGameStatus.
    // It leaves no line in calls; check the status field instead.
    void setGameStatus(kelv::vh::GameStatus s) override { status = s; }
    // Answers null, so a rule tested here receives no object to work on after asking for one.
    IObject* createObjectOnAllClients(kelv::sarn::world::IObjectTemplate*, const Pos3&, const Vec3&, bool,
                                      std::uint16_t) override
    {
        note("createObjectOnAllClients");
        return nullptr;
    }
    void toggleEntryPoint(VHPlayer* player, bool) override { note("toggleEntryPoint " + nameOf(player)); }
    void handlePickup(IObject*, kelv::sarn::world::IPlayer*, IObject*, bool) override { note("handlePickup"); }
    void handleDrop(IObject*, kelv::sarn::world::IPlayer*, IObject*, bool) override { note("handleDrop"); }
    void kickForTeamKills(int playerId) override { note("kickForTeamKills " + std::to_string(playerId)); }
    void balanceAfterDeath(VHPlayer* player, bool running) override
    {
        note("balanceAfterDeath " + nameOf(player) + (running ? " running" : ""));
    }

    // Filled by position in giveDamage, so the order of the fields must match the list there. The
    // three ids in a row are all int, and swapping two would still compile.
    struct Damage {
        kelv::sarn::IBase* target;
        float damage;
        int attackerId;
        int attackerTeam;
        int weaponId;
        Pos3 hitPosition;
        int hitMaterial;
        bool kickBackAllowed;
        bool canTeamKill;
    };
    // The armor pointer is kept without ownership; use it after the call only while the armor
    // still lives.
    struct Explosion {
        Pos3 position;
        float radius;
        int material;
        float damage;
        int attackerId;
        kelv::vh::rules::IArmor* ownArmor;
        bool noStatistics;
    };

    kelv::vh::GameStatus status = kelv::vh::GameStatus::Playing;
    const kelv::sarn::io::Services* services = &kelv::sarn::io::Services::process();
    std::map<int, kelv::vh::IClientConnection*> clients;
    bool aiLevel = false;
    // What giveDamage answers: the hit was shown to its attacker.
    bool hitIndicated = false;
    // What enterVehicle and exitVehicle answer.
    bool seatChanges = true;
    kelv::vh::GamePlayMode mode = kelv::vh::GPM_CQ;
    int maxPlayers = 16;
    std::map<int, int> numberOfTickets;
    bool spawnAtCamera = false;
    int tagPlayerId = -1;
    std::map<int, std::string> teamSkins;
    std::map<int, std::string> kits;
    bool drawDebug = false;

    std::vector<std::string> calls;
    std::vector<Damage> damages;
    std::vector<std::pair<IObject*, float>> objectDamages;
    std::vector<Explosion> explosions;

private:
    // The dash keeps a missing player visible in the line, so the words after it stay in place.
    static std::string nameOf(const VHPlayer* player) { return player ? player->getName() : "-"; }
    void note(std::string call) { calls.push_back(std::move(call)); }
};

} // namespace vhtest
