/*
 * Drops a flare's reference to its texture, if any, on destruction.
 */
#include "effects/Flare.h"

namespace kelv::sarn::world {

Flare::~Flare()
{
    if (m_texture)
        m_texture->release();
}

} // namespace kelv::sarn::world
