#pragma once
// The plan generators over the bot core: a soldier bot whose equipment has a
// mobile and a control template, a waypoint list a test shapes, and a
// behaviour through which the bot's decision step asks a generator for its
// plan and installs it.
#include <memory>

#include "ai/plan/BAPContext.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plangen/PlanGeneratorTable.h"
#include "support/FakeAIBot.h"
#include "support/FakeBehaviourFactory.h"
#include "support/PlanNodes.h"

#include "../behaviour/BehaviourFixture.h"

namespace vhtest::ai {

// Every slot of the list answers, not only the active one.
class SlotArmament final : public FakePIArmament {
public:
    kelv::vh::ai::Weapon* getWeapon(int index) override
    {
        return index >= 0 && static_cast<std::size_t>(index) < weapons.size() ? weapons[static_cast<std::size_t>(index)]
                                                                              : nullptr;
    }
    void setActiveWeapon(int slot, int) override { active = slot; }
};

class PlanGeneratorFixture : public BehaviourFixture {
protected:
    PlanGeneratorFixture()
    {
        // The real generators answer by their names, not the behaviours' fakes.
        for (const std::string& name : FakeGeneratorTable::names())
            kelv::vh::ai::registerPlanGenerator(name, nullptr);
        mobileTemplate->m_maxSpeed = 3.0f;
        control->m_driveThrottleControl = kelv::sarn::io::PIThrottle;
        control->m_driveTurnControl = kelv::sarn::io::PIYaw;
        aiTemplate->addPlugIn(mobileTemplate);
        aiTemplate->addPlugIn(control);
        own.information.aiObject = &KnowledgeFixture::make(kelv::sarn::Pos3(0, 0, 0), 1);
        own.information.position = kelv::sarn::Pos3(10, 20, 30);
        // The bot's player sits in what its own record describes.
        seat.information[1] = own.handle();
        player.vehicle = &vehicle;
        bot->setPersonality(personality);
        bot->calculateMods();
        chooser.baseUrgency = 1.0f;
        chooser.makePlan = [this] { return asked ? asked->createPlan(bot.get()) : nullptr; };
        bot->addBehaviour(&chooser, 0);
        waypoints = new FakeWaypoints(kelv::sarn::Pos3(0, 0, 0));
        bot->setWaypoints(waypoints);
    }
    ~PlanGeneratorFixture() override { bot->addBehaviour(nullptr, 0); }

    // The bot's decision step asks the generator and installs what it gets.
    kelv::vh::ai::BotScript* decide(kelv::vh::ai::PlanGenerator& generator)
    {
        asked = &generator;
        bot->decisionMaking(1.0);
        return bot->getPlan();
    }
    // What the generator answers when asked directly; the bot's plan stays.
    kelv::vh::ai::BotScript* ask(kelv::vh::ai::PlanGenerator& generator) { return generator.createPlan(bot.get()); }

    void addVariable() { bot->getScriptContext()->newVariable<int>(3); }
    std::size_t variables() { return bot->getScriptContext()->m_variables.size(); }

    std::unique_ptr<kelv::vh::ai::PlanGenerator> made(const char* className, int id)
    {
        return std::unique_ptr<kelv::vh::ai::PlanGenerator>(kelv::vh::ai::makePlanGenerator(className, id));
    }

    std::shared_ptr<kelv::vh::ai::AITemplateMobile> mobileTemplate =
        std::make_shared<kelv::vh::ai::AITemplateMobile>();
    std::shared_ptr<kelv::vh::ai::AITemplateControlInfo> control =
        std::make_shared<kelv::vh::ai::AITemplateControlInfo>();
    float personality[3] = {1.0f, 1.0f, 1.0f};
    FakeAIObject seat;
    AITestObject vehicle{&seat};
    FakeBehaviour chooser{0, 0};
    kelv::vh::ai::PlanGenerator* asked = nullptr;
    FakeWaypoints* waypoints; // the bot's
};

} // namespace vhtest::ai
