#pragma once
// Behaviours over a real bot whose equipment and enemies are fake records:
// the settings with room for eight bots, the fake plan generators by their
// script names, a radio and a strategic AI that a test sets, and records
// whose plug-ins a test fills.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ai/behaviour/BehaviourFactory.h"
#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/framework/AIServices.h"
#include "ai/framework/AISettings.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "ai/plangen/PlanGeneratorTable.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeBehaviourServices.h"
#include "support/FakeBotActions.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/FakePlanGenerators.h"
#include "support/FakePlanInterpreter.h"
#include "support/FakeVehicleObject.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "io/Services.h"

namespace vhtest::ai {

// A record with its own plug-ins.
struct TestRecord {
    explicit TestRecord(kelv::sarn::Pos3 at, int side, unsigned types) : information(nullptr, at)
    {
        information.side = side;
        information.types = types;
        information.plugIns[kelv::vh::ai::IPKPhysical] = &physical;
    }
    unsigned handle() const { return information.handle; }
    void withUnit() { information.plugIns[kelv::vh::ai::IPKUnit] = &unit; }
    void withMobile() { information.plugIns[kelv::vh::ai::IPKMobile] = &mobile; }
    void withArmament() { information.plugIns[kelv::vh::ai::IPKArmament] = &armament; }
    FakeInformation information;
    FakePIPhysical physical;
    FakePIUnit unit;
    FakePIMobile mobile;
    FakePIArmament armament;
};

constexpr unsigned bit(int type) { return 1u << static_cast<unsigned>(type); }

class BehaviourFixture : public KnowledgeFixture {
protected:
    BehaviourFixture()
    {
        kelv::sarn::io::Services::s_process.botActions = &actions;
        services.clock = &clock;
        services.game = &game;
        settings = std::make_unique<kelv::vh::ai::AISettings>(services);
        settings->setMaxNBots(8);
        kelv::vh::ai::IBotRadio::instance = &radio; // over the settings' own radio
        kelv::vh::ai::BotMain::setNBehaviours(3);
        generators.assign(3, nullptr);
        merger = std::make_unique<kelv::vh::ai::UrgencyMerger>(3, nullptr, generators.data());
        aiTemplate->addType(kelv::vh::ai::ITSoldier);
        body.m_position = kelv::sarn::Pos3(0, 0, 0);
        soldier = aiTemplate->createAIObject(1, &body);
        soldier->setObject(&body);
        soldier->init();
        body.aiObject = soldier;
        player.vehicle = &body;
        players.defaultVehicle = &body;
        bot = std::make_unique<kelv::vh::ai::BotMain>(
            new kelv::vh::ai::AIPlayer(&player), 3, nullptr, 1.0f, 1.0f, harmless, 0.5f, nullptr,
            kelv::vh::ai::BotMoralAdmin::makeDefault(3), new kelv::vh::ai::BotMemory, &interpreter, 1, merger.get(),
            generators.data());
        own.withUnit();
        own.withMobile();
        own.withArmament();
        bot->setCurrentEquipment(own.handle());
    }
    ~BehaviourFixture() override
    {
        for (kelv::vh::ai::AIObject* o : unitObjects)
            o->release();
        for (kelv::vh::ai::BotSpottedObject* r : spotted)
            delete r;
        bot->spottedEnemies().clear();
        bot.reset();
        soldier->release();
        kelv::sarn::io::Services::s_process.botActions = nullptr;
    }

    // A behaviour of a kind, as a script line with that generator would make it.
    template <class B>
    std::unique_ptr<B> make(kelv::vh::ai::BehaviourKind kind, const char* generatorClass, std::uint8_t id = 1)
    {
        kelv::vh::ai::BehaviourArguments a;
        a.id = id;
        a.generator = generatorClass ? kelv::vh::ai::makePlanGenerator(generatorClass, id) : nullptr;
        return std::unique_ptr<B>(static_cast<B*>(factory.make(kind, a)));
    }
    template <class G>
    static G& generatorOf(kelv::vh::ai::BotBehaviour& b)
    {
        return *dynamic_cast<G*>(b.getPlanGenerator());
    }

    // The bot has spotted the record; the spotting record is the test's to shape.
    kelv::vh::ai::BotSpottedObject& spot(TestRecord& r)
    {
        auto* s = new kelv::vh::ai::BotSpottedObject;
        s->m_handle = r.handle();
        s->m_worldPoint = r.information.position;
        spotted.push_back(s);
        bot->spottedEnemies().push_back(s);
        return *s;
    }

    kelv::vh::ai::BotSpottedObject* seen(const TestRecord& r)
    {
        for (kelv::vh::ai::BotSpottedObject* s : spotted)
            if (s->m_handle == r.handle())
                return s;
        return nullptr;
    }

