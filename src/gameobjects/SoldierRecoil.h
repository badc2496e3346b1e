#pragma once
// The recoil a shot puts on a soldier's aim: a sequence of 20 steps for a
// weapon that goes back after its kick, 8 otherwise, each a table entry times
// the sequence's base. The bases are drawn from a generator seeded with the
// game's input index, so shots of one tick with one weapon draw the same.
#include <cstdint>

#include "base/Random.h"
#include "base/RandomDistribution.h"

namespace kelv::vh::gameobjects {

constexpr int c_recoilStepsGoingBack = 20;
constexpr int c_recoilStepsKickOnly = 8;

extern const float recoilTabel[c_recoilStepsGoingBack + 1];
extern const float recoilTabel2[c_recoilStepsKickOnly + 1];

// The entry of the step the counter stands at; a counter outside the table in
// use (a value received from the network can be up to 31) counts as 0.
float recoilTableEntry(bool goBackOnRecoil, int counter);

// The generator of a shot in the tick of that input index.
sarn::Random recoilGenerator(std::uint32_t inputIndex);

struct RecoilBases {
    float pitch;
    float yaw;
};

// Pitch first, then yaw, from the generator of the input index.
RecoilBases drawRecoilBases(std::uint32_t inputIndex, const sarn::RandomDistribution& up,
                            const sarn::RandomDistribution& leftRight);

} // namespace kelv::vh::gameobjects
