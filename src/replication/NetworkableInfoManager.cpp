/*
 * Creates infos and finds them again by name or id. Each live info sits in both lookup maps, while
 * a separate list owns every info ever made until the manager is destroyed. Deleting therefore
 * only hides an info from lookups, and pointers handed out earlier stay valid for the manager's
 * lifetime.
 */
#include "replication/NetworkableInfoManager.h"

#include "console/Console.h"

namespace kelv::sarn::world {

NetworkableInfoManager::NetworkableInfoManager() = default;

NetworkableInfoManager::~NetworkableInfoManager()
{
    for (NetworkableInfo* info : m_all)
        info->release();
}

NetworkableInfo* NetworkableInfoManager::getInfo(const std::string& name)
{
    NetworkableInfo* info = nullptr;
    if (name.empty() || !m_names.get(name, info))
        return nullptr;
    // Any lookup counts as use, including the ones made by getWorkingFolderAndFile and by deletion
    // by name or id.
    info->m_isUsed = true;
    return info;
}

NetworkableInfo* NetworkableInfoManager::getInfo(int id)
{
    auto found = m_ids.find(id);
    if (found == m_ids.end())
        return nullptr;
    found->second->m_isUsed = true;
    return found->second;
}

void NetworkableInfoManager::deleteInfo(const std::string& name) { deleteInfo(getInfo(name)); }

void NetworkableInfoManager::deleteInfo(int id) { deleteInfo(getInfo(id)); }

void NetworkableInfoManager::deleteInfo(const io::INetworkableInfo* info)
{
    if (!info)
        return;
    // The cast is unchecked, so the pointer must really be a NetworkableInfo.
    const auto* own = static_cast<const NetworkableInfo*>(info);
    m_names.remove(own->getName());
    m_ids.erase(own->getID());
    m_files.erase(own->getID());
}

void NetworkableInfoManager::setActiveNetworkableInfo(const io::INetworkableInfo* info)
{
    m_active = const_cast<NetworkableInfo*>(static_cast<const NetworkableInfo*>(info));
}

NetworkableInfo* NetworkableInfoManager::createNewInfo(const std::string& name)
{
    if (m_names.exists(name)) {
        // With no active info, the settings a script gives next cannot land on whichever info was
        // active before.
        m_active = nullptr;
        return nullptr;
    }
    auto* info = new NetworkableInfo;
    info->setName(name);
    m_names.insert(name, info);
    // Ids only count up and are not handed out again after a deletion, so an old id cannot find a
    // newer info.
    info->setID(m_nextId++);
    info->m_isUsed = false;
    m_ids[info->getID()] = info;
    m_all.push_back(info);
    m_active = info;
    // The file is known only while the console is working through one; otherwise no entry is made
    // and the lookup later yields "".
    if (io::mainConsole && !io::mainConsole->getWorkingFile().empty())
        m_files[info->getID()] = io::mainConsole->getWorkingFile();
    return info;
}

std::string NetworkableInfoManager::getWorkingFolderAndFile(const std::string& name)
{
    const NetworkableInfo* info = getInfo(name);
    if (!info)
        return {};
    auto found = m_files.find(info->getID());
    return found == m_files.end() ? std::string() : found->second;
}

const std::vector<NetworkableInfo*>& NetworkableInfoManager::getAllUsedTemplates()
{
    m_used.clear();
    // Walking the id map gives ascending ids and leaves out deleted infos, even used ones.
    for (const auto& [id, info] : m_ids)
        if (info->m_isUsed)
            m_used.push_back(info);
    return m_used;
}

} // namespace kelv::sarn::world
