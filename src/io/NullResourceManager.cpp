#include "io/NullResourceManager.h"

namespace kelv::sarn::io {

// Filled with the do-nothing manager when the singletons are made.
IResourceManager* resourceManager = nullptr;

} // namespace kelv::sarn::io
