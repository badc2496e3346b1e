/*
 * Pairs a template, which collects distances, with the selector made from it. The selector takes
 * its own squared copy in init, so a distance added to the template later reaches it only through
 * another init.
 */
#pragma once
// The distance kind: the level follows the distance from the camera to the
// measured object, less its bounding radius.
#include <vector>

#include "effects/LodSelectorTemplateBase.h"
#include "effects/PathLodSelector.h"

namespace kelv::sarn::world {

class DistLodSelectorTemplate;

class DistLodSelector : public PathLodSelector {
public:
    u32 getClassID() const override { return CID_DistLodSelector; }
    u32 getLodLevelRelative(const ICompositeObject* object) const override;
    void init(DistLodSelectorTemplate* t);

private:
    std::vector<float> m_thresholds; // squared distances
};

class DistLodSelectorTemplate
    : public LodSelectorTemplateBase<IDistLodSelectorTemplate, IID_IDistLodSelectorTemplate,
                                     CID_DistLodSelectorTemplate> {
public:
    ILodSelector* createLodSelector() override { return make<DistLodSelector>(this); }
    void addLodDistance(float distance) override { insertAscending(m_distances, distance); }
    float getLodDistance(u32 index) const override { return elementOr0(m_distances, index); }
    // The distances are the borders between levels: two of them give three levels, and an empty
    // list still gives one.
    u32 getLodLevelCount() const override { return static_cast<u32>(m_distances.size()) + 1; }
    const std::vector<float>& distances() const { return m_distances; }

private:
    void writeScript(std::ostringstream& out) const override;

    std::vector<float> m_distances;
};

} // namespace kelv::sarn::world
