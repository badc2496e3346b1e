// The frames of one second for 64 soldiers: 60 times each soldier advances
// its two layers and poses its 16-bone skeleton from them, the look angles
// and the strafe twist, and copies the pose to the skeleton hits are tested
// against. The counter "tick_share" is the cost per 33 ms simulation tick
// (two frames) as a share of that tick. A second case reads what the
// network records of 64 armed soldiers every tick: their state word and
// their armour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationState.h"
#include "animation/AnimationStateMachine.h"
#include "animation/Skeleton.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/VHSoldier.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "support/AnimationFileWriter.h"
#include "support/FakeArmor.h"
#include "support/FakeHeldFireArms.h"
#include "support/SkeletonFileWriter.h"
#include "support/SoldierBiped.h"
#include "support/TempFileManager.h"
#include "world/IArmor.h"
#include "world/ObjectMemory.h"
#include "world/templ/CountedTemplate.h"

namespace {

using namespace kelv;
constexpr int c_soldiers = 64;
constexpr int c_framesPerSecond = 60;
constexpr double c_tickSeconds = 1.0 / 30.0;

const std::vector<vhtest::StoredSkeletonBone>& biped()
{
    static const std::vector<vhtest::StoredSkeletonBone> bones = vhtest::soldierBiped();
    return bones;
}

// Every bone of the half turning to and fro about its own axis over 30 frames.
std::string swaying(bool lowerBody)
{
    constexpr int frames = 30;
    std::vector<vhtest::StoredTrack> tracks;
    for (std::size_t b = 0; b < biped().size(); ++b) {
        const bool leg = biped()[b].name.find("Thigh") != std::string::npos ||
                         biped()[b].name.find("Calf") != std::string::npos || b == 0;
        if (leg != lowerBody)
            continue;
        std::vector<std::array<float, 4>> rotations;
        std::vector<std::array<float, 3>> positions;
        for (int f = 0; f < frames; ++f) {
            const float angle = 0.3f * std::sin(6.2831853f * float(f) / frames + float(b));
            rotations.push_back({std::sin(angle / 2), 0, 0, std::cos(angle / 2)});
            positions.push_back(biped()[b].position);
        }
        tracks.push_back(vhtest::keyTrack(biped()[b].name, rotations, positions, 13));
    }
    return vhtest::animationFile(frames, 13, tracks);
}

// The template, its skeleton and animations, and 64 soldiers of it.
class SoldierScene {
public:
    SoldierScene()
    {
        anim::Skeleton::initMemory();
        sarn::world::createObjectPools();
        m_files = std::make_unique<vhtest::TempFileManager>();
        m_files->folder().write("bench.ske", vhtest::skeletonFile(2, biped()));
        m_files->folder().write("legs.baf", swaying(true));
        m_files->folder().write("arms.baf", swaying(false));
        anim::AnimationStateMachine::init();
        anim::AnimationStateMachine* machine = anim::AnimationStateMachine::getActiveAnimationStateMachine();
        using T = vh::gameobjects::VHSoldierTemplate;
        for (int i = 0; i < T::c_namedStateCount; ++i)
            machine->createState(T::stateName(static_cast<T::NamedState>(i)));
        machine->createState("Lb_Stand");
        anim::AnimationStateMachine::getActiveAnimationState()->addAnimation("legs.baf", 1.0f, true);
        machine->setActiveState("Ub_StandAim");
        anim::AnimationStateMachine::getActiveAnimationState()->addAnimation("arms.baf", 1.0f, true);
        m_template = new vh::gameobjects::VHSoldierTemplate;
        m_template->createSkeleton("bench.ske");
        m_template->setAnimationState(0, "Lb_Stand");
        m_template->setAnimationState(1, "Ub_StandAim");
        for (int i = 0; i < c_soldiers; ++i) {
            auto* s = static_cast<vh::gameobjects::VHSoldier*>(m_template->createObject());
            s->init();
            soldiers.push_back(s);
        }
    }
    ~SoldierScene()
    {
        for (vh::gameobjects::VHSoldier* s : soldiers)
            s->immediateDestroy();
        m_template->release();
        anim::AnimationStateMachine::shutdown();
        m_files.reset();
        sarn::world::releaseObjectPools();
        anim::Skeleton::closeMemory();
    }
    SoldierScene(const SoldierScene&) = delete;
    SoldierScene& operator=(const SoldierScene&) = delete;

