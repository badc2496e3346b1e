/*
 * Picks a level of detail by comparing squared distances against thresholds copied out of the
 * template, and writes the template back as script commands.
 */
#include "effects/DistLodSelector.h"

namespace kelv::sarn::world {

void DistLodSelector::init(DistLodSelectorTemplate* t)
{
    PathLodSelector::init(t);
    // Cleared first, so a repeated init replaces the list. A distance of 10 is kept as 100, to
    // match the squared distance it is compared with.
    m_thresholds.clear();
    for (float d : t->distances())
        m_thresholds.push_back(d * d);
}

u32 DistLodSelector::getLodLevelRelative(const ICompositeObject* object) const
{
    // A radius waiting for recomputation counts as none; it is not computed here.
    const float radius =
        (object->m_flags & OFRadiusDirty) ? 0.0f : const_cast<ICompositeObject*>(object)->getBoundingRadius();
    return levelBelow(m_thresholds, scaledSquaredDistance(object, radius));
}

void DistLodSelectorTemplate::writeScript(std::ostringstream& out) const
{
    out << "LodSelectorTemplate.create DistanceSelector " << getName() << "\r\n";
    for (float d : m_distances)
        out << "LodSelectorTemplate.addLodDistance " << double(d) << "\r\n";
}

} // namespace kelv::sarn::world
