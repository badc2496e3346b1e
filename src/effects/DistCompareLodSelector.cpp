/*
 * Chooses a level from the compare value, with level 0 forced beyond the distance limit. Limit and
 * comparisons are copied at init; a lone comparison of exactly 0.5 bypasses the distance test.
 */
#include "effects/DistCompareLodSelector.h"

namespace kelv::sarn::world {

void DistCompareLodSelector::init(DistCompareLodSelectorTemplate* t)
{
    m_distanceLimit = t->getLodDistance();
    PathLodSelector::init(t);
    m_comparisons = t->comparisons();
}

u32 DistCompareLodSelector::getLodLevelRelative(const ICompositeObject* object) const
{
    // The inside-or-outside switch of a vehicle: on or off, at any distance.
    if (m_comparisons.size() == 1 && m_comparisons[0] == 0.5f)
        return m_compareValue < 0.5f ? 0u : 1u;
    // The limit is not squared, so 100 is passed at a scaled distance above 10; 0 or less turns
    // the test off.
    if (m_distanceLimit > 0.0f && scaledSquaredDistance(object, 0.0f) > m_distanceLimit)
        return 0;
    return levelBelow(m_comparisons, m_compareValue);
}

void DistCompareLodSelectorTemplate::writeScript(std::ostringstream& out) const
{
    out << "\n\nrem *** " << getName() << " ***\n";
    out << "LodSelectorTemplate.create DistCompareSelector " << getName() << "\n";
    if (m_distance != 0.0f)
        out << "LodSelectorTemplate.addLodDistance " << double(m_distance) << "\r\n";
    for (float c : m_comparisons)
        out << "LodSelectorTemplate.addLodComparison " << double(c) << "\r\n";
}

} // namespace kelv::sarn::world
