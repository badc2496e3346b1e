/*
 * Reads a skin file into per-vertex bone influences and later uses them to place vertices by a
 * skeleton's bones. load parses into local variables and fills the members only once its checks
 * have passed, so a failed load leaves an empty skin. Influences first refer to the skin's own
 * bone list; the first getVertexInformation call with a skeleton rewrites them in place to that
 * skeleton's bone indexes, which later calls reuse. getBlendedVertices triggers that step itself
 * before blending. The memory total registered by load is taken back by clear, which also runs
 * before a reload and on destruction.
 */
#include "animation/Skin.h"

#include "animation/AnimationFile.h"
#include "animation/BoneManager.h"
#include "animation/Skeleton.h"
#include "base/LittleEndianReader.h"
#include "base/MemoryInfoCenter.h"

namespace kelv::anim {

namespace {

constexpr std::size_t c_maxInfluencesRead = 4;
constexpr std::size_t c_influencesKept = 2;
constexpr float c_leastWeight = 0.01f;
// The smallest vertex record: position and a count of no influences.
constexpr std::uint64_t c_vertexBytes = 13;
// A two-byte bone index and four 4-byte values (weight, x, y, z): 2 + 4 * 4 = 18. It must match
// what readInfluence consumes.
constexpr std::uint64_t c_influenceBytes = 18;
// Far above any mesh's skin (65,536 vertices of four influences take under
// 6 MiB); a larger file is refused before it is read.
constexpr std::uint64_t c_maxFileBytes = 64u << 20;

Skin::BoneInfluense readInfluence(sarn::LittleEndianReader& reader)
{
    Skin::BoneInfluense influence;
    influence.bone = reader.u16();
    influence.weight = toFloat(reader.u32());
    // x and y are read into locals because C++ does not fix the order in which call arguments are
    // evaluated; three reads inside one call could swap the coordinates.
    const float x = toFloat(reader.u32());
    const float y = toFloat(reader.u32());
    influence.position = sarn::Vec3(x, y, toFloat(reader.u32()));
    return influence;
}

// Up to four influences by descending weight (equal weights in reading
// order), light ones only when nothing else is left, cut to the heaviest two.
void placeInfluences(std::vector<Skin::BoneInfluense>& list, const std::vector<Skin::BoneInfluense>& read)
{
    std::vector<Skin::BoneInfluense> rejected;
    for (const Skin::BoneInfluense& influence : read) {
        // Light influences do not count towards the four. Once four are accepted the rest are
        // ignored, even a heavier one.
        if (list.size() >= c_maxInfluencesRead)
            break;
        if (influence.weight < c_leastWeight) {
            rejected.push_back(influence);
            continue;
        }
        auto at = list.begin();
        while (at != list.end() && !(at->weight < influence.weight))
            ++at;
        list.insert(at, influence);
    }
    // When only light influences were read, each gets an equal share of the number read instead of
    // its stored weight: three of them get 1/3 each, and the cut below then leaves 2/3 and 1/3.
    if (list.empty()) {
        for (Skin::BoneInfluense influence : rejected) {
            if (list.size() >= c_maxInfluencesRead)
                break;
            influence.weight = 1.0f / static_cast<float>(read.size());
            list.push_back(influence);
        }
    }
    // After a cut the heaviest influence takes whatever the second leaves of 1, so 0.5, 0.3 and
    // 0.2 become 0.7 and 0.3. Lists of one or two keep their weights as they are.
    if (list.size() > c_influencesKept) {
        list.resize(c_influencesKept);
        list[0].weight = 1.0f - list[1].weight;
    }
}

} // namespace

Skin::Skin(const std::string& fileName, bool* ok, sarn::io::IStream* stream)
{
    std::vector<std::uint8_t> bytes;
    bool loaded = false;
    const FileBytes got = readFileBytes(fileName, stream, c_maxFileBytes, bytes);
    if (got == FileBytes::TooLarge)
        sarn::Debug(sarn::c_DTWarning) << "Skin file " << fileName << " cannot be read: file too large";
    else if (got == FileBytes::Read)
        loaded = load(fileName, bytes);
    if (ok)
        *ok = loaded;
}

Skin::~Skin()
{
    clear();
}

unsigned Skin::memoryEstimate() const
{
    // Counts only data whose size stays the same between load and clear. m_boneNameIndexes is left
    // out because resolving empties it, and the amount unregistered would then differ from the
    // amount registered.
    std::size_t bytes = m_vertices.size() * sizeof(VerBlend) + m_boneMap.size() * sizeof(std::uint16_t);
    for (const VerBlend& v : m_vertices)
        bytes += v.m_influences.size() * sizeof(BoneInfluense);
    return static_cast<unsigned>(bytes);
}

void Skin::clear()
{
    // Must come before the members are emptied, since both the name and the estimate are taken
    // from them. load sets the name only on success, so an empty name means there is nothing to
    // unregister.
    if (!m_fileName.empty())
        sarn::MemoryInfoCenter::unregisterMemory("BoneAnimation", "Skin", m_fileName, memoryEstimate());
    m_fileName.clear();
    m_boneMapResolved = false;
    m_boneMap.clear();
    m_boneNameIndexes.clear();
    m_vertices.clear();
    m_version = 0;
}

bool Skin::load(const std::string& fileName, std::span<const std::uint8_t> bytes)
{
    clear();
    sarn::LittleEndianReader reader(bytes);
    const std::uint32_t version = reader.u32();
    // A file too short to hold a version skips this message and is reported as too short below.
    if (reader.ok() && version != 1 && version != 2) {
        sarn::Debug(contentErrorType()) << "Skin file " << fileName << "wrong file version " << version << "\n";
        return false;
    }
    const auto count = static_cast<std::int32_t>(reader.u32());
    std::vector<VerBlend> vertices;
    std::vector<std::string> names;
    bool bareVertex = false;
    std::string fault;
    // The parsing runs in a lambda called on the spot, so that any failure can leave the nested
    // loops with one return and is reported in a single place afterwards.
    [&] {
        if (!reader.ok())
            return void(fault = "file too short");
        // Bounds the count by the smallest possible record before memory is set aside for it: 100
        // vertices need at least 1,300 remaining bytes. The 64-bit product cannot overflow.
        if (count < 0 || std::uint64_t(count) * c_vertexBytes > reader.remaining())
            return void(fault = "vertex count " + std::to_string(count) + " beyond the file");
        vertices.resize(static_cast<std::size_t>(count));
        std::vector<BoneInfluense> read;
        for (VerBlend& vertex : vertices) {
            const float x = toFloat(reader.u32());
            const float y = toFloat(reader.u32());
            vertex.m_position = sarn::Vec3(x, y, toFloat(reader.u32()));
            const std::uint8_t n = reader.u8();
            if (!reader.ok() || n * c_influenceBytes > reader.remaining())
                return void(fault = "file too short");
            bareVertex = bareVertex || n == 0;
            read.clear();
            for (std::uint8_t i = 0; i < n; ++i)
                read.push_back(readInfluence(reader));
            placeInfluences(vertex.m_influences, read);
        }
        const std::uint16_t boneCount = reader.u16();
        if (!reader.ok())
            return void(fault = "file too short");
        names.resize(boneCount);
        for (std::string& name : names)
            if (!readStoredName(reader, name))
                return void(fault = "bad bone name");
        // The bone count follows the vertices in the file, so indexes can be checked only now.
        // getVertexInformation relies on this when it indexes m_boneMap and m_boneNameIndexes
        // without a check. Influences already cut by placeInfluences are not looked at.
        for (const VerBlend& vertex : vertices)
            for (const BoneInfluense& influence : vertex.m_influences)
                if (influence.bone >= boneCount)
                    return void(fault = "an influence names a bone beyond the skin's bones");
    }();
    if (!fault.empty()) {
        sarn::Debug(sarn::c_DTWarning) << "Skin file " << fileName << " cannot be read: " << fault;
        return false;
    }
    // A vertex without influences is reported but does not make the load fail.
    if (bareVertex)
        sarn::Debug(contentErrorType()) << "Skin " << fileName << " contains a vertex that doesn't connect to any bone.";
    const BoneManager& registry = BoneManager::getInstance();
    for (const std::string& name : names) {
        // Both lists get one entry per bone name, in file order, so the same index fits either.
        m_boneMap.push_back(c_unresolved);
        m_boneNameIndexes.push_back(registry.getBoneNameIndex(name));
    }
    m_vertices = std::move(vertices);
    m_version = version;
    m_fileName = fileName;
    sarn::MemoryInfoCenter::registerMemory("BoneAnimation", "Skin", m_fileName, memoryEstimate());
    return true;
}

const std::vector<Skin::VerBlend>& Skin::getVertexInformation(const Skeleton* skeleton)
{
    // The rewrite below must happen only once: afterwards influence.bone is a skeleton index, and
    // using it on m_boneMap again would pick the wrong entry. Without a skeleton the influences
    // keep their skin indexes and a later call can still resolve them.
    if (m_boneMapResolved || skeleton == nullptr)
        return m_vertices;
    for (VerBlend& vertex : m_vertices) {
        for (BoneInfluense& influence : vertex.m_influences) {
            // Each bone is looked up at its first use and remembered here for the other vertices.
            // A failed lookup is remembered as c_noBone, which differs from c_unresolved, so it is
            // not repeated.
            std::uint16_t& entry = m_boneMap[influence.bone];
            if (entry == c_unresolved) {
                const std::int16_t name = m_boneNameIndexes[influence.bone];
                const std::int16_t bone = name < 0 ? -1 : skeleton->getBoneIndex(name);
                // A found index is a non-negative 16-bit signed value, at most 32767, so it cannot
                // collide with the two marker values.
                entry = bone < 0 ? c_noBone : static_cast<std::uint16_t>(bone);
            }
            influence.bone = entry;
        }
    }
    m_boneMapResolved = true;
    m_boneNameIndexes.clear();
    return m_vertices;
}

bool Skin::getBlendedVertices(const Skeleton& skeleton, std::vector<sarn::Vec3>& out,
                              const std::vector<int>* vertexIndexes, bool firstInfluenceOnly)
{
    getVertexInformation(&skeleton);
    if (vertexIndexes == nullptr) {
        sarn::Debug(contentErrorType()) << "not supported";
        return true;
    }
    out.assign(vertexIndexes->size(), sarn::Vec3(0.0f, 0.0f, 0.0f));
    if (vertexIndexes->empty())
        return false;
    auto placed = [&](const BoneInfluense& influence, sarn::Vec3& position) {
        // Keeps c_noBone, and indexes resolved against a skeleton with more bones, from reaching
        // past m_bones.
        if (influence.bone >= skeleton.m_boneCount)
            return false;
        position = skeleton.m_bones[influence.bone].m_absolute.transformPoint(influence.position);
        return true;
    };
    for (std::size_t i = 0; i < vertexIndexes->size(); ++i) {
        const int index = (*vertexIndexes)[i];
        // A vertex the skin does not have stays at the origin.
        if (index < 0 || static_cast<std::size_t>(index) >= m_vertices.size())
            continue;
        const std::vector<BoneInfluense>& influences = m_vertices[std::size_t(index)].m_influences;
        if (influences.empty())
            continue;
        sarn::Vec3 p;
        // The weight is not applied here: a lone influence places the vertex fully, even if its
        // stored weight is 0.6.
        if (firstInfluenceOnly || influences.size() == 1) {
            if (placed(influences[0], p))
                out[i] = p;
            continue;
        }
        // Adds from the lightest influence to the heaviest. The test comes before the decrement,
        // so the unsigned index stops at 0 without wrapping. An influence whose bone is missing
        // adds nothing, and the other weights are not rescaled.
        for (std::size_t k = influences.size(); k-- > 0;)
            if (placed(influences[k], p))
                out[i] += p * influences[k].weight;
    }
    return true;
}

} // namespace kelv::anim
