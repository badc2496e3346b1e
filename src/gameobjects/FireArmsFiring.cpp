// The shot: the checks that refuse or delay it, the barrel patterns, the
// spread drawn from the fixed seed table, tracers, and what a shot does to
// the weapon (fire timer, callbacks, spread growth, heat, kick).
#include <algorithm>
#include <cmath>

#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsCallback.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/IProjectile.h"
#include "gameobjects/IShotSession.h"
#include "gameobjects/VHSoldier.h"
#include "world/ICameraObject.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPhysicsSystem.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"
#include "world/ITerrain.h"
#include "world/ObjectPredicator.h"
#include "world/camera/CameraSupport.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;

const std::array<std::int32_t, 1024>& spreadSeeds()
{
    static const std::array<std::int32_t, 1024> seeds = [] {
        std::array<std::int32_t, 1024> t{};
        std::uint32_t x = 1;
        for (std::int32_t& seed : t) {
            x = x * 214013u + 2531011u;
            seed = static_cast<std::int32_t>((x >> 16) & 0x7FFFu);
        }
        return t;
    }();
    return seeds;
}

int pairedSpreadIndex(int i)
{
    return i < 512 ? i + 512 : i - 512;
}

namespace {

constexpr world::TemplateMessage c_fireMessage{0};
constexpr world::TemplateMessage c_reloadMessage{9};

constexpr float c_scoutReach = 10000.0f;
constexpr float c_scoutHeight = 30.0f;
constexpr u32 c_collisionFlag = 0x200;

// The object of a camera; null without one.
IObject* cameraObject(world::ICameraObject* camera)
{
    return camera != nullptr ? static_cast<IObject*>(camera->queryInterface(world::IID_IObject)) : nullptr;
}

// One offset in [-s, s] from the seed table entry i.
float spreadOffset(Random& generator, int i, float s)
{
    generator.setSeed((spreadSeeds()[static_cast<std::size_t>(i)] + i) & 0x7FFFFFFF);
    const float u = Random::toUniform(generator.getRaw());
    return -s + u * 2.0f * s;
}

} // namespace

Mat4 FireArms::getFireArmsTransformation()
{
    if (settings().fireInCameraDof)
        if (world::IPlayerControlObject* pco = world::vehicleOf(this))
            if (IPlayer* occupant = pco->getOccupingPlayer())
                if (IObject* eye = cameraObject(occupant->getCamera()))
                    return eye->getAbsoluteTransformation();
    return getAbsoluteTransformation();
}

Mat4 FireArms::fireFrame(IPlayer* player)
{
    if (!settings().fireInCameraDof)
        return getAbsoluteTransformation();
    IObject* eye = nullptr;
    if (player != nullptr)
        eye = cameraObject(player->getCamera());
    else if (world::IPlayerControlObject* pco = world::vehicleOf(this); pco != nullptr && !pco->getCameras().empty())
        eye = cameraObject(pco->getCameras().front());
    return eye != nullptr ? eye->getAbsoluteTransformation() : getAbsoluteTransformation();
}

Pos3 FireArms::getFireArmsPosition()
{
    return getFireArmsTransformation().getTranslation();
}

Vec3 FireArms::getActiveBarellOffset()
{
    const FireArmsSettings& s = settings();
    if (s.barrelPositions.empty())
        return s.projectilePosition;
    if (m_activeBarrel >= s.barrelPositions.size())
        m_activeBarrel = 0;
    return s.barrelPositions[m_activeBarrel];
}

void FireArms::askForReload(IPlayer* player)
{
    IObject* vehicle = player ? player->getVehicle() : nullptr;
    IObject* parent = static_cast<IObject*>(m_parent);
    if (vehicle != nullptr)
        (isSoldier(vehicle) ? vehicle : static_cast<IObject*>(this))->handleMessage(c_reloadMessage, player);
    else if (parent != nullptr)
        isSoldier(parent) ? parent->handleMessage(c_reloadMessage, nullptr) : handleMessage(c_reloadMessage, nullptr);
    else
        handleMessage(c_reloadMessage, player);
}

