/*
 * Declares the manager that owns the script-created templates and the indexes over them. The
 * template list carries the references, while the name map, the id map and the active pointer only
 * refer to its entries, so a template must leave the maps when it leaves the list.
 */
#pragma once
#include <map>

#include "base/Component.h"
#include "base/Hash.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

class ObjectTemplateManager : public SimpleComponent<IObjectTemplateManager, IID_IObjectTemplateManager> {
public:
    ObjectTemplateManager() = default;
    // Frees the indexes; the templates are released by deleteAll only.
    ~ObjectTemplateManager() override;

    void registerTemplateClass(u32 classId, const std::string& name) override;
    void getTemplateClasses(TemplateClassList& out) override;
    const std::string& getClassNameFromTemplateClassID(u32 classId) override;
    u32 getClassIDFromTemplateClassName(const std::string& name) override;
    IObjectTemplate* getTemplate(const std::string& name) override;
    IObjectTemplate* getTemplate(const std::string& name, u32 classId) override;
    IObjectTemplate* getTemplate(IObject* object, u32 classId) override;
    IObjectTemplate* getTemplate(const IObjectTemplate* t, u32 classId) override;
    void deleteAll() override;
    void deleteTemplate(const std::string& name) override;
    void deleteTemplate(const IObjectTemplate* t) override;
    IObject* getObjectOfCIDAndInputId(IObject* object, u32 classId, signed char inputId) override;
    IObject* getObjectOfIIDAndInputId(IObject* object, u32 iid, signed char inputId) override;
    IObjectTemplate* getActiveObjectTemplate() override { return m_active; }
    void setActiveObjectTemplate(IObjectTemplate* t) override { m_active = t; }
    IObjectTemplate* createTemplate(u32 classId, const std::string& name) override;
    IObjectTemplate* createTemplate(const std::string& className, const std::string& name) override;
    IObjectTemplate* getTemplate(u32 id) override;
    const std::string& getWorkingFolderAndFile(const std::string& name) override;
    void getAllUsedTemplates(std::vector<IObjectTemplate*>& out) override;
    void preCacheObjects() override;
    const TemplateList& getTemplateList() override { return m_templates; }
    u32 getClassID() const override { return CID_ObjectTemplateManager; }

private:
    // Shared by both object searches, which differ only in the test they pass in.
    template <class Match>
    IObject* findInHierarchy(IObject* object, signed char inputId, const Match& match);

    std::map<u32, IObjectTemplate*> m_byId;
    // Working file of the console at creation, by template id; a template created without one has
    // no entry.
    std::map<u32, std::string> m_files;
    // Starts at 0, so 0 is a valid id, and deleteAll does not reset it: after templates 0 and 1
    // are deleted, the next is 2. An id kept elsewhere therefore does not come to mean a newer
    // template.
    u32 m_nextId = 0;
    TemplateList m_templates;
    // Ordered by class id, which the prefix search relies on.
    std::map<u32, std::string> m_classNames;
    Hash<std::string, IObjectTemplate*, StringHashNoCaseHashFunc, NoCaseStringEqual> m_names{3011};
    // Null after deleteAll or a failed create.
    IObjectTemplate* m_active = nullptr;
};

} // namespace kelv::sarn::world
