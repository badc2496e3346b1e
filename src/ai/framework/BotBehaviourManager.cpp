/*
 * Builds behaviours from the names that scripts give, driven by one table of behaviour classes.
 * The constructor makes one create function per table row; create() then turns the behaviour name
 * into an id, the curve name into a curve and the mask into a bit list, and calls the function of
 * the class. That function checks the generator name, builds the generator and passes the
 * arguments to the behaviour factory. Behaviour names have to be set before create() is called,
 * and curves made before it if they are to be found.
 */
#include "ai/framework/BotBehaviourManager.h"

#include <initializer_list>
#include <utility>

#include "ai/behaviour/IBehaviourFactory.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IAISettings.h"
#include "ai/core/PlanGenerator.h"
#include "ai/core/UrgeCurve.h"
#include "ai/plangen/PlanGeneratorTable.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

// What one behaviour class's constructor takes.
enum Takes : unsigned { TakesGenerator = 1, TakesBits = 2, TakesCurve = 4, TakesFlag = 8 };
// The flags are single bits joined by or: c_plain is 1 | 4 = 5 and c_full is 1 | 2 | 4 = 7. A
// class with c_plain is not given the bit list.
constexpr unsigned c_plain = TakesGenerator | TakesCurve;
constexpr unsigned c_full = TakesGenerator | TakesBits | TakesCurve;

// The two names may differ: BBPGotoWaypointInfantery in a script builds BBPGotoWaypointSoldier.
struct GeneratorName {
    const char* script;    // the name the scripts give
    const char* className; // the generator it builds
};

struct ClassSpec {
    const char* name;
    BehaviourKind kind;
    unsigned takes;
    // An initializer_list does not own its elements. It works here because the rows are
    // initialised in place at namespace scope, so the arrays behind them last as long as the
    // table; a row assigned from a temporary list would dangle.
    std::initializer_list<GeneratorName> generators; // in the order they are compared
};

// The row order becomes the order of getClassNames(). A row with 0 and no generators, such as
// BBMoveToFixed, ignores the generator name, bits and curve it is called with.
const ClassSpec c_classes[] = {
    {"BBAvoid", BehaviourKind::Avoid, c_full,
     {{"BBPAvoidCollision2d", "BBPAvoidCollision2d"},
      {"BBPAvoidCollision3d", "BBPAvoidCollision3d"},
      {"BBPAvoidCollisionInfantery", "BBPAvoidCollisionInfantery"}}},
    {"BBMoveTo", BehaviourKind::MoveTo, c_full,
     {{"BBPGotoWaypoint2d", "BBPGotoWaypoint2d"},
      {"BBPGotoWaypointBoat", "BBPGotoWaypointBoat"},
      {"BBPGotoWaypoint3d", "BBPGotoWaypoint3d"},
      {"BBPGotoWaypointInfantery", "BBPGotoWaypointSoldier"}}},
    {"BBMoveToFixed", BehaviourKind::MoveToFixed, 0, {}},
    {"BBMedicAssist", BehaviourKind::MedicAssist, c_plain, {{"BBPMedicAssist", "BBPMedicAssist"}}},
    {"BBIdle", BehaviourKind::Idle, c_plain,
     {{"BBPIdle2d", "BBPIdle2d"}, {"BBPIdle3d", "BBPIdle3d"}, {"BBPIdleInfantery", "BBPIdleInfantery"}}},
    {"BBScout", BehaviourKind::Scout, c_full,
     {{"BBPScout", "BBPScout"}, {"BBPScoutInfantery", "BBPScoutInfantery"}}},
    {"BBFire", BehaviourKind::Fire, c_full,
     {{"BBPFire2d", "BBPFire2d"}, {"BBPFireInfantery", "BBPFireInfantery"}}},
    {"BBFire3d", BehaviourKind::Fire3d, c_full, {{"BBPFire3d", "BBPFire3d"}}},
    {"BBFireInfantery", BehaviourKind::FireInfantery, c_full, {{"BBPFireInfantery", "BBPFireInfantery"}}},
    {"BBFireUnarmed", BehaviourKind::FireUnarmed, 0, {}},
    {"BBFireLargeBore", BehaviourKind::FireLargeBore, c_full | TakesFlag,
     {{"BBPFire2d", "BBPFire2d"}, {"BBPFireInfantery", "BBPFireInfantery"}}},
    {"BBFireGuided", BehaviourKind::FireGuided, c_full,
     {{"BBPFireGuided", "BBPFireGuided"}, {"BBPFire2d", "BBPFire2d"}, {"BBPFireInfantery", "BBPFireInfantery"}}},
    {"BBFireDriver", BehaviourKind::FireArtilleryDriver, c_full, {{"BBPFire2dDriver", "BBPFire2dDriver"}}},
    {"BBRoam", BehaviourKind::Roam, c_full, {{"BBPRoam2d", "BBPRoam2d"}, {"BBPRoam3d", "BBPRoam3d"}}},
    {"BBTakeCover", BehaviourKind::TakeCover, c_full, {{"BBPTakeCover", "BBPTakeCover"}}},
    {"BBTakeCoverInfantry", BehaviourKind::TakeCoverInfantry, c_full,
     {{"BBPTakeCoverInfantry", "BBPTakeCoverInfantry"}}},
    {"BBTakeCover3d", BehaviourKind::TakeCover3d, c_full, {{"BBPTakeCover3d", "BBPTakeCover3d"}}},
    {"BBBailOut", BehaviourKind::BailOut, c_plain, {{"BBPBailOut", "BBPBailOut"}}},
    {"BBChange", BehaviourKind::Change, c_plain, {{"BBPChange", "BBPChange"}}},
    {"BBChangeLandingCraft", BehaviourKind::ChangeLandingCraft, c_plain,
     {{"BBPChangeLandingCraft", "BBPChangeLandingCraft"}}},
    {"BBChangeTeleport", BehaviourKind::ChangeTeleport, c_plain, {{"BBPChangeTeleport", "BBPChangeTeleport"}}},
};

