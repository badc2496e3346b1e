/*
 * Stands in for the world around the rules and writes what the rules do to it into one shared log,
 * so a test can check the order of calls across objects and server. The fixture swaps the base
 * fixture's server for one that builds a rule object whenever the rules create something, and the
 * template's class decides which interfaces that object answers. Spawn groups, scores and the
 * object grid are plain data that a test fills in before it runs a rule. Reading the log empties
 * it, so each check sees just what happened since the last. Players must be destroyed before the
 * cameras they sit in, which the fixture's destructor takes care of.
 */
#pragma once
// The neighbours the pickup, score, spawn and kill rules call, as fakes: one
// world object that can be a soldier, kit, flag, item, spawn point, control
// point or death camera; spawn groups; a score manager; an object manager
// whose grid is a list; and a game server that makes these objects and
// records the calls that later subsystems answer.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/GhostFakes.h"
#include "gameobjects/IItemContainerObject.h"
#include "gameobjects/IKitObject.h"
#include "gameobjects/IObjectiveManager.h"
#include "support/FakeAIMain.h"
#include "support/FakeArmor.h"
#include "support/FakeBotManager.h"
#include "support/FakeControlPoint.h"
#include "support/FakePhysicsNode.h"
#include "support/FakeScoreManager.h"
#include "support/FakeSpawnPoints.h"
#include "support/FakeVHSoldier.h"
#include "world/IItemObject.h"
#include "world/ObjectManager.h"
#include "world/camera/IDeathCamera.h"

namespace vhtest::game {

// The server compares a template's class with these ids to decide which switches a new object
// gets.
constexpr u32 c_soldierClass = 38035;
constexpr u32 c_kitClass = kelv::vh::gameobjects::CID_KitTemplate;
// The flag template class, as content registers it.
constexpr u32 c_flagClass = 38042;
// Turns on neither the soldier nor the item switch, so an object of this class answers none of the
// switched interfaces.
constexpr u32 c_itemClass = 38090;

// Every face is answered only when its switch is on.
class RuleObject : public FakeCamera,
                   public FakeVHSoldier,
                   public gameobjects::IItemContainerObject,
                   public world::IItemObject,
                   public rules::IVHSpawnPoint,
                   public FakeControlPoint,
                   public world::IDeathCamera {
public:
    // The network part lies inside the object and points back at it, so the object must not be
    // moved or copied. Lists therefore hold it through unique_ptr.
    RuleObject(Log& into, const std::string& name) : FakeCamera(into), m_log(into)
    {
        setName(name);
        net.thing = nullptr;
        net.owner = this;
        m_networkable = &net;
    }

    // Lifetime belongs to the unique_ptr that holds the object; the fixed counts keep a release by
    // the rules from deleting it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // The interfaces are separate bases at different addresses, so each answer is cast to its own
    // base before it is returned. With its switch off, an interface falls through to the camera's
    // answer. The soldier switch opens two of them, the soldier and its item container.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == gameobjects::IID_IVHSoldier && soldier)
            return static_cast<gameobjects::IVHSoldier*>(this);
        if (iid == gameobjects::IID_IItemContainerObject && soldier)
            return static_cast<gameobjects::IItemContainerObject*>(this);
        if (iid == world::IID_IItemObject && item)
            return static_cast<world::IItemObject*>(this);
        if (iid == rules::IID_IVHSpawnPoint && spawnPoint)
            return static_cast<rules::IVHSpawnPoint*>(this);
        if (iid == gameobjects::IID_IControlPoint && controlPoint)
            return static_cast<gameobjects::IControlPoint*>(this);
        if (iid == world::IID_IDeathCamera && deathCamera)
            return static_cast<world::IDeathCamera*>(this);
        return FakeCamera::queryInterface(iid);
    }
    // An object without armour answers null here, which lets a test take away the armour by
    // clearing the pointer.
    IBase* queryComponent(u32 id, u32) override { return id == rules::IID_IArmor && armor ? armor.get() : nullptr; }
    // Leaves only a line in the log; the object stays alive, so a test can still look at it
    // afterwards.
    void destroy() override { note("destroyed"); }
    // Seats the player, as every controllable object does.
    void enter(world::IPlayer* player, bool) override
    {
        note("enter");
        occupant = player;
        player->setVehicle(this, 0);
    }
    // Puts the player back into the default vehicle, whereas exitPlayer leaves the player in no
    // vehicle at all, with seat -1. Both do nothing to an empty object but clear the occupant, and
    // this one writes no line.
    void exit(bool) override
    {
        if (occupant)
            occupant->setVehicle(getVHPlayer(occupant)->getDefaultVehicle(), 0);
        occupant = nullptr;
    }
    bool exitPlayer() override
    {
        note("exitPlayer");
        if (occupant)
            occupant->setVehicle(nullptr, -1);
        occupant = nullptr;
        return false;
    }
    world::IPlayer* getOccupingPlayer() override { return occupant; }

