/*
 * Stands in for the AI's knowledge model with objects whose public fields are the answers: a test
 * fills a field, and the override hands it back or writes the call down for the test to read.
 * Plug-ins hang off objects and records as raw pointers keyed by kind. A record takes its handle
 * from the pool that is current when it is built, so a scoped pool has to be in place first. The
 * environment answers from lists of such handles and from set values, but its radius query runs on
 * real grids.
 */
#pragma once
// The knowledge model as the AI's framework reads it: an AI object with its
// plug-ins, information records registered in the current information pool,
// player wrappers, the environment, and the factory that makes the last two.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/IAIEnvironment.h"
#include "ai/knowledge/AIInformationGrid.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/IKnowledgeFactory.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "world/IPlayer.h"

namespace vhtest {

// Reference counts are constant and nothing deletes the object, so the test owns it and has to
// keep it alive for as long as anything points to it. The pointers in its fields are borrowed in
// the same way.
class FakeAIObject : public kelv::vh::ai::IAIObject {
public:
    using Pos3 = kelv::sarn::Pos3;

    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        // Two interface ids are known and any other gets null. No count is taken, so a caller's
        // release has nothing to undo.
        return iid == kelv::sarn::IID_IBase || iid == kelv::vh::ai::IID_IAIObject ? this : nullptr;
    }
    void init() override {}
    void setObject(kelv::sarn::world::IObject* o) override { object = o; }
    kelv::sarn::world::IObject* getObject() override { return object; }
    Pos3 getPosition() override { return position; }
    kelv::sarn::Mat4 getTransformation() override { return {}; }
    void setSide(int s) override { side = s; }
    int getSide() override { return side; }
    void update() override {}
    void removeFromGrid() override {}
    void reInsertInGrid() override {}
    // Only counts the notices; the position itself is left as the test set it.
    void positionChanged() override { ++moves; }
    unsigned getFlags() override
    {
        unsigned flags = 0;
        // A kind is a bit position, so plug-ins of kinds 0 and 3 give 1 | 8 = 9. A key counts even
        // when its pointer is null, and with a 32-bit unsigned the kinds have to lie in 0 to 31
        // for the shift to be defined.
        for (const auto& [kind, plugIn] : plugIns)
            flags |= 1u << kind;
        return flags;
    }
    kelv::vh::ai::IAIObjectPlugIn* getPlugIn(int kind) override
    {
        // Uses find because indexing the map would add an entry for a missing kind, and getFlags
        // would then report that kind as present.
        const auto it = plugIns.find(kind);
        return it == plugIns.end() ? nullptr : it->second;
    }
    // The count comes first so that asking about an unknown side adds no entry; such a side gets
    // handle 0.
    unsigned getInformation(int s) override { return information.count(s) ? information[s] : 0u; }
    std::string getObjectTypeName() override { return typeName; }
    // Agrees with getPrimaryObject through the same field: null means true here and the object
    // itself there.
    bool isPrimary() override { return primary == nullptr; }
    kelv::vh::ai::IAIObject* getPrimaryObject() override { return primary ? primary : this; }

    kelv::sarn::world::IObject* object = nullptr;
    Pos3 position;
    int side = 1;
    int moves = 0;
    std::map<int, kelv::vh::ai::IAIObjectPlugIn*> plugIns; // not owned
    std::map<int, unsigned> information;                   // handles by side
    std::string typeName = "thing";
    kelv::vh::ai::IAIObject* primary = nullptr; // set for a part of a composite object
};

// Physics starts off and a request to enable it succeeds whatever the side. Only the test can turn
// it off again, through the field.
class FakeAIObjectPhysical : public kelv::vh::ai::IAIObjectPhysical {
public:
    bool hasPhysicsEnabled() override { return enabled; }
    bool enablePhysics(int side) override
    {
        // Repeated requests are kept too, so a test can count them and see the sides in the order
        // they came.
        enabledFor.push_back(side);
        enabled = true;
        return true;
    }
    int getStrengthType() override { return strengthType; }
    bool enabled = false;
    std::vector<int> enabledFor;
    int strengthType = 0;
};

