/*
 * Recognises an expansion archive by comparing its identifier with the two known ones.
 */
#include "server/XpackUtils.h"

namespace kelv::vh {

bool XpackUtils::checkXpackArchive(std::uint32_t identifier)
{
    return identifier == c_xpack1ArchiveId || identifier == c_xpack2ArchiveId;
}

} // namespace kelv::vh
