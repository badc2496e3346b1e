// A particle made by its template and given back, as the object manager
// deletes it: the particle comes from its pool and its point node from the
// node pool, so neither costs a heap allocation once the pools have their
// first block. Prints the allocations per particle beside the time per pair.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"
#include "base/SmartPtr.h"
#include "effects/FxModuleParts.h"
#include "effects/ParticleTemplate.h"
#include "physics/PhysicsComponentPools.h"
#include "physics/PointPhysicsNode.h"
#include "world/IObject.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

// Takes the particles' nodes and simulates nothing.
class IdleNodeManager : public physics::IPhysicsNodeManager {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
    void addPhysicsNode(physics::IPhysicsNode*) override { ++m_live; }
    void removePhysicsNode(physics::IPhysicsNode*) override { --m_live; }
    void update(float, int, physics::IPhysicsNode*) override {}
    std::string listProperties() override { return {}; }

private:
    int m_live = 0;
};

void BM_ParticleCreateAndDestroy(benchmark::State& state)
{
    initParticleMemory();
    physics::PointPhysicsNode::initMemory();
    physics::PhysicsComponentPools pools;
    IdleNodeManager nodes;
    physics::physicsComponentPools = &pools;
    physics::physicsNodeManager = &nodes;
    auto spark = SmartPtr<ParticleTemplate>::adopt(new ParticleTemplate);
    spark->timeToLive.type = CRD_UNIFORM;
    spark->timeToLive.b = 20.0f;
    // The pools take their first block here.
    spark->createObject()->immediateDestroy();

    const std::uint64_t before = vhbench::g_allocations.load();
    for (auto _ : state) {
        IObject* particle = spark->createObject();
        particle->immediateDestroy();
    }
    const std::uint64_t allocations = vhbench::g_allocations.load() - before;
    state.counters["allocations_per_particle"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    physics::physicsComponentPools = nullptr;
    physics::physicsNodeManager = nullptr;
}
BENCHMARK(BM_ParticleCreateAndDestroy);

} // namespace
