/*
 * Keeps the settings that scripts give an emitter, makes emitters from them and writes them back
 * as script lines. Setters bound, clean or reject values before they reach m_props, which
 * makeScript later compares with the defaults to decide which lines to write. Those defaults are
 * repeated as literals in makeScript and must stay equal to the initialisers of EmitterProperties.
 * The child is known only by name and is looked up through the template manager when preCache
 * runs.
 */
#include "effects/EmitterTemplate.h"

#include <cmath>
#include <sstream>

#include "base/ClassFactory.h"
#include "effects/ClipParams.h"
#include "effects/Emitter.h"
#include "effects/FxModuleParts.h"
#include "effects/ISpriteParticleSystem.h"
#include "world/IObject.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

// Exact float comparison works here because an untouched field was set from an equal literal. For
// a default of 10, a fixed 10 with b 0 matches; a b of 2 or any other kind does not, and gets its
// own script line.
bool isFixed(const RandomDistribution& d, float a)
{
    return d.type == CRD_NONE && d.a == a && d.b == 0.0f;
}

} // namespace

// Replaces kind, both parameters and sign together, so no part of an earlier setting mixes with
// the new one.
void EmitterTemplate::store(RandomDistribution& d, ContRandDist kind, float a, float b, bool randomSign)
{
    d.type = kind;
    d.a = a;
    d.b = b;
    d.randomSign = randomSign;
}

RandomDistribution fixedDistribution(float a)
{
    RandomDistribution d;
    d.a = a;
    return d;
}

EmitterTemplate::EmitterTemplate()
{
    updateFlags(TFPreCacheObject, 0);
}

IBase* EmitterTemplate::queryInterface(u32 iid)
{
    // The cast picks the IEmitterTemplate base, whose address can differ from that of the whole
    // template, so the result can be cast back to that interface. This branch adds no reference
    // itself.
    if (iid == IID_IEmitterTemplate)
        return static_cast<IEmitterTemplate*>(this);
    return SimpleObjectTemplate::queryInterface(iid);
}

const IObjectTemplate* EmitterTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_EmitterTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

IObject* EmitterTemplate::createObject()
{
    return new Emitter(this);
}

void EmitterTemplate::preCache()
{
    // Without a child name or a manager there is nothing to prepare. An unknown name or a child
    // that cannot be made also ends the work quietly.
    if (m_props.childTemplate.empty() || objectTemplateManager == nullptr)
        return;
    IObjectTemplate* child = objectTemplateManager->getTemplate(m_props.childTemplate);
    if (child == nullptr)
        return;
    IObject* object = child->createObject();
    if (object == nullptr)
        return;
    object->init();
    // The template pointer is tested before its class id is read. A null query result stays null
    // through the cast, so such an object skips the removal but still gets its flags updated;
    // children of other kinds go straight to destroy.
    if (object->m_template && object->m_template->getClassID() == CID_SpriteParticleNewTemplate) {
        if (auto* system = static_cast<ISpriteParticleSystem*>(object->queryInterface(IID_ISpriteParticleSystem)))
            system->removeParticleSystem();
        object->updateFlags(OFHasUpdate, 0);
    }
    object->destroy();
}