class FakeAIObjectUnit : public kelv::vh::ai::IAIObjectUnit {
public:
    void setTimeOfLastExit(float t) override { lastExit = t; }
    // Stays at -1 until an exit time is set, which tells no call apart from an exit at time 0.
    float lastExit = -1.0f;
};

class FakeAIObjectMobile : public kelv::vh::ai::IAIObjectMobile {
public:
    float getSoundSphereRadius() override { return radius; }
    float radius = 0.0f;
};

// An AI weapon of a set template, sound sphere, ammunition, magazines, heat,
// readiness, time of its last shot, place, frame and flight; everything else answers
// empty.
class FakeAIWeapon final : public kelv::vh::ai::Weapon {
public:
    using Vec3 = kelv::sarn::Vec3;
    // A template made through a shared pointer, or none.
    explicit FakeAIWeapon(kelv::vh::ai::WeaponTemplate* made = nullptr) : Weapon(made) {}
    ~FakeAIWeapon() override = default;
    // The test owns it: what holds it counts nothing.
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }

    float getTimeOfFiring() override { return firedAt; }
    float getSoundSphereRadius() override { return radius; }
    // Answers the public field, which starts null. The template given to the constructor goes to
    // the Weapon base alone, so a test that needs this answer sets the field as well.
    const kelv::vh::ai::WeaponTemplate* getWeaponTemplate() override { return weaponTemplate; }
    int getAmmo() override { return ammo; }
    int getNMags() override { return nMags; }
    float getReloadTime() override { return 0.0f; }
    std::vector<int> getMags() override { return mags; }
    kelv::sarn::Mat4 getAbsoluteTransformation() override { return transformation; }
    Vec3 getPosition() override { return position; }
    float getGravityModifier() override { return gravityModifier; }
    float getExitVelocity() override { return exitVelocity; }
    Vec3 getProjectileOrigin() override { return Vec3(); }
    Vec3 getActiveBarellOffset() override { return Vec3(); }
    bool hasAsynchronousFire() override { return false; }
    // Equality is identity: two weapons with the same fields still differ. The two comparisons
    // below are false whatever they are given.
    bool operator==(const Weapon& other) const override { return &other == this; }
    bool operator==(const kelv::vh::gameobjects::IFireArmsState&) const override { return false; }
    bool operator==(const kelv::vh::gameobjects::FireArmsBundle&) const override { return false; }
    bool hasAutoReload() override { return autoReload; }
    bool isReadyToFire() override { return ready; }
    float getHeat() override { return heat; }
    bool hasHeat() override { return heated; }
    void setFakeFire(bool on) override { fakeFire = on; }
    bool getFakeFire() override { return fakeFire; }
    void refillAmmo(float) override {}
    // The Vec3 serves as a plain triple: a call with 0.5, 2 and 1 is kept as x = 0.5, y = 2, z =
    // 1. Calls are appended, so the last entry is the latest one.
    void setBotSkill(float skill, float time, float extra) override { skills.push_back(Vec3(skill, time, extra)); }
    bool isGone() const override { return false; }

    float firedAt = 0.0f;
    float radius = 0.0f;
    int ammo = -1; // unlimited
    int nMags = -1;
    std::vector<int> mags;
    bool ready = true;
    float heat = 0.0f;
    bool heated = false; // whether it heats at all
    bool autoReload = false;
    const kelv::vh::ai::WeaponTemplate* weaponTemplate = nullptr;
    Vec3 position;
    kelv::sarn::Mat4 transformation; // the identity unless a test turns it
    float gravityModifier = 0.0f;
    float exitVelocity = 0.0f;
    bool fakeFire = false;
    std::vector<Vec3> skills; // skill, target time, extra term of each call
};

