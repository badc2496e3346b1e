/*
 * Registers makers for fake generators under script names, and each maker builds a generator that
 * records instead of planning. An init overload stores its arguments and then calls mark, which
 * adds the bot's id to the initiated set; createPlan answers null until that has happened, and
 * unInit takes the id out again. The family templates add just the fields their init receives, so
 * a test can read what a behaviour passed. Stored arguments belong to the generator and not to a
 * bot, so a second bot's init overwrites the first one's.
 */
#pragma once
// One fake plan generator per family the behaviours initiate: each keeps its
// initiated flag per bot id and what its last init was handed, and hands
// out a plan of its own that it reuses while the bot still holds it.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/Bot.h"
#include "ai/plan/BotScript.h"
#include "ai/plangen/PlanGeneratorTable.h"

namespace vhtest {

// A plan statement tagged with the generator that built it.
class FakePlan final : public kelv::vh::ai::BAPStatement {
public:
    explicit FakePlan(int planId) : BAPStatement(planId) {}
    // Reports ok on each run and leaves the last flag as the caller set it.
    bool execute(kelv::vh::ai::Bot*, bool& ok, bool&) override
    {
        ok = true;
        return true;
    }
    // The same for each fake plan, so tell plans apart by m_planId, which carries the generator's
    // id.
    int getId() override { return kelv::vh::ai::BAPSTIdle; }
    bool hasDefault() override { return true; }
};

// Family is the abstract generator interface to fake. The bookkeeping shared by the families sits
// here, and derived classes add the init overloads.
template <class Family>
class FakeGenerator : public Family {
public:
    explicit FakeGenerator(int id) : planId(id) {}
    // Initiates the bot without counting an init, so inits shows only calls that went through
    // mark.
    void forceInitiated(kelv::vh::ai::Bot* bot) override { initiated.insert(bot->getBotId()); }
    void unInit(kelv::vh::ai::Bot* bot) override
    {
        initiated.erase(bot->getBotId());
        // Counted even when the bot was not initiated, in which case the erase does nothing.
        ++unInits;
    }
    bool isInitiated(kelv::vh::ai::Bot* bot) override { return initiated.count(bot->getBotId()) != 0; }
    // Reuses the plan it built last when the bot is handed it again.
    kelv::vh::ai::BotScript* createPlan(kelv::vh::ai::Bot* bot) override
    {
        if (!isInitiated(bot))
            return nullptr;
        // Runs before reuse is looked at, so the hook may still clear or replace reuse and thereby
        // decide whether a new plan is built.
        if (beforeBuild)
            beforeBuild(bot);
        // Only a plan with this generator's id is reused. With planId 7, a held plan of id 7 is
        // returned, while one of id 8, or none, leads to a new plan of id 7.
        if (reuse != nullptr && reuse->m_planId == planId)
            return reuse;
        // The generator keeps no pointer to the new plan; a test that wants it reused must store
        // it in reuse itself.
        return new FakePlan(planId);
    }

