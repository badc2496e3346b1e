/*
 * Supplies a bot, a waypoint list and a factory that hold plain data instead of AI logic. Most
 * getters return public fields, setters write them, and the scheduled calls append a line to a
 * log, a time to a list, or both, before an optional hook runs. The factory passes the address of
 * its own log to the bots it makes, so lines of several bots stand in one list in call order, and
 * the factory must outlive the last recorded call of those bots. A test prepares a bot through its
 * fields or onMake, runs the manager, then reads the records.
 */
#pragma once
// A bot as the bot manager drives it: every scheduled call on record, with
// settable state and, for the timed stages, a hook in which a test moves its
// fake clock; and the factory that makes such bots.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/bot/BotOrder.h"
#include "ai/bot/IBotFactory.h"
#include "ai/bot/WaypointList.h"
#include "ai/core/Bot.h"
#include "ai/knowledge/FireObject.h"
#include "ai/plan/BAPContext.h"
#include "support/FakeAIKnowledge.h"

namespace vhtest {

// A list of one fixed goal. It does not advance or run out: getGoalPoint gives the same point and
// true on each call until the test writes another goal.
class FakeWaypoints : public kelv::vh::ai::WaypointList {
public:
    explicit FakeWaypoints(kelv::sarn::Pos3 at) : goal(at) {}
    float getUrgency(const kelv::sarn::Pos3&, kelv::vh::ai::Bot*) override { return urgency; }
    bool getGoalPoint(kelv::sarn::Pos3& out) override
    {
        out = goal;
        return true;
    }
    // The id is the same for whatever kind the factory was asked for, so a patrol cannot be told
    // from a move here; the factory's record of made lists keeps the kind.
    unsigned getId() override { return WPKMoveTo; }
    kelv::sarn::Pos3 goal;
    float urgency = 0.0f;
};

class FakeBot : public kelv::vh::ai::Bot {
public:
    using BotLodLevel = kelv::vh::ai::BotLodLevel;

    // The log is borrowed and may be null, in which case nothing is recorded. The player wrapper
    // starts without a player, so getPlayerId gives -1 until one is set.
    FakeBot(unsigned id, std::vector<std::string>* log) : botId(id), player(nullptr), m_log(log) {}
    // The context is emptied while the bot's members all still exist. Left to its own destruction
    // it would go after the order and the fire objects, which are declared later and so destroyed
    // earlier.
    ~FakeBot() override { context.clear(); }

    unsigned getBotId() const override { return botId; }
    kelv::vh::ai::IAIPlayer* getPlayer() override { return &player; }
    int getPlayerId() override { return player.player ? player.player->getId() : -1; }
    int getSide() const override { return side; }
    void setSide(int s) override { side = s; }
    void setName(const std::string& n) override { name = n; }
    bool isDead() override { return dead; }
    bool isDeactivated() const override { return deactivated; }
    void setAsDeactivated(bool on) override { deactivated = on; }
    bool isInTransitionPhase() const override { return transition; }
    void setIsInTransitionPhase(bool on) override { transition = on; }
    BotLodLevel getLodLevel() const override { return lod; }
    void setLodLevel(BotLodLevel level) override { lod = level; }
    kelv::vh::KitType getSpawnKit() override { return kelv::vh::KTScout; }
    unsigned getCurrentEquipment() override { return equipment; }
    void setCurrentEquipment(unsigned handle) override { equipment = handle; }
    unsigned getChangeTarget() const override { return changeTarget; }
    std::list<kelv::vh::ai::FireObject*>& getIncommingFire() override { return incomingFire; }
    const std::vector<unsigned>& getNearbyStrangeSounds() override { return strangeSounds; }
    const std::vector<unsigned>& getObjectsPotentiallyBelowBot() override { return objectsBelow; }
    kelv::vh::ai::WaypointList* getWaypoints() override { return waypoints.get(); }
    // Takes ownership and deletes the list held before, so a pointer from an earlier getWaypoints
    // is dead afterwards. Null leaves the bot without a list.
    void setWaypoints(kelv::vh::ai::WaypointList* w) override { waypoints.reset(w); }
    void setSpawnCoord(const kelv::sarn::Vec3& at) override { spawnCoord = at; }
    bool hasPlan() override { return plan; }
    bool hasDefaultPlan() const override { return defaultPlan; }
    kelv::vh::ai::PlanInterpreter* getPlanInterpreter() override { return interpreter; }
    kelv::vh::ai::BAPContext* getScriptContext() override { return &context; }
    bool isJustSpawned() override { return justSpawned; }
    // Keeps the pointer and copies no values, so the array must live as long as someone reads it
    // through the bot.
    void setPersonality(float* p) override { personality = p; }
    void setMoralAdmin(kelv::vh::ai::BotMoralAdmin* a) override { moralAdmin = a; }
    void moralUpdate(float) override { record("moral"); }
    // The bot owns the order from here on; a newer order deletes the one before it.
    void recieveOrder(kelv::vh::ai::BotOrder* o) override { order.reset(o); }
    void calculateMods() override { record("mods"); }

