// The danger quads, the cover choice with its portal and behind-cover
// hiding points, and the soldier's take-cover behaviour with its
// strategic fallback.
#include <cmath>
#include <set>

#include "ai/behaviour/BBTakeCover.h"
#include "ai/behaviour/BBTakeCoverInfantry.h"
#include "ai/behaviour/DangerQuads.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/FireObject.h"
#include "base/Random.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakePortalMesh.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

TEST(DangerQuadsTest, EveryDirectionFallsInOneAxisAndOneDiagonalQuad)
{
    struct Case {
        float dx, dz;
        int axis, diagonal;
    };
    const Case cases[] = {
        {1, 1, 2, 4},  {0, 5, 0, 4},   {-5, 0, 3, 7},  {0, -5, 1, 6}, {5, 0, 2, 4},  {0, 0, 2, 4},
        {-1, 1, 0, 7}, {-1, -1, 1, 5}, {1, -1, 2, 6},  {3, 1, 2, 4},  {-1, -3, 1, 5}, {NAN, 1, 2, 4},
    };
    for (const Case& c : cases) {
        int axis = -1;
        int diagonal = -1;
        computeQuadrants(axis, diagonal, Vec3(10, 3, 10), Vec3(10 + c.dx, 0, 10 + c.dz));
        EXPECT_EQ(axis, c.axis) << c.dx << "," << c.dz;
        EXPECT_EQ(diagonal, c.diagonal) << c.dx << "," << c.dz;
    }
    const int mapping[c_quads] = {0, 2, 1, 3, 4, 6, 5, 7};
    for (int q = 0; q < c_quads; ++q)
        EXPECT_EQ(botQuadMapping[q], mapping[q]);
}

TEST(DangerQuadsTest, TheLookDirectionIsTheQuadsOwnWithoutSpreadAndEveryCallDraws)
{
    InformationDummy upright(Pos3(), 1, 0);
    const Vec3 expected[c_quads] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0.70710677f, 0, 0.70710677f},
                                    {-0.70710677f, 0, -0.70710677f}, {0.70710677f, 0, -0.70710677f},
                                    {-0.70710677f, 0, 0.70710677f}};
    for (int q = 0; q < c_quads; ++q) {
        const Vec3 d = getQuadRecommendedLookDirection(&upright, q, 0.0f);
        EXPECT_NEAR(d.x, expected[q].x, 1e-6f) << q;
        EXPECT_NEAR(d.z, expected[q].z, 1e-6f) << q;
    }
    kelv::sarn::Random copy(kelv::sarn::Rand.getSeed());
    const Vec3 none = getQuadRecommendedLookDirection(&upright, 8, 1.0f);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    copy.getRaw();
    EXPECT_EQ(kelv::sarn::Rand.getSeed(), copy.getSeed()) << "the draw happens for quad 8 too";

    const Vec3 turned = rotateVec3in2d(Vec3(1, 5, 0), 5000.0f);
    EXPECT_FLOAT_EQ(turned.x, std::cos(1000.0f));
    EXPECT_FLOAT_EQ(turned.z, std::sin(1000.0f));
    EXPECT_EQ(turned.y, 0.0f);
}

// Traces succeed everywhere but in the blocked spots, and note where they start.
class TracePathfinding final : public FakeAIPathfinding {
public:
    using FakeAIPathfinding::traceValidPoint;
    bool traceValidPoint(int, const Pos2& from, const Pos2& to, Pos2& found) override
    {
        starts.push_back(from);
        for (const Pos2& b : blocked)
            if (std::fabs(b.x - from.x) < 0.01f && std::fabs(b.y - from.y) < 0.01f)
                return false;
        found = to;
        return true;
    }
    std::vector<Pos2> blocked;
    std::vector<Pos2> starts;
};

