#pragma once
// The lens flares that a render pass would draw, and the sun's geometry.
// On the server nothing joins it.
#include <list>

namespace kelv::sarn::world {

class LensFlare;
class LensFlareGeom;

class LensFlareDB {
public:
    void addLensFlareObject(LensFlare* object);
    // Every entry of the object; also when it never joined.
    void removeLensFlareObject(LensFlare* object);
    LensFlareGeom* getSunGeom() const { return m_sunGeom; }
    const std::list<LensFlare*>& getObjects() const { return m_objects; }
    int getCount() const { return m_count; }

private:
    std::list<LensFlare*> m_objects;
    int m_count = 0;
    int m_enabled = 1;
    LensFlareGeom* m_sunGeom = nullptr;
};

extern LensFlareDB gLensFlareDB;

} // namespace kelv::sarn::world
