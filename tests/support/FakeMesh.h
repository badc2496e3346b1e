/*
 * Keeps a reference-counted test geometry whose setters append to vectors, so that a test can read
 * afterwards what was sent and in which order. queryInterface decides which faces a caller
 * reaches, from the flags standard, prioritised and scaleable as they stand at the time of the
 * call; collision requests go on to shape. Draw and light calls also reach the log, which several
 * meshes can share to get their calls in one sequence.
 */
#pragma once
// A geometry that records the light, opacity, loading priority and scale it
// gets. It is a standard mesh unless told otherwise and takes a priority or a
// scale only when told to; given a log, it writes there under its name what it draws and the light
// it gets.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "base/math/LocalBoundingBox.h"
#include "world/IGeometry.h"
#include "world/WorldIds.h"

namespace vhtest {

class FakeMesh : public kelv::sarn::geom::IGeometry,
                 public kelv::sarn::geom::IStandardMesh,
                 public kelv::sarn::geom::IResourcePriority,
                 public kelv::sarn::geom::IScaleable {
public:
    using u32 = kelv::sarn::u32;

    FakeMesh() = default;
    // The log is kept by address and written to later, so it has to outlive the mesh.
    FakeMesh(std::vector<std::string>& log, std::string name) : m_log(&log), m_name(std::move(name)) {}
    FakeMesh(const FakeMesh&) = delete;
    FakeMesh& operator=(const FakeMesh&) = delete;

    // The maker holds the first reference.
    u32 addRef() override { return m_refs.fetch_add(1) + 1; }
    u32 release() override
    {
        // fetch_sub gives the count before the decrement, hence the extra 1: the last reference
        // gives 1 and left becomes 0. The local copy is what can still be returned once the object
        // has deleted itself.
        const u32 left = m_refs.fetch_sub(1) - 1;
        if (left == 0)
            delete this;
        return left;
    }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        namespace geom = kelv::sarn::geom;
        if (iid == kelv::sarn::IID_IBase || iid == geom::IID_IGeometry)
            return static_cast<geom::IGeometry*>(this);
        // With its flag off the request falls through to nullptr, although the class still derives
        // from that face. The casts here add no reference.
        if (iid == geom::IID_IStandardMesh && standard)
            return static_cast<geom::IStandardMesh*>(this);
        if (iid == geom::IID_IResourcePriority && prioritised)
            return static_cast<geom::IResourcePriority*>(this);
        if (iid == geom::IID_IScaleable && scaleable)
            return static_cast<geom::IScaleable*>(this);
        if (shape && (iid == geom::IID_IVectorCollider || iid == kelv::sarn::world::IID_ICollisionMesh))
            return shape->queryInterface(iid);
        return nullptr;
    }

    float getRadius() override { return radius; }
    const kelv::sarn::LocalBoundingBox& getBoundingBox() override { return box; }
    kelv::sarn::geom::IGeometryTemplate* getTemplate() override { return nullptr; }
    void setTransformation(const kelv::sarn::Mat4&) override {}
    void overideTransformation(bool) override {}
    void setIntensity(float intensity, float second) override
    {
        intensities.push_back({intensity, second});
        // to_string writes six decimals, so 0.5 on a mesh named hull is logged as "hull lit
        // 0.500000". The second value goes into intensities alone.
        if (m_log)
            m_log->push_back(m_name + " lit " + std::to_string(intensity));
    }
    void draw(kelv::sarn::rend::IRenderView*, kelv::sarn::rend::IRenderContext*) override
    {
        if (m_log)
            m_log->push_back(m_name);
    }
    int getSortMode() override { return sortMode; }
    bool isSupported(kelv::sarn::rend::IRenderContext*) override { return true; }
    void setAlpha(unsigned char alpha) override { alphas.push_back(alpha); }
    void setPriority(float priority) override { priorities.push_back(priority); }
    void setScale(const kelv::sarn::Vec3& s) override { scales.push_back(s); }
    // This refers into scales, so the next setScale may invalidate it by growing the vector.
    const kelv::sarn::Vec3& getScale() const override { return scales.empty() ? c_unscaled : scales.back(); }

    float radius = 1.0f;
    kelv::sarn::LocalBoundingBox box;
    int sortMode = 1;
    bool standard = true;
    bool prioritised = false;
    bool scaleable = false;
    // Answers the collision views when set; not owned.
    kelv::sarn::IBase* shape = nullptr;
    std::vector<std::pair<float, float>> intensities;
    std::vector<int> alphas;
    std::vector<float> priorities;
    std::vector<kelv::sarn::Vec3> scales;

protected:
    ~FakeMesh() override = default;

private:
    static inline const kelv::sarn::Vec3 c_unscaled{1.0f, 1.0f, 1.0f};
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
    std::atomic<u32> m_refs{1};
};

} // namespace vhtest
