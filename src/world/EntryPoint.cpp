/*
 * Ties an entry point to its control object through the update flag: the constructor asks for
 * updates, the first one searches the hierarchy, and entry then depends on what was found.
 */
#include "world/EntryPoint.h"

#include "world/EntryPointTemplate.h"
#include "world/IPlayerControlObject.h"

namespace kelv::sarn::world {

EntryPoint::EntryPoint(EntryPointTemplate* t) : SimpleObject(t)
{
    updateFlags(OFHasUpdate, 0);
}

IBase* EntryPoint::queryInterface(u32 iid)
{
    if (iid == IID_IEntryPointObject)
        return static_cast<IEntryPointObject*>(this);
    return SimpleObject::queryInterface(iid);
}

void EntryPoint::handleUpdate(float, u32)
{
    if (m_linked)
        return;
    for (IObject* o = this; o && !m_linked; o = o->m_parent)
        m_linked = static_cast<IPlayerControlObject*>(o->queryInterface(IID_IPlayerControlObject));
    // One search only: a hierarchy without a control object keeps no link.
    updateFlags(0, OFHasUpdate);
}

bool EntryPoint::enter(IPlayer*, int&)
{
    // Without a link, before the first update or after a vain search, entry is granted.
    return m_linked == nullptr || !m_linked->isOccupied();
}

} // namespace kelv::sarn::world
