/*
 * Prepares state-mask memory at start-up; init has no failure result.
 */
#include "net/NetworkModule.h"

#include "net/NetworkableStateMask.h"

namespace kelv::sarn::io {

bool NetworkModule::init()
{
    NetworkableStateMask::initMemory();
    return true;
}

} // namespace kelv::sarn::io
