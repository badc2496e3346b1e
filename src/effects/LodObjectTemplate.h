#pragma once
// The template of level-of-detail objects: a bundle template whose entries
// are the detail levels, most detailed first, plus the selector's name.
#include <string>

#include "effects/ILodObjectTemplate.h"
#include "world/BundleTemplate.h"

namespace kelv::sarn::world {

class LodObjectTemplate : public BundleTemplate, public ILodObjectTemplate {
public:
    LodObjectTemplate() = default;

    u32 addRef() override { return BundleTemplate::addRef(); }
    u32 release() override { return BundleTemplate::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_LodObjectTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;
    // The object adds its levels itself, once its list of them exists.
    void addBundleChilds(IPlayerObject*) const override {}

    // No check that such a selector template exists.
    void setLodSelector(const std::string& name) override { m_selector = name; }
    std::string getLodSelector() const override { return m_selector; }
    u32 getChildTemplateCount() const override { return static_cast<u32>(getNoTemplates()); }
    int getChildTemplateInputId(u32 index) const override;

protected:
    ~LodObjectTemplate() override = default;
    IObject* constructObject() override;

private:
    std::string m_selector;
};

} // namespace kelv::sarn::world
