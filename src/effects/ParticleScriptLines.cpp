/*
 * Writes at most one "ObjectTemplate" line per setting, so a saved template lists just what
 * departs from the defaults.
 */
#include "effects/ParticleScriptLines.h"

namespace kelv::sarn::world {

void writeDistributionLine(std::ostream& out, const char* command, const RandomDistribution& d, float defaultA)
{
    // With a default of 10, a plain 10 writes nothing and a plain 12 writes a line.
    if (d.type != CRD_NONE || d.a != defaultA)
        out << "ObjectTemplate." << command << ' ' << d << '\n';
}

void writeCurveLine(std::ostream& out, const char* command, const OverTimeDistribution& curve)
{
    for (int i = 0; i < OverTimeDistribution::c_sampleCount; ++i)
        if (curve.isKey(i)) {
            // The line holds the whole curve, so the first key found settles it.
            out << "ObjectTemplate." << command << ' ' << curve << '\n';
            return;
        }
}

} // namespace kelv::sarn::world
