/*
 * Keeps the process-wide list of flare objects, with a count and a plain pointer to the sun's
 * geometry.
 */
#include "effects/LensFlareDB.h"

#include "effects/LensFlare.h"

namespace kelv::sarn::world {

LensFlareDB gLensFlareDB;

void LensFlareDB::addLensFlareObject(LensFlare* object)
{
    if (object->isSun())
        m_sunGeom = object->getGeometry();
    m_objects.push_back(object);
    ++m_count;
}

void LensFlareDB::removeLensFlareObject(LensFlare* object)
{
    // The size difference keeps m_count right whether the object was listed once, several times or
    // not at all.
    const auto before = m_objects.size();
    m_objects.remove(object);
    m_count -= static_cast<int>(before - m_objects.size());
    // The sun's geometry goes with its object.
    if (m_sunGeom && m_sunGeom == object->getGeometry())
        m_sunGeom = nullptr;
}

} // namespace kelv::sarn::world
