#include "gameobjects/TrueRandom.h"

#include <cmath>
#include <cstdint>
#include <ctime>

#include "base/PlatformRandom.h"

namespace kelv {

void TrueRandom::init()
{
    sarn::platformSeed(static_cast<unsigned>(std::time(nullptr)));
    m_initialized = true;
}

float TrueRandom::random()
{
    if (!m_initialized)
        init();
    const float value = static_cast<float>(static_cast<double>(sarn::platformRand()) * 4.656613e-10);
    // The largest draw would round up to 1 in single precision.
    return std::fmin(value, std::nextafter(1.0f, 0.0f));
}

bool TrueRandom::doIt(float probability)
{
    if (probability <= 0.00001f)
        return false;
    return random() <= probability;
}

int TrueRandom::between(int low, int high)
{
    const float span = static_cast<float>(static_cast<std::int64_t>(high) - low);
    // Cut toward zero, so a reversed range never reaches low's far end.
    return static_cast<int>(low + static_cast<std::int64_t>(random() * span));
}

float TrueRandom::between(float low, float high)
{
    return low + random() * (high - low);
}

bool TrueRandom::random(unsigned char* buffer, int count)
{
    for (int i = 0; i < count; ++i)
        buffer[i] = static_cast<unsigned char>(between(0, 255));
    return true;
}

} // namespace kelv