void FireArms::Fire(IPlayer* player)
{
    const FireArmsSettings& s = settings();
    m_localHumanUser = player != nullptr && !player->getIsRemote() && !player->getIsAIPlayer();
    m_triggerHeld = false;
    // A weapon that can never complete a cycle never fires.
    if (!(m_timeBetweenShots > 0.0f))
        return;

    if (m_heat >= 1.0f && !s.velocityDependentOnHeat) {
        if (overheatTimer() <= 0.0f)
            overheatTimer() = s.timeDelayOnOverHeat;
        return;
    }
    if (m_fireDelayTimer > 0.0f) {
        m_delayedFirePending = true;
        m_delayedFirePlayer = player;
        return;
    }
    m_fireDelayTimer = s.fireDelay;
    m_delayedFirePlayer = nullptr;

    int* active = getAmmoInActiveMag();
    if (s.magType == MagCharge) {
        if (active == nullptr || *active < 1)
            return;
        *active = std::max(*active - static_cast<int>(std::lround(std::min(s.roundOfFire, 1e9f))), 0);
        return;
    }
    if (s.magType == MagScoutCamera) {
        if (player != nullptr)
            placeScoutCamera(player);
        return;
    }
    if (m_projectileTemplate == nullptr)
        return;

    const Mat4 frame = fireFrame(player);
    if (active != nullptr && (*active > 0 || *active == -1)) {
        if (const float kick = 3.14f / s.recoilSpeed; s.recoilSpeed > 0.0f && std::isfinite(kick))
            m_kickTimeLeft = kick;
        if (!m_fakeFire) {
            const int n = m_fireArmsTemplate->getNumBarrels();
            if (n == 0) {
                fireBarrel(player, frame, -1);
            } else if (n == 1) {
                fireBarrel(player, frame, 0);
            } else if (s.asynchronyFire) {
                if (m_activeBarrel >= n)
                    m_activeBarrel = 0;
                fireBarrel(player, frame, m_activeBarrel);
                ++m_activeBarrel;
            } else {
                const int count = (*active != -1 && *active < n && !s.blastAmmoCount) ? *active : n;
                for (int b = 0; b < count; ++b)
                    fireBarrel(player, frame, b);
            }
        }
        fireTimer() = m_timeBetweenShots;
        if (!s.asynchronyFire)
            for (IObject* child = static_cast<IObject*>(getChild()); child; child = child->m_nextSibling)
                child->handleMessage(c_fireMessage, player);
        for (FireArmsCallback* callback : m_callbacks)
            callback->fire();

        IObject* root = static_cast<IObject*>(world::getRootParent(this));
        if (s.fireingForce > 0.0f && root != nullptr && root->m_physicsNode != nullptr) {
            root->m_physicsNode->setIsAwake();
            root->m_physicsNode->addAccelerationAtAbsolutePosition(getAbsolutePosition(),
                                                                   frame.getRow(2) * -s.fireingForce);
        }
        // Neither goes below 0, so no script amount can run them off to infinity.
        m_fireSpread = std::max(std::min(m_fireSpread + s.fireDevAdd, s.fireDevMax), 0.0f);
        m_heat = s.velocityDependentOnHeat ? 0.0f : std::max(m_heat + s.heatAddWhenFire, 0.0f);
        if (s.hasRecoilForce && isSoldier(root)) {
            if (auto* soldier = dynamic_cast<VHSoldier*>(root))
                soldier->calcRecoil();
            m_recoilInputs[static_cast<std::size_t>(m_recoilRingPosition)] = currentInputIndex();
            m_recoilRingPosition = (m_recoilRingPosition + 1) % static_cast<int>(m_recoilInputs.size());
        }
    } else if (s.autoReload) {
        askForReload(player);
    }

    m_hideTimer = s.hideDuringFireTime;
    if (m_hideTimer > 0.0f) {
        if (m_poolSize >= 1 && m_lastPoolIndex < static_cast<int>(m_pool.size()))
            m_pool[static_cast<std::size_t>(m_lastPoolIndex)]->updateFlags(world::OFVisible, 0);
        if (IObject* first = static_cast<IObject*>(getChild()))
            first->updateFlags(world::OFDisabled, 0);
    }
}