// A place with a portal mesh of n portals.
class Building final : public PlaceObject {
public:
    explicit Building(int n) : mesh(portals(n)) {}
    kelv::sarn::IBase* queryComponent(kelv::sarn::u32 iid, kelv::sarn::u32 sub) override
    {
        return iid == kelv::sarn::world::IID_IGeometry && sub == kelv::sarn::geom::IID_IPortalMesh
                   ? static_cast<kelv::sarn::geom::IPortalMesh*>(&mesh)
                   : nullptr;
    }
    static std::vector<FakePortalMesh::Portal> portals(int n)
    {
        std::vector<FakePortalMesh::Portal> p;
        for (int i = 0; i < n; ++i)
            p.push_back({static_cast<kelv::sarn::u32>(i), static_cast<float>(i), 1.0f});
        return p;
    }
    FakePortalMesh mesh;
};

class TakeCoverTest : public BehaviourFixture {
protected:
    TakeCoverTest()
    {
        cover = make<BBTakeCoverInfantry>(BehaviourKind::TakeCoverInfantry, "BBPTakeCoverInfantry");
        own.physical.box = kelv::sarn::LocalBoundingBox(Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 2, 0.5f));
        timer.gameTime = 50.0f;
    }
    ~TakeCoverTest() override
    {
        for (FireObject* f : bot->getIncommingFire())
            delete f;
        bot->getIncommingFire().clear();
        for (AIObject* o : covers)
            o->release();
    }
    FakeTakeCoverGenerator& generator() { return generatorOf<FakeTakeCoverGenerator>(*cover); }

    // A cover candidate at p of the given cover value; portals > 0 gives it a
    // portal mesh whose portal k faces -x at (k, 0, 0) of its frame.
    TestRecord& candidate(Pos3 p, float value, int portals = 0, float radius = 1.0f)
    {
        auto t = std::make_shared<AITemplate>("cover" + std::to_string(covers.size()));
        auto c = std::make_shared<AITemplateCover>();
        c->m_initialised = true;
        c->m_coverValue = value;
        c->m_portalInfo = std::make_unique<AITemplateCover::PortalInfo>(static_cast<std::size_t>(portals));
        for (int k = 0; k < portals; ++k) {
            c->m_portalInfo->m_normals[static_cast<std::size_t>(k)] = Vec3(1, 0, 0);
            c->m_portalInfo->m_centers[static_cast<std::size_t>(k)] = Vec3(static_cast<float>(k), 0, 0);
        }
        t->addPlugIn(c);
        buildings.push_back(std::make_unique<Building>(portals));
        AIObject* object = t->createAIObject(0, buildings.back().get());
        object->setObject(buildings.back().get());
        object->init();
        covers.push_back(object);
        coverTemplates.push_back(t);
        records.push_back(std::make_unique<TestRecord>(p, 0, 0));
        TestRecord& r = *records.back();
        r.information.aiObject = object;
        r.information.plugIns[IPKCover] = &r.mobile; // a stand-in: the choice asks only that it is there
        r.physical.radius = radius;
        r.physical.box = kelv::sarn::LocalBoundingBox(Vec3(-1, 0, -1), Vec3(1, 2, 1));
        world.covers.push_back(r.handle());
        return r;
    }
    FireObject* shot(Pos3 from, float strength, float age, bool hit = false)
    {
        const float s[6] = {strength, 0, 0, 0, 0, 0};
        auto* f = new FireObject(from, Pos3(), s, hit, timer.gameTime - age, 1.0f);
        bot->getIncommingFire().push_back(f);
        return f;
    }

    TracePathfinding paths;
    std::unique_ptr<BBTakeCoverInfantry> cover;
    std::vector<std::unique_ptr<Building>> buildings;
    std::vector<std::shared_ptr<AITemplate>> coverTemplates;
    std::vector<AIObject*> covers;
};

