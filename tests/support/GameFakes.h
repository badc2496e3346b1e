/*
 * Calls land in public fields that a test reads afterwards, and answers come from public fields
 * that it fills beforehand; almost nothing is worked out in between. FakeGame keeps one list per
 * kind of event and ignores reference counts, so its lifetime belongs to whoever declares it.
 * FakeArmor keeps what it is told apart from most of what it answers: its settings go by name into
 * one ordered list, while the modifier getters read fields of their own. FakeMesh appends each
 * opacity and light value it is given and draws nothing.
 */
#pragma once
// Small fakes of the game's neighbours that world objects call: the game
// object (its game and server faces), an armour that records what it is
// told and the settings it is given, and a mesh that records the opacity it
// is given.
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/math/BoundingBox.h"
#include "game/IGame.h"
#include "game/IGameServer.h"
#include "geometry/IGeometry.h"
#include "rules/IArmor.h"
#include "world/IObject.h"

namespace vhtest {

class FakeGame : public kelv::vh::IGame, public kelv::vh::IGameServer {
public:
    using IObject = kelv::sarn::world::IObject;
    using Vec3 = kelv::sarn::Vec3;
    using u32 = kelv::sarn::u32;

    // The count is a constant, so an unbalanced release destroys nothing. The object must outlive
    // whoever holds a pointer to it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        // The cast picks the IGame face, and the returned IBase pointer is that face's. No
        // reference needs to be taken, since addRef does not count.
        if (iid == kelv::vh::IID_IGame)
            return static_cast<kelv::vh::IGame*>(this);
        // With isServer false the server face is refused while the game face still answers, so
        // code under test sees a game that is not a server.
        if (iid == kelv::vh::IID_IGameServer && isServer)
            return static_cast<kelv::vh::IGameServer*>(this);
        return nullptr;
    }
    bool getIsAiLevel() const override { return aiLevel; }
    void destroyObject(IObject* object) override
    {
        // The pointer is noted before destroy() and stays in the list afterwards. Compare it as an
        // address, and look through it only if the test keeps the object alive.
        destroyed.push_back(object);
        object->destroy();
    }
    void handleCollision(IObject* a, IObject* b, const Vec3&, const Vec3&, const Vec3&, int first,
                         int second) override
    {
        // The three vectors are dropped. Both kinds of collision share this list, so their order
        // relative to each other is kept and the last field tells them apart.
        collisions.push_back({a, b, first, second, false});
    }
    void handleCollisionForProjectile(IObject* a, IObject* b, const Vec3&, const Vec3&, const Vec3&, int first,
                                      int second) override
    {
        collisions.push_back({a, b, first, second, true});
    }
    void placeScoutCamera(IObject* camera) override { scoutCameras.push_back(camera); }
    std::string getServerAddress() override { return {}; }
    void addScopableGhost(kelv::sarn::io::NetworkableDescriptor*) override {}
    void removeGhost(kelv::sarn::io::NetworkableDescriptor*) override {}
    void addStaticGhost(kelv::sarn::io::NetworkableDescriptor*) override {}
    // Only the target and the amount are kept. The object itself is not touched, and the answer is
    // false whatever the damage.
    bool giveDamage(kelv::sarn::IBase* object, float damage, int, int, int, const kelv::sarn::Pos3&, int, bool,
                    bool) override
    {
        damages.push_back({object, damage});
        return false;
    }

    // Filled by position from braces in the two collision handlers, so the order of the fields
    // must match those lists. The objects are not owned.
    struct Collision {
        IObject* a;
        IObject* b;
        int first;
        int second;
        bool projectile;
    };
    bool isServer = true;
    bool aiLevel = false;
    std::vector<IObject*> destroyed;
    std::vector<Collision> collisions;
    // The target is kept as the IBase pointer that was passed in, so compare it with an IBase
    // pointer obtained the same way.
    std::vector<std::pair<kelv::sarn::IBase*, float>> damages;
    std::vector<IObject*> scoutCameras; // every call, in order
};

