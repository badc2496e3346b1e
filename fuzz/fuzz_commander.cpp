// A side's commander fed bot events in any order (added, removed, dead,
// alive, equipment changed, teleport wanted), orders and releases between
// them and whole cycles: no sequence crashes it, loops without end or leaves
// a bot in an object's sets that the roster no longer holds there.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/framework/AIServices.h"
#include "ai/framework/AISettings.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/SAI.h"
#include "support/FakeAIBot.h"
#include "support/FakeAICoreMain.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"

namespace {

using namespace kelv::vh::ai;

constexpr unsigned c_bots = 6;
constexpr int c_areas = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    AIServices services;
    AISettings settings(services);
    settings.setMaxNBots(static_cast<int>(c_bots));
    settings.setRespawnAllowed(true);
    AIStrategicObjectManager& manager = *AIStrategicObjectManager::getInstance();
    manager.reset();
    for (int i = 0; i < c_areas; ++i) {
        const float x = 40.0f * static_cast<float>(i + 1);
        manager.create("a" + std::to_string(i), kelv::sarn::Pos2(x - 10, 10), kelv::sarn::Pos2(x, 20), 1.0f, "");
    }
    vhtest::FakeAICoreMain main;
    SAI sai(1, 1, 1, kelv::sarn::Vec2(0, 0), kelv::sarn::Vec2(256, 256));
    main.sai[1] = &sai;
    std::vector<std::unique_ptr<vhtest::FakeBot>> bots;
    for (unsigned id = 0; id < c_bots; ++id) {
        bots.push_back(std::make_unique<vhtest::FakeBot>(id, nullptr));
        bots.back()->side = 1;
    }
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const unsigned id = data[at + 1] % c_bots;
        vhtest::FakeBot& bot = *bots[id];
        AIStrategicObject* object = manager.getStrategicObject(static_cast<int>(data[at + 1] / c_bots) % c_areas);
        SAI::BotInfo* info = sai.getBotInfo(static_cast<int>(id));
        switch (data[at] % 12) {
        case 0:
            sai.addBot(&bot);
            break;
        case 1:
            sai.removeBot(&bot);
            break;
        case 2:
            bot.dead = true;
            sai.setBotIsDead(static_cast<int>(id));
            break;
        case 3:
            bot.dead = false;
            sai.setBotIsAlive(static_cast<int>(id));
            break;
        case 4:
            sai.setBotHasChangedEquipment(static_cast<int>(id));
            break;
        case 5:
            sai.registerTeleporter(static_cast<int>(id));
            break;
        case 6:
            sai.prepareUpdate();
            break;
        case 7:
            // Placed at an object, as a respawn does, when the bot is nowhere.
            if (info && info->currentPos == -1 && !sai.isBotFree(static_cast<int>(id)) &&
                !sai.isBotAssigned(static_cast<int>(id)))
                info->respawn(object, &sai);
            break;
        case 8:
            if (info && sai.isBotFree(static_cast<int>(id)) && info->currentPos != -1)
                info->assign(data[at] & 16, &sai);
            break;
        case 9:
            if (info && info->currentPos != -1 && info->orderedPos == -1 && sai.isBotAssigned(static_cast<int>(id)))
                info->assignToObject(object, data[at] & 16, &sai);
            break;
        case 10:
            sai.releaseUnitsFromObject(object->getId(), 1);
            break;
        default:
            timer.gameTime += 25.0f;
            sai.update(1.0f);
            break;
        }
    }
    // Every bot an object holds for the side has a record that places it there.
    for (int i = 0; i < c_areas; ++i) {
        AIStrategicObject* object = manager.getStrategicObject(i);
        for (const int id : object->getPresentUnits(1)) {
            const SAI::BotInfo* info = sai.getBotInfo(id);
            if (info == nullptr || info->currentPos != i)
                __builtin_trap();
        }
        for (const int id : object->getAssignedUnits(1)) {
            const SAI::BotInfo* info = sai.getBotInfo(id);
            if (info == nullptr || info->orderedPos != i)
                __builtin_trap();
        }
    }
    manager.reset();
    return 0;
}
