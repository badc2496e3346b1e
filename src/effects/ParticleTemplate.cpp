/*
 * Holds the settings particles are made from, changes them through setters and saves them as
 * script. Lifetime and size go through a bounded setter, gravity and drag are stored as given, and
 * the curves are edited key by key. Particles draw their own values on creation but read the
 * curves from the template when they update. Saving leaves out values equal to their defaults, so
 * loading relies on the constructor to restore them.
 */
#include "effects/ParticleTemplate.h"

#include <cmath>

#include "base/ClassFactory.h"
#include "effects/ClipParams.h"
#include "effects/FxModuleParts.h"
#include "effects/Particle.h"
#include "effects/ParticleScriptLines.h"

namespace kelv::sarn::world {

namespace {

// Both counts pass through clipParams before they are stored, and the random sign is always turned
// off.
void setBounded(RandomDistribution& d, ContRandDist kind, float a, float b)
{
    clipParams(a, b);
    d.type = kind;
    d.a = a;
    d.b = b;
    d.randomSign = false;
}

void setAsGiven(RandomDistribution& d, ContRandDist kind, float a, float b, bool randomSign)
{
    d.type = kind;
    d.a = a;
    d.b = b;
    d.randomSign = randomSign;
}

} // namespace

ParticleTemplate::ParticleTemplate()
{
    // Must agree with the defaults passed in writeScript. If this became 5 while writeScript still
    // compared with 10, a template set to 10 would write no line and load as 5.
    timeToLive.a = 10.0f;
    drag.a = 0.0f;
}

IObject* ParticleTemplate::createObject()
{
    return new Particle(this);
}

// The sign argument is ignored, because setBounded stores false for it; setSize does the same.
void ParticleTemplate::setTimeToLive(ContRandDist kind, float a, float b, bool)
{
    setBounded(timeToLive, kind, a, b);
}

void ParticleTemplate::setSize(ContRandDist kind, float a, float b, bool)
{
    setBounded(size, kind, a, b);
}

void ParticleTemplate::setGravityModifier(ContRandDist kind, float a, float b, bool randomSign)
{
    setAsGiven(gravityModifier, kind, a, b, randomSign);
}

void ParticleTemplate::setDrag(ContRandDist kind, float a, float b, bool randomSign)
{
    setAsGiven(drag, kind, a, b, randomSign);
}

void ParticleTemplate::setSizeOverTime(int index, float value)
{
    // The sign is dropped, so -2 is stored as 2 and a key set here cannot turn the scale negative.
    sizeOverTime.setKey(index, std::fabs(value));
}

void ParticleTemplate::setGravityModifierOverTime(int index, float value)
{
    gravityModifierOverTime.setKey(index, value);
}

void ParticleTemplate::setDragOverTime(int index, float value)
{
    dragOverTime.setKey(index, value);
}

void ParticleTemplate::clearSizeOverTime(int first, int last)
{
    sizeOverTime.clearKeys(first, last);
}

void ParticleTemplate::clearGravityModifierOverTime(int first, int last)
{
    gravityModifierOverTime.clearKeys(first, last);
}

void ParticleTemplate::clearDragOverTime(int first, int last)
{
    dragOverTime.clearKeys(first, last);
}

void ParticleTemplate::writeScript(std::ostream& out)
{
    ObjectTemplate::writeScript(out);
    if (!geometry.empty())
        out << "ObjectTemplate.geometry " << geometry << '\n';
    if (hasCollisionPhysics)
        out << "ObjectTemplate.hasCollisionPhysics 1\n";
    writeDistributionLine(out, "timeToLive", timeToLive, 10.0f);
    writeDistributionLine(out, "size", size, 1.0f);
    writeDistributionLine(out, "gravityModifier", gravityModifier, 1.0f);
    writeDistributionLine(out, "drag", drag, 0.0f);
    // Zero on all axes is the state in which Particle::scaleGeometry does nothing, so leaving the
    // line out loses nothing.
    if (sizeModifier.x != 0.0f || sizeModifier.y != 0.0f || sizeModifier.z != 0.0f)
        out << "ObjectTemplate.sizeModifier " << ConsoleCodec<Vec3>::write(sizeModifier) << '\n';
    writeCurveLine(out, "sizeOverTime", sizeOverTime);
    writeCurveLine(out, "gravityModifierOverTime", gravityModifierOverTime);
    writeCurveLine(out, "dragOverTime", dragOverTime);
    writeCurveLine(out, "alphaOverTime", alphaOverTime);
}

void appendParticleClasses(std::vector<ClassRegInfo>& list)
{
    // The id must be the one ObjTemplFxModule::init registers as "Particle", or scripts could not
    // create this class by that word.
    list.push_back(
        {CID_ParticleTemplate, "kelv.sarn.world.ObjectTemplate.Particle", &ClassFactory<ParticleTemplate>::create});
}

} // namespace kelv::sarn::world
