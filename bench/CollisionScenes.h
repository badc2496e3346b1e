#pragma once
// The collision pass's scenes, described once so that another engine can be
// given the very same bodies: N boxes resting on flat ground, and a mixed
// world found through the object grid (64 soldier-sized bodies, 30 vehicles
// of 20 parts, 300 projectiles and 2,000 static meshes).
#include <deque>
#include <vector>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "collision/SimpleCollisionMesh.h"
#include "geometry/NullTerrain.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsNode.h"
#include "physics/PointResponsePhysics.h"
#include "physics/ResponsePhysics.h"
#include "physics/ResponsePhysicsManager.h"
#include "physics/StaticResponsePhysics.h"
#include "support/PhysicsBody.h"
#include "world/ITerrain.h"
#include "world/ObjectManager.h"
#include "world/culler/BinTreeCuller.h"
#include "world/culler/QuadTreeCuller.h"

namespace vhbench {

using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

constexpr float c_collisionDt = 1.0f / 30.0f;
constexpr double c_collisionStepSeconds = 0.033;

// One body of a scene. A part hangs under the body `parent` (its index), at
// its own absolute position; a shot is a point moving at `speed`.
struct SceneBody {
    enum Kind { Static, Rigid, Part, Shot };
    Kind kind;
    Pos3 at;
    Vec3 half;
    float mass = 0.0f;
    float radius = 0.0f;
    int parent = -1;
    Vec3 speed;
};

// N boxes of 1 m resting on the ground, 3 m apart in rows of 50.
inline std::vector<SceneBody> restingBoxes(int count)
{
    std::vector<SceneBody> scene;
    for (int i = 0; i < count; ++i)
        scene.push_back({SceneBody::Rigid,
                         Pos3(float(i % 50) * 3.0f, kelv::sarn::geom::NullTerrain::c_groundHeight + 0.49f,
                              float(i / 50) * 3.0f),
                         Vec3(0.5f, 0.5f, 0.5f), 2.5f, 0.87f, -1, Vec3()});
    return scene;
}

inline std::vector<SceneBody> mixedBodies()
{
    std::vector<SceneBody> scene;
    const float ground = kelv::sarn::geom::NullTerrain::c_groundHeight;
    const auto box = [&](SceneBody::Kind kind, const Pos3& at, const Vec3& h, float mass, int parent = -1) {
        scene.push_back({kind, at, h, mass, h.length(), parent, Vec3()});
    };
    // The static meshes stand 10 apart; the moving bodies are among them.
    for (int i = 0; i < 2000; ++i)
        box(SceneBody::Static, Pos3(5.0f + float(i % 45) * 10.0f, ground + 1.0f, 5.0f + float(i / 45) * 10.0f),
            Vec3(1, 1, 1), 0.0f);
    for (int i = 0; i < 64; ++i)
        box(SceneBody::Rigid, Pos3(8.0f + float(i % 8) * 10.0f, ground + 0.89f, 8.0f + float(i / 8) * 10.0f),
            Vec3(0.3f, 0.9f, 0.3f), 80.0f);
    // A hull and 19 parts hung under it, side by side along its length.
    for (int i = 0; i < 30; ++i) {
        const Pos3 at(100.0f + float(i % 6) * 20.0f, ground + 0.59f, 100.0f + float(i / 6) * 20.0f);
        const int hull = static_cast<int>(scene.size());
        box(SceneBody::Rigid, at, Vec3(1.0f, 0.6f, 2.0f), 1000.0f);
        for (int k = 0; k < 19; ++k)
            box(SceneBody::Part, at + Vec3(float(k % 2) * 1.6f - 0.8f, -0.3f, float(k / 2) * 0.4f - 1.8f),
                Vec3(0.2f, 0.2f, 0.2f), 0.0f, hull);
    }
    // Shots cross the level at 300 a second, 10 a step.
    for (int i = 0; i < 300; ++i)
        scene.push_back({SceneBody::Shot, Pos3(float(i % 20) * 20.0f + 2.0f, ground + 1.0f, float(i / 20) * 25.0f + 3.0f),
                         Vec3(), 0.0f, 0.05f, -1, Vec3(300.0f, 0.0f, 0.0f)});
    return scene;
}

inline kelv::sarn::SmartPtr<kelv::sarn::collision::SimpleCollisionMesh> boxShape(const Vec3& h)
{
    auto shape = kelv::sarn::SmartPtr<kelv::sarn::collision::SimpleCollisionMesh>::adopt(
        new kelv::sarn::collision::SimpleCollisionMesh);
    shape->beginCreation();
    for (int i = 0; i < 8; ++i)
        shape->addVertex(Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    // The faces only bound the box here; the ground test reads the corners.
    const std::uint32_t faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                        {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (const auto& f : faces)
        shape->addFace(f[0], f[1], f[2], 3);
    shape->endCreation();
    return shape;
}

// Contacts reported in a benchmark, to show that its pairs meet.
inline long g_contacts = 0;

// A body that is told of its contacts and keeps none of them.
class Crate : public vhtest::PhysicsBody {
public:
    bool handleCollision(kelv::sarn::world::IObject*, const Vec3&, const Vec3&, const Vec3&, int, int) override
    {
        ++g_contacts;
        return true;
    }
};

// The physics system and the flat ground a scene's pass runs in.
class PhysicsSystemScope {
public:
    PhysicsSystemScope()
    {
        kelv::sarn::physics::basicPhysicsSystem = m_system.get();
        kelv::sarn::geom::setTerrainBase(nullptr);
    }
    ~PhysicsSystemScope() { kelv::sarn::physics::basicPhysicsSystem = nullptr; }
    PhysicsSystemScope(const PhysicsSystemScope&) = delete;
    PhysicsSystemScope& operator=(const PhysicsSystemScope&) = delete;

private:
    kelv::sarn::SmartPtr<kelv::sarn::physics::IPhysicsSystem> m_system =
        kelv::sarn::SmartPtr<kelv::sarn::physics::IPhysicsSystem>::adopt(new kelv::sarn::physics::BasicPhysicsSystem);
};

// A scene's bodies in the collision pass; with `grid`, the roots are found
// through the object grid, otherwise each meets only the ground.
class PassWorld {
public:
    PassWorld(const std::vector<SceneBody>& scene, bool grid)
    {
        namespace world = kelv::sarn::world;
        if (grid) {
            static const bool registered = [] {
                kelv::sarn::classManager.registerClass({world::CID_BinTreeCuller, "bench.Culler.Bin",
                                                        &kelv::sarn::ClassFactory<world::BinTreeCuller>::create});
                kelv::sarn::classManager.registerClass({world::CID_QuadTreeCuller, "bench.Culler.Quad",
                                                        &kelv::sarn::ClassFactory<world::QuadTreeCuller>::create});
                return true;
            }();
            (void)registered;
            m_objects = new world::ObjectManager;
            world::objectManager = m_objects;
            m_objects->initGrid(kelv::sarn::Vec2(0.0f, 0.0f), kelv::sarn::Vec2(512.0f, 512.0f), 0, Vec3());
        }
        for (const SceneBody& d : scene)
            body(d);
        // The roots go in once their parts hang under them.
        for (std::size_t i = 0; i < scene.size(); ++i)
            if (scene[i].kind != SceneBody::Part)
                place(m_bodies[i], scene[i]);
        if (m_objects) {
            for (Crate& b : m_bodies)
                if (b.m_parent == nullptr)
                    m_objects->refreshGridObject(&b);
            m_objects->updateObjectsInGrid();
        }
    }
    ~PassWorld()
    {
        for (Crate& b : m_bodies)
            if (b.m_parent == nullptr) {
                if (b.m_physicsNode)
                    manager->removeObject(&b);
                if (m_objects)
                    m_objects->removeObjectFromGrid(&b);
            }
        if (m_objects) {
            kelv::sarn::world::objectManager = nullptr;
            m_objects->release();
        }
    }
    PassWorld(const PassWorld&) = delete;
    PassWorld& operator=(const PassWorld&) = delete;

    void step()
    {
        manager->reset();
        manager->update(c_collisionDt, nullptr);
    }

    kelv::sarn::SmartPtr<kelv::sarn::physics::ResponsePhysicsManager> manager =
        kelv::sarn::SmartPtr<kelv::sarn::physics::ResponsePhysicsManager>::adopt(
            new kelv::sarn::physics::ResponsePhysicsManager);

private:
    void body(const SceneBody& d)
    {
        namespace world = kelv::sarn::world;
        Crate& b = m_bodies.emplace_back();
        b.setAbsolutePosition(d.at);
        b.m_flags |= world::OFCollision;
        b.m_radius = d.radius;
        if (m_objects)
            b.m_id = static_cast<kelv::sarn::u32>(m_bodies.size());
        if (d.half.x > 0.0f) {
            // Objects of the grid world have a mesh each; the boxes on the
            // bare ground share theirs.
            if (m_objects || m_shapes.empty() || !(m_sharedHalf == d.half))
                m_shapes.push_back(boxShape(d.half));
            m_sharedHalf = d.half;
            b.giveBox(-d.half, d.half, m_shapes.back()->asBase());
        }
        if (d.kind == SceneBody::Part) {
            Crate& hull = m_bodies[static_cast<std::size_t>(d.parent)];
            b.m_parent = &hull;
            b.giveResponse(new kelv::sarn::physics::ResponsePhysics)->setPermanentGrip(1);
            m_lastPart.resize(m_bodies.size());
            auto* previous = m_lastPart[static_cast<std::size_t>(d.parent)];
            if (previous)
                previous->m_nextSibling = &b;
            else
                hull.firstChild = &b;
            m_lastPart[static_cast<std::size_t>(d.parent)] = &b;
            return;
        }
        if (m_objects)
            b.m_flags |= world::OFRoot | world::OFInGrid;
        if (d.kind == SceneBody::Rigid)
            b.giveNode(new kelv::sarn::physics::PhysicsNode)->setMass(d.mass);
        if (d.kind == SceneBody::Shot)
            b.giveNode(new kelv::sarn::physics::PhysicsNode)->addPositionalSpeed(d.speed);
    }
    void place(Crate& b, const SceneBody& d)
    {
        namespace physics = kelv::sarn::physics;
        if (d.kind == SceneBody::Static)
            b.giveResponse(new physics::StaticResponsePhysics);
        else if (d.kind == SceneBody::Shot)
            b.giveResponse(new physics::PointResponsePhysics);
        else
            b.giveResponse(new physics::ResponsePhysics)->setPermanentGrip(1);
        if (b.m_physicsNode) {
            if (m_objects)
                b.m_flags |= kelv::sarn::world::OFPhysics | kelv::sarn::world::OFVisible;
            manager->addObject(&b);
        }
    }

    kelv::sarn::world::ObjectManager* m_objects = nullptr;
    std::deque<Crate> m_bodies;
    std::vector<Crate*> m_lastPart;
    Vec3 m_sharedHalf;
    std::vector<kelv::sarn::SmartPtr<kelv::sarn::collision::SimpleCollisionMesh>> m_shapes;
};

} // namespace vhbench
