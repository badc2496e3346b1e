#pragma once
// The light-sampling pass's hold on a mesh: the pass asks whether the mesh
// takes part, starts one sampling of it and hands it back when done. Nothing
// in the server starts a pass.
#include "base/IBase.h"

namespace kelv::sarn::geom {

// One pass over a mesh's sample points.
class ILightSampling2 : public IBase {};

class ILightSampleable2 : public IBase {
public:
    virtual bool isActive() = 0;
    // Null when the mesh gives no pass.
    virtual ILightSampling2* begin() = 0;
    // Releases the pass and loads the light map it made.
    virtual bool end(ILightSampling2* sampling) = 0;
};

} // namespace kelv::sarn::geom
