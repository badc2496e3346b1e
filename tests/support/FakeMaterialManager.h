#pragma once
// The material table: every pair of materials deals one factor, material 9
// bursts with its own damage, and every effect asked for, recorded, is one
// template.
#include <vector>

#include "rules/IMaterialManager.h"

namespace vhtest {

class FakeMaterialManager : public kelv::vh::rules::IMaterialManager {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
    const kelv::sarn::world::IObjectTemplate* getEffectTemplate(int first, int second, float cosine) override
    {
        effects.push_back({first, second, cosine});
        return effect;
    }
    float getDamageMod(int, int) override { return mod; }
    float getDamageForMaterial(int material) override { return material == 9 ? burstDamage : base; }
    float getFrictionForMaterial(int) override { return 1.0f; }
    float getElasticityForMaterial(int) override { return 0.0f; }
    float getResistanceForMaterial(int) override { return 0.01f; }

    struct Asked {
        int first;
        int second;
        float cosine;
    };
    std::vector<Asked> effects;
    const kelv::sarn::world::IObjectTemplate* effect = nullptr;
    float mod = 1.0f;
    float base = 1.0f;
    float burstDamage = 80.0f;
};

} // namespace vhtest