class FakeAIObjectArmament : public kelv::vh::ai::IAIObjectArmament {
public:
    // Whatever the test put in the field; nothing here updates it when a weapon fires.
    kelv::vh::ai::IAIWeapon* getLastFiredWeapon() override { return weapon; }
    // The weapon index answered for any activation.
    int getWeaponIdFromActivationId(int, int) override { return weaponIndex; }
    kelv::vh::ai::IAIWeapon* weapon = nullptr;
    int weaponIndex = -1;
};

// A record's motion of a set speed.
class FakePIMobile : public kelv::vh::ai::IPIMobile {
public:
    using Vec3 = kelv::sarn::Vec3;
    FakePIMobile() : IPIMobile(nullptr) {}
    using IPIMobile::setTime;
    // Does nothing, so the set values hold for any time. The using declaration above keeps the
    // base's other overloads visible, which this override would otherwise hide.
    void setTime(float) override {}
    // The set speed runs along x and velocity is added to it: speed 3 with velocity (0, 0, 4)
    // gives (3, 0, 4). getSpeedMagnitude answers the speed field alone, so it still says 3.
    Vec3 getSpeed() override { return Vec3(speed, 0.0f, 0.0f) + velocity; }
    Vec3 getRotationalSpeed() override { return Vec3(); }
    float getSpeedMagnitude() override { return speed; }
    // The argument is left untouched, so after this answer a caller still has its own earlier
    // value in it.
    bool getValidPosition(Vec3&) override { return false; }
    float getSoundSphereRadius() override { return soundRadius; }
    void getPositionEstimate(Vec3& out) override { out = estimate; }
    // The time asked about is ignored; the estimate does not move on with speed or velocity.
    void getPositionEstimate(float, Vec3& out) override { out = estimate; }
    unsigned getSector() override { return kelv::vh::ai::c_noHandle; }
    int getLastPassedPortal() override { return 0; }
    float speed = 0.0f;
    Vec3 velocity; // added to speed along x
    float soundRadius = 0.0f;
    Vec3 estimate; // where it is thought to be
};

// A record's armament that keeps what it is asked to rearm.
class FakePIArmament : public kelv::vh::ai::IPIArmament {
public:
    FakePIArmament() : IPIArmament(nullptr) {}
    using IPIArmament::setTime;
    void setTime(float) override {}
    // Only writes the request down; the weapons held here get no ammunition from it.
    void rearm(float amount, int side) override { rearms.push_back({amount, side}); }
    int getActiveWeapon() override { return active; }
    // Answers for the active index alone, null for any other. The weapons list is not consulted,
    // so a test that uses both has to make active, weapon and weapons match.
    kelv::vh::ai::Weapon* getWeapon(int index) override { return index == active ? weapon : nullptr; }
    const std::vector<kelv::vh::ai::Weapon*>& getWeapons() override { return weapons; }
    bool isAntiAircraft() override { return antiAircraft; }
    std::vector<std::pair<float, int>> rearms;
    bool antiAircraft = false;
    int active = -1;
    kelv::vh::ai::Weapon* weapon = nullptr; // the active one
    std::vector<kelv::vh::ai::Weapon*> weapons;
};

// A record's physical state of a given strength type.
class FakePIPhysical : public kelv::vh::ai::IPIPhysical {
public:
    FakePIPhysical() : IPIPhysical(nullptr, nullptr) {}
    using IPIPhysical::setTime;
    void setTime(float) override {}
    float getHealth() override { return health; }
    float getMod() override { return 1.0f; }
    int getStrengthType() override { return strengthType; }
    const kelv::sarn::LocalBoundingBox& getLocalBoundingBox() override { return box; }
    float getRadius() override { return radius; }
    kelv::sarn::Vec3 getSphereLocalOffset() override { return sphereOffset; }
    float getSmallestRadius() override { return smallestRadius; }
    float getMass() override { return mass; }
    bool isTouchingLand(kelv::sarn::Vec3& contact) override
    {
        // The contact is reset whichever way the answer goes, so it never tells where the land was
        // touched.
        contact = kelv::sarn::Vec3();
        return touchingLand;
    }
    int strengthType = 0;
    float health = 1.0f;
    kelv::sarn::LocalBoundingBox box;
    float radius = 1.0f;
    kelv::sarn::Vec3 sphereOffset;
    float smallestRadius = 0.0f;
    float mass = 0.0f;
    bool touchingLand = false;
};

