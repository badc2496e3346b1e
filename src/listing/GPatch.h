#pragma once
// The check for a newer version. It asks no patch service: the server makes
// no request of the network for it, so the answer is always "no newer
// version", given to the callback before the call returns.
#include <string>

namespace kelv::gamespy {

class GPatch {
public:
    // (available, mandatory, version name, file id, download address, user data)
    using Callback = void (*)(int available, int mandatory, const char* versionName, int fileId,
                              const char* downloadUrl, void* userData);

    // 0 without a version text or callback; else 1 once the callback has run.
    static int checkForPatch(int productId, const char* versionName, int distributionId, Callback callback,
                             int blocking, void* userData);
};

} // namespace kelv::gamespy
