/*
 * Keeps the names in one growing list and uses a name's position as its index; adding searches
 * first, so spellings differing only in case share an index.
 */
#include "animation/BoneManager.h"

#include "base/StringUtil.h"

namespace kelv::anim {

BoneManager& BoneManager::getInstance()
{
    static BoneManager s_instance;
    return s_instance;
}

std::int16_t BoneManager::addBoneName(const std::string& name)
{
    const std::int16_t found = getBoneNameIndex(name);
    if (found >= 0)
        return found;
    // At the limit the highest index is 32767, the largest the signed 16-bit result can hold.
    if (m_names.size() >= c_maxNames)
        return -1;
    m_names.push_back(name);
    return static_cast<std::int16_t>(m_names.size() - 1);
}

std::int16_t BoneManager::getBoneNameIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (sarn::compareIgnoreCase(m_names[i], name) == 0)
            return static_cast<std::int16_t>(i);
    return -1;
}

const std::string& BoneManager::getBoneName(short index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_names.size())
        return m_invalidName;
    return m_names[static_cast<std::size_t>(index)];
}

} // namespace kelv::anim
