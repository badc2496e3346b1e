#pragma once
// The settings of a sprite particle effect, owned by the effects' sprite
// particle template, and the particle systems made from it. On the server
// the systems are inert: they never hold a particle.
#include <cstdint>
#include <string>
#include <vector>

#include "base/BlendMode.h"
#include "base/Component.h"
#include "base/OverTimeDistribution.h"
#include "base/OverTimeVec4Distribution.h"
#include "base/RandomDistribution.h"
#include "geometry/GeometryIds.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::geom {

class ParticleSystem;

class ParticleSystemTemplate
    : public Component<Bases<IGeometryTemplate>,
                       Answers<Itf<IGeometryTemplate, IID_IPersist>, Itf<IGeometryTemplate, IID_IGeometryTemplate>>> {
public:
    // What the sprite particle commands set and write back; on the server
    // only they read it.
    struct Settings {
        static RandomDistribution value(float a)
        {
            RandomDistribution d;
            d.a = a;
            return d;
        }

        bool hasCollisionPhysics = false;
        bool hasResponsePhysics = false;
        RandomDistribution timeToLive = value(10.0f);
        RandomDistribution size = value(1.0f);
        RandomDistribution gravityModifier = value(1.0f);
        RandomDistribution drag = value(0.0f);
        OverTimeDistribution sizeOverTime{1.0f};
        OverTimeDistribution gravityModifierOverTime{1.0f};
        OverTimeDistribution dragOverTime{1.0f};
        bool turnsInMovingDirection = false;
        RandomDistribution initRotation = value(1.0f);
        RandomDistribution initAnimationFrame = value(1.0f);
        RandomDistribution animationSpeed = value(1.0f);
        RandomDistribution XYSizeRatio = value(1.0f);
        RandomDistribution rotationSpeed = value(1.0f);
        OverTimeDistribution XYSizeRatioOverTime{1.0f};
        OverTimeDistribution rotationSpeedOverTime{1.0f};
        OverTimeDistribution animationSpeedOverTime{1.0f};
        OverTimeVec4Distribution colorRGBAOverTime{Vec4(255.0f, 255.0f, 255.0f, 255.0f)};
        RandomDistribution alphaTestRef = value(0.0f);
        OverTimeDistribution alphaTestRefOverTime{1.0f};
        bool hasStaticColor = false;
    };
    static constexpr int c_drawPointSprites = 8;

    ParticleSystemTemplate();

    u32 getClassID() const override { return CID_ParticleSystemTemplate; }
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    // Builds first; a new system with one reference, listed here.
    IGeometry* createGeometry() override;

    bool build();
    void unbuild() { m_built = false; }
    bool isBuilt() const { return m_built; }
    // Unlists the system and unbuilds the template once none is left.
    void remove(ParticleSystem* system);
    // Unlists the system only (its destructor).
    void removeInstance(ParticleSystem* system);
    const std::vector<ParticleSystem*>& getInstances() const { return m_instances; }

    void setTexture(const std::string& texture) { m_texture = texture; }
    const std::string& getTexture() const { return m_texture; }
    void setNumAnimationFrames(int frames);
    int getNumAnimationFrames() const { return m_animationFrames; }
    bool getAnimateTexture() const { return m_animateTexture; }
    void setSrcBlendMode(rend::BlendMode mode);
    rend::BlendMode getSrcBlendMode() const { return m_srcBlend; }
    void setDestBlendMode(rend::BlendMode mode);
    rend::BlendMode getDestBlendMode() const { return m_destBlend; }
    void setUseUVRotation(bool on);
    bool getUseUVRotation() const { return m_useUVRotation; }
    int getUVRotationValue() const { return m_uvRotationValue; }
    void setUsePointSprites(bool on);
    bool getUsePointSprites() const { return m_usePointSprites; }
    int getDrawingMode() const { return m_drawingMode; }
    bool hasSpriteState() const { return m_spriteState != nullptr; }
    // Lists every instance as projecting light maps, or takes them all off.
    void setUseProjectedLightmaps(bool on);
    bool getUseProjectedLightmaps() const { return m_useProjectedLightmaps; }

    Settings settings;

protected:
    // Instances still listed lose their template; their holders release them.
    ~ParticleSystemTemplate() override;

private:
    struct SpriteState {
        float first = 1.0f;
        float second = 64.0f;
    };

    std::vector<ParticleSystem*> m_instances;
    std::string m_name;
    bool m_built = false;
    std::string m_texture;
    bool m_animateTexture = false;
    bool m_animateTexture2 = false;
    int m_animationFrames = 0;
    SpriteState* m_spriteState = nullptr;
    int m_drawingMode = 2;
    rend::BlendMode m_srcBlend = rend::BMSourceAlpha;
    rend::BlendMode m_destBlend = rend::BMInvSourceAlpha;
    int m_uvRotationValue = 1;
    bool m_useUVRotation = false;
    bool m_useProjectedLightmaps = false;
    bool m_usePointSprites = false;
    SpriteState m_spriteStateData;
};

} // namespace kelv::sarn::geom
