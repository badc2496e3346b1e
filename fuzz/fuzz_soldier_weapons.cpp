// A soldier's input with its weapons and a ladder: a hand-held firearm in
// slot 2 and a firearm bundle of two guns in slot 3, both firing real
// projectiles, and a ladder the soldier may be put on. Each action is four
// bytes: the action and three arguments; the actions are a client's inputs
// (fire, reload, zoom, the item keys, movement and climbing among them), the
// item it asks for, its state word, being put on or taken off the ladder,
// and the steps of the world between. After every action the checks of the
// soldier scene hold and no projectile's position is lost; a fault aborts,
// as does any sanitizer report.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "SoldierFuzz.h"
#include "base/math/LocalBoundingBox.h"
#include "gameobjects/Projectile.h"
#include "support/FakeMesh.h"
#include "world/IGeometry.h"

namespace {

namespace go = kelv::vh::gameobjects;
namespace sw = kelv::sarn::world;
using namespace kelv::sarn;

constexpr const char* c_name = "soldier weapons";

struct Harness {
    Harness()
    {
        go::Projectile::initMemory();
        scene.world.script({"ObjectTemplate.create SimpleObject ladder", "ObjectTemplate.create Projectile bullet",
                            "ObjectTemplate.timeToLive CRD_NONE/0.5/0/0", "ObjectTemplate.addToProjectileList 1",
                            "ObjectTemplate.create HandFireArms pistol", "ObjectTemplate.projectileTemplate bullet",
                            "ObjectTemplate.itemIndex 2", "ObjectTemplate.magSize 6", "ObjectTemplate.numOfMag 2",
                            "ObjectTemplate.roundOfFire 20", "ObjectTemplate.reloadTime 0.2",
                            "ObjectTemplate.setTracerTemplate bullet CRD_NONE/2/0/0", "ObjectTemplate.zoomFov 0.5",
                            "ObjectTemplate.create FireArms gun", "ObjectTemplate.projectileTemplate bullet",
                            "ObjectTemplate.magSize 4", "ObjectTemplate.create FireArmsBundle pod",
                            "ObjectTemplate.roundOfFire 5", "ObjectTemplate.addTemplate gun",
                            "ObjectTemplate.setPosition 0.2/0/0", "ObjectTemplate.addTemplate gun",
                            "ObjectTemplate.setPosition -0.2/0/0"});
    }

    sw::IObject* made(const char* name)
    {
        sw::IObject* o = scene.world.templates->getTemplate(name)->createObject();
        if (o == nullptr)
            vhfuzz::fault(c_name, "a template makes nothing");
        o->init();
        return o;
    }

    void start()
    {
        soldier = scene.soldier();
        pistol = made("pistol");
        pod = made("pod");
        int slot = 2;
        for (sw::IObject* weapon : {pistol, pod}) {
            soldier->addChild(weapon);
            soldier->m_itemSlots.at(static_cast<std::size_t>(slot++)) = static_cast<int>(weapon->m_id);
            soldier->addWeapon(weapon);
        }
        soldier->m_activeItemIndex = 2;
        // A ladder 1 wide and 10 high beside the soldier.
        ladder = made("ladder");
        auto* mesh = new vhtest::FakeMesh;
        mesh->box = LocalBoundingBox(Vec3(-0.5f, 0.0f, -0.1f), Vec3(0.5f, 10.0f, 0.1f));
        ladder->setComponent(sw::IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
        mesh->release();
        ladder->setAbsolutePosition(soldier->getAbsolutePosition() + Vec3(0.0f, -0.9f, 0.5f));
    }

    void stop()
    {
        // The rounds in flight go as their lives' ends take them, then the
        // weapon the soldier does not hold, the soldier with the one it holds,
        // and the ladder.
        for (const auto& [id, round] : sw::ObjectMap(scene.world.manager->getProjectileMap()))
            round->destroy();
        scene.world.manager->updateObjects(0.0f, sw::UFTDefault, 3);
        soldier->m_ladder = nullptr;
        for (sw::IObject* weapon : {pistol, pod})
            if (weapon->m_parent == nullptr)
                weapon->immediateDestroy();
        soldier->immediateDestroy();
        ladder->immediateDestroy();
        scene.world.manager->updateObjects(0.0f, sw::UFTDefault, 3);
    }

    void act(const std::uint8_t* a)
    {
        switch (a[0] % 7) {
        case 0:
        case 1:
            soldier->handlePlayerInput(nullptr, vhfuzz::SoldierScene::input(a[1], a[2], a[3]), 1.0f / 30.0f);
            break;
        case 2:
            soldier->enableItemForceNetwork(static_cast<signed char>(a[1]));
            break;
        case 3:
            soldier->setStateBits(static_cast<std::uint16_t>(a[1] | (a[2] << 8)));
            break;
        case 4:
            // On the ladder at a height, or off it.
            if (a[1] & 1) {
                soldier->m_ladder = ladder;
                soldier->m_ladderContact = a[2] % 3;
                soldier->setAbsolutePosition(ladder->getAbsolutePosition() +
                                             Vec3(0.0f, static_cast<float>(a[3]) / 20.0f, -0.48f));
            } else {
                soldier->m_ladder = nullptr;
            }
            break;
        case 5:
            soldier->handleMessage(sw::TemplateMessage(a[1] % 24), nullptr);
            break;
        default: {
            const float dt = static_cast<float>(a[1]) / 255.0f * 0.2f;
            soldier->handleUpdate(dt, 3);
            scene.world.manager->updateObjects(dt, sw::UFTDefault, 3);
            scene.world.manager->updateObjectsInGrid();
            break;
        }
        }
    }

    void check()
    {
        scene.check(c_name, soldier);
        for (const auto& [id, o] : scene.world.manager->getProjectileMap()) {
            const Pos3 p = o->getAbsolutePosition();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                vhfuzz::fault(c_name, "a projectile's position is not finite");
        }
    }

    vhfuzz::SoldierScene scene;
    go::VHSoldier* soldier = nullptr;
    sw::IObject* pistol = nullptr;
    sw::IObject* pod = nullptr;
    sw::IObject* ladder = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    harness->start();
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        harness->act(data + at);
        harness->check();
    }
    harness->stop();
    return 0;
}