    std::vector<vh::gameobjects::VHSoldier*> soldiers;

private:
    std::unique_ptr<vhtest::TempFileManager> m_files;
    vh::gameobjects::VHSoldierTemplate* m_template = nullptr;
};

void BM_SixtyFourSoldiersForOneSecondOfFrames(benchmark::State& state)
{
    SoldierScene scene;
    for (std::size_t i = 0; i < scene.soldiers.size(); ++i) {
        vh::gameobjects::VHSoldier* s = scene.soldiers[i];
        // Some look about, some strafe: every posing step has work.
        s->m_upperBodyPitch = float(i % 7) - 3.0f;
        s->m_upperBodyYaw = float(i % 5) * 4.0f;
        s->m_stateBits = static_cast<std::uint16_t>(i % 3 == 0 ? 4 : 0);
    }
    constexpr float dt = 1.0f / c_framesPerSecond;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < c_framesPerSecond; ++frame)
            for (vh::gameobjects::VHSoldier* s : scene.soldiers) {
                s->advanceAnimationLayers(dt);
                s->updateAnimations(dt);
                s->poseCollisionSkeleton();
            }
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // One iteration is a second of frames, that is 30 ticks' worth.
    const double perTick = seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) / 30.0;
    state.counters["tick_share"] = perTick / c_tickSeconds;
}

// The rifles are made by hand.
class RifleTemplate : public sarn::world::CountedTemplate<vh::gameobjects::CID_HandFireArmsTemplate> {
public:
    sarn::world::IObject* createObject() override { return nullptr; }
};

// Each soldier with a rifle in slot 2 and an armour, their state words and
// armours read as the network does once a tick; one iteration is a second
// of ticks.
void BM_SixtyFourArmedSoldiersRecordedForOneSecond(benchmark::State& state)
{
    SoldierScene scene;
    auto* rifle = new RifleTemplate;
    rifle->setName("demo_rifle");
    std::vector<vhtest::FakeHeldFireArms*> weapons;
    for (std::size_t i = 0; i < scene.soldiers.size(); ++i) {
        vh::gameobjects::VHSoldier* s = scene.soldiers[i];
        auto* armor = new vhtest::FakeArmor;
        s->setComponent(vh::rules::IID_IArmor, armor);
        armor->release();
        auto* w = new vhtest::FakeHeldFireArms(rifle);
        w->zoomed = i % 2 == 0;
        s->addChild(w);
        s->m_itemSlots.at(2) = static_cast<int>(w->m_id);
        s->addWeapon(w);
        s->m_activeItemIndex = 2;
        s->m_recoilCounter = static_cast<int>(i % 4);
        weapons.push_back(w);
    }
    unsigned sum = 0;
    for (auto _ : state) {
        for (int tick = 0; tick < 30; ++tick)
            for (vh::gameobjects::VHSoldier* s : scene.soldiers) {
                sum += s->getStateBits();
                sum += s->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor) != nullptr ? 1u : 0u;
            }
        benchmark::DoNotOptimize(sum);
    }
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        scene.soldiers[i]->removeChild(weapons[i]);
        scene.soldiers[i]->m_weapons.clear();
        weapons[i]->immediateDestroy();
    }
    rifle->release();
}

} // namespace

BENCHMARK(BM_SixtyFourSoldiersForOneSecondOfFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixtyFourArmedSoldiersRecordedForOneSecond)->Unit(benchmark::kMicrosecond);
