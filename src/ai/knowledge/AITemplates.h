#pragma once
// The AI's descriptions of the kinds of world object, made by the AI's
// scripts: an AI template per object template name with up to six plug-ins
// (cover, physics, mobility, unit strength, armament, controls), a weapon
// template per weapon kind with one strength value per combat strength type,
// and a kit template per kit. Templates and plug-ins are shared: the
// registries hold them while the AI objects made from them may outlive a
// reset of the registries.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gameobjects/KitType.h"
#include "world/IAITemplates.h"

namespace kelv::vh::ai {

class AITemplatePlugIn {
public:
    virtual ~AITemplatePlugIn() = default;
    // The slot it fills in a template: cover 0, physical 1, mobile 2, unit 3,
    // armament 4, control info 5.
    virtual int getId() const = 0;

    // A plug-in goes into one template once: afterwards it belongs to it.
    bool isInstalled() const { return m_installed; }
    void setInstalled() { m_installed = true; }

private:
    bool m_installed = false;
};

class AITemplateCover final : public AITemplatePlugIn {
public:
    int getId() const override { return 0; }
};
class AITemplatePhysical final : public AITemplatePlugIn {
public:
    int getId() const override { return 1; }
};
class AITemplateMobile final : public AITemplatePlugIn {
public:
    int getId() const override { return 2; }
};
class AITemplateUnit final : public AITemplatePlugIn {
public:
    int getId() const override { return 3; }
};
class AITemplateArmament final : public AITemplatePlugIn {
public:
    int getId() const override { return 4; }
};
class AITemplateControlInfo final : public AITemplatePlugIn {
public:
    int getId() const override { return 5; }
};
class AITemplateControlInfo3d final : public AITemplatePlugIn {
public:
    int getId() const override { return 5; }
};

class AITemplate final : public IAITemplate {
public:
    static constexpr int c_slots = 6;

    explicit AITemplate(std::string name) : m_name(std::move(name)) {}

    // AI objects come with the knowledge model; until then none is made.
    IAIComponent* createObject(int, sarn::world::IObject*) override { return nullptr; }

    // Installs the plug-in in the slot of its id, in place of the one there.
    void addPlugIn(std::shared_ptr<AITemplatePlugIn> plugIn);
    AITemplatePlugIn* getPlugIn(int slot) const;
    // Bit n for a plug-in in slot n.
    unsigned getPlugInMask() const { return m_plugInMask; }
    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
    std::array<std::shared_ptr<AITemplatePlugIn>, c_slots> m_plugIns;
    unsigned m_plugInMask = 0;
};

class WeaponTemplate final : public IWeaponTemplate {
public:
    explicit WeaponTemplate(int strengthValues) : m_strengths(static_cast<std::size_t>(std::max(strengthValues, 0)), 0)
    {
    }

    // AI weapons come with the knowledge model; until then none is made.
    IAIComponent* createWeapon(bool, sarn::world::IObject*) override { return nullptr; }

    int getStrengthCount() const { return static_cast<int>(m_strengths.size()); }
    // 0 for a type it has no value for.
    int getStrength(int type) const;
    void setStrength(int type, int value);
    int getActivation(int which) const { return which == 0 || which == 1 ? m_activation[which] : 0; }
    void setActivation(int which, int value);
    float getSoundSphereRadius() const { return m_soundSphereRadius; }
    void setSoundSphereRadius(float radius) { m_soundSphereRadius = radius; }

private:
    std::vector<int> m_strengths;
    int m_activation[2] = {0, 0};
    float m_soundSphereRadius = 0.0f;
};

class KitTemplate final {
public:
    static constexpr int c_values = 6;

    explicit KitTemplate(KitType type) : m_type(type) {}

    KitType getKitType() const { return m_type; }
    bool isInitialised() const { return m_initialised; }
    // The six strength values of a soldier's unit plug-in, once.
    void initFromObject(const float* unitStrengths);
    const std::array<float, c_values>& getValues() const { return m_values; }

private:
    KitType m_type;
    std::array<float, c_values> m_values{};
    bool m_initialised = false;
};

} // namespace kelv::vh::ai
