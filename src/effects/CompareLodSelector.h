/*
 * Pairs a template, which gathers comparisons and creates selectors, with the selector that
 * answers level queries. Init copies the comparisons in squared form, so values added to the
 * template later do not reach a selector already set up. The relative level ignores the object
 * asked about and follows the compare value last set.
 */
#pragma once
// The compare kind: the level follows a compare value that other objects set.
#include <vector>

#include "effects/LodSelectorTemplateBase.h"
#include "effects/PathLodSelector.h"

namespace kelv::sarn::world {

class CompareLodSelectorTemplate;

class CompareLodSelector : public PathLodSelector {
public:
    u32 getClassID() const override { return CID_CompareLodSelector; }
    u32 getLodLevelRelative(const ICompositeObject* object) const override;
    void setLodSelectorCompareValue(float value) override { m_compareValue = value; }
    float getLodSelectorCompareValue() const override { return m_compareValue; }
    void init(CompareLodSelectorTemplate* t);

private:
    std::vector<float> m_thresholds; // squared comparisons
    // Stays 0 until the setter is called; init leaves it alone.
    float m_compareValue = 0.0f;
};

class CompareLodSelectorTemplate
    : public LodSelectorTemplateBase<ICompareLodSelectorTemplate, IID_ICompareLodSelectorTemplate,
                                     CID_CompareLodSelectorTemplate> {
public:
    ILodSelector* createLodSelector() override { return make<CompareLodSelector>(this); }
    void addLodComparison(float value) override { insertAscending(m_comparisons, value); }
    float getLodComparison(u32 index) const override { return elementOr0(m_comparisons, index); }
    // Two comparisons bound three levels; a template without comparisons still counts one.
    u32 getLodLevelCount() const override { return static_cast<u32>(m_comparisons.size()) + 1; }
    const std::vector<float>& comparisons() const { return m_comparisons; }

private:
    void writeScript(std::ostringstream& out) const override;

    std::vector<float> m_comparisons;
};

} // namespace kelv::sarn::world
