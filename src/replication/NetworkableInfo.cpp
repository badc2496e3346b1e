/*
 * Caps a base priority before storing it.
 */
#include "replication/NetworkableInfo.h"

#include <cmath>

#include "base/Debug.h"

namespace kelv::sarn::world {

void NetworkableInfo::setBasePriority(float priority)
{
    // NaN has to be caught here: it compares false with the cap and would be stored.
    if (std::isnan(priority)) {
        Debug(c_DTWarning) << "NetworkableInfo " << m_name << ": base priority is not a number";
        return;
    }
    m_basePriority = priority > c_maxBasePriority ? c_maxBasePriority : priority;
}

} // namespace kelv::sarn::world