// A setting that is logged does not normally change what the getters say: setDamageMod(2) appends
// {"damageMod", 2}, and getDamageMod() still returns 1 until the test writes damageMod itself.
class FakeArmor : public kelv::sarn::SimpleComponent<kelv::vh::rules::IArmor, kelv::vh::rules::IID_IArmor> {
public:
    using IObject = kelv::sarn::world::IObject;
    using u32 = kelv::sarn::u32;

    bool init(IObject* o) override
    {
        // This is kept apart from object, which getObject() returns and which init leaves alone.
        initialisedWith = o;
        return true;
    }
    u32 getMaxHitPoints() const override { return maxHitPoints; }
    void setMaxHitPoints(float points) override { set("maxHitPoints", points); }
    float getHitPoints() const override { return hitPoints; }
    // The one logged setting that is also stored, so getHitPoints() gives back the value last set.
    void setHitPoints(float points) override
    {
        hitPoints = points;
        set("hitPoints", points);
    }
    void setDamageMod(float v) override { set("damageMod", v); }
    void setDamageFromWater(bool on) override { set("damageFromWater", on); }
    void setSpeedMod(float v) override { set("speedMod", v); }
    void setCriticalDamage(float v) override { set("criticalDamage", v); }
    void setAngleMod(float v) override { set("angleMod", v); }
    void setExplosionRadius(float v) override { set("explosionRadius", v); }
    // The cast is needed: an int converts equally well to float and to bool, so the call to set
    // would be ambiguous without it.
    void setExplosionMaterial(int m) override { set("explosionMaterial", static_cast<float>(m)); }
    void setExplosionDamage(float v) override { set("explosionDamage", v); }
    void setExplosionForce(float v) override { set("explosionForce", v); }
    void setExplosionForceMod(float v) override { set("explosionForceMod", v); }
    void setExplosionForceMax(float v) override { set("explosionForceMax", v); }
    void setHpLostWhileCriticalDamage(float v) override { set("hpLostWhileCriticalDamage", v); }
    void setHpLostWhileUpSideDown(float v) override { set("hpLostWhileUpSideDown", v); }
    void setHpLostWhileDamageFromWater(float v) override { set("hpLostWhileDamageFromWater", v); }
    void setCanBeRepairedAndDestroyed(bool on) override { set("canBeRepairedAndDestroyed", on); }
    void setWaterDamageDelay(float v) override { set("waterDamageDelay", v); }
    void setHpLostWhileDamageFromDeepWater(float v) override { set("hpLostWhileDamageFromDeepWater", v); }
    void setDamageFromDeepWater(bool on) override { set("damageFromDeepWater", on); }
    void setDeepWaterLevel(float v) override { set("deepWaterLevel", v); }
    void setDeepWaterDamageDelay(float v) override { set("deepWaterDamageDelay", v); }
    // Damage is summed into one total while each heal is kept as its own entry. Neither changes
    // hitPoints.
    void damage(float amount) override { damaged += amount; }
    void heal(float amount) override { healed.push_back(amount); }
    // The time step is ignored; the test decides through keepUpdating what the caller is told.
    bool update(float) override { return keepUpdating; }
    bool isSendingMessage() const override { return sending; }
    bool isDestroyed() const override { return destroyed; }
    void collision() override { ++collisions; }
    void setLastHitMaterialIndex(int index) override { lastMaterial = index; }
    // Objects match by address. The list grows through addColObject without a check for
    // duplicates, and nothing here empties it.
    bool isInColList(IObject* o) const override
    {
        for (IObject* listed : colList)
            if (listed == o)
                return true;
        return false;
    }
    void addColObject(IObject* o) override { colList.push_back(o); }
    // Goes into lastHeight, while getLastCollisionHeight() answers from collisionHeight, which the
    // test sets.
    void setLastCollisionHeight(float height) override { lastHeight = height; }
    // The modifiers the test sets and the last hit the rules record.
    float getAngleMod() const override { return angleMod; }
    float getSpeedMod() const override { return speedMod; }
    float getDamageMod() const override { return damageMod; }
    bool getDamageFromWater() const override { return fromWater; }
    float getLastCollisionHeight() const override { return collisionHeight; }
    float getExplosionForceMod() const override { return forceMod; }
    float getExplosionForceMax() const override { return forceMax; }
    IObject* getObject() override { return object; }
    void setLastHitPlayer(int id) override { lastHitPlayer = id; }
    int getLastHitPlayer() const override { return lastHitPlayer; }
    void setLastHitDamageType(int type) override { lastHitType = type; }
    int getLastHitDamageType() const override { return lastHitType; }
    void setLastHitCanTK(bool on) override { lastHitCanTK = on; }
    void setLastHitPlace(const kelv::sarn::Vec3& place) override { lastHitPlace = place; }

