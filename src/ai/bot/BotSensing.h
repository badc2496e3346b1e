#pragma once
// The geometry of a bot's vision: its three distance bands in two angle sets
// (normal and obstructed view), the number of lines of sight a candidate
// gets, and the eight overlapping compass sectors whose inertia counts the
// seconds the view has not covered them; and the generator its hearing draws
// from.
#include <cstddef>

#include "base/Random.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

// The bot core's own random generator, shared by all bots: the engine's
// kind, its own state, started from the engine's default seed with the
// program.
extern sarn::Random g_randomGenerator;

inline constexpr int c_senseBands = 3;
inline constexpr int c_sensingSectors = 8;

// The opening angle of a band in radians, and the cosine of a quarter of it.
float frustumUpdateAngle(int set, int band);
float frustumUpdateQuarterCos(int set, int band);
// The band's near and far fractions of the view distance.
float frustumUpdateNear(int band);
float frustumUpdateFar(int band);

// Lines of sight for an object of that radius at that distance: 30 r / d,
// 1 to 10, and 10 at distance 0.
int senseLineCount(float radius, float distance);

// The diagonal sector (0..3, around north, east, south, west) and the axis
// sector (4..7, north-east round to north-west) of a direction's horizontal
// part, each with the cosine of the angle to the sector's first boundary;
// false when the direction has no horizontal part.
bool computeQuadrants(int& diagonal, int& axis, float& diagonalWeight, float& axisWeight, const sarn::Vec3& direction);

// Ages every sector by the time since the last update, then shortens each
// in proportion to how much of it a view of that half angle along forward
// covers.
void updateSensingInertias(float (&inertia)[c_sensingSectors], float& lastTime, float now, float halfAngle,
                           const sarn::Vec3& forward);

// The chance of missing a sound: from pMin next to the source to pMax at the
// edge of its radius (share 0 to 1), less by the listener's share of its top
// speed, so a listener at full speed misses nothing in range.
float hearingMissChance(float pMin, float pMax, float speedShare, float distanceShare);

// How long a shot aimed at the bot makes its shooter an attacker: 60 s over
// the number of shots, at most 5; and how long an attacker is remembered:
// 300 s over the number of attackers, at least 10.
float incomingFireWindow(std::size_t shots);
float attackerWindow(std::size_t attackers);

} // namespace kelv::vh::ai