// One class's create function: its generator names are compared exactly, in order.
class TableCreateFunction final : public BBCreateFunction {
public:
    // Keeps references to the row and the services, so both must outlive the function. The rows
    // do, being static.
    TableCreateFunction(const ClassSpec& row, const AIServices& services) : m_row(row), m_services(services) {}

    BotBehaviour* operator()(int behaviourId, std::string& generatorName, int group, std::list<std::uint8_t> bitList,
                             UrgeCurve* curve, float* weights) override
    {
        // Owns the generator until a behaviour has it, so an early return, such as the one for a
        // missing factory, frees it.
        std::unique_ptr<PlanGenerator> generator;
        if ((m_row.takes & TakesGenerator) != 0) {
            const GeneratorName* accepted = nullptr;
            for (const GeneratorName& g : m_row.generators)
                if (generatorName == g.script) {
                    accepted = &g;
                    break;
                }
            // An unlisted name is refused before anything is built: BBFire3d takes BBPFire3d but
            // not BBPFire2d.
            if (accepted == nullptr) {
                sarn::Debug(sarn::c_DTWarning) << "Behaviour class '" << m_row.name
                                               << "' does not take the plan generator '" << generatorName << "'";
                return nullptr;
            }
            // A null generator is no reason to stop: the behaviour is still made, only without a
            // plan.
            generator.reset(makePlanGenerator(accepted->className, behaviourId));
            if (!generator)
                sarn::Debug(sarn::c_DTWarning) << "Plan generator '" << generatorName
                                               << "' does not exist: the behaviour has no plan";
        }
        IBehaviourFactory* behaviours = m_services.behaviours;
        if (behaviours == nullptr)
            return nullptr;
        BehaviourArguments arguments;
        // Id and group are cut to their low byte, so a group of -1 arrives as 255.
        arguments.id = static_cast<std::uint8_t>(behaviourId & 0xFF);
        arguments.group = static_cast<std::uint8_t>(group & 0xFF);
        if ((m_row.takes & TakesBits) != 0)
            arguments.bits = std::move(bitList);
        // What the class does not take keeps the default that BehaviourArguments gives it.
        if ((m_row.takes & TakesCurve) != 0) {
            arguments.curve = curve;
            arguments.weights = weights;
        }
        // Only lent at this point. If make returns null, the unique_ptr still deletes the
        // generator; release comes after success so that it is not deleted twice.
        arguments.generator = generator.get();
        BotBehaviour* behaviour = behaviours->make(m_row.kind, arguments);
        // The behaviour took the generator over when it was made.
        if (behaviour)
            generator.release();
        return behaviour;
    }

private:
    const ClassSpec& m_row;
    const AIServices& m_services;
};

} // namespace

