#include "gameobjects/SoldierRecoil.h"

namespace kelv::vh::gameobjects {

// Counted down from the end: the kick (against the base) first, then, going
// back, the swing the other way.
const float recoilTabel[c_recoilStepsGoingBack + 1] = {
    0.0f,  0.02f,  0.03f,  0.05f,  0.07f,  0.09f,  0.12f,  0.12f,  0.09f,  0.07f, 0.05f,
    0.03f, 0.01f, -0.01f, -0.03f, -0.05f, -0.07f, -0.1f, -0.13f, -0.16f, -0.2f,
};

const float recoilTabel2[c_recoilStepsKickOnly + 1] = {
    0.0f, -0.01f, -0.03f, -0.05f, -0.07f, -0.1f, -0.13f, -0.16f, -0.2f,
};

float recoilTableEntry(bool goBackOnRecoil, int counter)
{
    const int last = goBackOnRecoil ? c_recoilStepsGoingBack : c_recoilStepsKickOnly;
    if (counter < 0 || counter > last)
        return 0.0f;
    return goBackOnRecoil ? recoilTabel[counter] : recoilTabel2[counter];
}

sarn::Random recoilGenerator(std::uint32_t inputIndex)
{
    // The seed is the index advanced by one step (an index that reduces to 0
    // takes the default seed, since 0 would never leave 0).
    sarn::Random g(static_cast<std::int32_t>(inputIndex & 0x7FFFFFFFu));
    g.getRaw();
    return g;
}

RecoilBases drawRecoilBases(std::uint32_t inputIndex, const sarn::RandomDistribution& up,
                            const sarn::RandomDistribution& leftRight)
{
    sarn::Random g = recoilGenerator(inputIndex);
    RecoilBases bases{};
    bases.pitch = up.getValue(g);
    bases.yaw = leftRight.getValue(g);
    return bases;
}

} // namespace kelv::vh::gameobjects
