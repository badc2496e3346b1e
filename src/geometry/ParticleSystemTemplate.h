#pragma once
// The settings of a sprite particle effect, owned by the effects' sprite
// particle template, and the particle systems made from it. On the server
// the systems are inert: they never hold a particle.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Component.h"
#include "geometry/GeometryIds.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::geom {

class ParticleSystem;

// Blend factors, as their text forms name them.
enum class BlendMode : std::uint32_t {
    Zero = 1,
    One = 2,
    SourceColor = 4,
    InvSourceColor = 8,
    SourceAlpha = 16,
    InvSourceAlpha = 32,
    DestColor = 64,
    InvDestColor = 128,
    DestAlpha = 256,
    InvDestAlpha = 512,
    SourceAlphaSaturate = 1024
};

class ParticleSystemTemplate
    : public Component<Bases<IGeometryTemplate>,
                       Answers<Itf<IGeometryTemplate, IID_IPersist>, Itf<IGeometryTemplate, IID_IGeometryTemplate>>> {
public:
    // A value drawn per particle; only drawing reads them.
    struct Distribution {
        int kind = 0;
        float first = 0.0f;
        float second = 0.0f;
        bool flag = false;
        std::uint32_t seed = 1973272912u;
    };
    static constexpr unsigned c_distributions = 4;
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
    void setSrcBlendMode(BlendMode mode);
    BlendMode getSrcBlendMode() const { return m_srcBlend; }
    void setDestBlendMode(BlendMode mode);
    BlendMode getDestBlendMode() const { return m_destBlend; }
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
    const Distribution& getDistribution(unsigned k) const { return m_distributions[k % c_distributions]; }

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
    float m_scalars[2] = {0.95f, 0.7f};
    Distribution m_distributions[c_distributions];
    float m_overTime[3] = {1.0f, 1.0f, 1.0f};
    std::string m_texture;
    bool m_animateTexture = false;
    bool m_animateTexture2 = false;
    int m_animationFrames = 0;
    SpriteState* m_spriteState = nullptr;
    int m_drawingMode = 2;
    BlendMode m_srcBlend = BlendMode::SourceAlpha;
    BlendMode m_destBlend = BlendMode::InvSourceAlpha;
    int m_uvRotationValue = 1;
    bool m_useUVRotation = false;
    bool m_useProjectedLightmaps = false;
    bool m_usePointSprites = false;
    SpriteState m_spriteStateData;
};

} // namespace kelv::sarn::geom
