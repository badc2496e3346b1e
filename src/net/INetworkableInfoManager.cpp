/*
 * Defines the one shared manager pointer, null until it is assigned.
 */
#include "net/INetworkableInfoManager.h"

namespace kelv::sarn::io {

INetworkableInfoManager* networkableInfoManager = nullptr;

} // namespace kelv::sarn::io