TEST_F(TakeCoverTest, APortalGivesTheHidingPointAndQualityOneMoreThanItsPortals)
{
    unsigned chosen = 0;
    Pos3 hiding(7, 7, 7);
    EXPECT_FALSE(cover->getCoverObject(bot.get(), Pos3(-50, 0, 0), nullptr, false, chosen, hiding, false));
    EXPECT_EQ(chosen, c_noHandle);
    EXPECT_EQ(hiding.x, 7.0f) << "untouched";

    // Three portals, the first one's outside blocked: the second's point, quality 4.
    TestRecord& house = candidate(Pos3(20, 0, 0), 1.0f, 3);
    house.information.position = Pos3(20, 0, 0);
    paths.blocked.push_back(Pos2(-0.5f, 0.0f));
    // Behind-cover rival: quality by size ((0.75 * 0.5 + 0.25 * 0.4) = 0.475), value 8, as near.
    TestRecord& wall = candidate(Pos3(0, 0, 20), 8.0f);
    (void)wall;
    ASSERT_TRUE(cover->getCoverObject(bot.get(), Pos3(-50, 0, 0), nullptr, false, chosen, hiding, false));
    EXPECT_EQ(chosen, house.handle()) << "4 x 1 / 20 against 0.475 x 8 / 20";
    EXPECT_FLOAT_EQ(hiding.x, 1.0f - 2.0f);
    EXPECT_EQ(hiding.y, 0.0f);
    // A portal point never takes the area factor.
    orders.ordered = orders.area;
    orders.corner = Pos2(1000, 1000);
    orders.position = Pos2(1001, 1001);
    ASSERT_TRUE(cover->getCoverObject(bot.get(), Pos3(-50, 0, 0), nullptr, true, chosen, hiding, true));
    EXPECT_EQ(chosen, house.handle());
}

TEST_F(TakeCoverTest, TheDirectionTestSkipsCoverTowardsTheDanger)
{
    // 59 degrees off the danger's direction, and straight away from it.
    const float a = 59.0f * 3.14159265f / 180.0f;
    TestRecord& near = candidate(Pos3(10 * std::cos(a), 0, 10 * std::sin(a)), 1.0f);
    unsigned chosen = 0;
    Pos3 hiding;
    EXPECT_FALSE(cover->getCoverObject(bot.get(), Pos3(30, 0, 0), nullptr, false, chosen, hiding, false));
    EXPECT_TRUE(cover->getCoverObject(bot.get(), Pos3(30, 0, 0), nullptr, true, chosen, hiding, false));
    EXPECT_EQ(chosen, near.handle());
    TestRecord& away = candidate(Pos3(-5, 0, 0), 1.0f);
    EXPECT_TRUE(cover->getCoverObject(bot.get(), Pos3(30, 0, 0), nullptr, false, chosen, hiding, false));
    EXPECT_EQ(chosen, away.handle());
    // Behind it as seen from the danger: traced from 0.75 to 2 radii on.
    EXPECT_FLOAT_EQ(paths.starts.back().x, -5.0f - 0.75f);
    EXPECT_FLOAT_EQ(hiding.x, -5.0f - 2.0f);
    // Outside the ordered area a behind-cover point scores 0.
    orders.ordered = orders.area;
    orders.corner = Pos2(100, 100);
    orders.position = Pos2(110, 110);
    EXPECT_FALSE(cover->getCoverObject(bot.get(), Pos3(30, 0, 0), nullptr, false, chosen, hiding, true));
}