    void planExecution(const double&) override
    {
        record("plan");
        if (onPlan)
            onPlan();
    }
    // The time comes by reference and is copied before the hook runs, so the list keeps the
    // starting time even if the hook moves the clock variable behind it. The result is read after
    // the hook, which can therefore still change what this very call returns.
    int decisionMaking(const double& time) override
    {
        record("decide");
        decisionTimes.push_back(time);
        if (onDecide)
            onDecide();
        return behavioursEvaluated;
    }
    bool updatePathfinding(const double& time, bool& searching, bool* held) override
    {
        // A null held pointer is logged as a continued search, a non-null one as a new search, so
        // the log shows which form the manager used.
        record(held ? "search start" : "search on");
        searchTimes.push_back(time);
        searching = searchGoesOn;
        if (held)
            *held = searchHeld;
        // Both output flags are already written here, so a hook that changes searchGoesOn or
        // searchHeld affects the next call, while a change of searchOk still counts for this one.
        if (onSearch)
            onSearch();
        return searchOk;
    }
    void sense(const double& time) override
    {
        record("sense");
        senseTimes.push_back(time);
        if (onSense)
            onSense();
    }
    // Leaves no line in the log, just the time; a test that compares whole logs will not see
    // memory updates there.
    void updateMemory(const double& time) override { memoryTimes.push_back(time); }
    void updatePlayerAction(bool release) override { record(release ? "input released" : "input"); }
    void reset() override { record("reset"); }
    void updateBotVehicle(bool*) override { record("vehicle"); }
    void updateBot() override { record("update"); }
    void invalidatePlan() override { record("invalidate"); }
    void playerRequestPlayerControlObject(kelv::sarn::world::IPlayer* requester) override
    {
        // A null requester is logged with an empty name instead of being dereferenced.
        record("requested by " + (requester ? requester->getName() : std::string()));
    }
    void enableBotScriptDebugger(bool on) override { record(on ? "debugger on" : "debugger off"); }
    kelv::vh::ai::BotScriptDebugger* getDebugger() override { return debugger; }
    void event_soundEmitter(unsigned handle) override { heard.push_back(handle); }

    unsigned getFiringTarget() override { return firingTarget; }
    float getFiringTargetTime() const override { return firingTargetTime; }
    kelv::vh::ai::BotSpottedObject* getSpottedObjectFromHandle(unsigned handle) override
    {
        // The pointer leads into the map's own entry, so it survives the adding of other handles
        // but not the erasing of this one. An unknown handle gives null and adds nothing.
        const auto it = spotted.find(handle);
        return it == spotted.end() ? nullptr : &it->second;
    }
    // Returns a reference to the aimPoint field, not a copy, so a later write to the field shows
    // through a reference the caller kept. For bot 3 and projectile 17 the line reads "3 fired
    // 17".
    const kelv::sarn::Vec3& event_firing(bool& track, int projectileId, const kelv::sarn::Vec3&) override
    {
        record("fired " + std::to_string(projectileId));
        track = trackShots;
        return aimPoint;
    }
    void event_projectile(kelv::vh::ai::FireObject* fire, unsigned handle) override
    {
        // The bot becomes owner of the fire object and deletes it with the entry, at the latest
        // when the bot itself goes. No log line is written.
        fires.emplace_back(fire, handle);
    }
    void event_shotHit(int projectileId, kelv::sarn::world::IObject*, const kelv::sarn::Vec3&) override
    {
        record("hit " + std::to_string(projectileId));
    }
    void event_shotMissed(int projectileId, const kelv::sarn::Vec3&) override
    {
        record("missed " + std::to_string(projectileId));
    }
    void event_shotTimeOut(int projectileId) override { record("timed out " + std::to_string(projectileId)); }

