#pragma once
// A real bot over an aircraft's AI object, as the aircraft entries reach
// it: the aircraft a world object whose physics node answers the motion the
// test sets, its template with motion and aircraft control plug-ins (the
// flight channels named, unit regulator values) and the air type, over flat
// ground at height 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/interpreter/BAPEntry.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/interpreter/SoldierBotFixture.h" // Flag
#include "ai/knowledge/KnowledgeFixture.h"
#include "io/Services.h"
#include "support/DebugRecorder.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeBotActions.h"
#include "support/FakeGameLink.h"
#include "support/FakePhysicsNode.h"
#include "support/FakePlanInterpreter.h"
#include "support/FlightControls.h"

namespace vhtest::ai {

using kelv::sarn::Mat4;

class PlaneBotFixture : public KnowledgeFixture {
protected:
    PlaneBotFixture()
    {
        io::Services::s_process.botActions = &actions;
        timer.timeIncrease = 0.1f;
        BotMain::setNBehaviours(1);
        generators.assign(1, nullptr);
        merger = std::make_unique<UrgencyMerger>(1, nullptr, generators.data());
        makeFlightTemplate(*aiTemplate, mobile, control, 60.0f, 1.0f, 1.0f);
        body.m_template = &planeKind;
        body.m_physicsNode = &node;
        place(Mat4(), Pos3(100, 2, 100));
        plane = seatInAIObject(*aiTemplate, body, player);
        bot = std::make_unique<BotMain>(new AIPlayer(&player), 3, nullptr, 1.0f, 1.0f, 0, 0.5f, nullptr,
                                        BotMoralAdmin::makeDefault(3), new BotMemory, &interpreter, 1, merger.get(),
                                        generators.data());
        bot->updateBotVehicle(nullptr);
        bot->getPlayerInput()->mappedMask = (std::uint64_t(1) << 55) - 1;
    }
    ~PlaneBotFixture() override
    {
        body.m_physicsNode = nullptr;
        bot.reset();
        plane->release();
        io::Services::s_process.botActions = nullptr;
    }
    // The attitude's rows right, up, forward; the position its fourth.
    void place(Mat4 attitude, Pos3 p)
    {
        attitude.setTranslation(p);
        body.m_position = p;
        body.m_matrix = attitude;
        node.matrix = attitude;
        node.position = p;
    }
    void fly(Vec3 velocity, Vec3 rotation = {})
    {
        node.positionalSpeed = velocity;
        node.rotationalSpeed = rotation;
    }
    // The bot takes its aircraft over again, which clears its airborne flag.
    void takeOverAgain()
    {
        bot->setCurrentEquipment(0);
        bot->updateBotVehicle(nullptr);
    }
    std::string run(BAPEntry& entry, BotScript* statement)
    {
        bool ok = true, done = false;
        EXPECT_TRUE(entry.execute(statement, bot.get(), ok, done));
        return std::string(ok ? "ok" : "failed") + (done ? "/done" : "/running");
    }
    float at(io::PlayerInputMap c) const { return bot->getPlayerInput()->values[c]; }
    Information* own() { return resolveInformation(bot->getCurrentEquipment()); }

    DebugRecorder debug;
    FakeAIGamePlayers players;
    FakeBotActions actions;
    AITestPlayer player{41, "Bot41", true};
    KindTemplate planeKind{1};
    AITestObject body;
    FakePhysicsNode node;
    FakePlanInterpreter interpreter;
    std::vector<UrgencyGenerator*> generators;
    std::unique_ptr<UrgencyMerger> merger;
    std::shared_ptr<AITemplateMobile> mobile = std::make_shared<AITemplateMobile>();
    std::shared_ptr<AITemplateControlInfo3d> control = std::make_shared<AITemplateControlInfo3d>();
    AIObject* plane = nullptr;
    std::unique_ptr<BotMain> bot;
};

} // namespace vhtest::ai
