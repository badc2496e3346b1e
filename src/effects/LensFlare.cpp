/*
 * Ties a flare template to a placed object: construction takes over the template's flares, builds
 * a geometry on them and registers with gLensFlareDB, and destruction undoes these steps in
 * reverse.
 */
#include "effects/LensFlare.h"

#include <strings.h>

#include "effects/Flare.h"
#include "effects/LensFlareDB.h"
#include "effects/LensFlareGeom.h"
#include "effects/LensFlareTemplate.h"

namespace kelv::sarn::world {

LensFlare::LensFlare(LensFlareTemplate* t) : SimpleObject(t)
{
    if (t->getFlares().empty())
        return;
    m_on = t->getOn();
    m_sun = t->getSun();
    updateFlags(0x1000, 0);
    m_lensFlareCount = t->getLensFlareCount();
    m_totalCount = t->getTotalCount();
    int index = 0;
    for (Flare* flare : t->getFlares()) {
        flare->m_owner = this;
        flare->m_index = index++;
        m_flares.push_back(flare);
    }
    // The geometry first, so that a sun hands the database a geometry.
    m_geometry = new LensFlareGeom(this);
    gLensFlareDB.addLensFlareObject(this);
}

LensFlare::~LensFlare()
{
    // Leaves the database before the geometry is released, since removal compares getGeometry()
    // with the stored sun geometry.
    gLensFlareDB.removeLensFlareObject(this);
    if (m_geometry)
        m_geometry->release();
    m_geometry = nullptr;
    // Only the list is emptied; the template deletes the flares.
    m_flares.clear();
}

bool LensFlare::isSun() const
{
    return m_sun || strcasecmp(getName().c_str(), "sun") == 0;
}

} // namespace kelv::sarn::world
