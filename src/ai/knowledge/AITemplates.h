#pragma once
// The AI's descriptions of the kinds of world object, made by the AI's
// scripts: an AI template per object template name with up to six plug-ins
// (cover, physics, mobility, unit strength, armament, controls), a weapon
// template per weapon kind with one strength value per combat strength type,
// and a kit template per kit. Templates and plug-ins are shared: the
// registries hold them while the AI objects and AI weapons made from them
// may outlive a reset of the registries.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ai/knowledge/AITemplatePlugIns.h"
#include "gameobjects/KitType.h"
#include "world/IAITemplates.h"

namespace kelv::vh::ai {

class IAIObject;
class Weapon;

// How the AI sees one kind of world object: its aspects, what the sides'
// records of such an object are and how fast they age.
class AITemplate final : public IAITemplate, public std::enable_shared_from_this<AITemplate> {
public:
    static constexpr int c_slots = c_templatePlugInKinds;

    explicit AITemplate(std::string name) : m_name(std::move(name)) {}
    AITemplate(const AITemplate&) = delete;
    AITemplate& operator=(const AITemplate&) = delete;

    // The AI object of a world object, with one plug-in for every installed
    // template plug-in in id order, carrying one reference for the caller;
    // null when the pools give no memory.
    IAIComponent* createObject(int side, sarn::world::IObject* object) override;
    AIObject* createAIObject(int side, sarn::world::IObject* object);
    // Installs the plug-in in the slot of its id, in place of the one there.
    // False for a plug-in that another template holds.
    bool addPlugIn(std::shared_ptr<AITemplatePlugIn> plugIn);
    // Null where none is installed.
    AITemplatePlugIn* getPlugIn(int slot) const
    {
        return slot >= 0 && slot < c_slots ? m_plugIns[static_cast<std::size_t>(slot)].get() : nullptr;
    }
    // Bit n for a plug-in in slot n.
    unsigned getPlugInMask() const { return m_plugInMask; }
    // Sets the bit of an information type; a type outside 0..31 does nothing.
    void addType(int type);
    bool isOfType(int type) const { return type >= 0 && type < 32 && (m_types >> type & 1u) != 0; }
    const std::string& getName() const { return m_name; }

    unsigned m_types = 0;
    float m_degeneration = 0.0f;
    float m_allowedTimeDiff = 0.0f;
    float m_basicTemp = 0.0f;
    bool m_commonKnowledge = false;
    bool m_secondary = false;
    // A vehicle of the kind driven without its control template is told of once.
    mutable bool m_noControlTemplateWarned = false;

private:
    std::string m_name;
    std::array<std::shared_ptr<AITemplatePlugIn>, c_slots> m_plugIns;
    unsigned m_plugInMask = 0;
};

// The AI's description of a kind of weapon: what scripts set (range,
// deviation, flags, strengths against each kind of target, the channels
// that select and fire it) and what the first weapon of the kind derives
// once from itself and its projectile (drag, gravity, exit velocity,
// material, ammunition).
class WeaponTemplate final : public IWeaponTemplate, public std::enable_shared_from_this<WeaponTemplate> {
public:
    // n strength values, all 0.
    explicit WeaponTemplate(int strengthValues);
    WeaponTemplate(const WeaponTemplate&) = delete;
    WeaponTemplate& operator=(const WeaponTemplate&) = delete;

    // The real or known AI weapon of a fire arm or hand fire arm, carrying
    // one reference for the caller; null for any other object. A fire-arms
    // bundle is refused with one warning per template.
    IAIComponent* createWeapon(bool real, sarn::world::IObject* object) override;
    Weapon* createAIWeapon(bool real, sarn::world::IObject* object);
    // Completes the template once; false, changing nothing, after that. An
    // exit velocity set by script stays.
    bool init(float drag, float gravityModifier, float exitVelocity, int material, int ammo, int refillAmmo);
    // Also sets its inverse (0 for 0).
    void setDeviationCorrectionTime(float seconds);

    int getStrengthCount() const { return static_cast<int>(m_strengths.size()); }
    // 0 for a type it has no value for.
    int getStrength(int type) const;
    // A type outside the list changes nothing.
    void setStrength(int type, int value);
    // 0 the activation channel, 1 the fire channel.
    int getActivation(int which) const;
    void setActivation(int which, int value);
    float getSoundSphereRadius() const { return m_soundSphereRadius; }
    void setSoundSphereRadius(float radius) { m_soundSphereRadius = radius; }
    bool getIsThrown() const { return m_isThrown; }
    void setIsThrown(bool on) { m_isThrown = on; }
    bool getHealing() const { return m_healing; }
    void setHealing(bool on) { m_healing = on; }

    bool m_burst = false;
    bool m_indirect = false;
    bool m_initialised = false;
    bool m_isThrown = false;
    bool m_healing = false;
    bool m_useAimerOnly = false;
    int m_projectileMaterial = -1;
    int m_refillAmmo = 0;
    int m_initialAmmo = 0;
    float m_drag = 0.0f;
    float m_minRange = 0.0f;
    float m_maxRange = 0.0f;
    float m_projectileRadius = 0.0f;
    float m_soundSphereRadius = 0.0f;
    float m_exitVelocity = 0.0f;
    float m_gravityModifier = 0.0f;
    float m_deviation = 5.0f;
    float m_deviationCorrectionTime = 10.0f;
    float m_invDeviationCorrectionTime = 0.1f;
    std::vector<int> m_strengths;
    int m_weaponActivate = c_noChannel;
    int m_weaponFire = c_noChannel;
    // A fire channel outside the input record is told of once.
    mutable bool m_noFireChannelWarned = false;

private:
    bool m_bundleRefused = false;
};

// The AI's description of a soldier kit: its type, which sides may use it,
// and its battle and strategic strengths. The first soldier that picks the
// kit up completes its battle strengths from the soldier's unit.
class KitTemplate final {
public:
    static constexpr int c_values = c_battleStrengths;

    explicit KitTemplate(KitType type) : m_kitType(type) {}

    KitType getKitType() const { return m_kitType; }
    bool isInitialised() const { return m_initialised; }
    // Copies the unit's battle strengths and marks the template complete; an
    // object without a unit leaves it as it is.
    void initFromObject(IAIObject* object);
    // Indexes outside the tables change nothing and read 0.
    void setStrategicStrength(int i, int value);
    int getStrategicStrength(int i) const;
    void setBattleStrength(int type, int value);
    int getBattleStrength(int type) const;

    std::array<int, c_strategicStrengths> m_strategicStrengths{};
    std::array<int, c_battleStrengths> m_battleStrengths{};
    KitType m_kitType;
    bool m_initialised = false;
    bool m_allowedAllied = true;
    bool m_allowedAxis = true;
};

// Where the unit plug-ins look a soldier's kit up, by the AI-template name
// of the kit object's template; null while the AI has no kit templates.
inline ITemplateManager<KitTemplate>* kitTemplateLookup = nullptr;

} // namespace kelv::vh::ai