TEST_F(TakeCoverTest, TheStrongestShotOfTheWorstQuadIsHiddenFromOnce)
{
    TestRecord& wall = candidate(Pos3(-10, 0, 0), 1.0f);
    shot(Pos3(40, 0, 1), 4.0f, 0.0f);          // east and north-east
    FireObject* hit = shot(Pos3(40, 0, -1), 3.0f, 1.0f, true); // east and south-east, 3 / 2 x 2/3 x 2
    shot(Pos3(0, 0, 40), 1.0f, 4.0f);          // too old to count
    cover->calculateUrgency(bot.get(), true, 1.0f);
    const auto& danger = cover->getCurrentDanger(bot.get());
    ASSERT_EQ(danger.kind, BBTakeCoverInfantry::Danger::Shot);
    EXPECT_NE(danger.shot, hit) << "the east quad's strongest is the fresh shot";
    EXPECT_EQ(cover->getChoice(bot.get()), static_cast<int>(wall.handle()));
    EXPECT_EQ(generator().inits, 1);
    EXPECT_FLOAT_EQ(generator().dangerPoint.x, 40.0f);
    EXPECT_TRUE(cover->hasChangedTarget(bot.get()));
    const float total = 4.0f + 3.0f / 2.0f * (2.0f / 3.0f) * 2.0f;
    const float d = 12.0f * 0.01f; // hiding point about 2 radii behind the wall
    EXPECT_NEAR(cover->getUrgency(bot.get()),
                DecleiningSlopeCurve::calculate(total) * DecleiningSlopeCurve::calculate(d), 1e-4f);

    // Same danger, same cover: no new plan, the stored urgency stays whatever the factor.
    const float before = cover->getUrgency(bot.get());
    cover->calculateUrgency(bot.get(), true, 0.1f);
    EXPECT_EQ(generator().inits, 1);
    EXPECT_FALSE(cover->hasChangedTarget(bot.get()));
    EXPECT_EQ(cover->getUrgency(bot.get()), before);
}

TEST_F(TakeCoverTest, AnUnseenKnownDangerGivesNoUrgencyAndNoDangerFallsBackOnTheStrategicAI)
{
    TestRecord& wall = candidate(Pos3(-10, 0, 0), 1.0f);
    TestRecord& enemySoldier = enemy(Pos3(30, 0, 0));
    enemySoldier.withUnit();
    enemySoldier.unit.setBattleStrength(0, 4.0f);
    spot(enemySoldier);
    cover->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_GT(cover->getUrgency(bot.get()), 0.0f);
    EXPECT_EQ(generator().dangerHandle, enemySoldier.handle());
    world.lineBlocked = true;
    cover->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(cover->getUrgency(bot.get()), 0.0f);
    world.lineBlocked = false;

    // Nothing known: an owned area next to a hostile one sends it behind the wall, at a fixed 0.2.
    bot->spottedEnemies().clear();
    shot(Pos3(0, 0, 40), 1.0f, 4.0f);
    orders.current = orders.area;
    orders.position = Pos2(40, 0);
    orders.neighbourStatus = 1;
    cover->calculateUrgency(bot.get(), true, 7.0f);
    EXPECT_FLOAT_EQ(cover->getUrgency(bot.get()), 0.2f);
    EXPECT_EQ(cover->getChoice(bot.get()), static_cast<int>(wall.handle()));
    EXPECT_EQ(cover->getCurrentDanger(bot.get()).kind, BBTakeCoverInfantry::Danger::None);
    EXPECT_FLOAT_EQ(generator().dangerPoint.x, 40.0f);

    // Owned all round, or the strategic AI off: nothing to hide from.
    for (const bool enabled : {true, false}) {
        orders.neighbourStatus = enabled ? 0 : 2;
        orders.enabled = enabled;
        cover->calculateUrgency(bot.get(), true, 1.0f);
        EXPECT_EQ(cover->getUrgency(bot.get()), 0.0f);
        EXPECT_FALSE(generator().isInitiated(bot.get()));
        generator().forceInitiated(bot.get());
    }
}

TEST_F(TakeCoverTest, AConfirmedSightingFadesToHalfItsWeightOverThirtySeconds)
{
    candidate(Pos3(-10, 0, 0), 1.0f);
    TestRecord& enemySoldier = enemy(Pos3(30, 0, 0));
    enemySoldier.withUnit();
    enemySoldier.unit.setBattleStrength(0, 2.0f);
    BotSpottedObject& record = spot(enemySoldier);
    const float strength = 2.0f * 2.0f / 30.0f;
    // The urgency is D(total) times a factor of the hiding point, the same for every case.
    cover->calculateUrgency(bot.get(), true, 1.0f);
    const float place = cover->getUrgency(bot.get()) / DecleiningSlopeCurve::calculate(strength);
    ASSERT_GT(place, 0.0f);
    record.m_confirmed = true;
    for (const auto& [age, share] : {std::pair{0.0f, 1.0f}, {15.0f, 0.75f}, {30.0f, 0.5f}, {90.0f, 0.5f}}) {
        record.m_confirmationTime = timer.gameTime - age;
        cover->unInit(bot.get());
        cover->calculateUrgency(bot.get(), true, 1.0f);
        EXPECT_NEAR(cover->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(strength * share) * place, 1e-5f)
            << age;
    }
}