    // The soldier.
    void record(const std::string& what) override { note(what); }
    // Looks the slot up without creating it, so asking for an empty slot does not change the map.
    world::IPlayerObject* getItem(int slot) override
    {
        const auto it = items.find(slot);
        return it == items.end() ? nullptr : it->second;
    }
    // A slot holds one object: adding to a used slot replaces what was there without a removeItem
    // line.
    void addItem(world::IPlayerObject* object, int slot) override
    {
        note("addItem");
        items[slot] = object;
    }
    // Searches by object because the caller does not give the slot. It returns right after the
    // erase, which makes the iterator invalid, and answers null for an object that is not carried.
    world::IObject* removeItem(world::IPlayerObject* object) override
    {
        note("removeItem");
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it->second == object) {
                items.erase(it);
                return object;
            }
        return nullptr;
    }
    int getItemContainerType() const override { return 0; }
    // The item.
    void handlePickup(world::IPlayer* player, world::IObject*) override { note("pickedUpBy " + player->getName()); }
    void handleDrop(world::IPlayer* player, world::IObject*) override { note("droppedBy " + player->getName()); }
    int getItemType() const override { return 0; }
    // The spawn point.
    const rules::SpawnPointOptions* getSpawnPointOptions() const override { return hasOptions ? &options : nullptr; }
    world::IObject* getObjectToEnter(bool, int) const override { return nullptr; }
    // One team for every face.
    int getTeam() const override { return team; }
    void reset() override { note("reset"); }
    // The death camera.
    void setDeathCamera(bool on, world::IObject* killed) override
    {
        deathCameraOn = on;
        note(std::string(on ? "deathCamera on " : "deathCamera off ") + (killed ? killed->getName() : "-"));
    }
    void updateDeathCamera() override { note("deathCamera update"); }
    bool isDeathCameraOn() const override { return deathCameraOn; }

    // Each line starts with the object's name, such as "AnnCam enter", which keeps objects apart
    // in the shared log.
    void note(const std::string& what) { m_log.push_back(getName() + " " + what); }

    ThingNetworkable net;
    bool soldier = false;
    bool item = false;
    bool spawnPoint = false;
    bool controlPoint = false;
    bool deathCamera = false;
    // Slot to carried object. The pointers are borrowed: erasing an entry deletes nothing.
    std::map<int, world::IPlayerObject*> items;
    // While this is off the spawn point answers null instead of its options, so filling in options
    // has no effect until it is set.
    bool hasOptions = false;
    rules::SpawnPointOptions options;
    bool deathCameraOn = false;
    std::unique_ptr<FakeArmor> armor;
    world::IPlayer* occupant = nullptr;

private:
    // A reference, so the log must outlive the object.
    Log& m_log;
};