void FireArms::fireBarrel(IPlayer* player, const Mat4& fireFrame, int barrel)
{
    const FireArmsSettings& s = settings();
    if (m_projectileTemplate != nullptr) {
        Mat4 m = fireFrame;
        if (barrel >= 0) {
            Mat4 r = Mat4::getIdentity();
            setRotation(r, s.barrelRotations[static_cast<std::size_t>(barrel)]);
            m.mult(r, fireFrame);
        }
        Vec3 v = m.getRow(2) * s.velocity;
        if (s.velocityDependentOnHeat)
            v = v * m_heat;
        if (m_totalSpread > 0.01f) {
            const int i = (currentInputIndex() + barrel) & 1023;
            const float a = spreadOffset(m_spreadGenerator, i, m_totalSpread);
            const float c = spreadOffset(m_spreadGenerator, pairedSpreadIndex(i), m_totalSpread);
            const float k = s.velocity / 100.0f;
            v = v + m.getRow(1) * (k * a) + m.getRow(0) * (k * c);
        }
        Vec3 w = s.rotationalSpeed;
        if (w.x != 0.0f || w.y != 0.0f || w.z != 0.0f)
            w = m.getRow(0) * w.x + m.getRow(1) * w.y + m.getRow(2) * w.z;
        Vec3 o = s.projectilePosition;
        if (barrel >= 0)
            o = o + s.barrelPositions[static_cast<std::size_t>(barrel)];
        m.setTranslation(m.getTranslation() + m.getRow(0) * o.x + m.getRow(1) * o.y + m.getRow(2) * o.z);

        if (barrel >= 0 && barrel < static_cast<int>(m_barrels.size()))
            m_barrels[static_cast<std::size_t>(barrel)]->handleMessage(c_fireMessage, player);
        if (!m_dummies.empty()) {
            const int d = barrel == -1 ? 0 : barrel;
            if (d < static_cast<int>(m_dummies.size()))
                m_dummies[static_cast<std::size_t>(d)]->updateFlags(0, world::OFVisible);
        }
        if (m_projectileTemplate->getClassID() == world::CID_PlayerControlObjectTemplate)
            launchVehicle(player, m);
        else if (IObject* p = createProjectile(m_projectileTemplate))
            launch(p, player, m, v, w);
    }
    bulletInChamber() = false;
}

void FireArms::launch(IObject* p, IPlayer* player, const Mat4& frame, Vec3 v, const Vec3& w)
{
    p->setAbsoluteTransformation(frame);
    if (IProjectile* projectile = static_cast<IProjectile*>(p->queryInterface(IID_IProjectile));
        projectile != nullptr && player != nullptr) {
        projectile->setAttackerId(player->getId());
        const auto* standing =
            static_cast<world::IPlayerStanding*>(player->queryInterface(world::IID_IPlayerStanding));
        projectile->setAttackerTeam(standing ? standing->getTeam() : 0);
        projectile->setLaunchPosition(frame.getTranslation());
        const u32 firing = firingTemplateId(player);
        projectile->setFiringTemplateId(firing);
        if (shotSession != nullptr)
            shotSession->countShot(player, firing);
    }
    // The cameras of what carries the weapon follow the round.
    if (world::IPlayerControlObject* pco = world::vehicleOf(this))
        for (world::ICameraObject* camera : pco->getCameras())
            camera->setTraceObjectId(p->m_id);
    physics::IPhysicsNode* node = p->m_physicsNode;
    if (node == nullptr) {
        warnOncePerTemplate("No physicsNodeComp!");
        return;
    }
    IObject* root = static_cast<IObject*>(world::getRootParent(this));
    if (settings().addRootSpeed && root != nullptr && root->m_physicsNode != nullptr) {
        v = v + root->m_physicsNode->getPositionalSpeed();
        const float gravity = physics::basicPhysicsSystem ? physics::basicPhysicsSystem->getGravity() : 0.0f;
        if (g_simulationFps > 0.0f)
            v.y -= 2.0f / g_simulationFps * gravity;
    }
    node->setPositionalSpeed(v);
    node->setPositionalAcceleration(Vec3(0.0f, 0.0f, 0.0f));
    node->setRotationalSpeed(w);
    if (shotSession != nullptr)
        shotSession->projectileFired(p);
}

u32 FireArms::firingTemplateId(IPlayer* player) const
{
    IObject* vehicle = player != nullptr ? player->getVehicle() : nullptr;
    if (vehicle == nullptr || isSoldier(vehicle))
        return m_fireArmsTemplate->getId();
    const IObject* root = static_cast<IObject*>(world::getRootParent(vehicle));
    return root != nullptr && root->m_template != nullptr ? root->m_template->getId() : m_fireArmsTemplate->getId();
}

void FireArms::launchVehicle(IPlayer* player, const Mat4& frame)
{
    // Only the one in the weapon's own vehicle rides what it launches.
    IObject* vehicle = player != nullptr ? player->getVehicle() : nullptr;
    IObject* root = static_cast<IObject*>(world::getRootParent(this));
    if (vehicle == nullptr || shotSession == nullptr || world::getRootParent(vehicle) != root)
        return;
    shotSession->launchVehicle(player, m_projectileTemplate, frame, root->m_id);
}

