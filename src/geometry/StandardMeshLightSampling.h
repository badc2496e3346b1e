#pragma once
// One light-sampling pass over a standard mesh, for the lighting tools: the
// mesh's sample points come from its ".samples" file, go out in batches,
// come back with one light value each and end as an 8-bit light map. The
// file is outside input: a file that does not fit its own sizes loads nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/math/Vector.h"
#include "geometry/GeometryIds.h"
#include "geometry/ILightSampleable2.h"
#include "io/IStream.h"

namespace kelv::sarn::geom {

// One record of the batch array that the lighting pass provides.
struct LightSample {
    Vec3 first;
    Vec3 second;
    Vec3 light;
    std::uint8_t flag = 0;
};

struct LightSampleBlock {
    std::uint32_t numSamples = 0;
    std::uint32_t first = 0;
    bool valid = false;
};

class StandardMeshLightSampling
    : public Component<Bases<ILightSampling2>, Answers<Itf<ILightSampling2, IID_ILightSampling2>>> {
public:
    struct Sample {
        Vec3 first;
        Vec3 second;
        bool empty() const { return first == Vec3(0.0f, 0.0f, 0.0f); }
    };

    // Opens samplePath + ".samples" through the file manager; false when it
    // is missing or (with a warning naming it) does not hold what it says.
    bool init(const std::string& samplePath, const std::string& outputName);
    bool read(io::IStream* stream, const std::string& name);

    unsigned getNumBlocks() const { return 1; }
    LightSampleBlock getBlock(unsigned) const { return {m_numNonEmpty, 0, true}; }
    // Up to count non-empty samples from the cursor on; the number copied.
    unsigned getSamples(unsigned block, unsigned count, LightSample* out);
    // The light values of the last batch into the light map.
    bool updateSamples();

    std::uint32_t getWidth() const { return m_width; }
    std::uint32_t getHeight() const { return m_height; }
    const std::vector<Sample>& getSampleList() const { return m_samples; }
    const std::vector<std::uint8_t>& getLightMap() const { return m_lightMap; }
    const std::string& getOutputName() const { return m_outputName; }

    // One pass: each empty inner texel takes the mean of its lit neighbours.
    static void filterTexture(std::vector<std::uint8_t>& image, std::uint32_t width, std::uint32_t height);

protected:
    // Widens the lit areas by three texels; the image itself is drawing's.
    ~StandardMeshLightSampling() override;

private:
    std::vector<Sample> m_samples;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_numNonEmpty = 0;
    std::vector<std::uint8_t> m_lightMap;
    std::size_t m_cursor = 0;
    std::size_t m_batchStart = 0;
    unsigned m_batchLength = 0;
    LightSample* m_batch = nullptr;
    std::string m_outputName;
};

} // namespace kelv::sarn::geom
