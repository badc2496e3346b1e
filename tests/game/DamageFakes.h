#pragma once
// The world as the damage, collision and explosion rules see it: parts of
// objects with armour, seats and soldier faces, their templates, physics
// nodes, a projectile, the material table, the terrain and an object
// manager whose queries answer from a list, and a game server that records
// what the rules hand to the other topics.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/WorldPref.h"
#include "game/DamageSupport.h"
#include "game/GameFixture.h"
#include "world/IGeometry.h"
#include "support/FakeAICollisionHandler.h"
#include "support/FakeArmor.h"
#include "support/FakeMaterialManager.h"
#include "support/FakePhysicsNode.h"
#include "support/FakePhysicsNodeManager.h"
#include "support/FakeProjectile.h"
#include "support/FakeResponsePhysics.h"
#include "support/FakeResponsePhysicsManager.h"
#include "support/FakeTerrain.h"
#include "support/FakeVHSoldier.h"
#include "support/FakeVectorCollider.h"
#include "world/ObjectManager.h"
#include "world/templ/SimpleObject.h"
#include "world/NullPlayerControlObject.h"

namespace vhtest::game {

// A template of the class given that counts as a simple-object template.
class PartTemplate : public StubTemplate<> {
public:
    PartTemplate(u32 classId, std::string name) : m_classId(classId), m_name(std::move(name)) {}
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override { return iid == IID_IBase ? this : nullptr; }
    u32 getClassID() const override { return m_classId; }
    u32 getId() const override { return 7; }
    const std::string& getName() const override { return m_name; }
    const world::IObjectTemplate* queryImplementation(u32 c) const override
    {
        return c == m_classId || (simple && c == world::CID_SimpleObjectTemplate) ? this : nullptr;
    }
    bool simple = true;

private:
    u32 m_classId;
    std::string m_name;
};

// An armour whose modifiers leave a hit as it is.
class Armor : public FakeArmor {
public:
    Armor()
    {
        angleMod = 1.0f;
        speedMod = 1.0f;
        collisionHeight = -1000.0f;
        forceMod = 1.0f;
        forceMax = 1e9f;
    }
};

// A node that moves unless the test says otherwise.
struct Node : FakePhysicsNode {
    Node() { mobile = true; }
};

// One object of a hierarchy: optionally armoured, a seat (with its occupant
// and positions), a soldier, with a physics node.
class Part : public StubObject, public world::NullPlayerControlObject, public FakeVHSoldier {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == world::IID_IObject)
            return static_cast<world::IObject*>(this);
        if (iid == world::IID_IPlayerControlObject && controllable)
            return static_cast<world::IPlayerControlObject*>(this);
        if (iid == kelv::vh::gameobjects::IID_IVHSoldier && soldierFace)
            return static_cast<kelv::vh::gameobjects::IVHSoldier*>(this);
        return nullptr;
    }
    IBase* queryComponent(u32 id, u32) override
    {
        if (id == world::IID_IResponsePhysics)
            return m_responsePhysics;
        return id == kelv::vh::rules::IID_IArmor ? armor : nullptr;
    }
    world::ICompositeObject* getChild() override { return firstChild; }
    void handleUpdate(float, u32 frame) override
    {
        if (log)
            log->push_back("update " + getName() + " " + std::to_string(frame));
    }
    world::UpdateFreqencyType getUpdateFrequencyType() const override { return frequencyType; }
    void setUpdateFrequencyType(world::UpdateFreqencyType type) override { frequencyType = type; }
    world::IObject* self() { return this; }
    // Hangs the child below this part, after its other children.
    void attach(Part& child)
    {
        child.m_parent = this;
        child.m_flags &= ~world::OFRoot;
        world::IObject** link = &firstChild;
        while (*link)
            link = &(*link)->m_nextSibling;
        *link = &child;
    }

    // IPlayerControlObject
    int getPcoId() override { return 0; }
    int getTeam() const override { return team; }
    world::IPlayer* getOccupingPlayer() override { return occupant; }
    world::IObject* getOccupingObject() override { return occupantObject; }
    const std::map<int, world::IPlayerControlObject*>& getPcos() override { return positions; }
    int getLastOccupidePlayer() const override { return lastOccupant; }
    double getLastOccupideTime() const override { return lastOccupiedTime; }
    const std::list<world::ICameraObject*>& getCameras() override { return cameras; }

    Armor* armor = nullptr;
    world::IObject* firstChild = nullptr;
    bool controllable = false;
    bool soldierFace = false;
    int team = 0;
    world::IPlayer* occupant = nullptr;
    world::IObject* occupantObject = nullptr;
    std::map<int, world::IPlayerControlObject*> positions;
    std::list<world::ICameraObject*> cameras;
    int lastOccupant = -1;
    double lastOccupiedTime = 0.0;
    world::UpdateFreqencyType frequencyType = world::UFTDefault;
    Log* log = nullptr;
};

