// What a client and the simulation hand a soldier: its inputs, the state
// word and forced animation states a client sends, the item it asks for
// (any slot number), its movement input, damage and the steps between.
// Each action is four bytes: the action and three arguments. After every
// action the soldier's position stays finite, its layers name states and its
// active item a slot; a fault aborts, as does any sanitizer report.
#include <cstddef>
#include <cstdint>

#include "SoldierFuzz.h"

namespace {

constexpr const char* c_name = "soldier";

void act(vhfuzz::SoldierScene& scene, kelv::vh::gameobjects::VHSoldier* s, const std::uint8_t* a)
{
    switch (a[0] % 8) {
    case 0:
        s->handlePlayerInput(nullptr, vhfuzz::SoldierScene::input(a[1], a[2], a[3]), 1.0f / 30.0f);
        break;
    case 1:
        s->setStateBits(static_cast<std::uint16_t>(a[1] | (a[2] << 8)));
        break;
    case 2:
        s->networkForceAnimationState(a[1] & 1, static_cast<std::int8_t>(a[2]));
        break;
    case 3:
        s->enableItemForceNetwork(static_cast<signed char>(a[1]));
        break;
    case 4:
        s->setNetworkMovementInput(static_cast<std::int8_t>(a[1]), static_cast<signed char>(a[2]));
        break;
    case 5:
        s->handleDamage(static_cast<float>(static_cast<std::int8_t>(a[1])));
        break;
    case 6:
        // The slots a kit fills: an object id (perhaps of one gone since), or none.
        if (!s->m_itemSlots.empty())
            s->m_itemSlots[a[1] % s->m_itemSlots.size()] = a[2] & 1 ? -1 : a[3];
        break;
    default:
        s->handleUpdate(static_cast<float>(a[1]) / 255.0f * 0.2f, 3);
        scene.world.manager->updateObjectsInGrid();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vhfuzz::SoldierScene* scene = new vhfuzz::SoldierScene;
    kelv::vh::gameobjects::VHSoldier* s = scene->soldier();
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        act(*scene, s, data + at);
        scene->check(c_name, s);
    }
    s->immediateDestroy();
    return 0;
}
