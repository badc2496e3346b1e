// The medic's choice of patient: who counts as hurt, upright and in reach,
// which healing weapon serves, and what the calls for help weigh.
#include "ai/behaviour/BBMedicAssist.h"
#include "ai/core/ResponseCurves.h"
#include "ai/core/SCurve.h"
#include "support/FakeAIPathfinding.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
namespace menu = kelv::vh::menu;

class MedicTest : public BehaviourFixture {
protected:
    MedicTest()
    {
        medic = make<BBMedicAssist>(BehaviourKind::MedicAssist, "BBPMedicAssist");
        timer.gameTime = 10.0f;
    }
    FakeMedicGenerator& generator() { return generatorOf<FakeMedicGenerator>(*medic); }
    FakeAIWeapon& kit(int ammo, float range = 5.0f)
    {
        FakeAIWeapon& w = weapon(3, ammo, range);
        templates.back()->setHealing(true);
        return w;
    }
    TestRecord& mate(Pos3 p, float health, unsigned types = bit(ITSoldier))
    {
        records.push_back(std::make_unique<TestRecord>(p, 1, types));
        records.back()->physical.health = health;
        records.back()->information.setTemp(1.0f);
        world.friendlyUnits.push_back(records.back()->handle());
        return *records.back();
    }
    void evaluate(float factor = 1.0f) { medic->calculateUrgency(bot.get(), true, factor); }
    std::unique_ptr<BBMedicAssist> medic;
};

TEST_F(MedicTest, OnlyAHurtUprightMateInReachOfAKitWithMoreThanOneChargeIsAPatient)
{
    EXPECT_FALSE(medic->isAplicable(&own.information));
    weapon(8); // a gun heals nobody
    kit(2);
    EXPECT_TRUE(medic->isAplicable(&own.information));
    TestRecord& mateRecord = mate(Pos3(3, 0, 0), 0.5f);
    kelv::sarn::Mat4 lying;
    lying.setRow(1, kelv::sarn::Vec3(1, 0, 0));
    const struct {
        float health;
        bool tilted;
        int ammo;
        bool patient;
    } cases[] = {
        {0.949f, false, 2, true}, {0.95f, false, 2, false}, {0.0f, false, 2, false}, {0.5f, true, 2, false},
        {0.5f, false, 1, false},  {0.5f, false, -1, false}, {0.5f, false, 2, true},
    };
    for (const auto& k : cases) {
        mateRecord.physical.health = k.health;
        mateRecord.information.transformation = k.tilted ? lying : kelv::sarn::Mat4();
        weapons.back()->ammo = k.ammo;
        evaluate();
        EXPECT_EQ(generator().patient, k.patient ? mateRecord.handle() : 0u) << k.health << k.tilted << k.ammo;
        EXPECT_EQ(generator().weapon, k.patient ? 1 : -1);
        EXPECT_TRUE(generator().isInitiated(bot.get())) << "initiated, patient or not";
    }
    // 3 away, half health: 1 / (S(0.5) x 3) into the curve, times 4.
    EXPECT_FLOAT_EQ(medic->getUrgency(bot.get()),
                    DecleiningSlopeCurve::calculate(1.0f / (SCurve::calculate(0.5f) * 3.0f)) * 4.0f);

    // Out of the kit's reach a mate counts where the bot's vehicle may go, and
    // not at all for a bot that cannot move.
    FakeAIPathfinding paths; // valid at x >= 0 for any vehicle but -1
    mateRecord.information.position = Pos3(-10, 0, 0);
    evaluate();
    EXPECT_EQ(generator().patient, mateRecord.handle()) << "the vehicle number -1 goes anywhere";
    own.information.plugIns.erase(IPKMobile);
    evaluate();
    EXPECT_EQ(generator().patient, 0u);
}

TEST_F(MedicTest, TheCallsForAMedicAndForRepairsWeighSoldiersAndVehiclesAndWaterStopsIt)
{
    kit(10, 50.0f);
    TestRecord& soldierMate = mate(Pos3(10, 0, 0), 0.5f);
    TestRecord& truck = mate(Pos3(0, 0, 9), 0.5f, bit(ITGround));
    evaluate();
    EXPECT_EQ(generator().patient, truck.handle()) << "nearer";
    radio.strengths[{menu::RMLocalMedic, 3}] = 0.5f;
    evaluate();
    EXPECT_EQ(generator().patient, soldierMate.handle());
    EXPECT_TRUE(medic->hasChangedTarget(bot.get()));
    radio.strengths[{menu::RMLocalNeedRepairs, 3}] = 0.9f;
    evaluate();
    EXPECT_EQ(generator().patient, truck.handle());

    // The cheap road keeps a patient of its side and drops one gone over.
    medic->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_FALSE(medic->hasChangedTarget(bot.get()));
    EXPECT_GT(medic->getUrgency(bot.get()), 0.0f);
    truck.information.side = 2;
    medic->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_EQ(medic->getUrgency(bot.get()), 0.0f);
    EXPECT_TRUE(medic->hasChangedTarget(bot.get()));

    world.water = 1.0f;
    evaluate();
    EXPECT_EQ(medic->getUrgency(bot.get()), 0.0f);
    EXPECT_FALSE(generator().isInitiated(bot.get()));
}

} // namespace
} // namespace vhtest::ai