// Its grid is a plain list, answered in list order whatever the query.
class ListObjectManager : public world::ObjectManager {
public:
    using world::ObjectManager::getObjectsFromGrid;
    // Position, radius and predicate play no part in the result, so a test must put in the grid
    // just what the query should find. The radius is kept, one entry per query, to check how far a
    // rule searched.
    void getObjectsFromGrid(const Pos3&, float radius, world::ObjectList& out, world::ObjectPredicator*) override
    {
        radii.push_back(radius);
        out = grid;
    }
    world::IObject* getObjectFromGrid(u32 id) override { return find(grid, id); }
    world::IObject* getObjectFromNoCollisionGrid(u32 id) override { return find(noCollision, id); }
    world::ObjectList& getControlPointVector() override { return controlPoints; }

    world::ObjectList grid;
    world::ObjectList noCollision;
    world::ObjectList controlPoints;
    std::vector<float> radii;

private:
    // Goes through the list in order, so the first of two equal ids wins, and the list must hold
    // no null pointers.
    static world::IObject* find(const world::ObjectList& list, u32 id)
    {
        for (world::IObject* o : list)
            if (o->m_id == id)
                return o;
        return nullptr;
    }
};

// The bots and the AI that runs them, on one record.
struct RuleBots {
    // Declared first because both fakes take its address as they are built. A copy of this struct
    // would go on writing to the record of the original.
    Log calls;
    FakeBotManager bots{&calls};
    FakeAIMain aiMain{&calls};
};

// Makes rule objects named after their template, and records what the
// damage, kick and vehicle rules are asked.
class RulesServer : public TestServer {
public:
    explicit RulesServer(Log& log) : m_log(log) {}

    // Does the work of a spawn in the world: logs the request, builds the object and gives it the
    // ids, armour and physics node the rules look for.
    world::IObject* createObjectOnAllClients(world::IObjectTemplate* t, const Pos3& position, const Vec3&, bool,
                                             std::uint16_t) override
    {
        m_log.push_back("create " + t->getName());
        // Checked after the log line, so a refused creation still shows up as an attempt.
        if (refuse.count(t->getName()))
            return nullptr;
        made.push_back(std::make_unique<RuleObject>(m_log, t->getName()));
        RuleObject* object = made.back().get();
        object->m_template = t;
        object->m_position = position;
        // The object is already in the list, so the count starts at 1: the first one gets id 1001
        // and network id 601. The two differ so that a mix-up shows.
        object->m_id = static_cast<u32>(made.size()) + 1000;
        object->net.id = static_cast<std::uint16_t>(600 + made.size());
        // The template's class picks the interfaces: soldiers answer as soldier and container,
        // kits and flags as item.
        object->soldier = t->getClassID() == c_soldierClass;
        object->item = t->getClassID() == c_kitClass || t->getClassID() == c_flagClass;
        // Every object made here gets armour, not just soldiers, with a known 40 points to measure
        // damage against.
        object->armor = std::make_unique<FakeArmor>();
        object->armor->hitPoints = 40.0f;
        // The object has only a bare pointer to its node; the server keeps the node itself.
        nodes.push_back(std::make_unique<FakePhysicsNode>());
        object->m_physicsNode = nodes.back().get();
        return object;
    }
    // Damage is cut to whole points, so 12.9 reads as "damage Ranger 12", with " tk" added when
    // the hit may count as a team kill. The object passed in must be a world object, as the cast
    // does not check.
    bool giveDamage(IBase* object, float damage, int, int, int, const Pos3&, int, bool, bool canTK) override
    {
        m_log.push_back("damage " + static_cast<world::IObject*>(object)->getName() + " " +
                        std::to_string(static_cast<int>(damage)) + (canTK ? " tk" : ""));
        return true;
    }
    void kickForTeamKills(int id) override { m_log.push_back("kick " + std::to_string(id)); }
    // The hits the kill rules under test deal, on record as the server's.
    class DamageLog : public kelv::vh::IDamageCall {
    public:
        // Holds the server and hands each hit on to it, so damage from the kill rules lands in the
        // same log and format as damage dealt by the server directly.
        explicit DamageLog(RulesServer& server) : m_server(server) {}
        bool giveDamage(IBase* object, float damage, int attackerId, int attackerTeam, int weaponId,
                        const Pos3& position, int material, bool kickBack, bool canTK) override
        {
            return m_server.giveDamage(object, damage, attackerId, attackerTeam, weaponId, position, material,
                                       kickBack, canTK);
        }

