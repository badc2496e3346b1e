#pragma once
// The geometry of a world object, as the world model uses it. The geometry
// subsystem implements these; the world only calls them.
#include <list>
#include <string>
#include <vector>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/LocalBoundingBox.h"
#include "base/math/Vector.h"
#include "world/IGeometryTemplate.h"
#include "world/WorldIds.h"

namespace kelv::sarn::rend {
class IRenderView;
class IRenderContext;
} // namespace kelv::sarn::rend

namespace kelv::sarn::geom {

// Drawn by a renderer; the server draws nothing.
class IRenderable : public IBase {
public:
    virtual void draw(rend::IRenderView*, rend::IRenderContext*) = 0;
    // 0 draws at once, 2 back to front, anything else front to back.
    virtual int getSortMode() = 0;
    virtual bool isSupported(rend::IRenderContext*) = 0;
};

// A per-object geometry instance.
class IGeometry : public IRenderable {
public:
    // The template that made it; no reference added.
    virtual IGeometryTemplate* getTemplate() = 0;
    // Normally the template's box.
    virtual const LocalBoundingBox& getBoundingBox() = 0;
    // Radius around the object's origin.
    virtual float getRadius() = 0;
    virtual void setTransformation(const Mat4& m) = 0;
    // Only instances that follow a transformation of their own act on it.
    virtual void overideTransformation(bool on) = 0;
    virtual void setIntensity(float intensity, float second) = 0;
};

// Answered by standard meshes, which can fade.
class IStandardMesh : public IBase {
public:
    // 255 is opaque.
    virtual void setAlpha(unsigned char alpha) = 0;
};

// A mesh that holds the portals between sectors: numbered flat polygons in
// the mesh's own frame. Callers pass numbers within range.
class IPortalMesh : public IBase {
public:
    virtual int getPortalCount() = 0;
    virtual unsigned getPortalVertexCount(unsigned portal) = 0;
    // Replaces the vector's contents by the portal's corners.
    virtual void getPortal(unsigned portal, std::vector<Vec3>& corners) = 0;
    virtual const Vec3& getPortalVertex(unsigned portal, unsigned corner) = 0;
};

// Resources that accept a loading priority.
class IResourcePriority : public IBase {
public:
    virtual void setPriority(float priority) = 0;
};

// Segment test against the portal faces of a mesh placed by a transformation.
// Forward runs the segment from `from` to `to`, backward from `to` to
// `from`; either way the crossing nearest `from` wins, and a portal counts
// only when crossed from the side it faces. On a hit: the owning portal's
// number, the world normal and point, and as distance the segment end's
// depth behind the chosen face's plane. A miss leaves the outputs as they
// were, except that a segment reaching the mesh's box sets the distance to
// the largest float (negated when backward).
class IPortalCollider : public IBase {
public:
    virtual bool getFirstPortalIntersection(u32& portalId, Vec3& normal, Vec3& position, float& distance,
                                            const Mat4& transformation, const Vec3& from, const Vec3& to,
                                            bool forward) = 0;
};

// Answered by scalable meshes.
class IScaleable : public IBase {
public:
    // Refused unless every component is positive and finite.
    virtual void setScale(const Vec3& scale) = 0;
    virtual const Vec3& getScale() const = 0;
};

// The level's geometry templates by name (case ignored). No returned
// template carries a reference for the caller.
class IGeometryTemplateManager : public IBase {
public:
    // Stores the template under the name, replacing what was there, and makes it active.
    virtual void addTemplate(IGeometryTemplate* t, const std::string& name) = 0;
    // Null when the name is taken or the class makes nothing; either way
    // the active template is then none.
    virtual IGeometryTemplate* createTemplate(u32 classId, const std::string& name) = 0;
    // Marks the template used. A name "Type:text" that is not stored yet
    // creates a template of that type and initialises it with the text.
    virtual IGeometryTemplate* getTemplate(const std::string& name) = 0;
    virtual void setActive(IGeometryTemplate* t) = 0;
    virtual IGeometryTemplate* getActive() = 0;
    virtual void deleteAll() = 0;
    // Valid until the next call.
    virtual const std::list<IGeometryTemplate*>& getAllUsedTemplates() = 0;
    // The script file that created the template; empty when none.
    virtual const std::string& getWorkingFolderAndFile(IGeometryTemplate* t) = 0;
    virtual void preCreateInstances() = 0;
    virtual void releasePreCreateInstances() = 0;
};

// Null while no geometry template manager exists.
inline IGeometryTemplateManager* geometryTemplateManager = nullptr;

} // namespace kelv::sarn::geom

namespace kelv::sarn::geom {

// Segment test against a geometry placed by a transformation.
class IVectorCollider : public IBase {
public:
    virtual bool getDistanceToGeometry(bool flag, const Mat4& transformation, const Vec3& start, const Vec3& vector,
                                       Vec3& normal, Vec3& point, float& a, float& b, float& c, int* index) = 0;
};

} // namespace kelv::sarn::geom
