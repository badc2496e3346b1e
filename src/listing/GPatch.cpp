/*
 * Runs the callback inside the call itself; the product, distribution and blocking arguments play
 * no part.
 */
#include "listing/GPatch.h"

namespace kelv::gamespy {

int GPatch::checkForPatch(int, const char* versionName, int, Callback callback, int, void* userData)
{
    if (!versionName || !callback)
        return 0;
    callback(0, 0, "", 0, "", userData);
    return 1;
}

} // namespace kelv::gamespy