// A record's unit with the battle strengths a test gives it.
class FakePIUnit : public kelv::vh::ai::IPIUnit {
public:
    FakePIUnit() : IPIUnit(nullptr, nullptr) {}
    using IPIUnit::setTime;
    void setTime(float) override {}
    // Writes into the base's own storage, since no reader is overridden here. The type is used as
    // an index unchecked, so it has to be a valid slot and not negative.
    void setBattleStrength(int type, float value) { m_battleStrengths[static_cast<std::size_t>(type)] = value; }
    void setStrategicStrengths(float attack, float defence) { m_strategicStrengths = {attack, defence}; }
};

// A record that registers itself in the current pool, so bots can name it
// by handle; it frees its handle when it goes. Its plug-ins are the test's.
class FakeInformation : public kelv::vh::ai::Information {
public:
    using Pos3 = kelv::sarn::Pos3;

    explicit FakeInformation(kelv::vh::ai::IAIObject* object = nullptr, Pos3 at = {})
        : Information(nullptr, 0, 0.0f, 0.0f, 0.0f), aiObject(object), position(at)
    {
        // With no manager or no pool the record stays unregistered: its handle remains 0, m_pool
        // remains null and the destructor frees nothing.
        if (kelv::vh::ai::informationManager && kelv::vh::ai::informationManager->pool) {
            // The pool is kept rather than looked up again at the end, because another manager may
            // be current by then and the handle belongs to this pool.
            m_pool = kelv::vh::ai::informationManager->pool;
            handle = m_pool->allocateHandle(this);
        }
    }
    ~FakeInformation() override
    {
        if (m_pool)
            m_pool->freeHandle(handle);
    }
    // A copy would carry the same handle and free it a second time.
    FakeInformation(const FakeInformation&) = delete;
    FakeInformation& operator=(const FakeInformation&) = delete;

    kelv::vh::ai::IAIObject* getAIObject() override { return aiObject; }
    Pos3 getPosition() override { return position; }
    kelv::sarn::Mat4 getTransformation() override { return transformation; }
    int getSide() override { return side; }
    float getSecurity(float) override { return security; }
    float getSecurity() override { return security; }
    // The AI object the knowledge model's own readers reach.
    void describe(kelv::vh::ai::AIObject* object)
    {
        // Sets the base's pointer and the field behind getAIObject together. Assigning aiObject
        // directly changes only the second, and code that reads the base's pointer would not see
        // it.
        m_aiObject = object;
        aiObject = object;
    }
    unsigned getPlugInFlags() override
    {
        unsigned flags = 0;
        // Builds the same kind of mask as the AI object does: kinds 1 and 2 give 2 | 4 = 6.
        for (const auto& [kind, plugIn] : plugIns)
            flags |= 1u << kind;
        return flags;
    }
    kelv::vh::ai::IInformationPlugIn* getPlugIn(int kind) override
    {
        const auto it = plugIns.find(kind);
        return it == plugIns.end() ? nullptr : it->second;
    }
    float getWeight() override { return weight; }
    void setWeight(float w) override { weight = w; }
    unsigned getTypes() override { return types; }
    void setTime(float t) override { times.push_back(t); }
    // Both overloads add to one list and the second value is dropped, so times shows the order of
    // the updates but not which overload made them.
    void setTime(float t, float) override { times.push_back(t); }

