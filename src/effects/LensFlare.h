#pragma once
// A lens flare in the world. Made from a template with flares it claims
// them, gets a flare geometry and joins the lens-flare database; made from
// one without (always, on the server) it stays a plain simple object.
#include <list>

#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

class Flare;
class LensFlareGeom;
class LensFlareTemplate;

class LensFlare : public SimpleObject {
public:
    explicit LensFlare(LensFlareTemplate* t);
    ~LensFlare() override;

    void handleUpdate(float, u32) override {}

    // The sun's flare: its flag, or the name "sun" in any case.
    bool isSun() const;
    LensFlareGeom* getGeometry() const { return m_geometry; }
    const std::list<Flare*>& getFlares() const { return m_flares; }
    int getLensFlareCount() const { return m_lensFlareCount; }
    int getTotalCount() const { return m_totalCount; }
    int getOn() const { return m_on; }
    float getIntensity() const { return m_intensity; }

private:
    bool m_sun = false;
    LensFlareGeom* m_geometry = nullptr;
    int m_lensFlareCount = 0;
    int m_totalCount = 0;
    int m_on = 0;
    float m_intensity = 1.0f;
    std::list<Flare*> m_flares; // the template's
};

static_assert(sizeof(LensFlare) <= c_objectBlockSize);

} // namespace kelv::sarn::world
