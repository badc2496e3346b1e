// Reads the input as a light-sample file, then runs one pass over what it
// holds: batches out, light values back, and the filtered map at the end.
#include "GeometryFuzz.h"
#include "geometry/StandardMeshLightSampling.h"

using namespace kelv::sarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = fuzzing::inputStream(data, size);
    auto pass = SmartPtr<geom::StandardMeshLightSampling>::adopt(new geom::StandardMeshLightSampling);
    if (!pass->read(stream.get(), "fuzz.samples"))
        return 0;
    geom::LightSample batch[7];
    float light = 0.0f;
    while (unsigned n = pass->getSamples(0, 7, batch)) {
        for (unsigned k = 0; k < n; ++k)
            batch[k].light.x = (light += batch[k].first.x);
        pass->updateSamples();
    }
    return 0;
}