    kelv::vh::ai::IAIObject* aiObject;
    // Held apart from the AI object's own position, so moving the object does not move the record
    // and a test can let the two differ.
    Pos3 position;
    kelv::sarn::Mat4 transformation;
    float weight = 0.0f;
    std::map<int, kelv::vh::ai::IInformationPlugIn*> plugIns; // not owned
    unsigned handle = 0;
    unsigned types = 0;
    int side = 0;
    float security = 1.0f;
    std::vector<float> times;

private:
    // Shared ownership keeps the pool alive until the handle is freed, even when the record
    // outlives the ScopedInformationPool that made it.
    std::shared_ptr<kelv::vh::ai::InformationPool> m_pool;
};

// A fresh information pool for a test, the one before it back afterwards.
class ScopedInformationPool {
public:
    ScopedInformationPool() : m_previous(kelv::vh::ai::informationManager)
    {
        // The pool is made before the manager becomes current, so a record never meets this
        // manager with a null pool.
        m_manager.pool = std::make_shared<kelv::vh::ai::InformationPool>();
        kelv::vh::ai::informationManager = &m_manager;
    }
    // Puts back the pointer saved at construction. Nested scopes have to end in reverse order, or
    // the global would be left pointing at a manager that is already gone.
    ~ScopedInformationPool() { kelv::vh::ai::informationManager = m_previous; }
    // The global points into this very object, and a copy's destructor would put the previous
    // manager back too early.
    ScopedInformationPool(const ScopedInformationPool&) = delete;
    ScopedInformationPool& operator=(const ScopedInformationPool&) = delete;

private:
    kelv::vh::ai::InformationManager* m_previous;
    kelv::vh::ai::InformationManager m_manager;
};

// Only the name is read from the wrapped game player. Side, life, vehicle and soldier are fields
// of the wrapper, so a test sets them here and not on the player.
class FakeAIPlayer : public kelv::vh::ai::IAIPlayer {
public:
    explicit FakeAIPlayer(kelv::sarn::world::IPlayer* p = nullptr) : player(p) {}
    void setPlayer(kelv::sarn::world::IPlayer* p) override { player = p; }
    kelv::sarn::world::IPlayer* getPlayer() const override { return player; }
    // A wrapper without a player answers an empty name instead of reaching through null.
    std::string getName() const override { return player ? player->getName() : std::string(); }
    void setViewDistance(float d) override { viewDistance = d; }
    void setSpawnGroup(int g) override { spawnGroup = g; }
    void setSpawnKit(int k) override { spawnKit = k; }
    bool getIsAlive() override { return alive; }
    int getSide() override { return side; }
    kelv::vh::ai::IAIObject* getCurrentVehicle() override { return vehicle; }
    kelv::vh::ai::IAIObject* getSoldier() override { return soldier; }
    void getCameraLookAtTransformation(kelv::sarn::Mat4& out) override
    {
        // The matrix is started afresh, so nothing of the caller's old one remains and the camera
        // has a place but no turn.
        out = kelv::sarn::Mat4();
        out.setTranslation(camera);
    }
    float getFieldOfViewModifier() override { return fieldOfView; }

    kelv::sarn::world::IPlayer* player;
    float viewDistance = 0.0f;
    int spawnGroup = -1;
    int spawnKit = -1;
    bool alive = true;
    int side = 1;
    kelv::vh::ai::IAIObject* vehicle = nullptr;
    kelv::vh::ai::IAIObject* soldier = nullptr;
    kelv::sarn::Pos3 camera;
    float fieldOfView = 1.0f;
};

// The world as the AI sees it in a test: real grids for sides 0 to 2 over
// a 1024 x 1024 map in 32 cells, flat ground at a set height with water at
// a set level, and the damage it was asked to deal on record. Every other
// query answers nothing.
class FakeAIEnvironment : public kelv::vh::ai::IAIEnvironment {
public:
    using Pos3 = kelv::sarn::Pos3;
    using Vec3 = kelv::sarn::Vec3;
    using Bot = kelv::vh::ai::Bot;

