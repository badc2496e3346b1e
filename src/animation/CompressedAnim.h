#pragma once
// The tracks of a bone animation: per bone seven channels (rotation x, y, z,
// w, translation x, y, z) of 16-bit fixed-point values, run-length coded so
// that a channel standing still over a stretch of frames costs one value.
// The reader checks every run, so decoding never leaves a channel.
#include <cstdint>
#include <vector>

#include "base/math/BaseQuaternion.h"
#include "base/math/BaseVector3.h"

namespace kelv::anim {

struct CompressedAnim {
    static constexpr int c_channels = 7;

    struct Track {
        // Word position of channels 1 to 6 in m_data; channel 0 starts at 0.
        std::uint16_t m_channelStart[c_channels - 1] = {0, 0, 0, 0, 0, 0};
        std::vector<std::uint16_t> m_data;
    };

    std::uint16_t m_frameCount = 0;
    std::uint8_t m_trackCount = 0;
    // Values are signed 16-bit numbers divided by 2^precision - 1.
    std::uint8_t m_precision = 15;
    std::vector<Track> m_tracks;

    // 0 for a frame outside the animation.
    float GetValue(int track, int frame, int channel) const;
    void GetQuat(int track, int frame, sarn::Quat& q) const;
    void GetTrans(int track, int frame, sarn::Vec3& v) const;
};

} // namespace kelv::anim