    private:
        RulesServer& m_server;
    };
    void toggleEntryPoint(VHPlayer* player, bool force) override
    {
        m_log.push_back("toggle " + player->getName() + (force ? " forced" : ""));
    }
    // Nothing is deleted, so pointers to made objects stay good after the rules have destroyed
    // them.
    void destroyObject(world::IObject* object) override { m_log.push_back("destroy " + object->getName()); }
    // Names the base class explicitly, so the real death camera step runs and not an override.
    void deathCameraTick(VHPlayer* player) { GameServer::updateDeathCamera(player); }

    // Template names whose creation fails, for tests of how the rules cope with a null object.
    std::set<std::string> refuse;
    // Must stay above the kill rules, which take it as an argument: members are built in the order
    // they are declared.
    DamageLog damageLog{*this};
    // Built on this server's own ticket, spawn and score rules, so its effects show in the same
    // state the test reads through getRules().
    kelv::vh::KillRules kills{*this,
                              getRules().getTicketRules(),
                              getRules().getSpawnRules(),
                              getRules().getScoreRules(),
                              getRules().getScoreRules(),
                              damageLog};
    // Keeps every object made for as long as the server lives; unique_ptr keeps the addresses
    // fixed while the list grows.
    std::vector<std::unique_ptr<RuleObject>> made;
    std::vector<std::unique_ptr<FakePhysicsNode>> nodes;

private:
    Log& m_log;
};

inline void registerRuleTemplateClasses()
{
    // The class manager outlives a single test while the fixture is built anew for each, so a
    // static makes the registration run once per process.
    static const bool once = [] {
        // The object manager's cullers among them.
        vhtest::world::registerTestClasses();
        classManager.registerClass(
            {c_soldierClass, "test.Template.Soldier", &ClassFactory<vhtest::world::TestTemplate<c_soldierClass>>::create});
        classManager.registerClass(
            {c_kitClass, "test.Template.Kit", &ClassFactory<vhtest::world::TestTemplate<c_kitClass>>::create});
        classManager.registerClass(
            {c_flagClass, "test.Template.Flag", &ClassFactory<vhtest::world::TestTemplate<c_flagClass>>::create});
        classManager.registerClass(
            {c_itemClass, "test.Template.Item", &ClassFactory<vhtest::world::TestTemplate<c_itemClass>>::create});
        return true;
    }();
    (void)once;
}

// A game server of the rules with every neighbour faked.
class RulesTest : public GameTest {
protected:
    RulesTest()
    {
        registerRuleTemplateClasses();
        // The global is cleared before the base fixture's server goes, and names the new server
        // before init() runs, so it never points at a released one.
        kelv::vh::game = nullptr;
        server->release();
        rules = new RulesServer(log);
        server = rules;
        server->setClock(clock);
        kelv::vh::game = static_cast<IGame*>(server);
        server->init();
        // Class names come first, because the templates below are created by them.
        for (auto [cls, name] : {std::pair{c_soldierClass, "Soldier"}, {c_kitClass, "Kit"}, {c_flagClass, "Flag"},
                                 {c_itemClass, "Item"}})
            templates->registerTemplateClass(cls, name);
        for (auto [cls, name] : {std::pair{"Soldier", "USSoldier"}, {"Soldier", "Ranger"}, {"Kit", "MedicKit"},
                                 {"Flag", "RedFlag"}, {"Item", "Crate"}})
            templates->createTemplate(cls, name);
        objectList = std::make_unique<ListObjectManager>();
        world::objectManager = objectList.get();
        world::scoreManager = &scores;
        // No team owns a group until a test makes one.
        spawnPoints.groupsForTeam = {0, 0};
        rules::vhSpawnPointManager = &spawnPoints;
        setup.logging = true;
        client = &server->connect(1);
    }
    ~RulesTest() override
    {
        // The players go while the cameras they sit in still exist.
        while (!players.getPlayers().empty())
            server->destroyPlayer(getVHPlayer(players.getPlayers().front()));
        rules::vhSpawnPointManager = nullptr;
        world::scoreManager = nullptr;
        world::objectManager = nullptr;
        // The constructor does not set these three; they are cleared in case a test did.
        ai::IBotManager::instance = nullptr;
        ai::IAIMain::instance = nullptr;
        gameobjects::objectiveManager = nullptr;
    }