class Projectile : public Part, public FakeProjectile {
public:
    Projectile()
    {
        weaponId = 5;
        damage = 50.0f;
        teamKills = true;
        force = 10.0f;
        collisionEffect = true;
        radius = 4.7f;
        material2 = 9;
        yMod = 1.0f;
    }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IProjectile)
            return static_cast<kelv::vh::gameobjects::IProjectile*>(this);
        return Part::queryInterface(iid);
    }
};

// Ground below the height: a segment that reaches under it is blocked.
class Ground : public FakeTerrain {
public:
    Ground()
    {
        height = -1000.0f;
        water = -1000.0f;
        line.hits = [this](const Vec3& start, const Vec3& ray) {
            return start.y < height || start.y + ray.y < height;
        };
        collider = &line;
    }
    FakeVectorCollider line;
};

// Queries answer from the objects placed; the line test from a function.
class ListWorld : public world::ObjectManager {
public:
    using world::ObjectManager::getObjectsFromGrid;
    void place(Part& part, u32 id)
    {
        part.m_id = id;
        objects[id] = &part;
        placed.push_back(&part);
    }
    void getObjectsFromGrid(const Pos3& centre, float radius, world::ObjectList& out,
                            world::ObjectPredicator* pred) override
    {
        queries.push_back({centre, radius});
        for (world::IObject* o : placed)
            if (pred == nullptr || pred->predicate(o))
                out.push_back(o);
    }
    world::IObject* getObjectFromGrid(u32 id) override
    {
        auto found = objects.find(id);
        return found == objects.end() ? nullptr : found->second;
    }
    bool intersectLine(world::IObject*& hit, Vec3&, Vec3&, int&, const Pos3& origin, const Vec3& ray,
                       world::ObjectPredicator* pred) override
    {
        hit = blocker ? blocker(origin, ray) : nullptr;
        if (hit && pred && !pred->predicate(hit))
            hit = nullptr;
        return hit != nullptr;
    }
    // Each segment of a batch asks the blocker above, as one alone does.
    void intersectLinesFrom(const Pos3& origin, std::span<const Vec3> rays, world::ObjectPredicator* pred,
                            std::span<world::IObject*> hits) override
    {
        intersectLinesOneByOne(origin, rays, pred, hits);
    }
    void updateTweakingObjects() override { steps.push_back("tweaking"); }
    void updateObjects(float, world::UpdateFreqencyType type, u32 argument) override
    {
        steps.push_back("objects " + std::to_string(type) + " " + std::to_string(argument));
    }
    void updateObjectsInGrid() override { steps.push_back("grid"); }

    std::map<u32, world::IObject*> objects;
    std::vector<world::IObject*> placed;
    std::vector<std::pair<Pos3, float>> queries;
    std::function<world::IObject*(const Pos3&, const Vec3&)> blocker;
    Log steps;
};

// Both physics managers, writing their steps on one log.
struct PhysicsLog {
    explicit PhysicsLog(Log& log) : nodes(&log), responses(&log) {}
    void install()
    {
        physics::physicsNodeManager = &nodes;
        physics::responsePhysicsManager = &responses;
    }
    FakePhysicsNodeManager nodes;
    FakeResponsePhysicsManager responses;
};

// The game server with the other topics' steps on record. Object damage is
// taken off the armour's hit points.
class DamageServer : public TestServer {
public:
    using TestServer::TestServer;
    // The kill rules have tests of their own: here a kill only ends the life.
    class RuleCalls : public kelv::vh::IKillCall, public kelv::vh::IScoreCall {
    public:
        explicit RuleCalls(DamageServer& server) : m_server(server) {}
        void killPlayer(VHPlayer* player, bool) override
        {
            m_server.steps.push_back("kill " + player->getName());
            player->m_isAlive = false;
        }
        void handleScore(VHPlayer* scorer, int kind, VHPlayer* victim, int weaponId, int material) override
        {
            m_server.calls.push_back("score " + scorer->getName() + " " + std::to_string(kind) + " " +
                                     (victim ? victim->getName() : "-") + " " + std::to_string(weaponId) + " " +
                                     std::to_string(material));
        }

