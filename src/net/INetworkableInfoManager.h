#pragma once
// The named replication settings that templates refer to. The replication
// subsystem provides the manager; it may be absent, and then nothing is
// replicated.
#include <string>

#include "base/IBase.h"
#include "net/INetworkableInfo.h"
#include "net/NetIds.h"

namespace kelv::sarn::io {

class INetworkableInfoManager : public IBase {
public:
    // The record of that name, or null.
    virtual INetworkableInfo* getInfo(const std::string& name) = 0;
};

extern INetworkableInfoManager* networkableInfoManager;

} // namespace kelv::sarn::io
