#pragma once
// Writes version-3 bone animation files byte by byte from their format table:
// per track seven channels (rotation x, y, z, w, translation x, y, z) of
// run-length coded 16-bit values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/MeshFileWriter.h"
#include "support/SkeletonFileWriter.h"

namespace vhtest {

// One run: a constant run holds one value for all its frames, a varying run
// one value per frame.
struct AnimRun {
    bool constant = true;
    std::uint8_t frames = 1;
    std::vector<std::int16_t> values;
};

inline AnimRun constantRun(std::uint8_t frames, std::int16_t value)
{
    return {true, frames, {value}};
}

inline AnimRun varyingRun(std::vector<std::int16_t> values)
{
    return {false, static_cast<std::uint8_t>(values.size()), std::move(values)};
}

using AnimChannel = std::vector<AnimRun>;

// Header word: frame count in bits 0 to 6, bit 7 for a constant run, the
// run's length in words (header included) in the high byte.
inline std::vector<std::uint16_t> channelWords(const AnimChannel& channel)
{
    std::vector<std::uint16_t> words;
    for (const AnimRun& run : channel) {
        const auto length = static_cast<std::uint16_t>(run.values.size() + 1);
        words.push_back(static_cast<std::uint16_t>((run.frames & 0x7F) | (run.constant ? 0x80 : 0) | (length << 8)));
        for (std::int16_t v : run.values)
            words.push_back(static_cast<std::uint16_t>(v));
    }
    return words;
}

struct StoredTrack {
    std::string name;
    std::array<AnimChannel, 7> channels;
};

inline std::string animationFile(std::uint32_t frames, std::uint8_t precision, const std::vector<StoredTrack>& tracks,
                                 std::uint32_t version = 3)
{
    ByteWriter out;
    out.u32(version).u16(static_cast<std::uint16_t>(tracks.size()));
    for (const StoredTrack& track : tracks)
        storedBoneName(out, track.name);
    out.u32(frames).u8(precision);
    for (const StoredTrack& track : tracks) {
        std::array<std::vector<std::uint16_t>, 7> words;
        std::size_t total = 0;
        for (std::size_t k = 0; k < 7; ++k) {
            words[k] = channelWords(track.channels[k]);
            total += words[k].size();
        }
        out.u16(static_cast<std::uint16_t>(total));
        for (const auto& w : words) {
            out.u16(static_cast<std::uint16_t>(w.size()));
            for (std::uint16_t v : w)
                out.u16(v);
        }
    }
    return out.str();
}

// A channel from one value per frame: runs of at most 127 frames, constant
// where a run does not change.
inline AnimChannel keyChannel(const std::vector<float>& keys, std::uint8_t precision)
{
    const float scale = static_cast<float>((1 << precision) - 1);
    AnimChannel channel;
    for (std::size_t at = 0; at < keys.size(); at += 127) {
        std::vector<std::int16_t> values;
        for (std::size_t i = at; i < std::min(keys.size(), at + 127); ++i)
            values.push_back(static_cast<std::int16_t>(std::lround(std::clamp(keys[i] * scale, -32767.0f, 32767.0f))));
        if (std::all_of(values.begin(), values.end(), [&](std::int16_t v) { return v == values[0]; }))
            channel.push_back(constantRun(static_cast<std::uint8_t>(values.size()), values[0]));
        else
            channel.push_back(varyingRun(std::move(values)));
    }
    return channel;
}

// A track from per-frame rotations (x, y, z, w) and positions.
inline StoredTrack keyTrack(const std::string& name, const std::vector<std::array<float, 4>>& rotations,
                            const std::vector<std::array<float, 3>>& positions, std::uint8_t precision)
{
    StoredTrack track;
    track.name = name;
    for (std::size_t k = 0; k < 7; ++k) {
        std::vector<float> keys;
        for (std::size_t f = 0; f < rotations.size(); ++f)
            keys.push_back(k < 4 ? rotations[f][k] : positions[f][k - 4]);
        track.channels[k] = keyChannel(keys, precision);
    }
    return track;
}

} // namespace vhtest
