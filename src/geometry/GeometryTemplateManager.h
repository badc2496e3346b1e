#pragma once
// The level's geometry templates, stored by name without regard to case and
// walked in that order, with the active template that the template commands
// act on.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/Component.h"
#include "base/NoCaseStringCompare.h"
#include "base/SmartPtr.h"
#include "geometry/GeometryIds.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class GeometryTemplateManager
    : public Component<Bases<IGeometryTemplateManager, io::IConsoleSaveable>,
                       Answers<Itf<IGeometryTemplateManager, IID_IGeometryTemplateManager>,
                               Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    explicit GeometryTemplateManager(ClassManager& classes = classManager) : m_classes(classes) {}
    ~GeometryTemplateManager() override;

    void addTemplate(IGeometryTemplate* t, const std::string& name) override;
    IGeometryTemplate* createTemplate(u32 classId, const std::string& name) override;
    // The type word after "kelv.sarn.geom.GeometryTemplate."; null when no class has that name.
    IGeometryTemplate* createTemplate(const std::string& typeName, const std::string& name);
    IGeometryTemplate* getTemplate(const std::string& name) override;
    void setActive(IGeometryTemplate* t) override;
    IGeometryTemplate* getActive() override { return m_active.get(); }
    void deleteAll() override;
    const std::list<IGeometryTemplate*>& getAllUsedTemplates() override;
    const std::string& getWorkingFolderAndFile(IGeometryTemplate* t) override;
    void preCreateInstances() override;
    void releasePreCreateInstances() override;
    // A "rem" block per template, in name order, then the template's own lines.
    bool makeScript(io::IStream* stream) override;

    static void markUsed(IGeometryTemplate* t)
    {
        if (t)
            t->m_used = true;
    }
    // The class id of a type word; false when none is registered.
    static bool typeClassId(ClassManager& classes, const std::string& typeName, u32& classId);

private:
    ClassManager& m_classes;
    std::map<IGeometryTemplate*, std::string> m_creatingFiles;
    std::map<std::string, SmartPtr<IGeometryTemplate>, NoCaseStringCompare> m_templates;
    SmartPtr<IGeometryTemplate> m_active;
    std::vector<SmartPtr<IGeometry>> m_preCreated;
    std::list<IGeometryTemplate*> m_used;
};

} // namespace kelv::sarn::geom
