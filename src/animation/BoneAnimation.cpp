/*
 * Checks a whole animation file before keeping any of it, then samples it by blending two
 * neighbouring key frames into a skeleton's bones. Loading registers the bone names and leaves
 * every track's bone position unresolved. The first call that applies the motion looks the
 * positions up in its skeleton and drops the name indexes, so later skeletons reuse that mapping.
 * Decoding follows the run headers alone and therefore depends on the run check made at load. The
 * memory reported after a load is taken back when the tracks are cleared, from the same size
 * calculation.
 */
#include "animation/BoneAnimation.h"

#include <cmath>

#include "animation/AnimationFile.h"
#include "animation/BoneManager.h"
#include "animation/Skeleton.h"
#include "base/LittleEndianReader.h"
#include "base/MemoryInfoCenter.h"

namespace kelv::anim {

namespace {

constexpr std::uint32_t c_maxTracks = 255;
constexpr std::uint32_t c_maxFrames = 65535;
// Header, 255 names of the longest length, and 255 tracks of 65,535 words.
constexpr std::uint64_t c_maxFileBytes =
    4 + 2 + c_maxTracks * (2 + 256) + 4 + 1 + c_maxTracks * (2 + 2 * CompressedAnim::c_channels + 2 * 65535);

// The runs of one channel, words [start, end) of the track: each covers at
// least one frame, is 2 words (constant) or frames + 1 words (varying) long,
// stays inside the channel, and together they cover exactly the frames.
bool channelIsSound(const std::vector<std::uint16_t>& data, std::size_t start, std::size_t end, std::uint32_t frames)
{
    // With zero frames the loop never runs and the channel passes.
    std::uint32_t covered = 0;
    std::size_t pos = start;
    while (covered < frames) {
        if (pos >= end)
            return false;
        // The low 7 bits count the frames, bit 7 marks a constant run and the high byte is the
        // length in words. 0x028A is one value held for 10 frames; 0x0302 is two frames with a
        // value each.
        const std::uint16_t header = data[pos];
        const unsigned n = header & 0x7Fu;
        const std::size_t length = header >> 8;
        const bool constant = (header & 0x80u) != 0;
        // The length is redundant with the frame count, but the decoder steps by it, so both must
        // agree. The longest varying run, 127 frames in 128 words, still fits the high byte.
        if (n == 0 || length != (constant ? 2u : n + 1u) || pos + length > end)
            return false;
        covered += n;
        pos += length;
    }
    // A last run reaching past the end is refused: runs of 6 and 5 give 11 for an animation of 10
    // frames.
    return covered == frames;
}

} // namespace

BoneAnimation::BoneAnimation(const std::string& fileName, bool* ok, sarn::io::IStream* stream) : m_fileName(fileName)
{
    bool loaded = false;
    if (stream) {
        loaded = read(stream);
    } else {
        std::vector<std::uint8_t> bytes;
        const FileBytes got = readFileBytes(fileName, nullptr, c_maxFileBytes, bytes);
        // Only the size limit is named here, because load writes its own message for bytes it
        // refuses.
        if (got == FileBytes::TooLarge)
            sarn::Debug(sarn::c_DTWarning) << "BoneAnimation file " << fileName << " cannot be read: file too large";
        else if (got == FileBytes::Read)
            loaded = load(bytes);
    }
    if (ok)
        *ok = loaded;
}

BoneAnimation::~BoneAnimation()
{
    clear();
}

unsigned BoneAnimation::dataBytes() const
{
    // Counts elements, not reserved capacity, so the figure is the same when it is registered and
    // when it is taken back, provided the tracks stay untouched between.
    std::size_t bytes = m_compressedAnim.m_tracks.size() * sizeof(CompressedAnim::Track);
    for (const CompressedAnim::Track& track : m_compressedAnim.m_tracks)
        bytes += track.m_data.size() * sizeof(std::uint16_t);
    return static_cast<unsigned>(bytes);
}

void BoneAnimation::clear()
{
    // Must come before the tracks are dropped, since the size is worked out from them. The
    // emptiness test mirrors the one in load, which registers nothing for an animation without
    // tracks.
    if (!m_compressedAnim.m_tracks.empty())
        sarn::MemoryInfoCenter::unregisterMemory("Animation", "BoneAnimation", m_fileName, dataBytes());
    m_compressedAnim = CompressedAnim();
    m_boneMap.clear();
    m_boneNameIndexes.clear();
    m_boneMapResolved = false;
}

bool BoneAnimation::load(std::span<const std::uint8_t> bytes)
{
    // Clearing first means a failed reload leaves an empty animation, not the previous motion.
    clear();
    sarn::LittleEndianReader reader(bytes);
    const std::uint32_t version = reader.u32();
    std::string fault;
    // Keeps the first fault only and returns false, so each check can record its reason and leave
    // in one statement.
    auto fail = [&](const char* why) {
        if (fault.empty())
            fault = why;
        return false;
    };
    // A file too short to hold a version skips this test and is reported as too short below.
    if (reader.ok() && version != 3) {
        sarn::Debug(contentErrorType()) << "BoneAnimation file " << m_fileName << " wrong file version " << version
                                        << "\n";
        return false;
    }
    // Everything is read and checked before a name is registered or a track kept.
    const std::uint16_t trackCount = reader.u16();
    std::vector<std::string> names;
    CompressedAnim anim;
    // Called on the spot so that a check inside nested loops can leave them all at once. The
    // outcome is read from fault, not from the returned value.
    [&] {
        if (!reader.ok())
            return fail("file too short");
        if (trackCount > c_maxTracks)
            return fail("more than 255 tracks");
        names.resize(trackCount);
        for (std::string& name : names)
            if (!readStoredName(reader, name))
                return fail("bad bone name");
        const std::uint32_t frames = reader.u32();
        const std::uint8_t precision = reader.u8();
        if (!reader.ok())
            return fail("file too short");
        if (frames > c_maxFrames)
            return fail("more than 65535 frames");
        if (precision < 1 || precision > 15)
            return fail("precision is not 1 to 15");
        anim.m_frameCount = static_cast<std::uint16_t>(frames);
        anim.m_trackCount = static_cast<std::uint8_t>(trackCount);
        anim.m_precision = precision;
        anim.m_tracks.resize(trackCount);
        for (CompressedAnim::Track& track : anim.m_tracks) {
            const std::uint16_t total = reader.u16();
            std::size_t used = 0;
            // One entry more than there are channels, so channel k spans starts[k] to starts[k +
            // 1]. With seven constant runs of 2 words, starts is 0, 2, 4 up to 14 and
            // m_channelStart holds 2 to 12.
            std::size_t starts[CompressedAnim::c_channels + 1] = {0};
            for (int k = 0; k < CompressedAnim::c_channels; ++k) {
                const std::uint16_t count = reader.u16();
                // The count is compared with what remains before any word is read, so a short file
                // ends here instead of filling the track.
                if (!reader.ok() || reader.remaining() < std::size_t(count) * 2)
                    return fail("file too short");
                used += count;
                if (used > total)
                    return fail("channels larger than their track");
                for (std::uint16_t i = 0; i < count; ++i)
                    track.m_data.push_back(reader.u16());
                starts[k + 1] = used;
                if (k < CompressedAnim::c_channels - 1)
                    track.m_channelStart[k] = static_cast<std::uint16_t>(used);
            }
            for (int k = 0; k < CompressedAnim::c_channels; ++k)
                if (!channelIsSound(track.m_data, starts[k], starts[k + 1], frames))
                    return fail("a channel's runs do not cover its frames");
        }
        return true;
    }();
    if (!fault.empty()) {
        sarn::Debug(sarn::c_DTWarning) << "BoneAnimation file " << m_fileName << " cannot be read: " << fault;
        return false;
    }
    // The registry never gives a name back, so names go in only once the whole file has passed.
    BoneManager& registry = BoneManager::getInstance();
    for (const std::string& name : names) {
        m_boneMap.push_back(c_unresolved);
        m_boneNameIndexes.push_back(registry.addBoneName(cleanBoneName(name)));
    }
    m_compressedAnim = std::move(anim);
    if (!m_compressedAnim.m_tracks.empty())
        sarn::MemoryInfoCenter::registerMemory("Animation", "BoneAnimation", m_fileName, dataBytes());
    return true;
}

void BoneAnimation::removeAxisMovement(bool x, bool y, bool z)
{
    m_removeAxisX = x;
    m_removeAxisY = y;
    m_removeAxisZ = z;
}

// The result is true for a play-once animation sampled after its start, even one without frames;
// it does not say whether a bone was written.
bool BoneAnimation::applyOnSkeleton(Skeleton& skeleton, float time, float weight, int depth)
{
    if (!m_boneMapResolved) {
        m_boneMapResolved = true;
        for (std::size_t i = 0; i < m_boneMap.size(); ++i) {
            if (m_boneMap[i] != c_unresolved)
                continue;
            // A name the full registry could not take matches no bone.
            const std::int16_t name = i < m_boneNameIndexes.size() ? m_boneNameIndexes[i] : -1;
            const std::int16_t bone = name < 0 ? -1 : skeleton.getBoneIndex(name);
            m_boneMap[i] = bone < 0 ? c_noBone : static_cast<std::uint16_t>(bone);
        }
        m_boneNameIndexes.clear();
    }
    const int frames = m_compressedAnim.m_frameCount;
    // A value that is not finite would have no defined conversion to a frame number further down.
    if (!std::isfinite(time))
        time = 0.0f;
    const bool result = !m_looping && time > 0.0f;
    if (frames == 0)
        return result;

    int f0 = 0, f1 = 0;
    float t = 0.0f;
    // Past the end, the full step from the last frame but one lands on the last frame.
    if (!m_looping && time > 1.0f) {
        f0 = frames == 1 ? 0 : frames - 2;
        f1 = frames - 1;
        t = 1.0f;
    } else if (!m_looping && time < 0.0f) {
        f1 = frames == 1 ? 0 : 1;
    } else {
        // A play-once animation at exactly 1.0 lands here and shows frame 0.
        float whole = 0.0f;
        // Keeps the fraction, wrapped upwards: -0.25 becomes 0.75. Only looping animations arrive
        // here with a negative time.
        float m = std::modf(time, &whole);
        if (m < 0.0f)
            m += 1.0f;
        // Looping spreads time over all frames so the last blends into the first: of 10 frames,
        // 0.95 gives 9.5, halfway between frames 9 and 0. Play-once spans one frame less, so 0.5
        // gives 4.5.
        const float span = m * static_cast<float>(m_looping ? frames : frames - 1);
        const int l = static_cast<int>(span);
        // A tiny negative time can round up to a fraction of 1.0, making l equal to frames; the
        // remainder brings it back to 0.
        f0 = l % frames;
        f1 = (f0 + 1) % frames;
        t = span - static_cast<float>(l);
    }

    // Negative depths mean no limit but have this bit set too, hence the sign test. A depth of
    // 0x10003 asks for exact frames down to depth 3.
    const bool exact = depth > 0 && (depth & c_exactFrames) != 0;
    if (exact)
        depth &= ~c_exactFrames;
    for (int i = 0; i < m_compressedAnim.m_trackCount; ++i) {
        const std::uint16_t b = m_boneMap[std::size_t(i)];
        // A later skeleton with fewer bones never sees a write outside its array.
        if (b >= c_noBone || b >= skeleton.m_boneCount)
            continue;
        if (depth >= 0 && skeleton.m_bones[b].m_depth > depth)
            continue;
        // Here frame f0 goes straight into the bone's matrix; weight and t play no part.
        if (exact) {
            sarn::Quat q;
            sarn::Vec3 p;
            m_compressedAnim.GetQuat(i, f0, q);
            m_compressedAnim.GetTrans(i, f0, p);
            Mat4& relative = skeleton.m_bones[b].m_relative;
            q.toMat(relative);
            relative.setTranslation(p);
            continue;
        }
        sarn::Quat q0, q1, q;
        m_compressedAnim.GetQuat(i, f0, q0);
        m_compressedAnim.GetQuat(i, f1, q1);
        q.slerp(q0, q1, t);
        sarn::Vec3 p0, p1;
        m_compressedAnim.GetTrans(i, f0, p0);
        m_compressedAnim.GetTrans(i, f1, p1);
        const sarn::Vec3 p = p0 == p1 ? p0 : p0 + (p1 - p0) * t;
        skeleton.setRelativeBoneTransform(b, q, &p, weight);
    }
    return result;
}

} // namespace kelv::anim
