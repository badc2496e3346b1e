#include "ai/behaviour/BBFireArtilleryDriver.h"

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/knowledge/AIObjectPlugIns.h"

namespace kelv::vh::ai {

namespace {

BehaviourArguments unarmedArguments(const BehaviourArguments& arguments)
{
    BehaviourArguments inner;
    inner.id = arguments.id;
    inner.group = arguments.group;
    return inner;
}

BehaviourArguments largeBoreArguments(const BehaviourArguments& arguments)
{
    BehaviourArguments inner = arguments;
    inner.sharedGenerator = true;
    inner.largeBoreFlag = false;
    return inner;
}

// The side's record of the vehicle's first seat, the gun; null without one.
Information* gunPosition(Information* vehicle, int side)
{
    AIObject* object = objectOf(vehicle);
    int it = 0;
    AIObject* first = object ? object->getFirstSecondaryObject(it) : nullptr;
    return first ? resolveInformation(first->getInformation(side)) : nullptr;
}

} // namespace

BBFireArtilleryDriver::BBFireArtilleryDriver(const BehaviourArguments& arguments)
    : BehaviourBase(arguments, true), m_unarmed(std::make_unique<BBFireUnarmed>(unarmedArguments(arguments))),
      m_largeBore(std::make_unique<BBFireLargeBore>(largeBoreArguments(arguments)))
{
    if (auto* fire = dynamic_cast<BBPFire*>(m_planGenerator.get()))
        fire->setUrgencyGenerator(this);
    else
        m_planGenerator.reset();
}

BBFireArtilleryDriver::~BBFireArtilleryDriver()
{
    if (auto* fire = dynamic_cast<BBPFire*>(m_planGenerator.get()))
        fire->setUrgencyGenerator(nullptr);
}

void BBFireArtilleryDriver::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    Information* vehicle = resolveInformation(owner->getCurrentEquipment());
    Information* gun = gunPosition(vehicle, owner->getSide());
    auto* crew = gun ? objectPlugIn<AIObjectUnit>(gun->getAIObject(), 3) : nullptr;
    if (m_planGenerator && crew && crew->isOccupied()) {
        setUrgency(i, m_largeBore->calculateUrgency(bot, fullEvaluation, factor, gun,
                                                    plugInOf<IPIMobile>(vehicle, IPKMobile)));
        setChanged(i, m_largeBore->hasChangedTarget(bot));
        return;
    }
    // Unmanned, or without a gun at all: it only watches.
    setChanged(i, false);
    m_unarmed->calculateUrgency(bot, fullEvaluation, factor);
    setUrgency(i, 0.0f);
}

} // namespace kelv::vh::ai
