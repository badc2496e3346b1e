/*
 * Answers level 0 while the process-wide switch is off, then the destroyed level if it applies,
 * and otherwise a level by squared distance. The template's flag and distances are copied at init.
 */
#include "effects/DistCompareLodSelector2.h"

#include "world/ILodObject.h"

namespace kelv::sarn::world {

IBase* DistCompareLodSelector2::queryInterface(u32 iid)
{
    if (iid == IID_IDestroyedLodSelector)
        return static_cast<IDestroyedLodSelector*>(this);
    return PathLodSelector::queryInterface(iid);
}

void DistCompareLodSelector2::init(DistCompareLodSelectorTemplate2* t)
{
    PathLodSelector::init(t);
    m_hasDestroyedLod = t->getHasDestroyedLod();
    m_thresholds.clear();
    for (float d : t->distances())
        m_thresholds.push_back(d * d);
    // Selectors of this kind share the switch, so setting up one returns the others to level 0
    // until it is turned on again.
    DistCompareLodSelector2Switch::m_comparisonLodSelectorValue = 0;
}

u32 DistCompareLodSelector2::getLodLevelRelative(const ICompositeObject* object) const
{
    if (DistCompareLodSelector2Switch::m_comparisonLodSelectorValue == 0)
        return 0;
    // With two distances the ordinary levels are 0 to 2, so the destroyed one is 3.
    if (m_useDestroyedLod && m_hasDestroyedLod)
        return static_cast<u32>(m_thresholds.size()) + 1;
    return levelBelow(m_thresholds, scaledSquaredDistance(object, 0.0f));
}

void DistCompareLodSelectorTemplate2::writeScript(std::ostringstream& out) const
{
    out << "\n\nrem *** " << getName() << " ***\n";
    out << "LodSelectorTemplate.create DistCompareSelector2 " << getName() << "\n";
    if (m_hasDestroyedLod)
        out << "LodSelectorTemplate.hasDestroyedLod 1\n";
    for (float d : m_distances)
        out << "LodSelectorTemplate.addLodDistance " << double(d) << "\r\n";
    if (m_comparison != 0.0f)
        out << "LodSelectorTemplate.addLodComparison " << double(m_comparison) << "\n";
}

} // namespace kelv::sarn::world
