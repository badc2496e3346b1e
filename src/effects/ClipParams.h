#pragma once
// The bounds that emitter and particle setters put on a distribution's two
// values: a is at least 0, b is taken as its size, and a never exceeds b.
namespace kelv::sarn::world {

void clipParams(float& a, float& b);

} // namespace kelv::sarn::world
