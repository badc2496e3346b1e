#pragma once
// One keyframed motion of a skeleton, loaded from a version-3 bone animation
// file and shared by every skeleton that plays it. Sampling at a normalised
// time writes (or blends into) the skeleton's relative bone transforms. The
// tracks are matched to bone positions once, against the first skeleton.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "animation/CompressedAnim.h"
#include "io/IStream.h"

namespace kelv::anim {

class Skeleton;

class BoneAnimation {
public:
    static constexpr std::uint16_t c_unresolved = 0xFFFF;
    static constexpr std::uint16_t c_noBone = 0xFFFE;
    // Added to a positive depth limit: key frames without interpolation.
    static constexpr int c_exactFrames = 0x10000;

    // Without a stream the named file is loaded; with one, read() is used,
    // which reads nothing (the animation cache keeps only names).
    BoneAnimation(const std::string& fileName, bool* ok, sarn::io::IStream* stream = nullptr);
    ~BoneAnimation();
    BoneAnimation(const BoneAnimation&) = delete;
    BoneAnimation& operator=(const BoneAnimation&) = delete;

    // Parses a whole file's bytes; a file that is not sound loads nothing and
    // is named in a "Warning" (a wrong version while the level loads, an "Error").
    bool load(std::span<const std::uint8_t> bytes);
    bool read(sarn::io::IStream*) { return true; }
    bool write(sarn::io::IStream*) { return true; }

    void removeAxisMovement(bool x, bool y, bool z);
    // Samples at time (0 to 1 over the whole animation) into the skeleton,
    // replacing at weight 1 and blending below. Bones deeper than depth (when
    // it is 0 or more) are left alone.
    bool applyOnSkeleton(Skeleton& skeleton, float time, float weight, int depth);

    const std::string& getFileName() const { return m_fileName; }
    int getFrameCount() const { return m_compressedAnim.m_frameCount; }
    int getTrackCount() const { return m_compressedAnim.m_trackCount; }
    const CompressedAnim& getCompressedAnim() const { return m_compressedAnim; }
    void setLooping(bool looping) { m_looping = looping; }
    bool getLooping() const { return m_looping; }

    bool m_removeAxisX = false;
    bool m_removeAxisY = false;
    bool m_removeAxisZ = false;
    bool m_boneMapResolved = false;
    std::vector<std::uint16_t> m_boneMap;
    std::string m_fileName;
    std::vector<std::int16_t> m_boneNameIndexes;
    CompressedAnim m_compressedAnim;
    // Set by its player before each sampling.
    bool m_looping = false;

private:
    void clear();
    unsigned dataBytes() const;
};

} // namespace kelv::anim