    unsigned getNBehaviours() const override { return static_cast<unsigned>(behaviours.size()); }
    kelv::vh::ai::BotBehaviour* getBehaviour(unsigned number) override
    {
        // A number equal to the count is already out of range: with two behaviours, 0 and 1 are
        // looked up and 2 gives null.
        return number < behaviours.size() ? behaviours[number] : nullptr;
    }
    kelv::vh::ai::BotBehaviour* getActiveBehaviour() override { return activeBehaviour; }
    // Points into the vector, so resizing mods can invalidate it. The test must fill in as many
    // values as the caller will read, as no length goes with the pointer.
    const float* getCurrentBehaviourMods() override { return mods.data(); }

    // The calls of this bot, each as "<id> <what>" in the shared log.
    void record(const std::string& what)
    {
        if (m_log)
            m_log->push_back(std::to_string(botId) + " " + what);
    }

    unsigned botId;
    FakeAIPlayer player;
    int side = 0;
    std::string name;
    bool dead = false;
    bool deactivated = false;
    bool transition = false;
    BotLodLevel lod = kelv::vh::ai::BLLFull;
    unsigned equipment = 0;
    unsigned changeTarget = 0;
    std::list<kelv::vh::ai::FireObject*> incomingFire; // not owned
    std::vector<unsigned> strangeSounds;
    std::vector<unsigned> objectsBelow;
    std::unique_ptr<kelv::vh::ai::WaypointList> waypoints;
    kelv::sarn::Vec3 spawnCoord;
    bool plan = false;
    bool defaultPlan = false;
    kelv::vh::ai::BotScriptDebugger* debugger = nullptr;
    kelv::vh::ai::PlanInterpreter* interpreter = nullptr;
    kelv::vh::ai::BAPContext context;
    bool justSpawned = false;
    float* personality = nullptr;
    kelv::vh::ai::BotMoralAdmin* moralAdmin = nullptr;
    std::unique_ptr<kelv::vh::ai::BotOrder> order;
    // What decisionMaking reports as its count; set 0 to act as a bot that evaluated nothing.
    int behavioursEvaluated = 1;
    // With these three defaults a search succeeds and is finished within one call. Set
    // searchGoesOn to make the manager see an unfinished one.
    bool searchOk = true;
    bool searchGoesOn = false;
    bool searchHeld = false;
    // An empty hook is skipped. The hooks take no arguments, so one that needs the bot or the
    // clock has to capture it.
    std::function<void()> onPlan;
    std::function<void()> onDecide;
    std::function<void()> onSearch;
    std::function<void()> onSense;
    std::vector<double> decisionTimes;
    std::vector<double> searchTimes;
    std::vector<double> senseTimes;
    std::vector<double> memoryTimes;
    std::vector<unsigned> heard;
    unsigned firingTarget = 0;
    float firingTargetTime = 0.0f;
    std::map<unsigned, kelv::vh::ai::BotSpottedObject> spotted; // by information handle
    bool trackShots = false;
    kelv::sarn::Vec3 aimPoint;
    // The fire objects it was handed, with their handles.
    std::vector<std::pair<std::unique_ptr<kelv::vh::ai::FireObject>, unsigned>> fires;
    std::vector<kelv::vh::ai::BotBehaviour*> behaviours; // not owned
    kelv::vh::ai::BotBehaviour* activeBehaviour = nullptr;
    std::vector<float> mods;

private:
    // Not owned; the factory's log for bots it made, otherwise whatever the test passed in.
    std::vector<std::string>* m_log;
};

// Makes fake bots; each new one passes through onMake before it is handed out.
class FakeBotFactory : public kelv::vh::ai::IBotFactory {
public:
    // The factory keeps no pointer to the new bot, so deleting it is up to the receiver. The
    // counter is raised before onMake, which therefore sees 1 for the first pooled bot.
    kelv::vh::ai::Bot* makePooledBot(unsigned id) override
    {
        auto* bot = new FakeBot(id, &log);
        ++pooled;
        if (onMake)
            onMake(*bot);
        return bot;
    }
    kelv::vh::ai::Bot* makeBot(kelv::sarn::world::IPlayer* player, unsigned id, float* personality,
                               kelv::vh::ai::BotOrder* order, kelv::vh::ai::BotMoralAdmin* admin, int side,
                               bool setViewDistance) override
    {
        auto* bot = new FakeBot(id, &log);
        bot->player.player = player;
        bot->personality = personality;
        // The order passes into the bot's ownership, whereas the personality and the morale
        // administrator are stored as bare pointers.
        bot->order.reset(order);
        bot->moralAdmin = admin;
        bot->side = side;
        // The flag is kept as a number in the player wrapper, 1 for true and 0 for false, so that
        // a test can see which was asked for; it is no real distance.
        bot->player.viewDistance = setViewDistance ? 1.0f : 0.0f;
        ++built;
        if (onMake)
            onMake(*bot);
        return bot;
    }
    kelv::vh::ai::WaypointList* makeEmptyWaypoints(const kelv::sarn::Pos3& at) override
    {
        // This list is not entered in made, which holds just the lists that went through the
        // private helper.
        return new FakeWaypoints(at);
    }
    // The lists a script gives a bot: what they were made with, in "made".
    kelv::vh::ai::WaypointList* makeMoveTo(float radius, unsigned count, std::list<kelv::sarn::Pos3>& points,
                                           int) override
    {
        // A plain move has no altitude values, so zeros fill their places in the record; the
        // trailing int is dropped.
        return waypoints("move", radius, 0, 0, count, points);
    }
    kelv::vh::ai::WaypointList* makeAltitudeMoveTo(float radius, float a, float b, unsigned count,
                                                   std::list<kelv::sarn::Pos3>& points) override
    {
        return waypoints("altitude move", radius, a, b, count, points);
    }
    kelv::vh::ai::WaypointList* makePatrol(float radius, unsigned count, std::list<kelv::sarn::Pos3>& points) override
    {
        return waypoints("patrol", radius, 0, 0, count, points);
    }
    kelv::vh::ai::WaypointList* makeAltitudePatrol(float radius, float a, float b, unsigned count,
                                                   std::list<kelv::sarn::Pos3>& points) override
    {
        return waypoints("altitude patrol", radius, a, b, count, points);
    }
    kelv::vh::ai::BotMoralAdmin* makeDefaultMoralAdmin(int behaviourCount) override
    {
        // Each count gets its own allocation, so its address stays put when the vector grows. The
        // result is really an int in disguise: a test may cast it back to read the count, but
        // nobody may call a member through it.
        admins.push_back(std::make_unique<int>(behaviourCount));
        return reinterpret_cast<kelv::vh::ai::BotMoralAdmin*>(admins.back().get());
    }
    void freeMoralAdmin(kelv::vh::ai::BotMoralAdmin* admin) override
    {
        // Nothing is deleted here. The int stays alive until the factory goes, so a freed pointer
        // can still be compared with those in admins, and one freed twice appears twice.
        freedAdmins.push_back(admin);
    }

    // One request for a list as it came in, with its own copy of the points. The fields a and b
    // are filled by the altitude kinds and are 0 for the others.
    struct MadeList {
        std::string kind;
        float radius, a, b;
        unsigned count;
        std::list<kelv::sarn::Pos3> points;
    };

    std::function<void(FakeBot&)> onMake;
    // Bots hold this vector's address, so clearing it between steps is fine, but the factory must
    // not be moved or destroyed while they still record.
    std::vector<std::string> log;
    int pooled = 0;
    int built = 0;
    std::vector<MadeList> made;
    // A morale administrator stands for its behaviour count.
    std::vector<std::unique_ptr<int>> admins;
    std::vector<kelv::vh::ai::BotMoralAdmin*> freedAdmins;

private:
    kelv::vh::ai::WaypointList* waypoints(const char* kind, float radius, float a, float b, unsigned count,
                                          const std::list<kelv::sarn::Pos3>& points)
    {
        made.push_back({kind, radius, a, b, count, points});
        // The last point becomes the single goal, so a route of three points sends the bot
        // straight to the third. An empty route gives a default-constructed position.
        return new FakeWaypoints(points.empty() ? kelv::sarn::Pos3() : points.back());
    }
};

} // namespace vhtest