bool EmitterTemplate::makeScript(io::IStream* stream)
{
    // The base part goes first, and if it fails none of the emitter's lines are written.
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    const EmitterProperties& p = m_props;
    std::ostringstream out;
    const auto line = [&out](const char* command, const auto& value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    const auto onLine = [&line](const char* command, bool on) {
        if (on)
            line(command, 1);
    };
    // The last argument is the field's default. If the struct's lifetime default went from 10 to 5
    // and the literal below did not, a fixed 10 would be left out here and read back as 5.
    const auto distributionLine = [&line](const char* command, const RandomDistribution& d, float a) {
        if (!isFixed(d, a))
            line(command, d);
    };
    line("template", scriptName(p.childTemplate));
    onLine("looping", p.looping);
    onLine("startAtCreation", p.startAtCreation);
    // The scale goes with the switch: when the switch is on, it is written even at its default of
    // 1.
    if (p.addEmitterSpeed) {
        line("addEmitterSpeed", 1);
        line("emitterSpeedScale", p.emitterSpeedScale);
    }
    if (p.startProbability != 1.0f)
        line("startProbability", p.startProbability);
    if (p.lodDistance != 300.0f)
        line("lodDistance", p.lodDistance);
    distributionLine("delay", p.delay, 0.0f);
    distributionLine("timeToLive", p.timeToLive, 10.0f);
    distributionLine("intensity", p.intensity, 1.0f);
    // The curve is printed on its own first, since only its text shows whether there is anything
    // to write; an empty one gets no line.
    std::ostringstream curve;
    curve << p.intensityOverTime;
    if (!curve.str().empty())
        line("intensityOverTime", curve.str());
    if (p.intensityAtSpeed != 0.0f)
        line("IntensityAtSpeed", p.intensityAtSpeed);
    onLine("useCameraOrientation", p.useCameraOrientation);
    distributionLine("relativePositionInDof", p.relativePositionInDof, 0.0f);
    distributionLine("relativePositionInUp", p.relativePositionInUp, 0.0f);
    distributionLine("relativePositionInRight", p.relativePositionInRight, 0.0f);
    distributionLine("positionalSpeedInDof", p.positionalSpeedInDof, 0.0f);
    distributionLine("positionalSpeedInUp", p.positionalSpeedInUp, 0.0f);
    distributionLine("positionalSpeedInRight", p.positionalSpeedInRight, 0.0f);
    distributionLine("rotationalSpeedInDof", p.rotationalSpeedInDof, 1.0f);
    distributionLine("rotationalSpeedInUp", p.rotationalSpeedInUp, 1.0f);
    distributionLine("rotationalSpeedInRight", p.rotationalSpeedInRight, 1.0f);
    // Written whatever its value, unlike the other distributions.
    line("startRotation", p.startRotation);
    onLine("hasOverDamage", p.hasOverDamage);
    onLine("noPhysics", p.noPhysics);
    onLine("addChild", p.addChild);
    onLine("showInFirstPerson", p.showInFirstPerson);
    onLine("showInThirdPerson", p.showInThirdPerson);
    onLine("moveToWaterSurface", p.moveToWaterSurface);
    onLine("IsSpawnEffect", p.isSpawnEffect);
    // The lines were gathered in memory, so the stream is touched once for them and that write
    // decides the result.
    return writeAll(stream, out.str());
}

// The sign argument is unnamed because it is ignored: false is stored, so a drawn rate is not
// flipped to negative. Delay and lifetime below follow the same pattern.
void EmitterTemplate::setIntensity(ContRandDist kind, float a, float b, bool)
{
    clipParams(a, b);
    store(m_props.intensity, kind, a, b, false);
}

void EmitterTemplate::setDelay(ContRandDist kind, float a, float b, bool)
{
    clipParams(a, b);
    store(m_props.delay, kind, a, b, false);
}

void EmitterTemplate::setTimeToLive(ContRandDist kind, float a, float b, bool)
{
    clipParams(a, b);
    store(m_props.timeToLive, kind, a, b, false);
}

void EmitterTemplate::setIntensityOverTime(int index, float value)
{
    // Checked before the key is set, so a bad index changes nothing. Index 50 with value -0.5 sets
    // key 50 to 0.5.
    if (index < 0 || index > OverTimeDistribution::c_lastSample)
        return;
    m_props.intensityOverTime.setKey(index, std::fabs(value));
}

void EmitterTemplate::clearIntensityOverTime(int first, int last)
{
    m_props.intensityOverTime.clearKeys(first, last);
}

void EmitterTemplate::setStartProbability(float p)
{
    // Written as a test for what is accepted, because NaN fails both comparisons and so falls out.
    // After 0.4, a call with 1.5 leaves 0.4 in place.
    if (p >= 0.0f && p <= 1.0f)
        m_props.startProbability = p;
}

void EmitterTemplate::setChildTemplateName(const std::string& name)
{
    m_props.childTemplate = cleanName(name);
}

bool EmitterTemplate::firstFault(int which) const
{
    // Each kind of fault has one bit: for which 1 the mask is 2, the first call returns true and
    // later ones false. The bits live in the template, so all its emitters share them. Keep which
    // from 0 to 31, as a shift by the width of unsigned or more is undefined.
    const unsigned bit = 1u << which;
    const bool first = (m_faultsReported & bit) == 0;
    m_faultsReported |= bit;
    return first;
}

void appendEmitterClasses(std::vector<ClassRegInfo>& list)
{
    // Ties the class id and name to the factory function that creates the template.
    list.push_back({CID_EmitterTemplate, "kelv.sarn.world.ObjectTemplate.Emitter",
                    &ClassFactory<EmitterTemplate>::create});
}

} // namespace kelv::sarn::world