    FakeAIEnvironment()
    {
        // The second index is 0 for units false and 1 for units true, as the queries use the bool
        // directly. That makes 3 x 2 = 6 grids, with 1024 / 32 = 32 world units to a cell along
        // each axis.
        for (int s = 0; s < 3; ++s)
            for (int u = 0; u < 2; ++u)
                grids[s][u] = std::make_unique<kelv::vh::ai::AIInformationGrid>(
                    s, 32, 32, kelv::sarn::Vec2(0.0f, 0.0f), kelv::sarn::Vec2(1024.0f, 1024.0f));
    }

    // Handed out by reference, so what a caller adds or removes changes the fire field itself.
    std::list<kelv::vh::ai::FireObject*>& getIncommingFire(Bot*) override { return fire; }
    // Assignment replaces what the list held, while the cover, enemy and first hardware queries
    // append to it. A caller that reuses one list for those keeps its old entries unless it clears
    // them.
    void getFriendlyUnits(Handles& out, const Pos3&, Bot*) override { out = friendlyUnits; }
    void getFriendlyObjects(Handles& out, const Pos3&, Bot*) override { out = friendly; }
    void getFixedWeapons(Handles& out, const Pos3&, Bot*) override { out.clear(); }
    void getCover(const Bot&, Handles& out) override { out.insert(out.end(), covers.begin(), covers.end()); }
    float getHardware(Handles& out, const Pos3&, Bot*) override
    {
        out.insert(out.end(), hardware.begin(), hardware.end());
        return 50.0f;
    }
    // Unlike the overload above, this one empties the list and hands back the value it was passed
    // instead of a fixed 50.
    float getHardware(Handles& out, const Pos3&, float r, int, kelv::vh::ai::Information*) override
    {
        out.clear();
        return r;
    }
    void getNearbyStrangeSounds(Handles& out, const Pos3&, Bot*) override { out.clear(); }
    void getEnemyObjects(Handles& out, Bot*, float radius) override
    {
        // The radius is kept for the test to check but filters nothing; the whole known list is
        // added.
        enemyRadius = radius;
        out.insert(out.end(), known.begin(), known.end());
    }
    void getRadioedObjects(Handles& out, Bot*) override { out = radioed; }
    void getSuppliesNRepairs(Handles& out, Bot*) override { out.clear(); }
    void getKnownObjects(Handles& out, const Pos3&, float) override { out.clear(); }
    const float* getEnemyStrengths(Bot*) override { return nullptr; }
    const float* getEnemyTypes(Bot*) override { return nullptr; }
    void update() override {}
    void getObjectsWithinRadius(Handles&, float, const Bot&, bool,
                                const kelv::vh::ai::IAIInformationGridPredicate*) override
    {
    }
    void getObjectsWithinRadius(Handles& out, const Pos3& p, float r, int side, bool units,
                                const kelv::vh::ai::IAIInformationGridPredicate* predicate) override
    {
        // Side 0's grid is searched whatever side is asked for, on the ground plane of x and z.
        // The check below then adds the grid of side 1 or 2: side 0 is not searched twice, and a
        // side outside 0 to 2 does not index past the array.
        grids[0][units]->getInformationWithinCircle(kelv::sarn::Vec2(p.x, p.z), r, out, predicate);
        if (side > 0 && side < 3)
            grids[side][units]->getInformationWithinCircle(kelv::sarn::Vec2(p.x, p.z), r, out, predicate);
    }
    void getObjectsWithinFrustum(Handles& out, const kelv::sarn::Frustum&, int, bool,
                                 const kelv::vh::ai::IAIInformationGridPredicate* predicate) override
    {
        // The frustum plays no part: handles pass in list order, and only the predicate, when
        // there is one, can turn one away. It is given the record behind the handle, so the
        // handles have to belong to the current pool.
        for (unsigned h : inFrustum)
            if (predicate == nullptr || predicate->includeInformation(kelv::vh::ai::resolveInformation(h)))
                out.push_back(h);
    }
    void getWorldFrustumObjects(AIObjects&, const kelv::sarn::Frustum&, kelv::vh::ai::AIObjectPredicate*) override {}
    bool collideLineWithWorld(const Pos3& from, const Pos3& to, const AIObjects& ignore, bool lowDetail, float,
                              bool) override
    {
        // Member by member, so the kept list's storage is reused: the bots
        // benchmark counts every allocation of a steady step.
        lastLine.from = from;
        lastLine.to = to;
        lastLine.ignore.assign(ignore.begin(), ignore.end());
        lastLine.lowDetail = lowDetail;
        // The query is recorded first, so lastLine already describes it while onLine runs. When
        // onLine is set, lineBlocked is not looked at.
        return onLine ? onLine(from, to) : lineBlocked;
    }
    bool hasIndirectLineOfFire(kelv::vh::ai::Weapon*, const Vec3&, const Vec3& to, const AIObjects& ignore) override
    {
        // Counts each query, but only the latest target and ignore list are kept; the weapon and
        // the starting point are dropped.
        ++indirectQueries;
        lastIndirect.to = to;
        lastIndirect.ignore.assign(ignore.begin(), ignore.end());
        return indirectFire;
    }
    void pickRandomSensePosition(Pos3& world, Vec3& local, const Pos3&, kelv::vh::ai::IAIObject* o) override
    {
        // Nothing random here: the object's own position with no local offset, or a default
        // position when there is no object.
        world = o ? o->getPosition() : Pos3();
        local = Vec3();
    }
    bool pickSoldierRandomSensePosition(Pos3&, Vec3&, kelv::vh::ai::IAIObject*, unsigned&) override { return false; }
    bool getSoldierSensePosition(Pos3&, Vec3&, kelv::vh::ai::IAIObject*, unsigned) override { return false; }
    float getTemperature(Bot*) override { return 0.0f; }
    float getTemperature(int, int) override { return 0.0f; }
    float getSecurity(Bot*) override { return 1.0f; }
    float getSecurity(int, int) override { return 1.0f; }
    float getControl(Bot*) override { return 0.0f; }
    float getControl(int, int) override { return 0.0f; }
    float getFriendlyBattleStr(Bot*) override { return 0.0f; }
    float getFriendlyBattleStr(int, int) override { return 0.0f; }
    float getHostileBattleStr(Bot*) override { return 0.0f; }
    float getHostileBattleStr(int, int) override { return 0.0f; }
    int getTickets(int) override { return 0; }
    int getNumberOfControlPoints(int) override { return 0; }
    bool getControlPointInfo(int, Vec3&, float&) override { return false; }
    float getHeight(float, float) override { return ground; }
    // Height over the flat ground, not over water: y = 12 above ground at 2 gives 10, and a point
    // under the ground gives a negative value.
    float getAltitude(const Pos3& p) override { return p.y - ground; }
    int getMaterial(float, float) override { return 0; }
    // The one query that answers the normal field; those that give height and normal together
    // answer straight up whatever it holds.
    void getNormal(float, float, Vec3& n) override { n = normal; }
    float getHeightAndNormal(float, float, Vec3& n) override
    {
        n = Vec3(0.0f, 1.0f, 0.0f);
        return ground;
    }
    float getSlope(float, float) override { return 0.0f; }
    float getWaterLevel(float, float) override { return water; }
    bool getPathfindingHeightAndNormal(Bot*, float, float, float& h, Vec3& n, float& r) override
    {
        // The outputs are filled in although the answer is false, so a caller that reads them
        // regardless finds flat ground.
        h = ground;
        n = Vec3(0.0f, 1.0f, 0.0f);
        r = 0.0f;
        return false;
    }
    std::list<int> getSpawnPointList(int) override { return {}; }
    Vec3 getSpawnPointPosition(int) override { return Vec3(); }
    bool isEligibleSpawnpoint(int, int) override { return false; }
    bool isEnterOnSpawnSpawnpoint(int) override { return false; }
    unsigned getEnterOnSpawnSpawnpointObject(int, int) override { return 0; }
    int getOwnerOfControlPoint(int) override { return 0; }
    void teleportBot(kelv::vh::ai::AIPlayer*) override {}
    // The box asked for is kept; the answer is controlPoint.
    int findControlPoint(const kelv::sarn::Vec2& corner, const kelv::sarn::Vec2& centre) override
    {
        controlPointBox = {corner, centre};
        return controlPoint;
    }
    int controlPoint = -1;
    std::pair<kelv::sarn::Vec2, kelv::sarn::Vec2> controlPointBox;
    kelv::vh::ai::IAIInformationGrid* getInformationGrid(int side, bool units) override
    {
        // A side outside 0 to 2 gets null. The environment still owns the grid, so the pointer is
        // good only while the environment lives.
        return side >= 0 && side < 3 ? grids[side][units].get() : nullptr;
    }
    float getGravity() override { return -9.81f; }
    void giveDamage(kelv::vh::ai::Information* information, Bot* attacker, float damage) override
    {
        // Damage is only recorded; no record's health changes. The pointers are borrowed, so the
        // record and the attacker have to be alive when a test follows them.
        calls.push_back({information, attacker, damage});
    }
    void playEffect(const Pos3&, int, int) override {}
    kelv::sarn::geom::IGeometry* getFirstGeometry(kelv::sarn::world::IObject*) override { return nullptr; }

