/*
 * Splits what a test reads back from what it feeds in. The tuning setters pass through two private
 * set overloads into one ordered list of names and floats, while the matching getters answer from
 * public fields that those setters leave alone; setHitPoints is the one that does both. Damage,
 * healing, collisions and last-hit details go to fields of their own. No rule links these fields:
 * damage does not lower the hit points, and zero hit points do not make the armour destroyed.
 */
#pragma once
// An armour that records what it is told and the settings it is given, and
// answers the modifiers and state the test sets.
#include <string>
#include <utility>
#include <vector>

#include "base/Component.h"
#include "world/IArmor.h"
#include "world/IObject.h"

namespace vhtest {

class FakeArmor : public kelv::sarn::SimpleComponent<kelv::vh::rules::IArmor, kelv::vh::rules::IID_IArmor> {
public:
    using IObject = kelv::sarn::world::IObject;
    using u32 = kelv::sarn::u32;

    // Keeps a bare pointer and takes no reference here, so the object must outlive any use made of
    // it. It does not fill the separate field that getObject answers from; a test that needs
    // getObject sets that one itself.
    bool init(IObject* o) override
    {
        initialisedWith = o;
        return true;
    }
    u32 getMaxHitPoints() const override { return maxHitPoints; }
    // Goes to the list alone: after setMaxHitPoints(80) the getter still answers 50 until the test
    // changes the field.
    void setMaxHitPoints(float points) override { set("maxHitPoints", points); }
    float getHitPoints() const override { return hitPoints; }
    // Stored for getHitPoints and also listed, so code that writes and then reads gets its own
    // value back. Nothing is clamped: 80 stays 80 with a maximum of 50, and a negative value is
    // kept too.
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
    // The cast is needed as well as handy: a bare int converts equally well to float and to bool,
    // so the call to set would be ambiguous. Material 42 is listed as 42.0f.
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
    float getCriticalDamage() const override { return criticalDamage; }
    // Keeps a running sum, so hits of 10 and 15 leave 25 and the number of hits is lost. The hit
    // points stay as they were.
    void damage(float amount) override { damaged += amount; }
    // Kept one by one, unlike damage, so a test can check how many heals came and in what order.
    void heal(float amount) override { healed.push_back(amount); }
    // The step length is ignored; the answer is the flag, whatever the hit points or the destroyed
    // flag say.
    bool update(float) override { return keepUpdating; }
    bool isSendingMessage() const override { return sending; }
    bool isDestroyed() const override { return destroyed; }
    void collision() override { ++collisions; }
    void setLastHitMaterialIndex(int index) override { lastMaterial = index; }
    // Compares addresses, not contents. A null is found only if a null was added before.
    bool isInColList(IObject* o) const override
    {
        for (IObject* listed : colList)
            if (listed == o)
                return true;
        return false;
    }
    // Adds without looking for duplicates, so the list's size counts calls rather than distinct
    // objects.
    void addColObject(IObject* o) override { colList.push_back(o); }
    void clearColObjectList() override { colList.clear(); }
    // Written apart from collisionHeight, which getLastCollisionHeight answers, so the height
    // under test and the height recorded cannot overwrite each other.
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
    // The last-hit setters overwrite, and those with a getter read back the same field. They leave
    // no entry in the settings list, so their order against other calls is not kept.
    void setLastHitPlayer(int id) override { lastHitPlayer = id; }
    int getLastHitPlayer() const override { return lastHitPlayer; }
    void setLastHitDamageType(int type) override { lastHitType = type; }
    int getLastHitDamageType() const override { return lastHitType; }
    void setLastHitCanTK(bool on) override { lastHitCanTK = on; }
    void setLastHitPlace(const kelv::sarn::Vec3& place) override { lastHitPlace = place; }
    kelv::sarn::Vec3 getLastHitPlace() const override { return lastHitPlace; }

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
    float criticalDamage = 0.0f;
    int collisions = 0;
    // Starts at -1 so that a recorded index of 0 can be told from no call at all.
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
    // As with the material, -1 marks that no hit has been recorded yet, since 0 could be a real
    // id.
    int lastHitPlayer = -1;
    int lastHitType = -1;
    bool lastHitCanTK = false;
    kelv::sarn::Vec3 lastHitPlace;

private:
    void set(const char* name, float value) { settings.emplace_back(name, value); }
    // A separate overload so that switches share the list with numbers: true is stored as 1 and
    // false as 0. A bool argument matches it exactly and so never lands in the float one.
    void set(const char* name, bool on) { settings.emplace_back(name, on ? 1.0f : 0.0f); }
};

} // namespace vhtest
