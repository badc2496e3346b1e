/*
 * Makes kits and hands out only sound ones, and remembers whether a content fault has been told.
 */
#include "gameobjects/KitTemplate.h"

#include "gameobjects/Kit.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* KitTemplate::queryImplementation(sarn::u32 classId) const
{
    return classId == CID_KitTemplate ? this : ItemTemplate::queryImplementation(classId);
}

bool KitTemplate::firstContentFault()
{
    // The old state is read before the mark is set, so the first call alone returns true.
    const bool first = !m_contentFaultTold;
    m_contentFaultTold = true;
    return first;
}

std::string KitTemplate::lookup(const std::map<int, std::string>& m, int team)
{
    const auto it = m.find(team);
    return it == m.end() ? std::string() : it->second;
}

sarn::world::IObject* KitTemplate::constructObject()
{
    auto* kit = new Kit(this);
    if (kit->isSound())
        return kit;
    // The refused kit is destroyed here, so callers must expect null.
    kit->immediateDestroy();
    return nullptr;
}

} // namespace kelv::vh::gameobjects
