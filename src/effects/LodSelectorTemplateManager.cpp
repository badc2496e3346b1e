/*
 * Keeps the selector templates in a map of counted pointers and remembers which one is active.
 * Lookup and creation are joined: getTemplate takes an unknown name as a type word and makes a
 * template of that type under the same name. Adding or creating a template also makes it active,
 * while finding an existing one leaves the active one alone.
 */
#include "effects/LodSelectorTemplateManager.h"

#include "io/IStream.h"

namespace kelv::sarn::world {

LodSelectorTemplateManager::~LodSelectorTemplateManager()
{
    deleteAll();
}

bool LodSelectorTemplateManager::typeClassId(ClassManager& classes, const std::string& typeName, u32& classId)
{
    // The type word completes a registered class name: "DistanceSelector" becomes
    // "kelv.sarn.world.LodSelectorTemplate.DistanceSelector".
    return classes.getClassID("kelv.sarn.world.LodSelectorTemplate." + typeName, classId);
}

void LodSelectorTemplateManager::addTemplate(ILodSelectorTemplate* t, const std::string& name)
{
    if (t == nullptr)
        return;
    // A template already stored under this name is replaced, whereas createTemplate refuses a
    // taken name.
    m_templates[name] = SmartPtr<ILodSelectorTemplate>(t);
    t->setName(name);
    setActive(t);
}

ILodSelectorTemplate* LodSelectorTemplateManager::createTemplate(u32 classId, const std::string& name)
{
    if (m_templates.count(name)) {
        // After a refused or failed creation getActive() gives null, not the template that was
        // active before.
        setActive(nullptr);
        return nullptr;
    }
    auto created = SmartPtr<ILodSelectorTemplate>::adopt(
        static_cast<ILodSelectorTemplate*>(m_classes.createInstance(classId, IID_ILodSelectorTemplate, nullptr)));
    if (!created) {
        setActive(nullptr);
        return nullptr;
    }
    // Taken before the move below hands the pointer over to the map.
    ILodSelectorTemplate* t = created.get();
    m_templates.emplace(name, std::move(created));
    t->setName(name);
    setActive(t);
    return t;
}

ILodSelectorTemplate* LodSelectorTemplateManager::createTemplate(const std::string& typeName)
{
    u32 classId = 0;
    // An unknown type word returns null before the other overload runs, so the active template
    // stays as it was.
    return typeClassId(m_classes, typeName, classId) ? createTemplate(classId, typeName) : nullptr;
}

ILodSelectorTemplate* LodSelectorTemplateManager::getTemplate(const std::string& name)
{
    if (auto found = m_templates.find(name); found != m_templates.end())
        return found->second.get();
    return createTemplate(name);
}

void LodSelectorTemplateManager::deleteAll()
{
    // The active pointer holds its own reference, so clearing the map alone would keep that
    // template alive.
    m_active = SmartPtr<ILodSelectorTemplate>();
    m_templates.clear();
}

bool LodSelectorTemplateManager::makeScript(io::IStream* stream)
{
    for (const auto& [name, t] : m_templates) {
        // The interface is optional: a template without it still gets its header, with a remark in
        // place of its script.
        auto* saveable = static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable));
        std::string header = "rem\rrem *** " + t->getName() + " ***\r\nrem\r\n";
        if (saveable == nullptr)
            header += "rem LodSelector template doesn't support saving to console!\r\n";
        stream->write(header.data(), static_cast<u32>(header.size()));
        if (saveable)
            saveable->makeScript(stream);
    }
    return true;
}

} // namespace kelv::sarn::world
