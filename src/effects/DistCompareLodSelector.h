#pragma once
// The distance-compare kind: the level follows the compare value, and is the
// most detailed beyond a distance limit. A vehicle sets the value to 1 while
// a local player sits in it.
#include <vector>

#include "effects/LodSelectorTemplateBase.h"
#include "effects/PathLodSelector.h"

namespace kelv::sarn::world {

class DistCompareLodSelectorTemplate;

class DistCompareLodSelector : public PathLodSelector {
public:
    u32 getClassID() const override { return CID_DistCompareLodSelector; }
    u32 getLodLevelRelative(const ICompositeObject* object) const override;
    void setLodSelectorCompareValue(float value) override { m_compareValue = value; }
    float getLodSelectorCompareValue() const override { return m_compareValue; }
    void init(DistCompareLodSelectorTemplate* t);

private:
    std::vector<float> m_comparisons; // as given, not squared
    float m_compareValue = 0.0f;
    float m_distanceLimit = 0.0f; // compared with squared distances as it is
};

class DistCompareLodSelectorTemplate
    : public LodSelectorTemplateBase<IDistCompareLodSelectorTemplate, IID_IDistCompareLodSelectorTemplate,
                                     CID_DistCompareLodSelectorTemplate> {
public:
    ILodSelector* createLodSelector() override { return make<DistCompareLodSelector>(this); }
    void addLodComparison(float value) override { insertAscending(m_comparisons, value); }
    void addLodDistance(float distance) override { m_distance = distance; }
    float getLodComparison(u32 index) const override { return elementOr0(m_comparisons, index); }
    u32 getLodLevelCount() const override { return static_cast<u32>(m_comparisons.size()) + 1; }
    float getLodDistance() const { return m_distance; }
    const std::vector<float>& comparisons() const { return m_comparisons; }

private:
    void writeScript(std::ostringstream& out) const override;

    std::vector<float> m_comparisons;
    float m_distance = 0.0f;
};

} // namespace kelv::sarn::world
