/*
 * Turns the comparisons of a template into squared thresholds at init, then picks the level by
 * holding the compare value against them.
 */
#include "effects/CompareLodSelector.h"

namespace kelv::sarn::world {

void CompareLodSelector::init(CompareLodSelectorTemplate* t)
{
    PathLodSelector::init(t);
    m_thresholds.clear();
    // A comparison of 3 becomes 9; the compare value is not squared here.
    for (float c : t->comparisons())
        m_thresholds.push_back(c * c);
}

u32 CompareLodSelector::getLodLevelRelative(const ICompositeObject*) const
{
    return levelBelow(m_thresholds, m_compareValue);
}

void CompareLodSelectorTemplate::writeScript(std::ostringstream& out) const
{
    out << "LodSelectorTemplate.create CompareSelector " << getName() << "\r\n";
    for (float c : m_comparisons)
        out << "LodSelectorTemplate.addLodComparison " << double(c) << "\r\n";
}

} // namespace kelv::sarn::world
