#pragma once
// A sprite particle system as an emitter feeds it: an object whose template
// has the sprite particle template's class id, recording every particle it
// is given and whether it was taken off its geometry. The template makes it.
#include <vector>

#include "base/math/Vector.h"
#include "effects/EffectIds.h"
#include "effects/ISpriteParticleSystem.h"
#include "world/Objects.h"
#include "world/templ/CountedTemplate.h"

namespace vhtest {

class FakeSpriteParticleSystem : public kelv::sarn::world::PlayerObject,
                                 public kelv::sarn::world::ISpriteParticleSystem {
public:
    using u32 = kelv::sarn::u32;
    using Vec3 = kelv::sarn::Vec3;
    using PlayerObject = kelv::sarn::world::PlayerObject;

    struct Added {
        Vec3 position;
        Vec3 speed;
        float value;
    };

    FakeSpriteParticleSystem(const kelv::sarn::world::IObjectTemplate* t, bool colouredByValue)
        : PlayerObject(t), staticColor(colouredByValue)
    {
    }

    u32 addRef() override { return PlayerObject::addRef(); }
    u32 release() override { return PlayerObject::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::world::IID_ISpriteParticleSystem)
            return static_cast<ISpriteParticleSystem*>(this);
        return PlayerObject::queryInterface(iid);
    }
    void addParticle(const Vec3& position, const Vec3& speed, float value) override
    {
        added.push_back({position, speed, value});
    }
    void removeParticleSystem() override { ++removed; }
    bool hasStaticColor() const override { return staticColor; }

    bool staticColor;
    std::vector<Added> added;
    int removed = 0;
};

// Class id 38048; every system it makes is kept in `made` (owned by the world).
class FakeSpriteParticleTemplate
    : public kelv::sarn::world::CountedTemplate<kelv::sarn::world::CID_SpriteParticleNewTemplate> {
public:
    using u32 = kelv::sarn::u32;

    kelv::sarn::world::IObject* createObject() override
    {
        auto* system = new FakeSpriteParticleSystem(this, staticColor);
        made.push_back(system);
        return system;
    }

    bool staticColor = false;
    std::vector<FakeSpriteParticleSystem*> made;
};

} // namespace vhtest
