/*
 * Combines distance levels with an extra level for destroyed objects. The template collects the
 * distances and the destroyed flag, and a selector takes both over in init. The extra level needs
 * two consents: the template must offer it, and the selector must be told to use it through
 * IDestroyedLodSelector.
 */
#pragma once
// The second distance-compare kind: distance levels while the process-wide
// switch is on, plus a level of its own for a destroyed object.
#include <vector>

#include "effects/LodSelectorTemplateBase.h"
#include "effects/PathLodSelector.h"
#include "world/IDestroyedLodSelector.h"

namespace kelv::sarn::world {

class DistCompareLodSelectorTemplate2;

class DistCompareLodSelector2 : public PathLodSelector, public IDestroyedLodSelector {
public:
    // Both bases declare reference counting; forwarding keeps a single count whichever interface
    // is used.
    u32 addRef() override { return PathLodSelector::addRef(); }
    u32 release() override { return PathLodSelector::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_DistCompareLodSelector2; }
    u32 getLodLevelRelative(const ICompositeObject* object) const override;
    void init(DistCompareLodSelectorTemplate2* t);
    void setUseDestroyedLod(bool on) override { m_useDestroyedLod = on; }
    bool getUseDestroyedLod() const override { return m_useDestroyedLod; }

private:
    std::vector<float> m_thresholds; // squared distances
    bool m_useDestroyedLod = false;
    bool m_hasDestroyedLod = false;
};

class DistCompareLodSelectorTemplate2
    : public LodSelectorTemplateBase<IDistCompareLodSelectorTemplate2, IID_IDistCompareLodSelectorTemplate2,
                                     CID_DistCompareLodSelectorTemplate2> {
public:
    ILodSelector* createLodSelector() override { return make<DistCompareLodSelector2>(this); }
    // A later value replaces the earlier one. Selectors do not read it; it serves writeScript,
    // which leaves out 0.
    void addLodComparison(float value) override { m_comparison = value; }
    void addLodDistance(float distance) override { insertAscending(m_distances, distance); }
    float getLodDistance(u32 index) const override { return elementOr0(m_distances, index); }
    // Counts the distance levels alone: two distances give 3, and the destroyed level comes after
    // them.
    u32 getLodLevelCount() const override { return static_cast<u32>(m_distances.size()) + 1; }
    void setHasDestroyedLod(bool on) override { m_hasDestroyedLod = on; }
    bool getHasDestroyedLod() const override { return m_hasDestroyedLod; }
    const std::vector<float>& distances() const { return m_distances; }

private:
    void writeScript(std::ostringstream& out) const override;

    std::vector<float> m_distances;
    float m_comparison = 0.0f;
    bool m_hasDestroyedLod = false;
};

} // namespace kelv::sarn::world
