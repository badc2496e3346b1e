/*
 * Keeps geometry templates by name, holding a reference to each, and builds new ones through the
 * class registry. A template that is added or created becomes the active one, while a failed
 * creation by class id clears the active one. Lookup can create too: getTemplate builds a template
 * from a name of the form type:text. It marks what it returns as used, and getAllUsedTemplates
 * collects by that mark.
 */
#include "geometry/GeometryTemplateManager.h"

#include "base/IStringInit.h"
#include "console/Console.h"

namespace kelv::sarn::geom {

namespace {

// getWorkingFolderAndFile returns a reference, so its answer for an unrecorded template must
// outlive the call.
const std::string c_noFile;

} // namespace

GeometryTemplateManager::~GeometryTemplateManager()
{
    releasePreCreateInstances();
}

bool GeometryTemplateManager::typeClassId(ClassManager& classes, const std::string& typeName, u32& classId)
{
    return classes.getClassID("kelv.sarn.geom.GeometryTemplate." + typeName, classId);
}

// Replaces a template whose name differs at most in case: adding "Oak" over "oak" keeps the map
// key "oak", but the template is named "Oak". A null t changes nothing, not even the active
// template.
void GeometryTemplateManager::addTemplate(IGeometryTemplate* t, const std::string& name)
{
    if (!t)
        return;
    auto found = m_templates.find(name);
    if (found == m_templates.end())
        found = m_templates.emplace(name, nullptr).first;
    found->second = SmartPtr<IGeometryTemplate>(t);
    t->setName(name);
    setActive(t);
}

IGeometryTemplate* GeometryTemplateManager::createTemplate(u32 classId, const std::string& name)
{
    if (m_templates.count(name)) {
        setActive(nullptr);
        return nullptr;
    }
    auto created = SmartPtr<IGeometryTemplate>::adopt(
        static_cast<IGeometryTemplate*>(m_classes.createInstance(classId, IID_IGeometryTemplate, nullptr)));
    if (!created) {
        setActive(nullptr);
        return nullptr;
    }
    IGeometryTemplate* t = created.get();
    m_templates.emplace(name, std::move(created));
    t->m_used = false;
    t->setName(name);
    setActive(t);
    if (io::mainConsole && !io::mainConsole->getWorkingFile().empty())
        m_creatingFiles.emplace(t, io::mainConsole->getWorkingFile());
    return t;
}

IGeometryTemplate* GeometryTemplateManager::createTemplate(const std::string& typeName, const std::string& name)
{
    u32 classId = 0;
    return typeClassId(m_classes, typeName, classId) ? createTemplate(classId, name) : nullptr;
}

// The whole name is looked up first, then split at its first colon: "tree:a:b" asks for type
// "tree", stores the template as "tree:a:b" and initialises it with "a:b".
IGeometryTemplate* GeometryTemplateManager::getTemplate(const std::string& name)
{
    if (auto found = m_templates.find(name); found != m_templates.end()) {
        markUsed(found->second.get());
        return found->second.get();
    }
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos)
        return nullptr;
    IGeometryTemplate* t = createTemplate(name.substr(0, colon), name);
    auto* init = t ? static_cast<IStringInit*>(t->queryInterface(IID_IStringInit)) : nullptr;
    if (!init || !init->init(name.substr(colon + 1)))
        return nullptr;
    markUsed(t);
    return t;
}

void GeometryTemplateManager::setActive(IGeometryTemplate* t)
{
    m_active = SmartPtr<IGeometryTemplate>(t);
}

// The active template has a reference of its own, so clearing the map alone would keep it alive.
void GeometryTemplateManager::deleteAll()
{
    setActive(nullptr);
    m_templates.clear();
}

// The same list is refilled on each call, so a result held from an earlier call changes too.
const std::list<IGeometryTemplate*>& GeometryTemplateManager::getAllUsedTemplates()
{
    m_used.clear();
    for (const auto& [name, t] : m_templates)
        if (t->m_used)
            m_used.push_back(t.get());
    return m_used;
}

const std::string& GeometryTemplateManager::getWorkingFolderAndFile(IGeometryTemplate* t)
{
    const auto found = m_creatingFiles.find(t);
    return found == m_creatingFiles.end() ? c_noFile : found->second;
}

// Calling this again without a release in between adds a second set of instances.
void GeometryTemplateManager::preCreateInstances()
{
    for (const auto& [name, t] : m_templates)
        if (IGeometry* g = t->createGeometry())
            m_preCreated.push_back(SmartPtr<IGeometry>::adopt(g));
}

void GeometryTemplateManager::releasePreCreateInstances()
{
    m_preCreated.clear();
}

bool GeometryTemplateManager::makeScript(io::IStream* stream)
{
    for (const auto& [name, t] : m_templates) {
        auto* saveable = static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable));
        std::string text = "rem\nrem *** " + t->getName() + " ***\nrem\n";
        if (!saveable)
            text += "rem Geometry template doesn't support saving to console!\n";
        stream->write(text.data(), static_cast<u32>(text.size()));
        if (saveable)
            saveable->makeScript(stream);
    }
    return true;
}

} // namespace kelv::sarn::geom
