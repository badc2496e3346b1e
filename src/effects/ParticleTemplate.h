#pragma once
// The template of particles: one mesh each, under point-mass physics, with
// its lifetime, size, gravity and drag drawn per particle and curves over the
// lifetime on top. Scripts set the fields directly; code goes through the
// setters, which bound or clean what they are given.
#include <string>

#include "base/OverTimeDistribution.h"
#include "base/RandomDistribution.h"
#include "base/math/Vector.h"
#include "effects/CountedEffectTemplate.h"
#include "effects/EffectIds.h"

namespace kelv::sarn::world {

class ParticleTemplate : public CountedEffectTemplate<CID_ParticleTemplate> {
public:
    ParticleTemplate();

    // A particle from the particle pool.
    IObject* createObject() override;

    // a at least 0, b its size, a never above b; the sign is never random.
    void setTimeToLive(ContRandDist kind, float a, float b, bool randomSign);
    void setSize(ContRandDist kind, float a, float b, bool randomSign);
    void setGravityModifier(ContRandDist kind, float a, float b, bool randomSign);
    void setDrag(ContRandDist kind, float a, float b, bool randomSign);
    // The size curve takes sizes, never negative.
    void setSizeOverTime(int index, float value);
    void setGravityModifierOverTime(int index, float value);
    void setDragOverTime(int index, float value);
    void clearSizeOverTime(int first, int last);
    void clearGravityModifierOverTime(int first, int last);
    void clearDragOverTime(int first, int last);

    std::string geometry;
    // Stored and written back; nothing on the server reads it.
    bool hasCollisionPhysics = false;
    Vec3 sizeModifier{0.0f, 0.0f, 0.0f};
    RandomDistribution timeToLive;
    RandomDistribution size;
    RandomDistribution gravityModifier;
    RandomDistribution drag;
    OverTimeDistribution alphaOverTime{1.0f};
    OverTimeDistribution sizeOverTime{1.0f};
    OverTimeDistribution gravityModifierOverTime{1.0f};
    OverTimeDistribution dragOverTime{1.0f};

protected:
    ~ParticleTemplate() override = default;
    void writeScript(std::ostream& out) override;
};

} // namespace kelv::sarn::world