    // A player whose camera is a rule object that shows its death camera.
    VHPlayer* dead(const std::string& name, int id, int team = 1, bool isAI = false)
    {
        VHPlayer* p = server->createPlayer(name, team, id, Pos3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 0.0f}, isAI);
        p->setIsAIPlayer(isAI);
        auto camera = std::make_unique<RuleObject>(log, name + "Cam");
        camera->deathCamera = true;
        // The camera serves as default camera, default vehicle and current vehicle, so whichever
        // of them the rules ask for leads to the same logged object.
        p->setDefaultCamera(camera.get());
        p->setDefaultVehicle(camera.get());
        p->setVehicle(camera.get(), -1);
        cameras.push_back(std::move(camera));
        return p;
    }
    // A point of a group of the team.
    RuleObject& group(int id, int team, Pos3 at = {10.0f, 0.0f, 20.0f})
    {
        // Making a group again under the same id replaces its point, while the old one stays alive
        // in the list. The team is set on the group and not on the point.
        points.push_back(std::make_unique<RuleObject>(log, "Point" + std::to_string(id)));
        RuleObject& point = *points.back();
        point.spawnPoint = true;
        point.m_position = at;
        spawnPoints.groups[id].team = team;
        spawnPoints.groups[id].point = &point;
        return point;
    }
    // Playing, with a group for the player and its choice made.
    VHPlayer* ready(const std::string& name, int id, int team = 1, bool isAI = false)
    {
        // Sets the status directly instead of running a pre-game.
        server->setGameStatus(GameStatus::Playing);
        VHPlayer* p = dead(name, id, team, isAI);
        // The player's id doubles as the group's id, so two ready players do not share a group.
        group(id, team);
        p->m_spawnGroup = id;
        return p;
    }
    // Before a spawn the default vehicle is still the camera, so this gives the soldier only once
    // the rules have made one. The cast is unchecked and relies on every vehicle here being a rule
    // object.
    RuleObject* soldierOf(VHPlayer* p) { return static_cast<RuleObject*>(p->getDefaultVehicle()); }
    // What the log says from here on.
    Log take()
    {
        // Swapping empties the log but keeps the same object, to which the server and all rule
        // objects hold references.
        Log out;
        out.swap(log);
        return out;
    }
    // The same without the template messages objects were sent.
    Log steps()
    {
        Log out;
        // Reads through take(), so the message lines left out here are gone from the log as well.
        for (const std::string& line : take())
            if (line.find(" message ") == std::string::npos)
                out.push_back(line);
        return out;
    }

    // Declared before the cameras and points, so it is destroyed after them; they hold references
    // to it.
    Log log;
    RulesServer* rules = nullptr;
    std::unique_ptr<ListObjectManager> objectList;
    ListObjectManager& objects() { return *objectList; }
    FakeScoreManager scores;
    FakeSpawnPoints spawnPoints;
    FakeConnection* client = nullptr;
    std::vector<std::unique_ptr<RuleObject>> cameras;
    std::vector<std::unique_ptr<RuleObject>> points;
};

} // namespace vhtest::game
