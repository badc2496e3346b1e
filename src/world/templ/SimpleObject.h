#pragma once
// The object made from a simple-object template and the base of nearly every
// game object. It asks its template for its components, carries the death
// life cycle every destructible object shares (notice, count down, fade,
// remove or repair), turns collisions into damage through its armour and the
// game, and routes damage to the nearest armour up its hierarchy.
#include "world/Objects.h"
#include "world/WorldIds.h"
#include "world/templ/ObjectTemplate.h"

namespace kelv::vh::rules {
class IArmor;
}

namespace kelv::sarn::world {

class SimpleObjectTemplate;

class SimpleObject : public PlayerObject {
public:
    explicit SimpleObject(SimpleObjectTemplate* t);
    ~SimpleObject() override;

    void init() override;
    void initNetworkableComp() override { setNetworkableComp(this, CID_SimpleObjectNetworkable); }
    void handleUpdate(float step, u32 argument) override;
    bool handleCollision(IObject* other, const Vec3& speed, const Vec3& second, const Vec3& relativePosition,
                         int firstIndex, int secondIndex) override;
    void handleMessage(TemplateMessage message, IPlayer* player) override;

    // A positive amount damages the nearest armour, any other heals it by its negation.
    virtual void handleDamage(float amount);
    virtual void unregisterPortals();
    virtual void updateSound() {}

    void reloadSoundScript();
    void initSound(const SimpleObjectTemplate*) {}

    static void setReloadSoundScript(bool on) { m_reloadSoundScript = on; }
    static bool getReloadSoundScript() { return m_reloadSoundScript; }
    static void setDisableSoundScript(bool on) { m_disableSoundScript = on; }
    static bool getDisableSoundScript() { return m_disableSoundScript; }

    int getMaterial() const { return m_material; }
    bool isDestroyed() const { return m_isDestroyed; }
    bool isCriticallyDamaged() const { return m_criticallyDamaged; }
    bool isDeathNoticed() const { return m_deathNoticed; }
    float getTimeToLive() const { return m_timeToLive; }
    unsigned char getAlpha() const { return m_alpha; }
    bool hasDecalEmitter() const { return m_decalEmitterAttached; }
    unsigned char getSpawnerState() const { return m_spawnerState; }
    void setSpawnerState(unsigned char state) { m_spawnerState = state; }
    // Set on spawned objects from the team of the vehicle they belong to.
    unsigned char getTeam() const { return m_team; }
    void setTeam(unsigned char team)
    {
        m_team = team;
        stateChanged();
    }

protected:
    SimpleObjectTemplate* simpleTemplate() const { return m_simpleTemplate; }
    // The armour of this object alone, or of it and then its ancestors.
    vh::rules::IArmor* ownArmor();
    vh::rules::IArmor* nearestArmor();
    // The message being handled comes from the nearest armour.
    bool nearestArmorIsSending();
    IBase* soundObject() const { return m_sound; }
    // Vehicle parts that take their damage messages themselves set the marks.
    void setCriticallyDamaged(bool on) { m_criticallyDamaged = on; }
    void setDestroyedMark(bool on) { m_isDestroyed = on; }
    // Takes a reference of its own; the server never makes one.
    void setSoundObject(IBase* sound);
    // The AI's component of the template's AI template, on a level with AI,
    // when none is attached yet. A fire arm calls it again once it is whole:
    // its AI weapon needs the fire arm, which the constructor here cannot see.
    void attachAIComponent();

private:
    void fade();
    // A held object touching its own spawner.
    bool touchesOwnSpawner(IObject* other);

    static inline bool m_reloadSoundScript = false;
    static inline bool m_disableSoundScript = false;

    SimpleObjectTemplate* m_simpleTemplate;
    int m_material;
    bool m_decalEmitterAttached = false;
    bool m_isDestroyed;
    bool m_criticallyDamaged;
    IBase* m_sound = nullptr; // never made on the server
    float m_timeToLive;
    bool m_deathNoticed = false;
    unsigned char m_alpha = 255;
    unsigned char m_spawnerState = 0;
    unsigned char m_team = 0;
};

static_assert(sizeof(SimpleObject) <= c_objectBlockSize);

} // namespace kelv::sarn::world
