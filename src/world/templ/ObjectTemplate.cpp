/*
 * Implements what all template classes share: the cleaned name, component lookup, precaching and
 * script output, plus the helper that gives an object its networkable. Script output runs from
 * makeScript through the virtual writeScript, so subclass lines land in the same buffer before
 * anything reaches the stream.
 */
#include "world/templ/ObjectTemplate.h"

#include "base/ClassManager.h"
#include "base/StringUtil.h"
#include "net/INetworkableInfoManager.h"
#include "world/IObject.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

void ObjectTemplate::setName(const std::string& name)
{
    m_name = cleanName(name);
}

IBase* ObjectTemplate::queryComponent(u32 componentId, u32 iid) const
{
    auto it = m_components.find(componentId);
    // A null component can be stored under an id, so a found entry is tested as well.
    if (it == m_components.end() || !it->second)
        return nullptr;
    return it->second->queryInterface(iid);
}

// Runs one throwaway object through creation, init and destroy; a template already marked as used
// is skipped.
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
    // The create line comes first because the lines after it name no template and act on the
    // active one.
    out << "ObjectTemplate.create " << className << ' ' << scriptName(m_name) << '\n';
    if (!m_networkableInfo.empty())
        out << "ObjectTemplate.setNetworkableInfo " << m_networkableInfo << '\n';
    static const std::pair<u32, const char*> flagLines[] = {
        {TFSaveInSeparateFile, "saveInSeparateFile"}, {TFCreateNotInGrid, "createNotInGrid"},
        {TFCreateInvisible, "createInvisible"},       {TFCreateVisibleInEditor, "createVisibleInEditor"},
        {TFIsNotSaveable, "isNotSaveable"},
    };
    // Only set flags are written: with TFCreateInvisible alone, the single flag line is
    // "ObjectTemplate.createInvisible 1".
    for (auto& [bit, command] : flagLines)
        if (m_flags & bit)
            out << "ObjectTemplate." << command << " 1\n";
}

bool ObjectTemplate::makeScript(io::IStream* stream)
{
    std::ostringstream out;
    writeScript(out);
    return writeAll(stream, out.str());
}

bool setNetworkableComp(IObject* object, u32 networkableClassId)
{
    const IObjectTemplate* t = object->m_template;
    if (t == nullptr || t->getNetworkableInfo().empty())
        return true;
    if (io::networkableInfoManager == nullptr)
        return false;
    auto* networkable =
        static_cast<io::INetworkable*>(classManager.createInstance(networkableClassId, io::IID_INetworkable, nullptr));
    // From here on, both the failure and the success path must release the reference obtained from
    // createInstance.
    if (networkable == nullptr)
        return false;
    networkable->init(object);
    io::INetworkableInfo* info = io::networkableInfoManager->getInfo(t->getNetworkableInfo());
    if (info == nullptr) {
        networkable->setNetworkableInfo(nullptr);
        networkable->release();
        return false;
    }
    networkable->setNetworkableInfo(info);
    // The priority comes from the info, so it can be set only once the lookup has succeeded.
    networkable->setBasePriority(info->getBasePriority());
    object->setComponent(io::IID_INetworkable, networkable);
    networkable->release();
    return true;
}

} // namespace kelv::sarn::world
