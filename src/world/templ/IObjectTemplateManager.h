#pragma once
// The registry of template classes and of the templates the scripts create,
// with the active template that the template property commands act on.
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "base/IBase.h"
#include "world/IObjectTemplate.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

using TemplateClassList = std::vector<std::pair<u32, std::string>>;
using TemplateList = std::list<IObjectTemplate*>;

class IObjectTemplateManager : public IBase {
public:
    // A re-registered name moves to the new class id.
    virtual void registerTemplateClass(u32 classId, const std::string& name) = 0;
    virtual void getTemplateClasses(TemplateClassList& out) = 0;
    virtual const std::string& getClassNameFromTemplateClassID(u32 classId) = 0;
    // Case-insensitive prefix match, smallest class id first; 0 when none.
    virtual u32 getClassIDFromTemplateClassName(const std::string& name) = 0;
    virtual IObjectTemplate* getTemplate(const std::string& name) = 0;
    virtual IObjectTemplate* getTemplate(const std::string& name, u32 classId) = 0;
    virtual IObjectTemplate* getTemplate(IObject* object, u32 classId) = 0;
    virtual IObjectTemplate* getTemplate(const IObjectTemplate* t, u32 classId) = 0;
    virtual void deleteAll() = 0;
    virtual void deleteTemplate(const std::string& name) = 0;
    virtual void deleteTemplate(const IObjectTemplate* t) = 0;
    virtual IObject* getObjectOfCIDAndInputId(IObject* object, u32 classId, signed char inputId) = 0;
    virtual IObject* getObjectOfIIDAndInputId(IObject* object, u32 iid, signed char inputId) = 0;
    virtual IObjectTemplate* getActiveObjectTemplate() = 0;
    virtual void setActiveObjectTemplate(IObjectTemplate* t) = 0;
    virtual IObjectTemplate* createTemplate(u32 classId, const std::string& name) = 0;
    virtual IObjectTemplate* createTemplate(const std::string& className, const std::string& name) = 0;
    virtual IObjectTemplate* getTemplate(u32 id) = 0;
    virtual const std::string& getWorkingFolderAndFile(const std::string& name) = 0;
    virtual void getAllUsedTemplates(std::vector<IObjectTemplate*>& out) = 0;
    virtual void preCacheObjects() = 0;
    virtual const TemplateList& getTemplateList() = 0;
    virtual u32 getClassID() const = 0;

protected:
    ~IObjectTemplateManager() override = default;
};

// The process-wide manager; null until the world module creates it.
extern IObjectTemplateManager* objectTemplateManager;

// The active template when it is of that class or derives from it, else null.
IObjectTemplate* getActiveTemplate(u32 classId);

// The template's name, or "NoObjectTemplate".
std::ostream& operator<<(std::ostream& os, const IObjectTemplate* t);
// One word, looked up by name; null when unknown.
std::istream& operator>>(std::istream& is, const IObjectTemplate*& t);

} // namespace kelv::sarn::world
