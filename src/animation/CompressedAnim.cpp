/*
 * Decodes single channel values by walking a channel's runs, and builds rotations and translations
 * from them.
 */
#include "animation/CompressedAnim.h"

namespace kelv::anim {

float CompressedAnim::GetValue(int track, int frame, int channel) const
{
    if (frame < 0 || frame >= m_frameCount || track < 0 || track >= int(m_tracks.size()))
        return 0.0f;
    const std::vector<std::uint16_t>& data = m_tracks[std::size_t(track)].m_data;
    if (channel < 0 || channel >= c_channels)
        return 0.0f;
    std::size_t pos = channel == 0 ? 0 : m_tracks[std::size_t(track)].m_channelStart[std::size_t(channel - 1)];
    int n = data[pos] & 0x7F;
    // Skips whole runs: with runs of 10 and 5 frames, frame 12 becomes frame 2 of the second. It
    // ends because the runs cover every frame.
    while (frame >= n) {
        frame -= n;
        pos += std::size_t(data[pos] >> 8);
        n = data[pos] & 0x7F;
    }
    const bool constant = (data[pos] & 0x80) != 0;
    const auto value = static_cast<std::int16_t>(data[pos + 1 + (constant ? 0 : std::size_t(frame))]);
    // Lower precision widens the range: at precision 8 the divisor is 255, so a stored 510 decodes
    // to 2.0.
    return static_cast<float>(value) * (1.0f / static_cast<float>((1 << m_precision) - 1));
}

void CompressedAnim::GetQuat(int track, int frame, sarn::Quat& q) const
{
    q.set(GetValue(track, frame, 0), GetValue(track, frame, 1), GetValue(track, frame, 2), GetValue(track, frame, 3));
}

void CompressedAnim::GetTrans(int track, int frame, sarn::Vec3& v) const
{
    v = sarn::Vec3(GetValue(track, frame, 4), GetValue(track, frame, 5), GetValue(track, frame, 6));
}

} // namespace kelv::anim
