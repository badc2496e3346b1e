#pragma once
// The registry of networkable infos by name (compared byte for byte) and by
// id, with the script file that made each and the info that the
// configuration commands act on.
#include <map>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/Hash.h"
#include "net/INetworkableInfoManager.h"
#include "replication/NetworkableInfo.h"

namespace kelv::sarn::world {

class NetworkableInfoManager
    : public SimpleComponent<io::INetworkableInfoManager, io::IID_INetworkableInfoManager> {
public:
    static constexpr unsigned c_bucketCount = 3011;

    NetworkableInfoManager();
    NetworkableInfoManager(const NetworkableInfoManager&) = delete;
    NetworkableInfoManager& operator=(const NetworkableInfoManager&) = delete;

    NetworkableInfo* getInfo(const std::string& name) override;
    NetworkableInfo* getInfo(int id);
    void deleteInfo(const std::string& name);
    void deleteInfo(int id);
    void deleteInfo(const io::INetworkableInfo* info);
    NetworkableInfo* getActiveNetworkableInfo() const { return m_active; }
    void setActiveNetworkableInfo(const io::INetworkableInfo* info);
    // Null, and no active info, when the name is taken.
    NetworkableInfo* createNewInfo(const std::string& name);
    // The script that made the info, "" when unknown.
    std::string getWorkingFolderAndFile(const std::string& name);
    // The infos looked up since they were made, by id; refilled on each call.
    const std::vector<NetworkableInfo*>& getAllUsedTemplates();

protected:
    ~NetworkableInfoManager() override;

private:
    std::map<int, NetworkableInfo*> m_ids;
    int m_nextId = 0;
    Hash<std::string, NetworkableInfo*, StringHashFunc> m_names{c_bucketCount};
    NetworkableInfo* m_active = nullptr;
    std::map<int, std::string> m_files;
    // Deleted infos stay alive while networkables may hold them; they go with
    // the manager.
    std::vector<NetworkableInfo*> m_all;
    std::vector<NetworkableInfo*> m_used;
};

} // namespace kelv::sarn::world