// The vehicles' take-cover behaviour over the same covers and shots.
class VehicleCoverTest : public TakeCoverTest {
protected:
    VehicleCoverTest() { vehicleCover = make<BBTakeCover>(BehaviourKind::TakeCover, "BBPTakeCover", 2); }
    FakeVehicleCoverGenerator& vehicleGenerator() { return generatorOf<FakeVehicleCoverGenerator>(*vehicleCover); }
    void evaluate(float factor = 1.0f) { vehicleCover->calculateUrgency(bot.get(), true, factor); }
    // The k-th of three covers exactly 10 away that scores s: value / (10 x fit 0.475).
    TestRecord& scoring(float s, std::size_t k)
    {
        const Pos3 at[] = {Pos3(0, 0, 10), Pos3(0, 0, -10), Pos3(-10, 0, 0)};
        return candidate(at[k], s * 10.0f * 0.475f);
    }
    std::unique_ptr<BBTakeCover> vehicleCover;
};

TEST(DangerQuadsTest, EveryOffsetFallsInOneVehicleQuadrantAndOneWedge)
{
    const struct {
        float dx, dz;
        int quadrant, wedge;
    } cases[] = {
        {0, 5, 1, 4},  {-5, 0, 0, 7}, {5, 0, 1, 5},  {0, -5, 2, 6}, {0, 0, 1, 5},    {-1, 3, 0, 4},
        {3, 1, 1, 5},  {1, -3, 2, 6}, {-3, -1, 3, 7}, {-1, -3, 3, 6}, {NAN, NAN, 1, 5}, {INFINITY, -INFINITY, 2, 5},
    };
    for (const auto& c : cases) {
        int q = -1;
        int w = -1;
        computeSectors(c.dx, c.dz, q, w);
        EXPECT_EQ(q, c.quadrant) << c.dx << "," << c.dz;
        EXPECT_EQ(w, c.wedge) << c.dx << "," << c.dz;
    }
}

TEST_F(VehicleCoverTest, EveryUsableCoverRaisesTheUrgencyAndTheBestOneIsTaken)
{
    shot(Pos3(40, 0, 0), 0.15f, 0.0f, true); // a threat of 0.15 from +x
    const struct {
        std::vector<float> scores;
        int chosen;       // index of the cover taken
        float multiplier; // 1.3 for each new best, 1 + 0.3 s / best for each other
    } cases[] = {
        {{2.0f, 4.0f, 1.0f}, 1, 1.81675f},
        {{1.0f, 1.0f}, 0, 1.69f},
        {{3.0f}, 0, 1.3f},
    };
    for (const auto& k : cases) {
        world.covers.clear();
        std::vector<unsigned> handles;
        for (std::size_t n = 0; n < k.scores.size(); ++n)
            handles.push_back(scoring(k.scores[n], n).handle());
        evaluate();
        EXPECT_EQ(vehicleCover->getChoice(bot.get()), static_cast<int>(handles[static_cast<std::size_t>(k.chosen)]));
        EXPECT_FLOAT_EQ(vehicleCover->getUrgency(bot.get()),
                        DecleiningSlopeCurve::calculate(0.15f * k.multiplier) - 0.19f)
            << k.scores.size();
        EXPECT_EQ(vehicleGenerator().cover, handles[static_cast<std::size_t>(k.chosen)]);
        EXPECT_FLOAT_EQ(vehicleGenerator().dangerPoint.x, 40.0f);
        EXPECT_TRUE(vehicleCover->hasChangedTarget(bot.get())) << "always a new danger";
    }
}