    int planId;
    std::set<unsigned> initiated;
    int inits = 0;
    int unInits = 0;
    FakePlan* reuse = nullptr; // the plan a test says the bot holds
    // Runs before a plan is built, as a real generator drops the bot's plan.
    std::function<void(kelv::vh::ai::Bot*)> beforeBuild;

protected:
    void mark(kelv::vh::ai::Bot* bot)
    {
        // A set, so initiating the same bot twice leaves one entry while inits goes up by two; one
        // unInit is then enough to clear it.
        initiated.insert(bot->getBotId());
        ++inits;
    }
};

class FakeIdleGenerator final : public FakeGenerator<kelv::vh::ai::BBPIdle> {
public:
    FakeIdleGenerator(int id, int t) : FakeGenerator(id), type(t) {}
    int getType() const override { return type; }
    void init(kelv::vh::ai::Bot* bot) override { mark(bot); }
    // Only this overload stores a height; after the plain init the height of an earlier call is
    // still there.
    void init(float h, kelv::vh::ai::Bot* bot) override
    {
        height = h;
        mark(bot);
    }
    int type;
    float height = 0.0f;
};

// A family whose init takes nothing but the bot.
template <class Family>
class FakeBotOnlyGenerator final : public FakeGenerator<Family> {
public:
    using FakeGenerator<Family>::FakeGenerator;
    // The explicit this is needed because mark lives in a base that depends on Family, where an
    // unqualified name would not be looked up.
    void init(kelv::vh::ai::Bot* bot) override { this->mark(bot); }
};

using FakeWaypointGenerator = FakeBotOnlyGenerator<kelv::vh::ai::BBPGotoWaypoint>;
using FakeEvadeGenerator = FakeBotOnlyGenerator<kelv::vh::ai::BBPTakeCover3d>;
using FakeBailOutGenerator = FakeBotOnlyGenerator<kelv::vh::ai::BBPBailOut>;

// Shared by the air, infantry and ground fire fakes: keeps the last target, weapon and both flags,
// and the feedback source it is linked to.
template <class Family>
class FakeFireGeneratorOf : public FakeGenerator<Family> {
public:
    using FakeGenerator<Family>::FakeGenerator;
    using Family::init;
    void init(kelv::vh::ai::Bot* bot, unsigned t, int w, bool a, bool b) override
    {
        target = t;
        weapon = w;
        flags = {a, b};
        this->mark(bot);
    }
    void setUrgencyGenerator(kelv::vh::ai::FireFeedbackSource* b) override { behaviour = b; }
    int getImplementationType() const override { return 0; }
    // What the infantry fire plan does when the bot failed to aim.
    void stampAimingFailure(unsigned handle, float now)
    {
        // Without a source this does nothing. With one, the source must have a feedback record for
        // the handle, since the returned pointer is used unchecked.
        if (behaviour)
            behaviour->getBBPFeedback(handle)->m_time = now;
    }
    unsigned target = 0;
    // Stays -2 until an init stores a weapon, so a test can tell weapon 0 from no call.
    int weapon = -2;
    std::pair<bool, bool> flags{false, false};
    // Not owned; it must stay alive for as long as stampAimingFailure may be called.
    kelv::vh::ai::FireFeedbackSource* behaviour = nullptr;
};

class FakeFireGenerator final : public FakeFireGeneratorOf<kelv::vh::ai::BBPFire> {
public:
    using FakeFireGeneratorOf::FakeFireGeneratorOf;
};

// The ground fire plan, which also keeps whether the target is a known vehicle.
class FakeFire2dGenerator final : public FakeFireGeneratorOf<kelv::vh::ai::BBPFire2d> {
public:
    using FakeFireGeneratorOf::FakeFireGeneratorOf;
    using FakeFireGeneratorOf::init;
    void init(kelv::vh::ai::Bot* bot, unsigned t, int w, bool a, bool b, bool c) override
    {
        // The shorter overload stores the common arguments and marks the bot once, so this one
        // must not call mark as well. Called alone, the shorter one leaves known unchanged.
        init(bot, t, w, a, b);
        known = c;
    }
    bool known = false;
};

// The danger comes either as a point or as a handle, and each form has its own init overload.
template <class Family>
class FakeTakeCoverGeneratorOf : public FakeGenerator<Family> {
public:
    using FakeGenerator<Family>::FakeGenerator;
    using FakeGenerator<Family>::mark;
    void init(kelv::vh::ai::Bot* bot, const kelv::sarn::Pos3& d, const kelv::sarn::Pos3& h, unsigned c) override
    {
        dangerPoint = d;
        // Clears the handle of an earlier call, so a non-zero dangerHandle means that the last
        // init came by handle.
        dangerHandle = 0;
        hidingPoint = h;
        cover = c;
        mark(bot);
    }
    void init(kelv::vh::ai::Bot* bot, unsigned d, const kelv::sarn::Pos3& h, unsigned c) override
    {
        // dangerPoint is not cleared here and may still hold the point of an earlier call.
        dangerHandle = d;
        hidingPoint = h;
        cover = c;
        mark(bot);
    }
    kelv::sarn::Pos3 dangerPoint;
    unsigned dangerHandle = 0;
    kelv::sarn::Pos3 hidingPoint;
    unsigned cover = 0;
};

class FakeTakeCoverGenerator final : public FakeTakeCoverGeneratorOf<kelv::vh::ai::BBPTakeCoverInfantry> {
public:
    using FakeTakeCoverGeneratorOf::FakeTakeCoverGeneratorOf;
};

class FakeVehicleCoverGenerator final : public FakeTakeCoverGeneratorOf<kelv::vh::ai::BBPTakeCover> {
public:
    using FakeTakeCoverGeneratorOf::FakeTakeCoverGeneratorOf;
};

class FakeRoamGenerator final : public FakeGenerator<kelv::vh::ai::BBPRoam> {
public:
    FakeRoamGenerator(int id, int t) : FakeGenerator(id), type(t) {}
    int getRoamType() const override { return type; }
    void init(kelv::vh::ai::Bot* bot, const kelv::sarn::Pos3& p) override
    {
        // Each roam overload writes only its own field: after a roam around a point, target still
        // holds what an earlier init left.
        around = p;
        mark(bot);
    }
    void init(unsigned t, kelv::vh::ai::Bot* bot) override
    {
        target = t;
        mark(bot);
    }
    int type;
    kelv::sarn::Pos3 around;
    unsigned target = 0;
};

class FakeMedicGenerator final : public FakeGenerator<kelv::vh::ai::BBPMedic> {
public:
    using FakeGenerator::FakeGenerator;
    void init(unsigned p, int w, kelv::vh::ai::Bot* bot) override
    {
        patient = p;
        weapon = w;
        mark(bot);
    }
    // Starts at 1, so an init that passes patient 0 is visible.
    unsigned patient = 1;
    int weapon = -2;
};

// The change plans: a target and one flag (same vehicle, or take the seat).
template <class Family>
class FakeChangeGeneratorOf final : public FakeGenerator<Family> {
public:
    using FakeGenerator<Family>::FakeGenerator;
    void init(unsigned t, bool same, kelv::vh::ai::Bot* bot) override
    {
        target = t;
        sameVehicle = same;
        this->mark(bot);
    }
    unsigned target = 0;
    bool sameVehicle = false;
};

using FakeChangeGenerator = FakeChangeGeneratorOf<kelv::vh::ai::BBPChange>;
using FakeLandingCraftGenerator = FakeChangeGeneratorOf<kelv::vh::ai::BBPChangeLandingCraft>;
using FakeTeleportGenerator = FakeChangeGeneratorOf<kelv::vh::ai::BBPChangeTeleport>;

class FakeScoutGenerator final : public FakeGenerator<kelv::vh::ai::BBPScout> {
public:
    using FakeGenerator::FakeGenerator;
    void init(const kelv::sarn::Vec3& d, kelv::vh::ai::Bot* bot) override
    {
        direction = d;
        mark(bot);
    }
    kelv::sarn::Vec3 direction;
};

class FakeAvoidGenerator final : public FakeGenerator<kelv::vh::ai::BBPAvoidCollision> {
public:
    using FakeGenerator::FakeGenerator;
    void init(kelv::vh::ai::Bot* bot, const kelv::sarn::Vec3& c, unsigned h, const kelv::sarn::Vec3& v,
              float t) override
    {
        contact = c;
        handle = h;
        velocity = v;
        time = t;
        mark(bot);
    }
    kelv::sarn::Vec3 contact;
    unsigned handle = 0;
    kelv::sarn::Vec3 velocity;
    // Stays -1 until an init stores a time, which sets a time of 0 apart from no call.
    float time = -1.0f;
};

// The fakes as the plan generator table makes them, by the names the
// behaviour script gives: made, it puts them in; destroyed, it takes them
// out.
class FakeGeneratorTable {
public:
    FakeGeneratorTable();
    ~FakeGeneratorTable();
    // Not copyable: a copy's destructor would take the names out while the first table is still in
    // use.
    FakeGeneratorTable(const FakeGeneratorTable&) = delete;
    FakeGeneratorTable& operator=(const FakeGeneratorTable&) = delete;
    static const std::vector<std::string>& names();
};



namespace fakegenerators {

using kelv::vh::ai::PlanGenerator;

// A maker receives only an id, so the type is fixed as a template argument and each value gives
// its own function: makeIdle<2> called with id 5 builds an idle generator of id 5 and type 2.
template <int Type>
PlanGenerator* makeIdle(int id)
{
    return new FakeIdleGenerator(id, Type);
}
template <int Type>
PlanGenerator* makeRoam(int id)
{
    return new FakeRoamGenerator(id, Type);
}
// For generators whose constructor takes the id alone.
template <class G>
PlanGenerator* make(int id)
{
    return new G(id);
}

// Pairs a script name with the function that builds its generator.
struct Entry {
    const char* name;
    kelv::vh::ai::PlanGeneratorMaker maker;
};

// The single list behind registration, removal and names(), so a generator added here takes part
// in all three. Names may share a maker, as the waypoint ones do, yet each call builds a separate
// object. BBPFire2d needs the fake with the six-argument init; BBPFire2dDriver uses the plain fire
// fake.
inline const Entry c_entries[] = {
    {"BBPIdle2d", &makeIdle<1>},
    {"BBPIdle3d", &makeIdle<2>},
    {"BBPIdleInfantery", &makeIdle<3>},
    {"BBPGotoWaypoint2d", &make<FakeWaypointGenerator>},
    {"BBPGotoWaypoint3d", &make<FakeWaypointGenerator>},
    {"BBPGotoWaypointBoat", &make<FakeWaypointGenerator>},
    {"BBPGotoWaypointSoldier", &make<FakeWaypointGenerator>},
    {"BBPFire2d", &make<FakeFire2dGenerator>},
    {"BBPFireInfantery", &make<FakeFireGenerator>},
    {"BBPFire3d", &make<FakeFireGenerator>},
    {"BBPFire2dDriver", &make<FakeFireGenerator>},
    {"BBPFireGuided", &make<FakeFireGenerator>},
    {"BBPTakeCoverInfantry", &make<FakeTakeCoverGenerator>},
    {"BBPTakeCover", &make<FakeVehicleCoverGenerator>},
    {"BBPChange", &make<FakeChangeGenerator>},
    {"BBPMedicAssist", &make<FakeMedicGenerator>},
    {"BBPRoam2d", &makeRoam<1>},
    {"BBPRoam3d", &makeRoam<2>},
    {"BBPTakeCover3d", &make<FakeEvadeGenerator>},
    {"BBPBailOut", &make<FakeBailOutGenerator>},
    {"BBPChangeLandingCraft", &make<FakeLandingCraftGenerator>},
    {"BBPChangeTeleport", &make<FakeTeleportGenerator>},
    {"BBPScout", &make<FakeScoutGenerator>},
    {"BBPScoutInfantery", &make<FakeScoutGenerator>},
    {"BBPAvoidCollision2d", &make<FakeAvoidGenerator>},
    {"BBPAvoidCollision3d", &make<FakeAvoidGenerator>},
    {"BBPAvoidCollisionInfantery", &make<FakeAvoidGenerator>},
};

} // namespace fakegenerators

inline FakeGeneratorTable::FakeGeneratorTable()
{
    for (const fakegenerators::Entry& e : fakegenerators::c_entries)
        kelv::vh::ai::registerPlanGenerator(e.name, e.maker);
}

inline FakeGeneratorTable::~FakeGeneratorTable()
{
    // A null maker takes the place of each one registered. Generators already made are not
    // touched, and since the names are shared, two tables should not be alive at once.
    for (const fakegenerators::Entry& e : fakegenerators::c_entries)
        kelv::vh::ai::registerPlanGenerator(e.name, nullptr);
}

inline const std::vector<std::string>& FakeGeneratorTable::names()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order is that of c_entries, and no table object has to exist.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> n;
        for (const fakegenerators::Entry& e : fakegenerators::c_entries)
            n.emplace_back(e.name);
        return n;
    }();
    return all;
}

} // namespace vhtest
