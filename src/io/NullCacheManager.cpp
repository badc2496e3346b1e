#include "io/NullCacheManager.h"

namespace kelv::sarn::io {

// Filled with the do-nothing manager when the singletons are made.
ICacheManager* cacheManager = nullptr;

} // namespace kelv::sarn::io