void FireArms::placeScoutCamera(IPlayer* player)
{
    if (game != nullptr && game->queryInterface(IID_IGameClient) != nullptr)
        return;
    if (m_placedCameraId != -1 && world::objectManager != nullptr)
        if (IObject* old = world::objectManager->getObjectFromGrid(static_cast<u32>(m_placedCameraId)))
            if (auto* placed = static_cast<IProjectile*>(old->queryInterface(IID_IProjectile)))
                placed->detonate();
    IObject* p = createProjectile(m_projectileTemplate);
    if (p == nullptr)
        return;
    m_placedCameraId = static_cast<int>(p->m_id);
    const Mat4 m = getFireArmsTransformation();
    p->setAbsoluteTransformation(m);
    const Pos3 from = m.getTranslation();
    const Vec3 ahead = m.getRow(2);
    float reach = c_scoutReach;
    Pos3 aim = from + ahead * c_scoutReach;
    if (world::objectManager != nullptr) {
        IObject* hit = nullptr;
        Vec3 point;
        Vec3 normal;
        int unused = 0;
        world::ObjectFlagPredicator solid(c_collisionFlag);
        if (world::objectManager->intersectLine(hit, point, normal, unused, from + ahead, ahead * c_scoutReach,
                                                &solid)) {
            reach = (point - from).length();
            aim = point;
        }
    }
    if (collision::ITerrain* terrain = collision::terrainBase)
        if (geom::IVectorCollider* ground = terrain->getVectorCollider()) {
            Vec3 normal;
            Pos3 point;
            float approach = 0.0f, d1 = 0.0f, d2 = 0.0f;
            if (ground->getDistanceToGeometry(false, Mat4::getIdentity(), from, ahead * c_scoutReach, normal, point,
                                              approach, d1, d2, nullptr) &&
                (point - from).length() < reach) {
                reach = (point - from).length();
                aim = point;
            }
        }
    if (!(reach < c_scoutReach))
        return;
    Mat4 view;
    calcLookAtMatrix(view, Vec3(from.x, from.y + c_scoutHeight, from.z), aim, Vec3(0.0f, 1.0f, 0.0f));
    p->setAbsoluteTransformation(view);
    if (auto* projectile = static_cast<IProjectile*>(p->queryInterface(IID_IProjectile))) {
        projectile->setLaunchPosition(aim);
        projectile->setAttackerId(player->getId());
        const auto* standing =
            static_cast<world::IPlayerStanding*>(player->queryInterface(world::IID_IPlayerStanding));
        projectile->setAttackerTeam(standing ? standing->getTeam() : 0);
    }
    if (auto* g = game != nullptr ? static_cast<IGame*>(game->queryInterface(IID_IGame)) : nullptr)
        g->placeScoutCamera(p);
}

IObject* FireArms::createProjectile(const world::IObjectTemplate* t)
{
    if (m_projectileTemplate == nullptr ||
        m_projectileTemplate->getClassID() == world::CID_PlayerControlObjectTemplate)
        return nullptr;
    const world::IObjectTemplate* chosen = t;
    if (m_tracerTemplate != nullptr) {
        const int n = m_fireArmsTemplate->getNumBarrels();
        const auto c = static_cast<std::uint32_t>(m_tracerCounter);
        if (static_cast<std::uint32_t>(n) < c) {
            m_tracerCounter = static_cast<int>(c - 1);
        } else {
            chosen = m_tracerTemplate;
            if (c > 1) {
                m_tracerCounter = static_cast<int>(c - 1);
            } else {
                m_tracerCounter = drawTracerCount();
            }
        }
    }
    if (m_magazines.empty())
        return nullptr;
    const bool hidden = chosen != m_tracerTemplate && settings().velocity > 150.0f;
    if (chosen->getNetworkableInfo().empty()) {
        IObject* o = const_cast<world::IObjectTemplate*>(chosen)->createObject();
        if (o == nullptr)
            return nullptr;
        if (hidden)
            o->updateFlags(0, world::OFVisible | world::OFInGrid);
        o->init();
        if (IProjectile* p = static_cast<IProjectile*>(o->queryInterface(IID_IProjectile)))
            p->activate();
        return o;
    }
    if (m_pool.empty())
        return nullptr;
    m_lastPoolIndex = m_nextPoolIndex;
    IObject* o = m_pool[static_cast<std::size_t>(m_lastPoolIndex)];
    m_nextPoolIndex = m_lastPoolIndex + 1 >= static_cast<int>(m_pool.size()) ? 0 : m_lastPoolIndex + 1;
    if (hidden)
        o->updateFlags(0, world::OFVisible | world::OFInGrid);
    if (IProjectile* p = static_cast<IProjectile*>(o->queryInterface(IID_IProjectile))) {
        p->resetProjectile();
        p->activate();
    }
    return o;
}

} // namespace kelv::vh::gameobjects
