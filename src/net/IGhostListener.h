#pragma once
// Whom the replication core tells of the descriptors it registers and drops:
// the game server, which ghosts them to its clients.
#include "base/IBase.h"

namespace kelv::sarn::io {

class NetworkableDescriptor;

class IGhostListener : public IBase {
public:
    // Ghosts the descriptor for the clients whose relevance query selects it.
    virtual void addScopableGhost(NetworkableDescriptor* descriptor) = 0;
    // Removes its ghost from every client connection.
    virtual void removeGhost(NetworkableDescriptor* descriptor) = 0;
    // Ghosts the descriptor, with priority -1, for every ready client.
    virtual void addStaticGhost(NetworkableDescriptor* descriptor) = 0;
};

} // namespace kelv::sarn::io
