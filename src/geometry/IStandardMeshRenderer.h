#pragma once
// The registry of every standard and animated mesh instance with the
// drawing settings of all of them. Meshes add themselves when made and
// remove themselves when they go.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class IStandardMeshRenderer : public IBase {
public:
    virtual void update(float seconds) = 0;
    virtual float getTime() const = 0;
    virtual void addMesh(IStandardMesh* mesh) = 0;
    // An unlisted mesh is an error: every mesh is listed while it lives.
    virtual void removeMesh(IStandardMesh* mesh) = 0;
    virtual void setEnable(bool on) = 0;
    virtual bool getEnable() const = 0;
    virtual void reloadLightmaps() = 0;
    virtual void loadLightmapPalette() = 0;
};

// Set by the class registry while the renderer singleton lives.
inline IStandardMeshRenderer* standardMeshRenderer = nullptr;

} // namespace kelv::sarn::geom