    struct Call {
        kelv::vh::ai::Information* information;
        Bot* attacker;
        float damage;
    };
    std::vector<Call> calls;
    std::unique_ptr<kelv::vh::ai::AIInformationGrid> grids[3][2];
    std::list<kelv::vh::ai::FireObject*> fire;
    Handles covers;    // what the cover query answers
    Handles hardware;  // and the hardware query
    Handles inFrustum; // every box holds these
    Handles known;     // the enemies the side knows
    Handles radioed;   // what team mates called in
    Handles friendly;  // friendly objects near
    Handles friendlyUnits;
    float enemyRadius = 0.0f;
    bool lineBlocked = false;
    std::function<bool(const Pos3&, const Pos3&)> onLine; // answers for lineBlocked when set
    // The indirect line-of-fire queries: how many, the last one, the answer.
    int indirectQueries = 0;
    struct {
        Vec3 to;
        AIObjects ignore;
    } lastIndirect;
    bool indirectFire = false;
    struct Line {
        Pos3 from, to;
        AIObjects ignore;
        bool lowDetail = false;
    } lastLine; // the last line asked about
    float ground = 0.0f;
    // Far below the default ground at 0, so the map is dry until a test raises the level.
    float water = -1000.0f;
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

// Wrappers as the test sets them up per game player, else plain ones.
class FakeKnowledgeFactory : public kelv::vh::ai::IKnowledgeFactory {
public:
    kelv::vh::ai::IAIPlayer* makeAIPlayer(kelv::sarn::world::IPlayer* player) override
    {
        // The factory keeps no pointer to the wrapper, so releasing it is up to whoever asked for
        // it.
        auto* made = new FakeAIPlayer(player);
        // Runs before the wrapper is handed over, so the caller first sees it with the test's
        // values in place.
        if (onWrap)
            onWrap(*made);
        return made;
    }
    kelv::vh::ai::IAIEnvironment* makeEnvironment() override
    {
        // The factory owns the environment. A second call destroys the one made before, and
        // pointers to that one no longer hold.
        environment = std::make_unique<FakeAIEnvironment>();
        return environment.get();
    }
    std::function<void(FakeAIPlayer&)> onWrap;
    std::unique_ptr<FakeAIEnvironment> environment;
};

} // namespace vhtest
