#pragma once
// The C library's generator behind one seam, so that a test can put a source
// of its own in its place. Its values are never for secrets.
#include <functional>

namespace kelv::sarn {

using PlatformRandomSource = std::function<int()>;

// The next value of the installed source; std::rand unless a test set one.
int platformRand();
// An empty source puts std::rand back.
void setPlatformRandomSource(PlatformRandomSource source);
// Seeds std::rand; an installed source is left as it is.
void platformSeed(unsigned seed);

} // namespace kelv::sarn
