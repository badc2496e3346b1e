#pragma once
// The named replication settings that templates refer to. The replication
// subsystem provides the manager; it may be absent, and then nothing is
// replicated.
#include <string>

#include "base/IBase.h"
#include "net/INetworkableInfo.h"

namespace kelv::sarn::io {

constexpr u32 IID_INetworkableInfoManager = 2385093373u;
// The class behind the singleton comes from the networkables module.
constexpr u32 CID_NetworkableInfoManager = 3435981307u;

class INetworkableInfoManager : public IBase {
public:
    // The record of that name, or null.
    virtual INetworkableInfo* getInfo(const std::string& name) = 0;
};

extern INetworkableInfoManager* networkableInfoManager;

} // namespace kelv::sarn::io