    private:
        DamageServer& m_server;
    };
    // The damage rules under test, on this server, with the kills and
    // scores they hand on kept on record.
    RuleCalls ruleCalls{*this};
    kelv::vh::DamageRules damageRules{*this, getRules().getScoreRules(), ruleCalls, ruleCalls};

    bool exitVehicle(VHPlayer* player, bool) override
    {
        calls.push_back("exit " + player->getName());
        if (thrownClear)
            player->setVehicle(player->getDefaultCamera(), -1);
        return true;
    }
    void triggerSpecialGameEvent(int kind, void* data) override
    {
        calls.push_back("special " + std::to_string(kind) + " " + static_cast<VHPlayer*>(data)->getName());
    }
    void handleExplosion(const Pos3& position, float radius, int material, float damage, int attackerId,
                         kelv::vh::rules::IArmor* own, int attackerTeam, int weaponId, float force,
                         world::IObject* source, float yScale, bool canTK, bool noStatistics) override
    {
        explosions.push_back({position, radius, material, damage, own, noStatistics});
        if (passExplosions)
            GameServer::handleExplosion(position, radius, material, damage, attackerId, own, attackerTeam, weaponId,
                                        force, source, yScale, canTK, noStatistics);
    }
    struct Explosion {
        Pos3 position;
        float radius;
        int material;
        float damage;
        kelv::vh::rules::IArmor* own;
        bool noStatistics;
    };

    Log calls;
    std::vector<Explosion> explosions;
    bool passExplosions = true;
    std::vector<std::pair<world::IObject*, float>> damaged;
    bool thrownClear = false;
    std::function<void()> onDamage;

    // The hooks themselves, past the recording ones of the test server.
    void handleUpdateHook(float dt, world::IObject* o) { GameServer::performHandleUpdate(dt, o); }
    void physicsHook(float dt, world::IObject* o) { GameServer::performMobilePhysicsUpdate(dt, o); }
    void collisionHook(float dt, world::IObject* o) { GameServer::performMobileCollisionUpdate(dt, o); }

protected:
    void applyObjectDamage(world::IObject* target, float damage) override
    {
        damaged.push_back({target, damage});
        if (onDamage)
            onDamage();
        if (auto* armor = kelv::vh::damage::findArmor(target))
            armor->setHitPoints(armor->getHitPoints() - damage);
    }
};

inline int bulletsGivingDamage(const VHPlayer* player, u32 weapon)
{
    const auto& counts = player->getRoundTemplateStats().bulletsGivingDamage;
    const auto found = counts.find(weapon);
    return found == counts.end() ? 0 : static_cast<int>(found->second);
}

// A session on a damage server with the world fakes installed.
class DamageTest : public GameTest {
protected:
    DamageTest()
    {
        server->release();
        damageServer = new DamageServer;
        server = damageServer;
        server->setClock(clock);
        kelv::vh::game = static_cast<IGame*>(server);
        server->init();
        server->setGameStatus(GameStatus::Playing);
        kelv::vh::rules::materialManager = &materials;
        world::objectManager = &worldList;
        collision::terrainBase = &ground;
        kelv::vh::ai::IAICollisionHandler::instance = &ai;
        WorldPref::mWorldTime = 100.0;
    }
    ~DamageTest() override
    {
        kelv::vh::ai::IAICollisionHandler::instance = nullptr;
        collision::terrainBase = nullptr;
        world::objectManager = nullptr;
        kelv::vh::rules::materialManager = nullptr;
        WorldPref::mWorldTime = 0.0;
    }

    // An armoured part of the template, with hit points.
    Part& armoured(Part& part, Armor& armor, PartTemplate& t, float hitPoints = 100.0f)
    {
        part.armor = &armor;
        armor.object = &part;
        armor.maxHitPoints = static_cast<u32>(hitPoints);
        armor.hitPoints = hitPoints;
        part.m_template = &t;
        return part;
    }
    // A controllable part of the team, one seat (itself) with the occupant.
    void seat(Part& part, int team, VHPlayer* occupant = nullptr)
    {
        part.controllable = true;
        part.team = team;
        part.occupant = occupant;
        part.positions[0] = &part;
    }

    DamageServer* damageServer = nullptr;
    FakeMaterialManager materials;
    ListWorld worldList;
    Ground ground;
    FakeAICollisionHandler ai;
    PartTemplate vehicleTemplate{world::CID_PlayerControlObjectTemplate, "tank"};
    PartTemplate soldierTemplate{world::CID_VHSoldierTemplate, "soldier"};
    PartTemplate crateTemplate{world::CID_SimpleObjectTemplate, "crate"};
};

} // namespace vhtest::game
