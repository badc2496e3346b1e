/*
 * Keeps a path in two stages, a strategic list and a local one, with the state deciding which of
 * them push_back feeds. The local list is consumed from the front: step carries out a pending
 * m_stepRequest and clears it.
 */
#include "ai/bot/BotPath.h"

namespace kelv::vh::ai {

void BotPath::push_back(const MapPos& position)
{
    if (m_state == PSStrategic)
        m_strategicPath.push_back(position);
    else if (m_state == PSLocal)
        m_localPath.push_back(position);
}

void BotPath::restoreLastState()
{
    if (m_state == PSLocal && (m_flags & PFSavedStrategicPos) != 0) {
        // Comparing with the front keeps the saved position from being put back twice.
        if (m_strategicPath.empty() || !(m_strategicPath.front() == m_savedStrategicPos))
            m_strategicPath.push_front(m_savedStrategicPos);
    } else if (m_state == PSDone) {
        m_state = PSLocal;
    }
}

void BotPath::clear()
{
    m_strategicPath.clear();
    m_localPath.clear();
    m_state = PSNone;
    m_targetIndex = 0;
    m_stepRequest = 0;
    m_flags = 0;
}

int BotPath::checkAgainst(const sarn::Vec3& centre, float radius) const
{
    if (m_state == PSNone || m_localPath.empty())
        return 0;
    const MapPos& f = m_localPath.front();
    const float dx = centre.x - static_cast<float>(f.x);
    const float dz = centre.z - static_cast<float>(f.z);
    if (radius * radius > dx * dx + dz * dz)
        return 1;
    if (m_localPath.size() < 2)
        return 0;
    // Index 0 would measure from the front to itself, a zero vector that gives 2 for every centre.
    const unsigned k = m_targetIndex == 0 ? 1 : m_targetIndex;
    if (k >= m_localPath.size())
        return 0;
    const MapPos& g = m_localPath[k];
    const float gx = static_cast<float>(g.x - f.x);
    const float gz = static_cast<float>(g.z - f.z);
    return gx * dx + gz * dz >= 0 ? 2 : 0;
}

void BotPath::step(bool current)
{
    if (m_stepRequest == 0 || m_localPath.size() <= 1)
        return;
    if (m_stepRequest == 2 && current && m_targetIndex == 0) {
        m_stepRequest = 0;
        return;
    }
    // The target index shifts along with the list, so it goes on naming the same position.
    m_localPath.pop_front();
    if (m_targetIndex > 0)
        --m_targetIndex;
    m_stepRequest = 0;
}

} // namespace kelv::vh::ai