BotBehaviourManager::BotBehaviourManager(const AIServices& services) : m_services(services)
{
    m_instance = this;
    for (const ClassSpec& row : c_classes) {
        // The map sorts by class name, so the table order has to be kept separately in
        // m_classOrder.
        m_createFunctions[row.name] = std::make_unique<TableCreateFunction>(row, m_services);
        m_classOrder.emplace_back(row.name);
    }
}

BotBehaviourManager::~BotBehaviourManager()
{
    // Clears the pointer only if it is this manager's own, so destroying one manager leaves
    // another's registration in place.
    if (m_instance == this)
        m_instance = nullptr;
    // Called from a destructor, this runs this class's reset even if a derived class overrides it.
    reset();
}

void BotBehaviourManager::setBehaviourName(int id, std::string name)
{
    const core::IAISettings* settings = core::IAISettings::instance;
    // Without settings there is no count to check against, so the name is dropped silently, as it
    // is for an id out of range.
    if (settings == nullptr || id < 0 || id >= settings->getNBehaviours())
        return;
    m_names.resize(static_cast<std::size_t>(id) + 1);
    // Copied here and moved on the next line. The other order would store a string already moved
    // from.
    m_names[static_cast<std::size_t>(id)] = name;
    m_ids[std::move(name)] = id;
}

int BotBehaviourManager::getBehaviourId(const std::string& name) const
{
    const auto it = m_ids.find(name);
    // -1 cannot clash with a real id, since setBehaviourName refuses negative ones.
    return it == m_ids.end() ? -1 : it->second;
}

std::string BotBehaviourManager::getBehaviourName(int id) const
{
    // Empty also for an id inside the vector that was never named: naming id 3 first makes room
    // for 0 to 2 as empty strings.
    return id >= 0 && static_cast<std::size_t>(id) < m_names.size() ? m_names[static_cast<std::size_t>(id)]
                                                                      : std::string();
}

BotBehaviour* BotBehaviourManager::create(std::string behaviourName, std::string className, std::string generatorName,
                                          int group, int mask, std::string urgeCurveName, float* weights,
                                          std::string& message)
{
    const int id = getBehaviourId(behaviourName);
    if (id == -1) {
        message = "Error: Behaviour '" + behaviourName + "' doesn't exist";
        return nullptr;
    }
    // An unknown curve name is not an error: the behaviour is made with a null curve.
    UrgeCurve* curve = getUrgeCurve(urgeCurveName);
    std::list<std::uint8_t> bits;
    // Lists the set bits in rising order: mask 5 gives 0 and 2, and mask -1 gives 0 to 31. The
    // cast to unsigned keeps the shift from copying the sign bit.
    for (unsigned i = 0; i < 32; ++i)
        if ((static_cast<unsigned>(mask) >> i) & 1u)
            bits.push_back(static_cast<std::uint8_t>(i));
    const auto it = m_createFunctions.find(className);
    if (it == m_createFunctions.end()) {
        message = "AIConsole::constructBehaviour, internal error";
        return nullptr;
    }
    return (*it->second)(id, generatorName, group, std::move(bits), curve, weights);
}

// Takes ownership of the curve, which must come from new.
void BotBehaviourManager::addCurve(const std::string& name, UrgeCurve* curve)
{
    // operator[] makes an empty place for a new name, so a filled place means that a curve is
    // being replaced. The old one is moved out first, because reset would otherwise delete it.
    std::unique_ptr<UrgeCurve>& place = m_curves[name];
    if (place)
        m_replacedCurves.push_back(std::move(place));
    place.reset(curve);
}

UrgeCurve* BotBehaviourManager::getUrgeCurve(const std::string& name) const
{
    const auto it = m_curves.find(name);
    return it == m_curves.end() ? nullptr : it->second.get();
}

std::string BotBehaviourManager::createUCConstant(std::string& name, float c)
{
    addCurve(name, new UCConstant(c));
    return "UCConstant created";
}

std::string BotBehaviourManager::createUCLinear(std::string& name, float a, float b)
{
    addCurve(name, new UCLinear(a, b));
    return "UCLinear created";
}

std::string BotBehaviourManager::createUCXInverse(std::string& name, float p1, float p2, float p3, float p4)
{
    addCurve(name, new UCXInverse(p1, p2, p3, p4));
    return "UCXInverse created";
}

bool BotBehaviourManager::reset()
{
    m_ids.clear();
    // Curves are handed out as raw pointers, so whatever still uses one has to be gone before this
    // runs.
    m_curves.clear();
    m_replacedCurves.clear();
    m_names.clear();
    return true;
}

} // namespace kelv::vh::ai
