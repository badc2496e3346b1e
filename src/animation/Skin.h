#pragma once
// Binds the vertices of an animated mesh to a skeleton's bones: per vertex at
// most the two heaviest influences, each with a weight and the vertex's
// position in that bone's space. Skin files only look bone names up; the
// bones are matched to positions once, against the first skeleton.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/math/BaseVector3.h"
#include "io/IStream.h"

namespace kelv::anim {

class Skeleton;

class Skin {
public:
    static constexpr std::uint16_t c_unresolved = 0xFFFF;
    static constexpr std::uint16_t c_noBone = 0xFFFE;

    struct BoneInfluense {
        // A position in the skin's bone names until resolved, then in the skeleton.
        std::uint16_t bone = 0;
        float weight = 0.0f;
        sarn::Vec3 position;
    };

    struct VerBlend {
        sarn::Vec3 m_position;
        // By descending weight.
        std::vector<BoneInfluense> m_influences;
    };

    // Loads a skin file (versions 1 and 2) from the stream, else from the file.
    Skin(const std::string& fileName, bool* ok, sarn::io::IStream* stream = nullptr);
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Parses a whole file's bytes; a file that is not sound loads nothing.
    bool load(const std::string& fileName, std::span<const std::uint8_t> bytes);

    // Resolves the bones against the skeleton first, when not yet resolved.
    const std::vector<VerBlend>& getVertexInformation(const Skeleton* skeleton);
    // The skinned positions of the listed vertices; false for an empty list.
    bool getBlendedVertices(const Skeleton& skeleton, std::vector<sarn::Vec3>& out,
                            const std::vector<int>* vertexIndexes, bool firstInfluenceOnly);

    std::string m_fileName;
    bool m_boneMapResolved = false;
    std::vector<std::uint16_t> m_boneMap;
    std::vector<std::int16_t> m_boneNameIndexes;
    std::vector<VerBlend> m_vertices;
    std::uint32_t m_version = 0;

private:
    void clear();
    unsigned memoryEstimate() const;
};

} // namespace kelv::anim