    // The settings the armour was given, in call order.
    std::vector<std::pair<std::string, float>> settings;
    const kelv::sarn::world::DamageEffectsMap* effects = nullptr;
    IObject* initialisedWith = nullptr;
    u32 maxHitPoints = 50;
    float hitPoints = 0.0f;
    float damaged = 0.0f;
    std::vector<float> healed;
    bool keepUpdating = true;
    bool sending = true;
    bool destroyed = false;
    int collisions = 0;
    // Starts at -1 so that a recorded index 0 can be told from no call at all.
    int lastMaterial = -1;
    float lastHeight = 0.0f;
    std::vector<IObject*> colList;
    float angleMod = 0.0f;
    float speedMod = 0.0f;
    float damageMod = 1.0f;
    bool fromWater = false;
    float collisionHeight = 0.0f;
    float forceMod = 0.0f;
    float forceMax = 0.0f;
    IObject* object = nullptr;
    // As with lastMaterial, -1 means that nothing has been recorded, and player 0 stays distinct
    // from it.
    int lastHitPlayer = -1;
    int lastHitType = -1;
    bool lastHitCanTK = false;
    kelv::sarn::Vec3 lastHitPlace;

private:
    void set(const char* name, float value) { settings.emplace_back(name, value); }
    // Switches share the float list: on is stored as 1 and off as 0, so setDamageFromWater(true)
    // appends {"damageFromWater", 1}.
    void set(const char* name, bool on) { settings.emplace_back(name, on ? 1.0f : 0.0f); }
};

// A geometry that is a standard mesh and records the opacity and light it gets.
class FakeMesh : public kelv::sarn::Component<
                     kelv::sarn::Bases<kelv::sarn::geom::IGeometry, kelv::sarn::geom::IStandardMesh>,
                     kelv::sarn::Answers<kelv::sarn::Itf<kelv::sarn::geom::IGeometry, kelv::sarn::geom::IID_IGeometry>,
                                         kelv::sarn::Itf<kelv::sarn::geom::IStandardMesh, kelv::sarn::geom::IID_IStandardMesh>>> {
public:

    float getRadius() override { return 1.0f; }
    // A reference to the member, so a box the test changes later is seen by a caller that kept the
    // reference.
    const kelv::sarn::BoundingBox& getBoundingBox() override { return box; }
    void setTransformation(const kelv::sarn::Mat4&) override {}
    void setIntensity(float intensity, float second) override { intensities.push_back({intensity, second}); }
    void draw(kelv::sarn::rend::IRenderView*, kelv::sarn::rend::IRenderContext*) override {}
    int getSortMode() override { return 1; }
    void setAlpha(unsigned char alpha) override { alphas.push_back(alpha); }

    kelv::sarn::BoundingBox box;
    std::vector<std::pair<float, float>> intensities;
    // Widened from unsigned char, so entries run from 0 to 255 and print as numbers rather than
    // characters.
    std::vector<int> alphas;
};

} // namespace vhtest
