#pragma once
// The template of emitters: the child template's name, the cycle's delay and
// lifetime, the emission rate and its curve, the offsets, speeds and roll of
// what is emitted, and the switches. Scripts set the fields through the
// "ObjectTemplate" commands and read them back from makeScript.
#include <string>

#include "base/OverTimeDistribution.h"
#include "base/RandomDistribution.h"
#include "effects/IEmitterTemplate.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

// A distribution of kind CRD_NONE with the given a, b 0 and no random sign.
RandomDistribution fixedDistribution(float a);

struct EmitterProperties {
    bool looping = false;
    bool addEmitterSpeed = false;
    float emitterSpeedScale = 1.0f;
    bool startAtCreation = false;
    float startProbability = 1.0f;
    // Below the float epsilon speed scaling is off.
    float intensityAtSpeed = 0.0f;
    float lodDistance = 300.0f;
    RandomDistribution delay = fixedDistribution(0.0f);
    RandomDistribution timeToLive = fixedDistribution(10.0f);
    RandomDistribution intensity = fixedDistribution(1.0f);
    OverTimeDistribution intensityOverTime{1.0f};
    std::string childTemplate;
    bool useCameraOrientation = false;
    RandomDistribution relativePositionInDof = fixedDistribution(0.0f);
    RandomDistribution relativePositionInUp = fixedDistribution(0.0f);
    RandomDistribution relativePositionInRight = fixedDistribution(0.0f);
    RandomDistribution positionalSpeedInDof = fixedDistribution(0.0f);
    RandomDistribution positionalSpeedInUp = fixedDistribution(0.0f);
    RandomDistribution positionalSpeedInRight = fixedDistribution(0.0f);
    RandomDistribution rotationalSpeedInDof = fixedDistribution(1.0f);
    RandomDistribution rotationalSpeedInUp = fixedDistribution(1.0f);
    RandomDistribution rotationalSpeedInRight = fixedDistribution(1.0f);
    // Degrees about the forward axis.
    RandomDistribution startRotation = fixedDistribution(1.0f);
    bool hasOverDamage = false;
    bool noPhysics = false;
    bool addChild = false;
    bool showInFirstPerson = false;
    bool showInThirdPerson = false;
    bool moveToWaterSurface = false;
    bool isSpawnEffect = false;
};

class EmitterTemplate : public SimpleObjectTemplate, public IEmitterTemplate {
public:
    EmitterTemplate();

    u32 addRef() override { return SimpleObjectTemplate::addRef(); }
    u32 release() override { return SimpleObjectTemplate::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_EmitterTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    // An emitter from the emitters' own pool.
    IObject* createObject() override;
    // Makes and drops one child so that its first real use finds it ready.
    void preCache() override;
    bool makeScript(io::IStream* stream) override;

    bool getStartAtCreation() const override { return m_props.startAtCreation; }
    bool getIsSpawnEffect() const override { return m_props.isSpawnEffect; }

    // Bounded by clipParams; the random sign is always cleared.
    void setIntensity(ContRandDist kind, float a, float b, bool randomSign);
    void setDelay(ContRandDist kind, float a, float b, bool randomSign);
    void setTimeToLive(ContRandDist kind, float a, float b, bool randomSign);
    // Stored as given.
    void setRelativePositionInDof(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.relativePositionInDof, k, a, b, sign);
    }
    void setRelativePositionInUp(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.relativePositionInUp, k, a, b, sign);
    }
    void setRelativePositionInRight(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.relativePositionInRight, k, a, b, sign);
    }
    void setPositionalSpeedInDof(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.positionalSpeedInDof, k, a, b, sign);
    }
    void setPositionalSpeedInUp(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.positionalSpeedInUp, k, a, b, sign);
    }
    void setPositionalSpeedInRight(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.positionalSpeedInRight, k, a, b, sign);
    }
    void setRotationalSpeedInDof(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.rotationalSpeedInDof, k, a, b, sign);
    }
    void setRotationalSpeedInUp(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.rotationalSpeedInUp, k, a, b, sign);
    }
    void setRotationalSpeedInRight(ContRandDist k, float a, float b, bool sign)
    {
        store(m_props.rotationalSpeedInRight, k, a, b, sign);
    }
    // The absolute value as key index; an index outside 0..100 is ignored.
    void setIntensityOverTime(int index, float value);
    void clearIntensityOverTime(int first, int last);
    // Only 0 to 1 is taken; anything else (NaN too) is ignored.
    void setStartProbability(float p);
    // Cleaned like every name that reaches a script line.
    void setChildTemplateName(const std::string& name);
    const std::string& getChildTemplateName() const { return m_props.childTemplate; }

    // A content fault of this template's emitters is reported once per text.
    bool firstFault(int which) const;

    EmitterProperties m_props;

protected:
    ~EmitterTemplate() override = default;

private:
    static void store(RandomDistribution& d, ContRandDist kind, float a, float b, bool randomSign);

    mutable unsigned m_faultsReported = 0;
};

} // namespace kelv::sarn::world
