// The level-of-detail object's getChild over three levels against a plain
// vector index, and one armour step of 500 armoured objects with 10,000
// material lookups through the material interface against the same step
// with a flat array; each runs beside its reference and prints the ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

#include "SideBySide.h"
#include "WorldScene.h"
#include "effects/CompareLodSelector.h"
#include "effects/LodObject.h"
#include "effects/LodObjectTemplate.h"
#include "effects/LodSelectorTemplateManager.h"
#include "effects/PathLodSelector.h"
#include "rules/Armor.h"
#include "rules/MaterialManager.h"
#include "support/FakePhysicsNode.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

void giveNode(IObject* o)
{
    auto* node = new vhtest::FakePhysicsNode;
    o->setComponent(IID_IPhysicsNode, node);
    node->release();
}

void BM_LodGetChildAgainstVectorIndex(benchmark::State& state)
{
    vhbench::WorldScene scene;
    PathLodSelector::initMemory();
    auto* lodTemplate = new LodObjectTemplate;
    auto* lod = new LodObject(lodTemplate);
    // A simple object gives its node's creation reference back when it goes.
    lod->setComponent(IID_IPhysicsNode, new vhtest::FakePhysicsNode);
    std::vector<IObject*> levels;
    for (int i = 0; i < 3; ++i) {
        IObject* level = scene.make(0);
        giveNode(level);
        lod->addChild(level);
        levels.push_back(level);
    }
    // The object takes its selector by name from the manager, as in a level.
    auto manager = SmartPtr<LodSelectorTemplateManager>::adopt(new LodSelectorTemplateManager);
    lodSelectorTemplateManager = manager.get();
    auto* compare = new CompareLodSelectorTemplate;
    compare->addLodComparison(1.0f);
    compare->addLodComparison(2.0f);
    manager->addTemplate(compare, "three");
    compare->release();
    lod->setLodSelector("three");
    // The middle level, so the answer is neither the first nor past the end.
    lod->getLodSelector()->setLodSelectorCompareValue(2.0f);
    constexpr int c_calls = 1000;
    const auto ours = [&] {
        for (int i = 0; i < c_calls; ++i)
            benchmark::DoNotOptimize(lod->getChild());
    };
    const auto reference = [&] {
        for (int i = 0; i < c_calls; ++i)
            benchmark::DoNotOptimize(levels[1]);
    };
    vhbench::runSideBySide(state, ours, reference);
    lod->immediateDestroy();
    lodSelectorTemplateManager = nullptr;
    lodTemplate->release();
}
BENCHMARK(BM_LodGetChildAgainstVectorIndex);

void BM_ArmourStepWithMaterialLookups(benchmark::State& state)
{
    using kelv::vh::rules::Armor;
    vhbench::WorldScene scene;
    Armor::initMemory();
    constexpr int c_groups = 64;
    constexpr int c_lookups = 10000;
    const DamageEffectsMap effects;
    std::vector<Armor*> armours;
    for (int i = 0; i < 500; ++i) {
        auto* armor = new Armor(effects);
        armor->init(scene.make(0));
        armor->setHitPoints(50.0f);
        armours.push_back(armor);
    }
    // The real table: material i attacks and defends as group i, with a cell
    // for every third defender.
    auto* table = new kelv::vh::rules::MaterialManager;
    for (int m = 0; m < c_groups; ++m) {
        table->setMaterial(static_cast<std::uint32_t>(m));
        kelv::vh::rules::Material* material = table->getMaterialPtr();
        material->attGroup = material->defGroup = m;
        table->setAttGroup(static_cast<std::uint32_t>(m));
        for (int d = 0; d < c_groups; d += 3)
            table->setCell(static_cast<std::uint32_t>(d), 0.5f + 0.01f * static_cast<float>(m + d));
    }
    kelv::vh::rules::IMaterialManager* materials = table;
    std::vector<float> flat(c_groups * c_groups, 1.0f);
    for (int a = 0; a < c_groups; ++a)
        for (int d = 0; d < c_groups; ++d)
            flat[static_cast<std::size_t>(a * c_groups + d)] = table->getDamageMod(a, d);
    const auto step = [&] {
        for (Armor* armor : armours)
            armor->update(0.033f);
    };
    const auto ours = [&] {
        step();
        float sum = 0.0f;
        for (int i = 0; i < c_lookups; ++i)
            sum += materials->getDamageMod(i % c_groups, (i / c_groups) % c_groups);
        benchmark::DoNotOptimize(sum);
    };
    const auto reference = [&] {
        step();
        float sum = 0.0f;
        for (int i = 0; i < c_lookups; ++i)
            sum += flat[static_cast<std::size_t>((i % c_groups) * c_groups + (i / c_groups) % c_groups)];
        benchmark::DoNotOptimize(sum);
    };
    vhbench::runSideBySide(state, ours, reference);
    for (Armor* armor : armours)
        armor->release();
    table->release();
    Armor::closeMemory();
}
BENCHMARK(BM_ArmourStepWithMaterialLookups)->Unit(benchmark::kMicrosecond);

} // namespace
