#pragma once
// The template of effect bundles: which member starts and stops on which
// input or vehicle message, a band of depth under the water surface in which
// the members run, a drawn lifetime, and the materials a wheel's effect works on.
#include <memory>
#include <string>
#include <vector>

#include "base/RandomDistribution.h"
#include "world/BundleTemplate.h"
#include "world/IEffectBundleTemplate.h"
#include "world/IEffectMaterials.h"

namespace kelv::sarn::world {

// Input bits of the start and stop masks; template messages 2 to 5 have the
// bits 1 << (message + 1), and higher bits are kept but do nothing.
enum EffectTrigger : u32 { ETFire = 1, ETAction = 2, ETUse = 4 };

class EffectBundleTemplate : public BundleTemplate, public IEffectBundleTemplate, public IEffectMaterials {
public:
    struct EffectInfo : TemplateInfo {
        using TemplateInfo::TemplateInfo;
        u32 startOnEffects = 0;
        u32 stopOnEffects = 0;
    };

    EffectBundleTemplate();

    u32 addRef() override { return BundleTemplate::addRef(); }
    u32 release() override { return BundleTemplate::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_EffectBundleTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    void preCache() override {}
    bool makeScript(io::IStream* stream) override;
    bool makeMemberScript(const TemplateInfo* entry, io::IStream* stream) override;

    // An index outside the member list is ignored; the getters answer 0 for it.
    void setStartOnEffects(u32 mask, int index);
    void setStopOnEffects(u32 mask, int index);
    u32 getStartOnEffects(int index) const;
    u32 getStopOnEffects(int index) const;
    // The member entry of a child id; null outside the list.
    const EffectInfo* effectEntry(int index) const { return static_cast<const EffectInfo*>(entry(index)); }

    void addWorkOnMaterial(int material) { m_workOnMaterials.push_back(static_cast<u32>(material)); }
    const std::vector<u32>& getWorkOnMaterials() const { return m_workOnMaterials; }

    float getVisibilityRadius() const override { return m_visibilityRadius; }
    bool worksOnMaterial(int material) const override;

    RandomDistribution m_timeToLive;
    // Negative: no water band.
    float m_minDistanceUnderWaterSurface = -1.0f;
    float m_maxDistanceUnderWaterSurface = -1.0f;

protected:
    ~EffectBundleTemplate() override = default;
    IObject* constructObject() override;
    std::unique_ptr<TemplateInfo> makeEntry(std::string name) const override;

private:
    EffectInfo* effectEntry(int index)
    {
        return const_cast<EffectInfo*>(static_cast<const EffectBundleTemplate*>(this)->effectEntry(index));
    }

    std::vector<u32> m_workOnMaterials;
    float m_visibilityRadius = 501.0f;
};

} // namespace kelv::sarn::world
