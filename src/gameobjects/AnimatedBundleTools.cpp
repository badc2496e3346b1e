// The animated bundle template's writers: its script lines, and the content
// tools that turn the children marked as bones into a skeleton file and a
// skin file for an animated mesh.
#include <bit>
#include <sstream>

#include "base/math/VectorText.h"
#include "gameobjects/AnimatedBundleTemplate.h"
#include "geometry/AnimatedMeshTemplate.h"
#include "geometry/GeometryIds.h"
#include "io/InstallationPath.h"
#include "world/IGeometry.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

namespace {

// Little-endian file fields.
class FileBytes {
public:
    FileBytes& u16(std::uint16_t v) { return raw(&v, sizeof v); }
    FileBytes& u32(std::uint32_t v) { return raw(&v, sizeof v); }
    FileBytes& f32(float v) { return raw(&v, sizeof v); }
    FileBytes& vec(const Vec3& v) { return f32(v.x).f32(v.y).f32(v.z); }
    // The length counts the zero byte written after the name.
    FileBytes& name(const std::string& n)
    {
        // For "bone0" the length written is 6: five characters and the zero byte.
        u16(static_cast<std::uint16_t>(n.size() + 1));
        m_bytes += n;
        m_bytes += '\0';
        return *this;
    }
    FileBytes& u8(std::uint8_t v) { return raw(&v, 1); }
    const std::string& str() const { return m_bytes; }

private:
    FileBytes& raw(const void* p, std::size_t size)
    {
        // The bytes are copied as they lie in memory, which gives little-endian fields only on a
        // little-endian machine, so a build for any other stops here.
        static_assert(std::endian::native == std::endian::little);
        m_bytes.append(static_cast<const char*>(p), size);
        return *this;
    }

    std::string m_bytes;
};

// Both writers take their names from here, so bone k is called the same in the skeleton file and
// in the skin file.
std::string generatedBoneName(std::size_t k)
{
    return "bone" + std::to_string(k);
}

} // namespace

bool AnimatedBundleTemplate::makeScript(sarn::io::IStream* stream)
{
    // The children are written by the loop below and not by this call, because the bone lines have
    // to be placed between them.
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    if (m_skeleton)
        out << "ObjectTemplate.createSkeleton " << sarn::world::scriptName(m_skeletonFileName) << '\n';
    if (m_animatedTextureSpeed.x != 0.0f || m_animatedTextureSpeed.y != 0.0f)
        out << "ObjectTemplate.setAnimatedTextureSpeed " << m_animatedTextureSpeed << '\n';
    sarn::world::writeAll(stream, out.str());
    if (getNoTemplates() == 0)
        return true;
    static const std::string separator = "rem -------------------------------------\n";
    sarn::world::writeAll(stream, separator);
    for (int i = 0; i < getNoTemplates(); ++i) {
        if (!makeMemberScript(static_cast<const BundleTemplate*>(this)->entry(i), stream))
            return false;
        std::ostringstream bones;
        // useAsBone marks the child added last, so these lines must come right after their child
        // and before the next one. The offset line follows its own useAsBone for the same reason.
        for (const BoneInfo& info : m_boneInfos)
            if (info.childIndex == i)
                bones << "ObjectTemplate.useAsBone " << info.boneOffset << '\n'
                      << "ObjectTemplate.setBoneOriginOffset " << info.originOffset << '\n';
        sarn::world::writeAll(stream, bones.str());
    }
    sarn::world::writeAll(stream, separator);
    return true;
}

// The header is two 32-bit fields, the second being the bone count. Each bone then has its name, a
// 16-bit field and twelve floats; j = 6, for example, reads m[2][1]. With "bone0" alone that makes
// 8 + (2 + 6 + 2 + 48) = 66 bytes.
std::string AnimatedBundleTemplate::skeletonFileBytes() const
{
    FileBytes out;
    out.u32(1).u32(static_cast<std::uint32_t>(m_boneInfos.size()));
    for (std::size_t k = 0; k < m_boneInfos.size(); ++k) {
        const Mat4 m = getTransformation(m_boneInfos[k].childIndex);
        out.name(generatedBoneName(k)).u16(0xFFFF);
        // The first three columns, each from row 0 to row 3.
        for (int j = 0; j < 12; ++j)
            out.f32(m[j % 4][j / 4]);
    }
    return out.str();
}

std::string AnimatedBundleTemplate::skinFileBytes(const std::vector<Vec3>& vertices) const
{
    // The count stands before the records in the file but is known only after the loop, so the
    // records are gathered in a buffer of their own.
    FileBytes records;
    std::uint32_t count = 0;
    for (const Vec3& v : vertices)
        for (std::size_t k = 0; k < m_boneInfos.size(); ++k) {
            const BoneInfo& bone = m_boneInfos[k];
            const Vec3 p = getPosition(bone.childIndex);
            // Written as a negated "less than" so that a NaN distance is skipped too. A vertex
            // exactly at the check distance is left out.
            if (!((v - p).length() < m_checkBoneDistance))
                continue;
            // Below the bone's origin the part hangs from it, above it stands on it.
            const bool below = v.y <= p.y - bone.originOffset.y;
            // With p.y = 2 and an origin offset of 0.5 the border lies at 1.5, which itself counts
            // as below. For a bone offset of 0.25, a vertex at y = 1 gives -1 + 0.25 = -0.75, and
            // one at y = 3 gives 1 - 0.25 = 0.75.
            const Vec3 inBone = below ? (v - p) + bone.boneOffset : (v - p) - bone.boneOffset;
            // One record is 12 + 1 + 2 + 4 + 12 = 31 bytes. The loop ends after it, so a vertex
            // goes to the first bone in range by order of marking, even when a later one is
            // nearer.
            records.vec(v).u8(1).u16(static_cast<std::uint16_t>(k)).f32(1.0f).vec(inBone);
            ++count;
            break;
        }
    FileBytes out;
    out.u32(1).u32(count);
    std::string bytes = out.str() + records.str();
    FileBytes names;
    // The name table closes the file, in the order the 16-bit bone indices of the records count
    // in.
    names.u16(static_cast<std::uint16_t>(m_boneInfos.size()));
    for (std::size_t k = 0; k < m_boneInfos.size(); ++k)
        names.name(generatedBoneName(k));
    return bytes + names.str();
}

void AnimatedBundleTemplate::buildSkeleton(const std::string& file)
{
    sarn::io::writeScriptFile(file, "buildSkeleton", skeletonFileBytes());
}

void AnimatedBundleTemplate::buildSkin(const std::string& mesh, const std::string& file)
{
    auto* t = sarn::geom::geometryTemplateManager ? sarn::geom::geometryTemplateManager->getTemplate(mesh) : nullptr;
    // The id is compared because the cast below is unchecked. With no manager, an unknown mesh or
    // another class, no file is written.
    if (t == nullptr || t->getClassID() != sarn::geom::CID_AnimatedMeshTemplate)
        return;
    std::vector<Vec3> vertices;
    if (!static_cast<sarn::geom::AnimatedMeshTemplate*>(t)->getVertexData(vertices))
        return;
    sarn::io::writeScriptFile(file, "buildSkin", skinFileBytes(vertices));
}

} // namespace kelv::vh::gameobjects
