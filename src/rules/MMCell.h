#pragma once
// One cell of the material table: the damage factor of an attack group on a
// defence group and the impact effects chosen by the speed of the impact.
#include <map>
#include <string>

namespace kelv::sarn::world {
class IObjectTemplate;
}

namespace kelv::vh::rules {

class MMCell {
public:
    float getDamageMod() const { return m_damageMod; }
    void setDamageMod(float mod) { m_damageMod = mod; }
    // Adds the template of that name at the threshold; an unknown name, a
    // threshold that is not finite or one already used changes nothing.
    void setEffectTemplate(const std::string& name, float threshold);
    // None: null; one: that one at any speed; else the one of the smallest
    // threshold not below the speed (clamped to 0 to 1), or of the highest.
    const sarn::world::IObjectTemplate* getEffectTemplate(float speed) const;
    // Threshold to template name, ascending.
    const std::map<float, std::string>& getEffects() const { return m_effects; }

private:
    float m_damageMod = 1.0f;
    // By name, so that a template deleted since is never reached.
    std::map<float, std::string> m_effects;
};

} // namespace kelv::vh::rules
