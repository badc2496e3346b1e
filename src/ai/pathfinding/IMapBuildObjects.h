#pragma once
// What a map build asks of the level's objects beyond the world model: the
// AI object's kind and plug-ins, the door portals of its cover data, and the
// AI mesh of a geometry. The AI implements it; a build without it sees
// objects with no AI object, no portals and no AI mesh.
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::sarn::geom {
class IGeometry;
}

namespace kelv::sarn::collision {
class ICollisionMesh;
}

namespace kelv::vh::ai {

// Door portals in the object's local frame; callers pass numbers in range.
class IMapCover {
public:
    virtual int getPortalCount() = 0;
    virtual int getPortalVertexCount(int portal) = 0;
    virtual sarn::Vec3 getPortalVertex(int portal, int corner) = 0;
    virtual sarn::Vec3 getPortalNormal(int portal) = 0;
    virtual sarn::Vec3 getPortalCenter(int portal) = 0;

protected:
    virtual ~IMapCover() = default;
};

class IMapBuildObjects {
public:
    // The facts of an object's AI component that decide how it is drawn.
    struct Traits {
        bool hasAIObject;
        bool noRender;      // ITNoRender
        bool noChildRender; // ITNoChildRender
        bool scaleRender;   // ITScaleRender
        bool structure;     // ITStructure
        bool mobile;        // has the mobile plug-in
    };

    virtual Traits getTraits(sarn::world::IObject* object) = 0;
    // The cover plug-in of the object's AI component, or null.
    virtual IMapCover* getCover(sarn::world::IObject* object) = 0;
    // The AI mesh of the geometry's template, or null.
    virtual sarn::collision::ICollisionMesh* getAIMesh(sarn::geom::IGeometry* geometry) = 0;

protected:
    virtual ~IMapBuildObjects() = default;
};

} // namespace kelv::vh::ai
