/*
 * Draws from one process-wide replaceable source, with std::rand as the fallback.
 */
#include "base/PlatformRandom.h"

#include <cstdlib>
#include <utility>

namespace kelv::sarn {

namespace {

PlatformRandomSource& source()
{
    // Built on the first call, so it is ready even during static initialisation elsewhere.
    static PlatformRandomSource installed;
    return installed;
}

} // namespace

int platformRand()
{
    const PlatformRandomSource& s = source();
    return s ? s() : std::rand();
}

void setPlatformRandomSource(PlatformRandomSource s)
{
    source() = std::move(s);
}

void platformSeed(unsigned seed)
{
    std::srand(seed);
}

} // namespace kelv::sarn
