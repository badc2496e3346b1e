#include "world/templ/ObjectTemplate.h"

#include "base/StringUtil.h"
#include "world/IObject.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

std::string cleanName(const std::string& name)
{
    std::string out;
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != '"')
            out += c;
    return out;
}

} // namespace

std::string scriptName(const std::string& name)
{
    return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

void ObjectTemplate::setName(const std::string& name)
{
    m_name = cleanName(name);
}

IBase* ObjectTemplate::queryComponent(u32 componentId, u32 iid) const
{
    auto it = m_components.find(componentId);
    if (it == m_components.end() || !it->second)
        return nullptr;
    return it->second->queryInterface(iid);
}

void ObjectTemplate::preCache()
{
    if (m_flags & TFTemplateHasBeenUsed)
        return;
    IObject* object = createObject();
    if (object == nullptr)
        return;
    object->init();
    object->destroy();
}

void ObjectTemplate::writeScript(std::ostream& out)
{
    const std::string& className = objectTemplateManager
                                       ? objectTemplateManager->getClassNameFromTemplateClassID(getClassID())
                                       : std::string("UnknownTemplateClass");
    out << "ObjectTemplate.create " << className << ' ' << scriptName(m_name) << '\n';
    if (!m_networkableInfo.empty())
        out << "ObjectTemplate.setNetworkableInfo " << m_networkableInfo << '\n';
    static const std::pair<u32, const char*> flagLines[] = {
        {TFSaveInSeparateFile, "saveInSeparateFile"}, {TFCreateNotInGrid, "createNotInGrid"},
        {TFCreateInvisible, "createInvisible"},       {TFCreateVisibleInEditor, "createVisibleInEditor"},
        {TFIsNotSaveable, "isNotSaveable"},
    };
    for (auto& [bit, command] : flagLines)
        if (m_flags & bit)
            out << "ObjectTemplate." << command << " 1\n";
}

bool ObjectTemplate::makeScript(io::IStream* stream)
{
    std::ostringstream out;
    writeScript(out);
    const std::string text = out.str();
    const auto size = static_cast<u32>(text.size());
    return stream->write(text.data(), size) == size;
}

} // namespace kelv::sarn::world
