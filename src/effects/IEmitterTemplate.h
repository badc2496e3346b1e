#pragma once
// What an effect bundle reads of its emitter members' templates.
#include "base/IBase.h"
#include "effects/EffectIds.h"

namespace kelv::sarn::world {

class IEmitterTemplate : public IBase {
public:
    // The bundle starts such a member when it initialises.
    virtual bool getStartAtCreation() const = 0;
    // Runs even while particle effects are off.
    virtual bool getIsSpawnEffect() const = 0;

protected:
    ~IEmitterTemplate() override = default;
};

} // namespace kelv::sarn::world
