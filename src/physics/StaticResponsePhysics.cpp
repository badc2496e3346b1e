/*
 * Gives all static responses one shared scratch vector for their chains, and reports when a part
 * rather than the root marks a clean chain dirty.
 */
#include "physics/StaticResponsePhysics.h"

#include "base/Debug.h"
#include "world/IObject.h"

namespace kelv::sarn::physics {

namespace {

std::vector<IResponsePhysics*> s_chainScratch;

} // namespace

std::vector<IResponsePhysics*>& StaticResponsePhysics::chainScratch()
{
    return s_chainScratch;
}

void StaticResponsePhysics::setDirtyNextToCheck()
{
    // The warning stops nothing: the base marks the chain either way.
    if (!isNextToCheckDirty() && m_object && m_object->m_parent)
        Debug(c_DTWarning) << "setDirtyNextToCheck on non root parent!";
    ChainedResponsePhysics::setDirtyNextToCheck();
}

} // namespace kelv::sarn::physics
