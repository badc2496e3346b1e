/*
 * Stores the impact effects of one table cell by speed threshold and picks one for a given speed.
 * Names go through the template manager at both insertion and lookup, so a stored effect can still
 * yield null later.
 */
#include "rules/MMCell.h"

#include <algorithm>
#include <cmath>

#include "world/IObjectTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::rules {

namespace {

const sarn::world::IObjectTemplate* templateNamed(const std::string& name)
{
    using sarn::world::objectTemplateManager;
    return objectTemplateManager ? objectTemplateManager->getTemplate(name) : nullptr;
}

} // namespace

void MMCell::setEffectTemplate(const std::string& name, float threshold)
{
    // A NaN key would break the ordering the map searches by.
    if (!std::isfinite(threshold))
        return;
    if (const sarn::world::IObjectTemplate* t = templateNamed(name))
        m_effects.emplace(threshold, t->getName());
}

const sarn::world::IObjectTemplate* MMCell::getEffectTemplate(float speed) const
{
    if (m_effects.empty())
        return nullptr;
    if (m_effects.size() == 1)
        return templateNamed(m_effects.begin()->second);
    const float clamped = std::isnan(speed) ? 0.0f : std::clamp(speed, 0.0f, 1.0f);
    // With thresholds 0.3 and 0.8, speed 0.5 finds 0.8.
    auto it = m_effects.lower_bound(clamped);
    if (it == m_effects.end())
        it = std::prev(m_effects.end());
    return templateNamed(it->second);
}

} // namespace kelv::vh::rules
