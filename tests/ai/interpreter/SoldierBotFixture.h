#pragma once
// A real bot over a soldier's AI object, as the soldier and turret entries
// reach it: the soldier's body a world object with a pose, its template with
// motion and control plug-ins (the mouse-look channels at a unit roll
// sensitivity and scale), and the bot's input record and shot record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/interpreter/BAPEntry.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "ai/plan/BAPActions.h"
#include "io/Services.h"
#include "support/DebugRecorder.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeBotActions.h"
#include "support/FakeGameLink.h"
#include "support/FakePlanInterpreter.h"
#include "support/FakeVHSoldier.h"

namespace vhtest::ai {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

class Flag final : public BAPCondition {
public:
    explicit Flag(bool v) : value(v) {}
    bool evaluate(Bot*) override { return value; }
    int getConditionType() const override { return 0; }
    bool value;
};

// The bot's body: a world object with an AI object and a soldier's pose.
class SoldierBody : public AITestObject, public FakeVHSoldier {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IVHSoldier)
            return static_cast<FakeVHSoldier*>(this);
        return AITestObject::queryInterface(iid);
    }
};

class SoldierBotFixture : public KnowledgeFixture {
protected:
    SoldierBotFixture()
    {
        io::Services::s_process.botActions = &actions;
        BotMain::setNBehaviours(1);
        generators.assign(1, nullptr);
        merger = std::make_unique<UrgencyMerger>(1, nullptr, generators.data());
        mobile->m_maxSpeed = 10.0f;
        control->m_lookHorizontalControl = io::PIMouseLookX;
        control->m_lookVerticalControl = io::PIMouseLookY;
        control->m_rollSensitivity = 1.0f;
        control->m_rollScale = 1.0f;
        aiTemplate->addPlugIn(mobile);
        aiTemplate->addPlugIn(control);
        aiTemplate->addType(ITSoldier);
        body.m_template = &soldierKind;
        place(Pos3(100, 5, 100));
        soldier = aiTemplate->createAIObject(1, &body);
        soldier->setObject(&body);
        soldier->init();
        body.aiObject = soldier;
        player.vehicle = &body;
        bot = std::make_unique<BotMain>(new AIPlayer(&player), 3, nullptr, 1.0f, 1.0f, 0, 0.5f, nullptr,
                                        BotMoralAdmin::makeDefault(3), new BotMemory, &interpreter, 1, merger.get(),
                                        generators.data());
        bot->updateBotVehicle(nullptr);
    }
    ~SoldierBotFixture() override
    {
        bot.reset();
        soldier->release();
        io::Services::s_process.botActions = nullptr;
    }
    void place(Pos3 p)
    {
        body.m_position = p;
        body.m_matrix.setTranslation(p);
    }
    // One step of an entry; the flags as "ok/done".
    std::string run(BAPEntry& entry, BotScript* statement)
    {
        bool ok = true, done = false;
        EXPECT_TRUE(entry.execute(statement, bot.get(), ok, done));
        return std::string(ok ? "ok" : "failed") + (done ? "/done" : "/running");
    }
    float at(io::PlayerInputMap c) const { return bot->getPlayerInput()->values[c]; }

    DebugRecorder debug;
    FakeAIGamePlayers players;
    FakeBotActions actions;
    AITestPlayer player{40, "Bot40", true};
    KindTemplate soldierKind{kelv::sarn::world::CID_VHSoldierTemplate};
    SoldierBody body;
    FakePlanInterpreter interpreter;
    std::vector<UrgencyGenerator*> generators;
    std::unique_ptr<UrgencyMerger> merger;
    std::shared_ptr<AITemplateMobile> mobile = std::make_shared<AITemplateMobile>();
    std::shared_ptr<AITemplateControlInfo> control = std::make_shared<AITemplateControlInfo>();
    AIObject* soldier = nullptr;
    std::unique_ptr<BotMain> bot;
};

} // namespace vhtest::ai
