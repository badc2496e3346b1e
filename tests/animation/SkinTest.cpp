/*
 * Loads skins from bytes in memory and checks how influences are reduced, how vertices are blended
 * through a skeleton's bones and how unsound files are refused. A skin names its bones, and
 * getBlendedVertices turns those names into bone indices of the skeleton it is given, kept in
 * m_boneMap. Each influence carries its own offset in the space of its bone.
 */
#include "animation/Skin.h"

#include "AnimationFixture.h"
#include "support/SkinFileWriter.h"

using namespace kelv;
using anim::Skeleton;
using anim::Skin;
using vhtest::StoredInfluence;
using vhtest::StoredSkinVertex;

namespace {

class SkinTest : public vhtest::AnimationTest {
protected:
    // The stream ends with this function, so the constructor must have read all it needs. A
    // refused skin is returned too, which lets a test look at what it left behind.
    static std::unique_ptr<Skin> loadSkin(const std::string& bytes, bool* ok, const std::string& name = "test.skn")
    {
        auto stream = vhtest::byteStream(bytes);
        return std::make_unique<Skin>(name, ok, stream.get());
    }
};

// Bones are numbered in the order of the weights, so a kept bone number tells which weight
// survived.
StoredSkinVertex weighted(std::initializer_list<float> weights)
{
    StoredSkinVertex v;
    std::uint16_t bone = 0;
    for (float w : weights)
        v.influences.push_back({bone++, w, {0, 0, 0}});
    return v;
}

} // namespace

TEST_F(SkinTest, KeepsTheTwoHeaviestInfluences)
{
    // The heaviest influence comes first and takes the weight of those cut beyond two: 0.6 + 0.1 =
    // 0.7, or 0.2 + 3 * 0.2 = 0.8. Equal weights keep the order read.
    const struct {
        const char* what;
        std::initializer_list<float> read;
        // Weights below 0.01 are dropped and not handed on, so 0.5 and 0.4 stay as they are. If
        // all are that light, they share the whole equally.
        std::vector<std::pair<std::uint16_t, float>> kept; // bone, weight
    } cases[] = {
        {"three weights", {0.6f, 0.3f, 0.1f}, {{0, 0.7f}, {1, 0.3f}}},
        {"all below 0.01", {0.005f, 0.008f}, {{0, 0.5f}, {1, 0.5f}}},
        {"one light weight", {0.004f}, {{0, 1.0f}}},
        {"five equal weights", {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {{0, 0.8f}, {1, 0.2f}}},
        {"two out of order", {0.3f, 0.7f}, {{1, 0.7f}, {0, 0.3f}}},
        {"light one among heavy", {0.5f, 0.005f, 0.4f}, {{0, 0.5f}, {2, 0.4f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        auto skin = loadSkin(vhtest::skinFile({weighted(c.read)}, {"w0", "w1", "w2", "w3", "w4"}), &ok);
        ASSERT_TRUE(ok);
        const auto& influences = skin->m_vertices.at(0).m_influences;
        ASSERT_EQ(influences.size(), c.kept.size());
        for (std::size_t i = 0; i < influences.size(); ++i) {
            EXPECT_EQ(influences[i].bone, c.kept[i].first);
            EXPECT_FLOAT_EQ(influences[i].weight, c.kept[i].second);
        }
    }
}

TEST_F(SkinTest, BlendsThroughTheBonesOfTheFirstSkeleton)
{
    bool ok = false;
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, {vhtest::placedBone("skinroot", 0xFFFF, 0, 0, 0),
                                                       vhtest::placedBone("skinarm", 0, 10, 0, 0)}),
                              &ok);
    ASSERT_TRUE(ok);
    StoredSkinVertex both;
    both.influences = {{0, 0.25f, {1, 0, 0}}, {1, 0.75f, {0, 1, 0}}};
    StoredSkinVertex single;
    single.influences = {{1, 0.4f, {0, 0, 1}}};
    StoredSkinVertex ghost; // its bone is named by no skeleton
    ghost.influences = {{2, 1.0f, {5, 5, 5}}};
    // Skin names are looked up as written, without regard to case.
    auto skin = loadSkin(vhtest::skinFile({both, single, ghost}, {"SKINROOT", "skinarm", "skinnever"}), &ok);
    ASSERT_TRUE(ok);

    std::vector<sarn::Vec3> out;
    // Index 7 lies beyond the three vertices. The result has one entry for each index asked for,
    // and such an index gives zero.
    const std::vector<int> all = {0, 1, 2, 7};
    ASSERT_TRUE(skin->getBlendedVertices(s, out, &all, false));
    ASSERT_EQ(out.size(), 4u);
    // The bones put the two offsets at (1, 0, 0) and (10, 1, 0), so x is 0.25 + 7.5 = 7.75.
    vhtest::expectVec(out[0], 0.25f * 1 + 0.75f * 10, 0.75f, 0);
    vhtest::expectVec(out[1], 10, 0, 1); // a single influence ignores its weight
    vhtest::expectVec(out[2], 0, 0, 0);
    vhtest::expectVec(out[3], 0, 0, 0);
    ASSERT_TRUE(skin->getBlendedVertices(s, out, &all, true));
    vhtest::expectVec(out[0], 10, 1, 0); // the heavier influence, whole
    // One entry for each bone name of the skin, in its order; a name the skeleton lacks gets
    // c_noBone.
    EXPECT_EQ(skin->m_boneMap, (std::vector<std::uint16_t>{0, 1, Skin::c_noBone}));

    const std::vector<int> none;
    // An empty index list fails and also clears the four entries left from the call before.
    EXPECT_FALSE(skin->getBlendedVertices(s, out, &none, false));
    EXPECT_TRUE(out.empty());
}

TEST_F(SkinTest, UnsoundFilesLoadNothingAndNameTheFile)
{
    const std::string good = vhtest::skinFile({weighted({1.0f})}, {"b0"});
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"negative vertex count", vhtest::ByteWriter().u32(2).i32(-1).u16(0).str()},
        {"more vertices than bytes", vhtest::ByteWriter().u32(2).i32(1000000).u16(0).str()},
        {"cut inside an influence", good.substr(0, 20)},
        {"no bone names", good.substr(0, good.size() - 5)},
        {"influence beyond the bone names", vhtest::skinFile({weighted({0.5f, 0.5f})}, {"b0"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_debug.clear();
        bool ok = true;
        auto skin = loadSkin(c.bytes, &ok, "bad.skn");
        EXPECT_FALSE(ok);
        EXPECT_TRUE(skin->m_vertices.empty());
        // A refused skin forgets its file name as well, so only the warning still carries it.
        EXPECT_TRUE(skin->m_fileName.empty());
        EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "bad.skn"));
    }
    bool ok = true;
    loadSkin(vhtest::skinFile({}, {}, 3), &ok, "v3.skn");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "Skin file v3.sknwrong file version 3"));
}
