#pragma once
// The AI meshes of geometries: the simplified meshes that the path maps cut
// into their levels in place of an object's own geometry, loaded once each
// while search maps are built.
#include <string>

namespace kelv::sarn::geom {
class IGeometry;
}

namespace kelv::sarn::collision {
class ICollisionMesh;
}

namespace kelv::vh::ai {

class IAIMeshLoader {
public:
    // The AI mesh of the geometry's standard mesh, or null.
    virtual sarn::collision::ICollisionMesh* getAIMesh(sarn::geom::IGeometry* geometry) = 0;
    // The AI mesh of that name, or null; a name that failed once stays null.
    virtual sarn::collision::ICollisionMesh* getAIMesh(const std::string& name) = 0;
    virtual bool reset() = 0;

    static inline IAIMeshLoader* instance = nullptr;

    virtual ~IAIMeshLoader()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIMeshLoader() { instance = this; }
};

} // namespace kelv::vh::ai
