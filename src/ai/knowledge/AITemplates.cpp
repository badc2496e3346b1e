#include "ai/knowledge/AITemplates.h"

#include <algorithm>

namespace kelv::vh::ai {

void AITemplate::addPlugIn(std::shared_ptr<AITemplatePlugIn> plugIn)
{
    if (!plugIn)
        return;
    const int slot = plugIn->getId();
    if (slot < 0 || slot >= c_slots)
        return;
    plugIn->setInstalled();
    m_plugIns[static_cast<std::size_t>(slot)] = std::move(plugIn);
    m_plugInMask |= 1u << slot;
}

AITemplatePlugIn* AITemplate::getPlugIn(int slot) const
{
    return slot >= 0 && slot < c_slots ? m_plugIns[static_cast<std::size_t>(slot)].get() : nullptr;
}

int WeaponTemplate::getStrength(int type) const
{
    return type >= 0 && static_cast<std::size_t>(type) < m_strengths.size() ? m_strengths[static_cast<std::size_t>(type)]
                                                                            : 0;
}

void WeaponTemplate::setStrength(int type, int value)
{
    if (type >= 0 && static_cast<std::size_t>(type) < m_strengths.size())
        m_strengths[static_cast<std::size_t>(type)] = value;
}

void WeaponTemplate::setActivation(int which, int value)
{
    if (which == 0 || which == 1)
        m_activation[which] = value;
}

void KitTemplate::initFromObject(const float* unitStrengths)
{
    if (unitStrengths)
        std::copy_n(unitStrengths, c_values, m_values.begin());
    m_initialised = true;
}

} // namespace kelv::vh::ai
