/*
 * Creates templates through the class manager and files each one by name, by id and in creation
 * order, so that scripts and objects can find it again. A successful creation also makes the
 * template active, which is how later property commands reach it through getActiveTemplate.
 * Deletion takes a template out of these indexes before releasing it, since the indexes hold plain
 * pointers.
 */
#include "world/templ/ObjectTemplateManager.h"

#include <istream>
#include <ostream>
#include <strings.h>

#include "base/ClassManager.h"
#include "console/Console.h"
#include "world/IObject.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::world {

IObjectTemplateManager* objectTemplateManager = nullptr;

ObjectTemplateManager::~ObjectTemplateManager()
{
    // Destroying an instance that is not the published one leaves the global alone.
    if (objectTemplateManager == this)
        objectTemplateManager = nullptr;
}

// Keeps names unique without regard to case: with "Foo" under 5, registering "foo" under 9 removes
// entry 5 and leaves 9 as "foo". One erase is enough because every earlier registration did the
// same.
void ObjectTemplateManager::registerTemplateClass(u32 classId, const std::string& name)
{
    for (auto it = m_classNames.begin(); it != m_classNames.end(); ++it) {
        if (strcasecmp(it->second.c_str(), name.c_str()) == 0) {
            m_classNames.erase(it);
            break;
        }
    }
    m_classNames[classId] = name;
}

void ObjectTemplateManager::getTemplateClasses(TemplateClassList& out)
{
    for (auto& [id, name] : m_classNames)
        out.emplace_back(id, name);
}

const std::string& ObjectTemplateManager::getClassNameFromTemplateClassID(u32 classId)
{
    // Static because the function returns a reference.
    static const std::string unknown = "UnknownTemplateClass";
    auto it = m_classNames.find(classId);
    return it == m_classNames.end() ? unknown : it->second;
}

// The map is ordered by id, so the first hit has the smallest one. With 3 as "SimpleObject" and 7
// as "Simple", "simple" gives 3: an exact name has no precedence over a longer one. An empty name
// matches the first class registered in the map.
u32 ObjectTemplateManager::getClassIDFromTemplateClassName(const std::string& name)
{
    for (auto& [id, className] : m_classNames)
        if (name.size() <= className.size() && strncasecmp(className.c_str(), name.c_str(), name.size()) == 0)
            return id;
    return 0;
}

IObjectTemplate* ObjectTemplateManager::getTemplate(const std::string& name)
{
    IObjectTemplate* t = nullptr;
    // An empty name is never looked up; operator>> depends on this when the stream yields no word.
    if (!name.empty())
        m_names.get(name, t);
    return t;
}

IObjectTemplate* ObjectTemplateManager::getTemplate(const std::string& name, u32 classId)
{
    IObjectTemplate* t = getTemplate(name);
    return t && t->getClassID() == classId ? t : nullptr;
}

IObjectTemplate* ObjectTemplateManager::getTemplate(IObject* object, u32 classId)
{
    if (object == nullptr || object->m_template == nullptr)
        return nullptr;
    return getTemplate(object->m_template, classId);
}

// Compares the template's own class id only, so a template of a derived class does not match its
// base here.
IObjectTemplate* ObjectTemplateManager::getTemplate(const IObjectTemplate* t, u32 classId)
{
    return t && t->getClassID() == classId ? const_cast<IObjectTemplate*>(t) : nullptr;
}

IObjectTemplate* ObjectTemplateManager::getTemplate(u32 id)
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// The list is moved aside and the indexes emptied before the first release, so code run by a
// template's destruction finds no pointer to one already deleted.
void ObjectTemplateManager::deleteAll()
{
    TemplateList all;
    all.swap(m_templates);
    m_names.clear();
    m_byId.clear();
    m_active = nullptr;
    for (IObjectTemplate* t : all)
        t->release();
}

void ObjectTemplateManager::deleteTemplate(const std::string& name)
{
    deleteTemplate(getTemplate(name));
}

void ObjectTemplateManager::deleteTemplate(const IObjectTemplate* t)
{
    if (t == nullptr)
        return;
    // Only the name entry that holds this template goes.
    IObjectTemplate* holder = nullptr;
    if (m_names.get(t->getName(), holder) && holder == t)
        m_names.remove(t->getName());
    m_templates.remove(const_cast<IObjectTemplate*>(t));
    m_byId.erase(t->getId());
    // Must stay last: this may delete the template, and the steps above still read its name and
    // id.
    const_cast<IObjectTemplate*>(t)->release();
}

