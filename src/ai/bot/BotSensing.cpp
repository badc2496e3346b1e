/*
 * Works out what a bot's view covers and how likely its hearing misses a sound, as free functions
 * that keep no state of their own. The band functions look up one constant table by set and band.
 * updateSensingInertias is the one multi-step path: it ages the caller's sector array, has
 * computeQuadrants find the diagonal and the axis sector the view points into, and shrinks those
 * two and any neighbours the view spills into. The caller keeps the array and the last time
 * between calls.
 */
#include "ai/bot/BotSensing.h"

#include <algorithm>
#include <cmath>

namespace kelv::vh::ai {

namespace {

// {angle, cos(angle / 4)} per set and band: 100, 60, 30 and 75, 45, 15 degrees.
struct BandAngle {
    float angle;
    float quarterCos;
};

const BandAngle tweak_frustumUpdateAngle[2][c_senseBands] = {
    {{1.745329f, std::cos(1.745329f / 4)}, {1.047198f, std::cos(1.047198f / 4)}, {0.523599f, std::cos(0.523599f / 4)}},
    {{1.308997f, std::cos(1.308997f / 4)}, {0.785398f, std::cos(0.785398f / 4)}, {0.261799f, std::cos(0.261799f / 4)}},
};

const float tweak_frustumUpdateStateMinMaxDistances[c_senseBands][2] = {{0.0f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1.0f}};

const float c_diagonal = 0.7071068f;
constexpr float c_quarter = 1.5707964f;

// A set other than 1 falls back to 0 and a band outside 0 to 2 takes the nearest, so the table
// lookups below stay in range.
int clampSet(int set) { return set == 1 ? 1 : 0; }
int clampBand(int band) { return std::clamp(band, 0, c_senseBands - 1); }

// Previous and next sector within the ring of four.
int previousSector(int k) { return (k & 4) | ((k + 3) & 3); }
// Bit 2 tells the two rings apart and is kept, so a step never leaves its ring: after 3 comes 0,
// after 7 comes 4.
int nextSector(int k) { return (k & 4) | ((k + 1) & 3); }

} // namespace

float frustumUpdateAngle(int set, int band) { return tweak_frustumUpdateAngle[clampSet(set)][clampBand(band)].angle; }
float frustumUpdateQuarterCos(int set, int band)
{
    return tweak_frustumUpdateAngle[clampSet(set)][clampBand(band)].quarterCos;
}
float frustumUpdateNear(int band) { return tweak_frustumUpdateStateMinMaxDistances[clampBand(band)][0]; }
float frustumUpdateFar(int band) { return tweak_frustumUpdateStateMinMaxDistances[clampBand(band)][1]; }

int senseLineCount(float radius, float distance)
{
    // The negated comparisons also catch a distance that is not a number. Radius 2 at distance 20
    // gives 3 lines. The upper limit is tested before the cast, so a huge quotient is never
    // converted to int.
    if (!(distance > 0.0f))
        return 10;
    const float n = radius * 30.0f / distance;
    if (!(n >= 1.0f))
        return 1;
    return n >= 10.0f ? 10 : static_cast<int>(n);
}

bool computeQuadrants(int& diagonal, int& axis, float& diagonalWeight, float& axisWeight, const sarn::Vec3& direction)
{
    float x = direction.x;
    float z = direction.z;
    const float s = x * x + z * z;
    // A horizontal part that is already of unit length skips the square root. The lower limit is
    // on the squared length, about 1.2e-7 in length; below it the outputs stay unwritten.
    if (!(std::fabs(s - 1.0f) < 1.1920929e-7f)) {
        if (!(s >= 1.4210855e-14f))
            return false;
        const float l = std::sqrt(s);
        x /= l;
        z /= l;
    }
    const float a = (x + z) * c_diagonal; // north-east
    const float b = (x - z) * c_diagonal; // south-east
    // The signs of the two diagonal components pick the quadrant. Direction (1, 0, 0) gives a = b
    // = 0.707, so sector 1 with weight 0.707: 45 degrees past its north-east boundary.
    if (a >= 0 && b >= 0) {
        diagonal = 1;
        diagonalWeight = a;
    } else if (a >= 0) {
        diagonal = 0;
        diagonalWeight = -b;
    } else if (b >= 0) {
        diagonal = 2;
        diagonalWeight = b;
    } else {
        diagonal = 3;
        diagonalWeight = -a;
    }
    const float c = z; // north
    const float e = x; // east
    if (c >= 0 && e < 0) {
        axis = 7;
        axisWeight = -e;
    } else if (c >= 0) {
        axis = 4;
        axisWeight = c;
    } else if (e >= 0) {
        axis = 5;
        axisWeight = e;
    } else {
        axis = 6;
        axisWeight = -c;
    }
    return true;
}

void updateSensingInertias(float (&inertia)[c_sensingSectors], float& lastTime, float now, float halfAngle,
                           const sarn::Vec3& forward)
{
    // Ageing comes before the direction test, so a view straight up or down still ages all eight
    // sectors and moves lastTime on.
    for (float& v : inertia)
        v += now - lastTime;
    lastTime = now;
    int sectors[2];
    float weights[2];
    if (!computeQuadrants(sectors[0], sectors[1], weights[0], weights[1], forward))
        return;
    for (int i = 0; i < 2; ++i) {
        const int k = sectors[i];
        // phi is the angle from the sector's first boundary to the view direction; the clamp keeps
        // a weight rounded just above 1 from making acos return not a number.
        const float phi = std::acos(std::clamp(weights[i], 0.0f, 1.0f));
        float covered;
        const float back = halfAngle - phi;
        if (back > 0) {
            inertia[previousSector(k)] *= 1.0f - back / c_quarter;
            covered = c_quarter;
        } else {
            covered = c_quarter + back;
        }
        // What does not reach past a boundary is taken off the covered angle. With a half angle of
        // 30 degrees and phi 45, both sides fall 15 short, so 60 of 90 degrees are covered and the
        // inertia drops to a third. A half angle of at most 90 degrees keeps the factors from
        // going negative.
        const float ahead = halfAngle - (c_quarter - phi);
        if (ahead > 0)
            inertia[nextSector(k)] *= 1.0f - ahead / c_quarter;
        else
            covered += ahead;
        inertia[k] *= 1.0f - covered / c_quarter;
    }
}

float hearingMissChance(float pMin, float pMax, float speedShare, float distanceShare)
{
    // With pMin 0.1, pMax 0.9 and both shares 0.5, the blend is 0.5 and the chance 0.25.
    return ((1.0f - distanceShare) * pMin + distanceShare * pMax) * (1.0f - speedShare);
}

float incomingFireWindow(std::size_t shots)
{
    // The 5 second limit holds up to 12 shots; 20 shots give 3 seconds.
    return shots == 0 ? 5.0f : std::min(60.0f / static_cast<float>(shots), 5.0f);
}

float attackerWindow(std::size_t attackers)
{
    return attackers == 0 ? 300.0f : std::max(300.0f / static_cast<float>(attackers), 10.0f);
}

} // namespace kelv::vh::ai
