#pragma once
// The selector templates by name, compared and ordered without regard to
// case, with the active template; writes them all back as script.
#include <map>
#include <string>

#include "base/ClassManager.h"
#include "base/Component.h"
#include "base/NoCaseStringCompare.h"
#include "base/SmartPtr.h"
#include "effects/ILodSelectorTemplateManager.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"

namespace kelv::sarn::world {

class LodSelectorTemplateManager
    : public Component<Bases<ILodSelectorTemplateManager, io::IConsoleSaveable>,
                       Answers<Itf<ILodSelectorTemplateManager, IID_ILodSelectorTemplateManager>,
                               Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    explicit LodSelectorTemplateManager(ClassManager& classes = classManager) : m_classes(classes) {}
    ~LodSelectorTemplateManager() override;

    void addTemplate(ILodSelectorTemplate* t, const std::string& name) override;
    ILodSelectorTemplate* createTemplate(u32 classId, const std::string& name) override;
    // A template of the type, named after it; null when no class has that name.
    ILodSelectorTemplate* createTemplate(const std::string& typeName);
    ILodSelectorTemplate* getTemplate(const std::string& name) override;
    void setActive(ILodSelectorTemplate* t) override { m_active = SmartPtr<ILodSelectorTemplate>(t); }
    ILodSelectorTemplate* getActive() override { return m_active.get(); }
    void deleteAll() override;
    bool makeScript(io::IStream* stream) override;

    // The class id registered for a type word; false when there is none.
    static bool typeClassId(ClassManager& classes, const std::string& typeName, u32& classId);

private:
    ClassManager& m_classes;
    std::map<std::string, SmartPtr<ILodSelectorTemplate>, NoCaseStringCompare> m_templates;
    SmartPtr<ILodSelectorTemplate> m_active;
};

} // namespace kelv::sarn::world