    // An enemy soldier at p, of strength type 0, worth its temperature.
    TestRecord& enemy(kelv::sarn::Pos3 p, float temperature = 1.0f)
    {
        records.push_back(std::make_unique<TestRecord>(p, 2, bit(kelv::vh::ai::ITTargetTemperature)));
        records.back()->information.setTemp(temperature);
        return *records.back();
    }

    // A weapon in the bot's next slot.
    FakeAIWeapon& weapon(int strength, int ammo = -1, float maxRange = 100.0f, float minRange = 0.0f)
    {
        templates.push_back(std::make_shared<kelv::vh::ai::WeaponTemplate>(6));
        for (int t = 0; t < 6; ++t)
            templates.back()->setStrength(t, strength);
        templates.back()->m_maxRange = maxRange;
        templates.back()->m_minRange = minRange;
        weapons.push_back(std::make_unique<FakeAIWeapon>());
        weapons.back()->weaponTemplate = templates.back().get();
        weapons.back()->ammo = ammo;
        own.armament.weapons.push_back(weapons.back().get());
        return *weapons.back();
    }
    // Takes every gun away.
    void dropGuns()
    {
        for (auto& gun : weapons)
            retired.push_back(std::move(gun));
        weapons.clear();
        own.armament.weapons.clear();
    }

    // A unit's AI object on a vehicle root of its own, occupied or not; a
    // secondary one for a seat.
    kelv::vh::ai::AIObject* unitObject(bool occupied, bool secondary = false)
    {
        auto& t = secondary ? seatTemplate : unitTemplate;
        if (!t) {
            t = std::make_shared<kelv::vh::ai::AITemplate>(secondary ? "seat" : "unit");
            t->m_secondary = secondary;
            t->addPlugIn(std::make_shared<kelv::vh::ai::AITemplateUnit>());
        }
        roots.push_back(std::make_unique<FakeVehicleObject>());
        roots.back()->occupied = occupied;
        kelv::vh::ai::AIObject* o = t->createAIObject(1, roots.back().get());
        o->setObject(roots.back().get());
        o->init();
        unitObjects.push_back(o);
        return o;
    }
    // An enemy vehicle at p with that object, its crew of that strength against the bot.
    TestRecord& crewed(kelv::sarn::Pos3 p, float threat, kelv::vh::ai::AIObject* object)
    {
        records.push_back(std::make_unique<TestRecord>(p, 2, 0));
        records.back()->withUnit();
        records.back()->unit.setBattleStrength(0, threat);
        records.back()->information.aiObject = object;
        return *records.back();
    }

    // What the evaluations since the last call fed the bot's fire inclination.
    float fed()
    {
        bot->stepFireInclination();
        const float f = bot->getFireInclination() / 0.2f;
        bot->clearFireInclination();
        return f;
    }

    static constexpr int harmless = 2;
    FakeGeneratorTable generatorTable;
    FakeClock clock;
    FakeGameLink game;
    kelv::vh::ai::AIServices services;
    std::unique_ptr<kelv::vh::ai::AISettings> settings;
    kelv::vh::ai::BehaviourFactory factory;
    FakeBotRadio radio;
    FakeStrategicOrders orders;
    FakeAIGamePlayers players;
    FakeBotActions actions;
    AITestPlayer player{40, "Bot40", true};
    AITestObject body;
    FakePlanInterpreter interpreter;
    std::vector<kelv::vh::ai::UrgencyGenerator*> generators;
    std::unique_ptr<kelv::vh::ai::UrgencyMerger> merger;
    kelv::vh::ai::AIObject* soldier = nullptr;
    // The bot's plans hold their weapons to their end: the guns outlive it,
    // also those a test took away.
    std::vector<std::unique_ptr<FakeAIWeapon>> weapons;
    std::vector<std::unique_ptr<FakeAIWeapon>> retired;
    std::unique_ptr<kelv::vh::ai::BotMain> bot;
    TestRecord own{kelv::sarn::Pos3(0, 0, 0), 1, 0};
    std::vector<std::unique_ptr<TestRecord>> records;
    std::vector<std::shared_ptr<kelv::vh::ai::WeaponTemplate>> templates;
    std::vector<kelv::vh::ai::BotSpottedObject*> spotted;
    std::shared_ptr<kelv::vh::ai::AITemplate> unitTemplate;
    std::shared_ptr<kelv::vh::ai::AITemplate> seatTemplate;
    std::vector<std::unique_ptr<FakeVehicleObject>> roots; // before the objects on them go
    std::vector<kelv::vh::ai::AIObject*> unitObjects;
};

} // namespace vhtest::ai
