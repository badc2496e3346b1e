// Drives the strategic AI's set-up through arbitrary sequences: areas made,
// activated, linked and flagged, sides and statuses, categories, landing
// zones and their positions, strategies with their modifiers, conditions of
// every kind with any enumerated values, prerequisites scored against any
// state values and sides, and status maps stepped with any budget. Each byte
// picks an operation and the bytes after it its arguments; nothing may crash
// or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ai/framework/StrategyManager.h"
#include "ai/strategy/AILandingZone.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/SAIMap.h"
#include "ai/strategy/Strategies.h"
#include "support/FakeClock.h"

using namespace kelv::vh::ai;

namespace {

class Input : public vhfuzz::FuzzInput {
public:
    using FuzzInput::FuzzInput;
    int index() { return scaled(100003); }
    // Bytes 0 to 9 pick a special number, with infinity and NaN among them. Others are read as
    // signed and scaled by 1.5, from -192 to 190.5: byte 200 is -56 as a signed value and gives
    // -84.
    float number()
    {
        static const float c_specials[] = {0.0f, -1.0f, 0.5f, 1.0f, 2.7f, 1e30f, -1e30f, __builtin_nanf(""),
                                           __builtin_inff(), 128.0f};
        const std::uint8_t b = byte();
        return b < 10 ? c_specials[b] : static_cast<float>(static_cast<std::int8_t>(b)) * 1.5f;
    }
    // A short table makes names recur, so a later operation often finds what an earlier one made.
    // "base" and "Base" differ only in case, and others hold a separator, a space, a line break or
    // a quote.
    std::string name()
    {
        static const char* const c_names[] = {"hill", "base", "a;b", "two words", "", "x\ny", "Base", "q\"t"};
        const std::uint8_t b = byte();
        // Each of the 8 names has 25 of the byte values below 200. The rest give 0 to 5 raw
        // characters: byte 203 gives 203 % 6 = 5.
        if (b < 200)
            return c_names[b % 8];
        std::string raw;
        for (int n = b % 6; n > 0; --n)
            raw += static_cast<char>(byte());
        return raw;
    }
    // The number is cast without being limited to the named enumerators, so the code under test
    // also gets values that none of its cases lists.
    template <class E>
    E as()
    {
        return static_cast<E>(index());
    }
};

// A fixed view of the sides for the status map: 1 is a friend, 2 an enemy, and any other number
// neither. updateStates leaves both arrays as they were.
class Commander final : public ISAIMapOwner {
public:
    bool isFriend(int side) const override { return side == 1; }
    bool isEnemy(int side) const override { return side == 2; }
    void updateStates(float*, float*) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    AIStrategicObjectManager* areas = AIStrategicObjectManager::getInstance();
    // The manager is a single instance that outlives this function, so it is emptied here and
    // again at the end. Otherwise one input's areas could change the result of the next, and a
    // failure might not repeat.
    areas->reset();
    // The strategy manager is given the address of maker, so maker is declared first and destroyed
    // after it.
    StrategyMaker maker;
    StrategyManager strategies(&maker);
    std::vector<std::unique_ptr<AILandingZone>> zones;
    std::unique_ptr<SAIMap> map;
    vhtest::FakeClock clock;
    Commander commander;
    // Both arrays start at zero and keep their values between steps, so scoring sees whatever case
    // 19 has stored so far. Their length, 48, is also the bound of the draws there.
    float friendly[48] = {};
    float enemy[48] = {};
    // At most 400 operations run for one input, which bounds both its time and the number of zones
    // it can pile up.
    for (int steps = 0; !in.empty() && steps < 400; ++steps) {
        switch (in.small(24)) {
        case 0:
            areas->create(in.name(), {in.number(), in.number()}, {in.number(), in.number()}, in.number(), in.name());
            break;
        case 1:
            areas->setActive(in.name());
            break;
        case 2:
            // Called without asking whether an area is active, so the manager must cope when there
            // is none.
            areas->addNeighbour(in.name());
            break;
        case 3:
            // The two flags are drawn separately, so the one removed need not be the one just
            // added and may never have been set.
            areas->addObjectTypeFlag(in.as<AIStrategicObjectManager::StrategicObjectType>());
            areas->removeObjectTypeFlag(in.as<AIStrategicObjectManager::StrategicObjectType>());
            break;
        case 4:
            // Without an active area the step does nothing and reads no arguments, so the next
            // byte then picks the next operation.
            if (AIStrategicArea* area = areas->getActiveArea()) {
                area->setSide(in.index());
                area->setStatus(in.index(), in.as<StatusMapEnums::Status>());
                area->registerAvailableAttacker(in.index(), in.index());
                area->setAsPresentUnit(in.index(), in.index());
                kelv::sarn::Vec2 out;
                area->randomizePos(in.index(), in.number(), out);
            }
            break;
        case 5:
            areas->createNewCategory(in.name());
            areas->getCategoryName(in.index());
            break;
        case 6:
            areas->removeAllNeighbours();
            (void)areas->getNeighbours();
            (void)areas->list();
            break;
        case 7:
            // Zones are only added, never removed, until the function ends. Any name, number and
            // direction will do, and the two positions may coincide or hold NaN.
            zones.push_back(std::make_unique<AILandingZone>(in.name(), in.index(),
                                                            kelv::sarn::Pos2(in.number(), in.number()),
                                                            kelv::sarn::Pos2(in.number(), in.number()),
                                                            in.as<LandingZoneDirection>()));
            break;
        case 8:
            // An index can be drawn only if there is at least one zone.
            if (!zones.empty()) {
                const AILandingZone& zone = *zones[static_cast<std::size_t>(in.small(static_cast<int>(zones.size())))];
                kelv::sarn::Pos2 out;
                // The index is not limited to the positions a zone has. All three calls may write
                // to the same out, whose value is not used.
                zone.getBeachPosition(in.index(), out);
                zone.getApproachPosition(in.index(), out, in.number());
                zone.getRandomPosOnSide(in.as<LandingZoneDirection>(), 0, out, in.number());
                zone.getDistanceSqr(kelv::sarn::Pos2(in.number(), in.number()));
            }
            break;
        case 9:
            strategies.createStrategy(in.name());
            break;
        case 10:
            // A null result means there is no strategy to change, and the step then reads nothing
            // beyond the name.
            if (Strategy* s = strategies.setActiveStrategy(in.name())) {
                s->setTreeModifier(in.as<TemperatureTreeNode>(), in.number());
                s->setTreeModifierCombatStrength(in.as<TemperatureTreeNode>(), in.as<CombatStrengthType>(),
                                                 in.number());
                s->setStrategicObjectsModifier(in.as<Strategy::ObjectType>(), in.number(), in.as<Strategy::Status>());
                s->getTreeModifierCombatStrength(in.as<TemperatureTreeNode>(), in.as<CombatStrengthType>());
            }
            break;
        case 11:
            // Only the first call depends on an active strategy. addSpecificObjectModifier runs
            // either way, so it is also tried when no strategy is active.
            if (Strategy* s = strategies.getActiveStrategy())
                s->setSpecificStrategicObjectModifier(in.index(), in.number());
            strategies.addSpecificObjectModifier(in.name(), in.number());
            break;
        case 12:
            // The condition's name comes from the same small table as the others, so a second
            // condition under a name already used is likely.
            strategies.createConstantCondition(in.name(), in.as<IStrategyMaker::CompareType>(),
                                               in.as<IStrategyMaker::Compare>(), in.as<IStrategyMaker::ConditionSide>(),
                                               in.as<IStrategyMaker::Conditional>(), in.number());
            break;
        case 13:
            strategies.createHomogenousCondition(in.name(), in.as<IStrategyMaker::CompareType>(),
                                                 in.as<IStrategyMaker::Compare>(), in.as<IStrategyMaker::Conditional>());
            break;
        case 14:
            strategies.createHeterogeneousCondition(
                in.name(), in.as<IStrategyMaker::CompareType>(), in.as<IStrategyMaker::Compare>(),
                in.as<IStrategyMaker::ConditionSide>(), in.as<IStrategyMaker::Conditional>(),
                in.as<IStrategyMaker::Conditional>());
            break;
        case 15:
            // The two names are drawn independently, and either may be one under which no area was
            // created.
            strategies.createAreaCondition(in.name(), in.name(), in.as<IStrategyMaker::Status>());
            break;
        case 16:
            if (StrategyCondition* c = strategies.setActiveCondition(in.name())) {
                c->setConditionStrength(in.as<StrategyCondition::ConditionStrength>());
                c->setIsAbortCondition(in.byte() & 1);
                c->setTargetValue(in.number());
            }
            break;
        case 17:
            // Each call draws its own name, so the condition added may not exist and the
            // prerequisite set may differ from the one just created.
            strategies.createPrerequisite(in.name());
            strategies.addCondition(in.name(), in.number());
            strategies.setPrerequisite(in.name());
            break;
        case 18:
            // May come at any point and more than once, so completion is tried on empty, partly
            // built and already completed sets.
            strategies.completeConditions();
            strategies.completeStrategies();
            break;
        case 19:
            friendly[in.small(48)] = in.number();
            enemy[in.small(48)] = in.number();
            break;
        case 20:
            // dynamic_cast gives null both for no active strategy and for one of another type, so
            // one test covers the two. The second strategy is looked up by a drawn name and passed
            // on as it comes.
            if (auto* s = dynamic_cast<BasicStrategy*>(strategies.getActiveStrategy()))
                s->calculatePrerequisite(friendly, enemy, strategies.getStrategy(in.name()), in.index());
            break;
        case 21:
            // Adding 1 turns a draw of 0 into 1, so the smallest draw still asks for a map of one
            // by one. The new map is fully built before the assignment destroys the old one.
            map = std::make_unique<SAIMap>(1 + in.index(), 1 + in.small(6), 1 + in.small(6),
                                           kelv::sarn::Vec2(in.number(), in.number()),
                                           kelv::sarn::Vec2(in.number(), in.number()), nullptr, &clock);
            break;
        case 22:
            if (map) {
                // The clock moves before the update, by small amounts: a draw of 3 advances it by
                // 0.003. A draw of 0 leaves the time as it was, so two updates can share the same
                // time.
                clock.advance(in.small(4) * 0.001);
                map->update(&commander, in.number());
                int column = 0;
                int row = 0;
                map->getSquareId(column, row, kelv::sarn::Vec3(in.number(), 0.0f, in.number()));
            }
            break;
        default:
            // Runs in the middle of a sequence, so later steps work with whatever resetAreas
            // leaves; the full reset() is kept for the start and end of the run.
            areas->resetAreas();
            break;
        }
    }
    // The strategies are cleared while the areas still exist, and the shared area manager is
    // emptied last.
    strategies.reset();
    areas->reset();
    return 0;
}