// Searches depth first, testing the object itself, then each child with its whole subtree before
// the next sibling. The starting object's own siblings are not visited.
template <class Match>
IObject* ObjectTemplateManager::findInHierarchy(IObject* object, signed char inputId, const Match& match)
{
    if (object == nullptr || object->queryInterface(IID_IObject) == nullptr)
        return nullptr;
    if (match(object) && object->getInputId() == inputId)
        return object;
    for (IObject* child = object->getChild(); child; child = child->m_nextSibling)
        if (IObject* found = findInHierarchy(child, inputId, match))
            return found;
    return nullptr;
}

IObject* ObjectTemplateManager::getObjectOfCIDAndInputId(IObject* object, u32 classId, signed char inputId)
{
    return findInHierarchy(object, inputId,
                           [classId](IObject* o) { return o->m_template && o->m_template->getClassID() == classId; });
}

IObject* ObjectTemplateManager::getObjectOfIIDAndInputId(IObject* object, u32 iid, signed char inputId)
{
    return findInHierarchy(object, inputId, [iid](IObject* o) { return o->queryInterface(iid) != nullptr; });
}

IObjectTemplate* ObjectTemplateManager::createTemplate(u32 classId, const std::string& name)
{
    // Filed under the name the template keeps, so it is found by that name.
    const std::string clean = cleanName(name);
    if (m_names.exists(clean)) {
        // Both failure exits clear the active template, so property lines following a failed
        // create do not change the previous template.
        m_active = nullptr;
        return nullptr;
    }
    auto* t = static_cast<IObjectTemplate*>(classManager.createInstance(classId, IID_IObjectTemplate, nullptr));
    if (t == nullptr) {
        m_active = nullptr;
        return nullptr;
    }
    t->setName(clean);
    // The id must be set before the maps below use it as their key.
    t->setId(m_nextId++);
    if (io::mainConsole && !io::mainConsole->getWorkingFile().empty())
        m_files[t->getId()] = io::mainConsole->getWorkingFile();
    m_byId[t->getId()] = t;
    m_names.insert(clean, t);
    m_templates.push_back(t);
    m_active = t;
    return t;
}

IObjectTemplate* ObjectTemplateManager::createTemplate(const std::string& className, const std::string& name)
{
    // An unknown class name is passed on as class id 0.
    return createTemplate(getClassIDFromTemplateClassName(className), name);
}

const std::string& ObjectTemplateManager::getWorkingFolderAndFile(const std::string& name)
{
    static const std::string none;
    IObjectTemplate* t = getTemplate(name);
    if (t == nullptr)
        return none;
    auto it = m_files.find(t->getId());
    return it == m_files.end() ? none : it->second;
}

void ObjectTemplateManager::getAllUsedTemplates(std::vector<IObjectTemplate*>& out)
{
    for (IObjectTemplate* t : m_templates)
        if (t->getFlags() & TFTemplateHasBeenUsed)
            out.push_back(t);
}

void ObjectTemplateManager::preCacheObjects()
{
    // Templates are visited in creation order, and only those flagged for precaching and not yet
    // used.
    for (IObjectTemplate* t : m_templates)
        if ((t->getFlags() & TFPreCacheObject) && !(t->getFlags() & TFTemplateHasBeenUsed))
            t->preCache();
}

IObjectTemplate* getActiveTemplate(u32 classId)
{
    IObjectTemplateManager* manager = objectTemplateManager;
    IObjectTemplate* active = manager ? manager->getActiveObjectTemplate() : nullptr;
    // Asks the template itself, so an active template of a derived class also answers for its
    // bases, unlike the exact match in getTemplate.
    return active ? const_cast<IObjectTemplate*>(active->queryImplementation(classId)) : nullptr;
}

std::ostream& operator<<(std::ostream& os, const IObjectTemplate* t)
{
    return os << (t ? t->getName() : std::string("NoObjectTemplate"));
}

std::istream& operator>>(std::istream& is, const IObjectTemplate*& t)
{
    std::string word;
    is >> word;
    // The target is assigned in every case, and an unknown name gives null without marking the
    // stream as failed.
    t = objectTemplateManager ? objectTemplateManager->getTemplate(word) : nullptr;
    return is;
}

} // namespace kelv::sarn::world