TEST_F(VehicleCoverTest, TheMostThreatenedSectorsStrongestDangerAndItsWeight)
{
    TestRecord& wall = candidate(Pos3(-10, 0, 0), 1.0f);
    (void)wall;
    // A shot without its hit flag weighs 0.8: 0.8 x 1 from +x (sectors 1 and 5).
    FireObject* missed = shot(Pos3(40, 0, 0), 1.0f, 0.0f);
    evaluate();
    EXPECT_EQ(vehicleCover->getDanger(bot.get()).shot, missed);
    // An occupied enemy at (0, 0, 2) counts 5 away: strength 5 / 5 = 1 in sectors 1 and 4, so sector 1
    // sums 1.8, and its strongest single danger is the vehicle.
    TestRecord& enemyTank = crewed(Pos3(0, 0, 2), 5.0f, unitObject(true));
    FakeVehicleObject& tank = *roots.back();
    spot(enemyTank);
    evaluate();
    EXPECT_EQ(vehicleCover->getDanger(bot.get()).handle, enemyTank.handle());
    EXPECT_EQ(vehicleGenerator().dangerHandle, enemyTank.handle());
    // Empty, it threatens nothing and the shot is the danger again.
    tank.occupied = false;
    evaluate();
    EXPECT_EQ(vehicleCover->getDanger(bot.get()).shot, missed);

    // The take-cover call doubles it; below 0.19 on the curve it is negative, and so stored.
    radio.strengths[{kelv::vh::menu::RMLocalTakeCover, 3}] = 1.0f;
    evaluate(0.5f);
    const float u = (DecleiningSlopeCurve::calculate(0.8f * 1.3f) - 0.19f) * 2.0f * 0.5f;
    EXPECT_FLOAT_EQ(vehicleCover->getUrgency(bot.get()), u);
    bot->getIncommingFire().front() = shot(Pos3(40, 0, 0), 0.01f, 0.0f, true);
    bot->getIncommingFire().pop_back();
    delete missed;
    evaluate();
    EXPECT_LT(vehicleCover->getUrgency(bot.get()), 0.0f);
}

TEST_F(VehicleCoverTest, WithoutThreatOrUsableCoverItWithdrawsAndKeepsItsDanger)
{
    evaluate();
    EXPECT_EQ(vehicleCover->getUrgency(bot.get()), 0.0f);
    EXPECT_FALSE(vehicleCover->hasChangedTarget(bot.get()));
    shot(Pos3(40, 0, 0), 1.0f, 0.0f);
    evaluate();
    EXPECT_EQ(vehicleCover->getUrgency(bot.get()), 0.0f) << "no cover";
    EXPECT_FALSE(vehicleGenerator().isInitiated(bot.get()));
    TestRecord& wall = candidate(Pos3(-10, 0, 0), 1.0f);
    paths.blocked.push_back(Pos2(-10.75f, 0.0f)); // the trace from 0.75 radii behind it fails
    evaluate();
    EXPECT_EQ(vehicleCover->getUrgency(bot.get()), 0.0f);
    paths.blocked.clear();
    evaluate();
    EXPECT_GT(vehicleCover->getUrgency(bot.get()), 0.0f);
    EXPECT_EQ(vehicleCover->getChoice(bot.get()), static_cast<int>(wall.handle()));
    EXPECT_FLOAT_EQ(vehicleGenerator().hidingPoint.x, -13.0f) << "traced out to 3 radii behind it";
    // Many evaluations, danger records replaced each time, and a reset: nothing to leak.
    for (int n = 0; n < 10000; ++n)
        evaluate();
    vehicleCover->reset(bot.get());
    EXPECT_EQ(vehicleCover->getDanger(bot.get()).kind, BBTakeCover::Danger::None);
    EXPECT_EQ(vehicleCover->getChoice(bot.get()), -1);
}

} // namespace
} // namespace vhtest::ai
